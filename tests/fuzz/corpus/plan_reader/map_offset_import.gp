global h_Zeichner;set h_Zeichner Therion
global h_Gaussmesspunkt;set h_Gaussmesspunkt 
mp_set  {0.000000 0.000000 0.000000 0.000000}
set_ende_vorspann

textout mp -1 335 59 "3"
textout mp -1 236 59 "2"
textout mp -1 138 39 "1"
textout mp -1 39 39 "0"
textout mp -1 230 160 "B"
textout mp -1 132 140 "A"
textout mp -1 174 222 "T"