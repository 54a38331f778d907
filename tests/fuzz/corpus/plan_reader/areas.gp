
mfill 5 100 {0 0} {10 0} {10 10} 
mfill 55 100 {1 1} 
MFILL F_BLOCK2 100 "5 5" "6 5" 
mfill f_block 0 {1 2} 
mfill stone 0 {3 3} 
mfill f_block 101