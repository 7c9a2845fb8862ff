# A tunnel section: floor, walls and vault (0..1000 square, y down)
relleno 0 0 1000 1000 250
vector 100 900 900 900 3
vector 100 900 100 400 3
vector 900 900 900 400 3
vector 100 400 300 150 3
vector 300 150 700 150 3
vector 700 150 900 400 3
vector 500 100 500 950 1
