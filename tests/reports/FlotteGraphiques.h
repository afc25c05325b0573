#pragma once

#include <QDate>

struct Contexte;

// A small fleet for the graphs, all in 2025 unless said otherwise:
//   A #101 Renault Master (km): readings 20 Feb 10000, 2 Mar 10400, 5 Mar
//     10800 then 10900 the same day, 10 Mar 11200; fuel 40 l on 2 Mar, 20 l on
//     4 and on 5 Mar, 5 l on 8 Mar (10 km/l, 10 km/l, then 60 km/l); fuel
//     costs 100 on 15 Jan and 80, 40, 40, 10 in March; a repair of 500 on 20 Mar;
//     another cost of 25 on 15 Mar 1990.
//   B #202 Iveco Daily (km): readings 3 Mar 5000 (its first), 7 Mar 5300; 30 l
//     on 5 Mar costing 60 (10 km/l); a lease payment of 300 on 10 Feb.
//   C #303 Fiat Ducato: no reading, no cost.
//   H #404 Case 580 (hours): readings 2 Mar 100.5 and 20 Mar 120.
//   D #505 Renault Trafic (km): readings 27 Feb 9000, 28 Feb 9100 then 9200
//     the same day, 2 Mar 9700; fuel 10 l on 26 Feb, 30 l on 28 Feb, 25 l on 1
//     and on 2 Mar (2 Mar: 500 km from 28 Feb's last reading on 50 l, 10 km/l).
struct FlotteGraphiques {
    int a = 0, b = 0, c = 0, h = 0, d = 0;
};
FlotteGraphiques RemplirFlotteGraphiques(const Contexte& contexte);
