mp_set mlA {10 20 30 40}
mp_set B2 {1 2 3 4}
set_ende_vorspann

ml 2 0 {5 5} 