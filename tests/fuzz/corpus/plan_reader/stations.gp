global h_Zeichner;set h_Zeichner Therion
global h_Gaussmesspunkt;set h_Gaussmesspunkt A1
mp_set A1 {0.000000 0.000000 0.000000 0.000000}
mp_set A2 {120 -40 5 300}
mp_set 7@main {-0.4 2.5 -3 12}
MP_SET A3 {1 2 3}
set_ende_vorspann
mp 0 100 A1 A2

textout mp 0 10 20 "label mp_set X9 {1 2 3 4}"