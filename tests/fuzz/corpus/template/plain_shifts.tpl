1,Bench/Press,‹¹‹ØŒS,60,10,3,NULL
1,,‹¹‹ØŒS,60,10,3,NULL

2,b,‰º‘Ú,4,5,6,y,extra,more
