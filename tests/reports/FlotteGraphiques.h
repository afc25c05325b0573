#pragma once

#include <QDate>

struct Contexte;

// A small fleet for the graphs, all in 2025 unless said otherwise. Each
// fill-up with an odometer value has the reading it owns; the other readings
// were typed by hand or belong to other costs.
//   A #101 Renault Master (km): readings 20 Feb 10000, 2 Mar 10400 (its
//     fill-up), 5 Mar 10800 then 10900 (its fill-up) the same day, 10 Mar
//     11200; fuel 50 l on 15 Jan, 40 l on 2 Mar, 20 l on 4 Mar without a
//     reading, 20 l on 5 Mar, 5 l on 8 Mar without a reading (5 Mar: 40 l
//     over 500 km, 12.5 km/l); fuel costs 100 on 15 Jan and 80, 40, 40, 10 in
//     March; a repair of 500 on 20 Mar; another cost of 25 on 15 Mar 1990.
//   B #202 Iveco Daily (km): readings 3 Mar 5000 (its first), 5 Mar 5150 (its
//     only fill-up, 30 l costing 60), 7 Mar 5300; a lease payment of 300 on
//     10 Feb.
//   C #303 Fiat Ducato: no reading, no cost.
//   H #404 Case 580 (hours): fill-ups 2 Mar 100.5 (10 l) and 20 Mar 120
//     (40 l: 20 hours on 40 l, 2 l/hre).
//   D #505 Renault Trafic (km): readings 27 Feb 9000, 28 Feb 9100 then 9200
//     (its fill-up of 30 l), 2 Mar 9700 (its fill-up of 25 l); 10 l on 26 Feb
//     and 25 l on 1 Mar without a reading (2 Mar: 50 l over 500 km, 10 km/l).
//   E #606 Ford Transit (km), in April: a fill-up of 50 l every 700 km (1,
//     10 and 20 April at 20000, 20700 and 21400: 14 km/l), and between them
//     a parking fee read at 20150 on 5 April and tyres read at 20850 on 12
//     April.
struct FlotteGraphiques {
    int a = 0, b = 0, c = 0, h = 0, d = 0, e = 0;
};
FlotteGraphiques RemplirFlotteGraphiques(const Contexte& contexte);
