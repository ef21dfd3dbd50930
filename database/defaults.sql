-- Default data of the logging-cost master database, loaded after schema.sql.
--
-- Prices are 2024 US dollars. Where and how each kind of figure was obtained
-- is told in README.md beside this file. In short:
--   * machine prices: 2002 Forest Service figures x 1.95, 2013 Montana dealer
--     figures x 1.25; lives, residual values, availabilities and repair
--     allowances from the same sources;
--   * interest 8%, insurance and taxes 3.3% of the average annual investment;
--   * diesel $3.75 a gallon; fuel use = horsepower x gallons per hp-hour;
--   * repair reserve factor = repairs as a share of depreciation x (1 - residual)
--     / (years x working hours a year) x 1000;
--   * wage A (machine operator) $38.00, wage B (other labour) $31.00 an hour,
--     both with fringe benefits and workers' compensation.
--
-- A figure that does not apply to a machine or a site holds -1. The calculated
-- machine figures (average investment, repair reserve, working hours, the
-- ownership and operating costs and the totals) hold what the cost sheet
-- computes from these inputs, rounded to cents as a save stores them; the
-- cost sheet recomputes them whenever it shows a machine. UndrCrrg is computed
-- by the cost sheet for the tire, track and harvester types; for every other
-- machine it is the monthly undercarriage or tire allowance given here.
--
-- Machines are inserted in the order they are meant to be shown: felling
-- first, then yarding, processing and loading. The machine on the cost sheet
-- gives the site cost screen its scheduled hours and wage B for the chaser
-- and rigger / choker rows, so all machines of one process share those (and
-- their operational days), whichever comes first.

BEGIN TRANSACTION;

-- Logging systems and processes ------------------------------------------------

INSERT INTO SysMeth (SysMethId, Name, Description) VALUES
    ( 1, 'Cut To Length', 'Harvester Head Delimbing'),
    ( 2, 'Wheel Skidder', 'Manual Felling, Manual Delimbing'),
    ( 3, 'Wheel Skidder', 'Mechanized Felling, Stroke Delimbing'),
    ( 4, 'Wheel Skidder', 'Mechanized Felling, Processor Delimbing'),
    ( 5, 'Track Skidder', 'Manual Felling, Manual Delimbing'),
    ( 6, 'Track Skidder', 'Mechanized Felling, Stroke Delimbing'),
    ( 7, 'Shovel', 'Manual Felling, Shovel Yarding'),
    ( 8, 'Shovel', 'Mechanized Felling, Shovel Yarding'),
    ( 9, 'Cable Yarder - Skyline', 'Manual Felling, Manual Delimbing'),
    (10, 'Cable Yarder - Skyline', 'Manual Felling, Processor Delimbing'),
    (11, 'Cable Yarder - Highlead', 'Manual Felling, Manual Delimbing'),
    (12, 'Cable Yarder - Highlead', 'Manual Felling, Stroke Delimbing'),
    (13, 'Helicopter', 'Manual Felling, Manual Delimbing'),
    (14, 'Helicopter', 'Manual Felling, Landing Processor');

-- Machine cost records ---------------------------------------------------------

-- Cut To Length | Harvester Head Delimbing
-- Working time: 220 days a year x 9 scheduled hours.
--   Harvester: 120 hp wheeled carrier $560,000 plus head $122,000 (2002: $350,000 together);
--       4 years, 20% residual, 65% availability, repairs 110%.
--   Forwarder: 110 hp, $468,000 (2002: $240,000); 4 years, 25% residual, 65% availability,
--       repairs 100%; tires $4,500, 3,000 h.
INSERT INTO MachineCost (SysMethId, MachName,
    PurchPrice, Accsry, HarvstgHead, ResidualValue, TireCost, OwnPrd, IntRate, InsRate,
    AvgAnnInv, RprRsrv, FuelCost, RepResFactr, FuelCnsptn, NmbrOprWgA, NmbrOprWgB, TireLife,
    LinesFactr, OpDayPrYr, SchdHrsPrDy, CargMntncCost, MechAvail, ActWrkHrsPrMnth, WageB,
    Deprctn, OwnshpIntrst, OwnshpInsrnc, OwnshpTtlCost, WageA, Lines, MntncDeprCrrg, PrscngHead,
    OprtnlFuel, OprtnlOilLubeFilt, OprtrWgsWthBene, UndrCrrg,
    OperatingCost, TtlCostPrMnth, TtlCostPrOpHr, CrrgePrice)
VALUES
    (1, 'Harvester',
     560000, -1, 122000, 0.2, -1, 4, 0.08, 0.033,
     350000, 10264.25, 3.75, 0.1709, 3.48, 1, 0, -1,
     -1, 220, 9, -1, 0.65, 107.25, 31,
     9333.33, 2333.33, 962.5, 12629.17, 38, -107.25, -107.27, 3388.89,
     1399.61, 55.98, 6270, 482.62,
     21861.36, 34490.53, 321.59, -1),
    (1, 'Forwarder',
     468000, -1, -1, 0.25, 4500, 4, 0.08, 0.033,
     292500, 7313.12, 3.75, 0.1457, 2.75, 1, 0, 3000,
     -1, 220, 9, -1, 0.65, 107.25, 31,
     7312.5, 1950, 804.38, 10066.88, 38, -107.25, -107.27, -0.03,
     1106.02, 44.24, 6270, 965.25,
     15698.63, 25765.5, 240.24, -1);

-- Wheel Skidder | Manual Felling, Manual Delimbing
-- Working time: 180 days a year x 9.5 scheduled hours (Montana, 2013).
--   Tire Skidder: 120 hp grapple skidder, $273,000 (2002: $140,000); 5 years, 20% residual,
--       67% availability, repairs 90%; tires $4,000, 2,300 h.
--   Log Loader (A): 120 hp, $370,500 (2002: $190,000); 5 years, 30% residual, 65%
--       availability, repairs 90%.
INSERT INTO MachineCost (SysMethId, MachName,
    PurchPrice, Accsry, HarvstgHead, ResidualValue, TireCost, OwnPrd, IntRate, InsRate,
    AvgAnnInv, RprRsrv, FuelCost, RepResFactr, FuelCnsptn, NmbrOprWgA, NmbrOprWgB, TireLife,
    LinesFactr, OpDayPrYr, SchdHrsPrDy, CargMntncCost, MechAvail, ActWrkHrsPrMnth, WageB,
    Deprctn, OwnshpIntrst, OwnshpInsrnc, OwnshpTtlCost, WageA, Lines, MntncDeprCrrg, PrscngHead,
    OprtnlFuel, OprtnlOilLubeFilt, OprtrWgsWthBene, UndrCrrg,
    OperatingCost, TtlCostPrMnth, TtlCostPrOpHr, CrrgePrice)
VALUES
    (2, 'Tire Skidder',
     273000, -1, -1, 0.2, 4000, 5, 0.08, 0.033,
     163800, 3276.33, 3.75, 0.1257, 3.36, 1, 0, 2300,
     -1, 180, 9.5, -1, 0.67, 95.475, 31,
     3640, 1092, 450.45, 5182.45, 38, -95.47, -95.49, -0.03,
     1202.98, 48.12, 5415, 664.17,
     10606.61, 15789.06, 165.37, -1),
    (2, 'Log Loader (A)',
     370500, -1, -1, 0.3, -1, 5, 0.08, 0.033,
     222300, 3891.61, 3.75, 0.1134, 2.64, 1, 0, -1,
     -1, 180, 9.5, -1, 0.65, 92.625, 31,
     4322.5, 1482, 611.33, 6415.82, 38, -92.62, -92.64, -0.03,
     916.99, 36.68, 5415, 370,
     10630.28, 17046.1, 184.03, -1);

-- Wheel Skidder | Mechanized Felling, Stroke Delimbing
-- Working time: 180 days a year x 9.5 scheduled hours (Montana, 2013).
--   Feller Buncher: drive-to-tree, 150 hp, $292,500 (2002: $150,000); 3 years, 20% residual,
--       65% availability, repairs 100% of depreciation.
--   Tire Skidder: 120 hp grapple skidder, $273,000 (2002: $140,000); 5 years, 20% residual,
--       67% availability, repairs 90%; tires $4,000, 2,300 h.
--   Stroke Delimber (A): 194 hp, $553,750 (2013: $443,000); 5 years, 20% residual, 90%
--       availability, repairs 100%.
--   Log Loader (A): 120 hp, $370,500 (2002: $190,000); 5 years, 30% residual, 65%
--       availability, repairs 90%.
INSERT INTO MachineCost (SysMethId, MachName,
    PurchPrice, Accsry, HarvstgHead, ResidualValue, TireCost, OwnPrd, IntRate, InsRate,
    AvgAnnInv, RprRsrv, FuelCost, RepResFactr, FuelCnsptn, NmbrOprWgA, NmbrOprWgB, TireLife,
    LinesFactr, OpDayPrYr, SchdHrsPrDy, CargMntncCost, MechAvail, ActWrkHrsPrMnth, WageB,
    Deprctn, OwnshpIntrst, OwnshpInsrnc, OwnshpTtlCost, WageA, Lines, MntncDeprCrrg, PrscngHead,
    OprtnlFuel, OprtnlOilLubeFilt, OprtrWgsWthBene, UndrCrrg,
    OperatingCost, TtlCostPrMnth, TtlCostPrOpHr, CrrgePrice)
VALUES
    (3, 'Feller Buncher',
     292500, -1, -1, 0.2, -1, 3, 0.08, 0.033,
     195000, 6499.57, 3.75, 0.2399, 3.9, 1, 0, -1,
     -1, 180, 9.5, -1, 0.65, 92.625, 31,
     6500, 1300, 536.25, 8336.25, 38, -92.62, -92.64, -0.03,
     1354.64, 54.19, 5415, 416.81,
     13740.2, 22076.45, 238.34, -1),
    (3, 'Tire Skidder',
     273000, -1, -1, 0.2, 4000, 5, 0.08, 0.033,
     163800, 3276.33, 3.75, 0.1257, 3.36, 1, 0, 2300,
     -1, 180, 9.5, -1, 0.67, 95.475, 31,
     3640, 1092, 450.45, 5182.45, 38, -95.47, -95.49, -0.03,
     1202.98, 48.12, 5415, 664.17,
     10606.61, 15789.06, 165.37, -1),
    (3, 'Stroke Delimber (A)',
     553750, -1, -1, 0.2, -1, 5, 0.08, 0.033,
     332250, 7385.92, 3.75, 0.104, 4.27, 1, 0, -1,
     -1, 180, 9.5, -1, 0.9, 128.25, 31,
     7383.33, 2215, 913.69, 10512.02, 38, -128.25, -128.27, -0.03,
     2053.6, 82.14, 5415, 580,
     15516.66, 26028.69, 202.95, -1),
    (3, 'Log Loader (A)',
     370500, -1, -1, 0.3, -1, 5, 0.08, 0.033,
     222300, 3891.61, 3.75, 0.1134, 2.64, 1, 0, -1,
     -1, 180, 9.5, -1, 0.65, 92.625, 31,
     4322.5, 1482, 611.33, 6415.82, 38, -92.62, -92.64, -0.03,
     916.99, 36.68, 5415, 370,
     10630.28, 17046.1, 184.03, -1);

-- Wheel Skidder | Mechanized Felling, Processor Delimbing
-- Working time: 180 days a year x 9.5 scheduled hours (Montana, 2013).
--   Feller Buncher: drive-to-tree, 150 hp, $292,500 (2002: $150,000); 3 years, 20% residual,
--       65% availability, repairs 100% of depreciation.
--   Tire Skidder: 120 hp grapple skidder, $273,000 (2002: $140,000); 5 years, 20% residual,
--       67% availability, repairs 90%; tires $4,000, 2,300 h.
--   Harvester Processor: 120 hp carrier $470,000 plus head $115,000 (2002: $300,000
--       together); 5 years, 20% residual, repairs 100%.
--   Log Loader (A): 120 hp, $370,500 (2002: $190,000); 5 years, 30% residual, 65%
--       availability, repairs 90%.
INSERT INTO MachineCost (SysMethId, MachName,
    PurchPrice, Accsry, HarvstgHead, ResidualValue, TireCost, OwnPrd, IntRate, InsRate,
    AvgAnnInv, RprRsrv, FuelCost, RepResFactr, FuelCnsptn, NmbrOprWgA, NmbrOprWgB, TireLife,
    LinesFactr, OpDayPrYr, SchdHrsPrDy, CargMntncCost, MechAvail, ActWrkHrsPrMnth, WageB,
    Deprctn, OwnshpIntrst, OwnshpInsrnc, OwnshpTtlCost, WageA, Lines, MntncDeprCrrg, PrscngHead,
    OprtnlFuel, OprtnlOilLubeFilt, OprtrWgsWthBene, UndrCrrg,
    OperatingCost, TtlCostPrMnth, TtlCostPrOpHr, CrrgePrice)
VALUES
    (4, 'Feller Buncher',
     292500, -1, -1, 0.2, -1, 3, 0.08, 0.033,
     195000, 6499.57, 3.75, 0.2399, 3.9, 1, 0, -1,
     -1, 180, 9.5, -1, 0.65, 92.625, 31,
     6500, 1300, 536.25, 8336.25, 38, -92.62, -92.64, -0.03,
     1354.64, 54.19, 5415, 416.81,
     13740.2, 22076.45, 238.34, -1),
    (4, 'Tire Skidder',
     273000, -1, -1, 0.2, 4000, 5, 0.08, 0.033,
     163800, 3276.33, 3.75, 0.1257, 3.36, 1, 0, 2300,
     -1, 180, 9.5, -1, 0.67, 95.475, 31,
     3640, 1092, 450.45, 5182.45, 38, -95.47, -95.49, -0.03,
     1202.98, 48.12, 5415, 664.17,
     10606.61, 15789.06, 165.37, -1),
    (4, 'Harvester Processor',
     470000, -1, 115000, 0.2, -1, 5, 0.08, 0.033,
     282000, 6264.51, 3.75, 0.1439, 2.64, 1, 0, -1,
     -1, 180, 9.5, -1, 0.65, 92.625, 31,
     6266.67, 1880, 775.5, 8922.17, 38, -92.62, -92.64, 3194.44,
     916.99, 36.68, 5415, 420,
     16247.62, 25169.78, 271.74, -1),
    (4, 'Log Loader (A)',
     370500, -1, -1, 0.3, -1, 5, 0.08, 0.033,
     222300, 3891.61, 3.75, 0.1134, 2.64, 1, 0, -1,
     -1, 180, 9.5, -1, 0.65, 92.625, 31,
     4322.5, 1482, 611.33, 6415.82, 38, -92.62, -92.64, -0.03,
     916.99, 36.68, 5415, 370,
     10630.28, 17046.1, 184.03, -1);

-- Track Skidder | Manual Felling, Manual Delimbing
-- Working time: 180 days a year x 9.5 scheduled hours (Montana, 2013).
--   Track Skidder: 160 hp crawler, $340,000 (our figure, between the wheel skidder and the
--       2013 Montana track skidder); 5 years, 15% residual, repairs 90%.
--   Log Loader (A): 120 hp, $370,500 (2002: $190,000); 5 years, 30% residual, 65%
--       availability, repairs 90%.
INSERT INTO MachineCost (SysMethId, MachName,
    PurchPrice, Accsry, HarvstgHead, ResidualValue, TireCost, OwnPrd, IntRate, InsRate,
    AvgAnnInv, RprRsrv, FuelCost, RepResFactr, FuelCnsptn, NmbrOprWgA, NmbrOprWgB, TireLife,
    LinesFactr, OpDayPrYr, SchdHrsPrDy, CargMntncCost, MechAvail, ActWrkHrsPrMnth, WageB,
    Deprctn, OwnshpIntrst, OwnshpInsrnc, OwnshpTtlCost, WageA, Lines, MntncDeprCrrg, PrscngHead,
    OprtnlFuel, OprtnlOilLubeFilt, OprtrWgsWthBene, UndrCrrg,
    OperatingCost, TtlCostPrMnth, TtlCostPrOpHr, CrrgePrice)
VALUES
    (5, 'Track Skidder',
     340000, -1, -1, 0.15, -1, 5, 0.08, 0.033,
     204000, 4336.52, 3.75, 0.1377, 4.48, 1, 0, -1,
     -1, 180, 9.5, -1, 0.65, 92.625, 31,
     4816.67, 1360, 561, 6737.67, 38, -92.62, -92.64, -0.03,
     1556.1, 62.24, 5415, 416.81,
     11786.67, 18524.34, 199.99, -1),
    (5, 'Log Loader (A)',
     370500, -1, -1, 0.3, -1, 5, 0.08, 0.033,
     222300, 3891.61, 3.75, 0.1134, 2.64, 1, 0, -1,
     -1, 180, 9.5, -1, 0.65, 92.625, 31,
     4322.5, 1482, 611.33, 6415.82, 38, -92.62, -92.64, -0.03,
     916.99, 36.68, 5415, 370,
     10630.28, 17046.1, 184.03, -1);

-- Track Skidder | Mechanized Felling, Stroke Delimbing
-- Working time: 180 days a year x 9.5 scheduled hours (Montana, 2013).
--   Feller Buncher: tracked swing, 220 hp, $604,500 (2002: $310,000); 5 years, 15% residual,
--       60% availability, repairs 75% of depreciation.
--   Track Skidder: 160 hp crawler, $340,000 (our figure, between the wheel skidder and the
--       2013 Montana track skidder); 5 years, 15% residual, repairs 90%.
--   Stroke Delimber (A): 194 hp, $553,750 (2013: $443,000); 5 years, 20% residual, 90%
--       availability, repairs 100%.
--   Log Loader (A): 120 hp, $370,500 (2002: $190,000); 5 years, 30% residual, 65%
--       availability, repairs 90%.
INSERT INTO MachineCost (SysMethId, MachName,
    PurchPrice, Accsry, HarvstgHead, ResidualValue, TireCost, OwnPrd, IntRate, InsRate,
    AvgAnnInv, RprRsrv, FuelCost, RepResFactr, FuelCnsptn, NmbrOprWgA, NmbrOprWgB, TireLife,
    LinesFactr, OpDayPrYr, SchdHrsPrDy, CargMntncCost, MechAvail, ActWrkHrsPrMnth, WageB,
    Deprctn, OwnshpIntrst, OwnshpInsrnc, OwnshpTtlCost, WageA, Lines, MntncDeprCrrg, PrscngHead,
    OprtnlFuel, OprtnlOilLubeFilt, OprtrWgsWthBene, UndrCrrg,
    OperatingCost, TtlCostPrMnth, TtlCostPrOpHr, CrrgePrice)
VALUES
    (6, 'Feller Buncher',
     604500, -1, -1, 0.15, -1, 5, 0.08, 0.033,
     362700, 6424.41, 3.75, 0.1243, 5.72, 1, 0, -1,
     -1, 180, 9.5, -1, 0.6, 85.5, 31,
     8563.75, 2418, 997.42, 11979.17, 38, -85.5, -85.52, -0.03,
     1833.97, 73.36, 5415, 384.75,
     14131.5, 26110.67, 305.39, -1),
    (6, 'Track Skidder',
     340000, -1, -1, 0.15, -1, 5, 0.08, 0.033,
     204000, 4336.52, 3.75, 0.1377, 4.48, 1, 0, -1,
     -1, 180, 9.5, -1, 0.65, 92.625, 31,
     4816.67, 1360, 561, 6737.67, 38, -92.62, -92.64, -0.03,
     1556.1, 62.24, 5415, 416.81,
     11786.67, 18524.34, 199.99, -1),
    (6, 'Stroke Delimber (A)',
     553750, -1, -1, 0.2, -1, 5, 0.08, 0.033,
     332250, 7385.92, 3.75, 0.104, 4.27, 1, 0, -1,
     -1, 180, 9.5, -1, 0.9, 128.25, 31,
     7383.33, 2215, 913.69, 10512.02, 38, -128.25, -128.27, -0.03,
     2053.6, 82.14, 5415, 580,
     15516.66, 26028.69, 202.95, -1),
    (6, 'Log Loader (A)',
     370500, -1, -1, 0.3, -1, 5, 0.08, 0.033,
     222300, 3891.61, 3.75, 0.1134, 2.64, 1, 0, -1,
     -1, 180, 9.5, -1, 0.65, 92.625, 31,
     4322.5, 1482, 611.33, 6415.82, 38, -92.62, -92.64, -0.03,
     916.99, 36.68, 5415, 370,
     10630.28, 17046.1, 184.03, -1);

-- Shovel | Manual Felling, Shovel Yarding
-- Working time: 180 days a year x 9.5 scheduled hours (Montana, 2013).
--   Shovel Logger: 180 hp purpose-built shovel, $450,000 (our figure); 5 years, 30%
--       residual, repairs 90%; undercarriage $5 a working hour.
--   Log Loader (B): 200 hp, $487,500 (2002: $250,000); 5 years, 30% residual, 65%
--       availability, repairs 90%.
INSERT INTO MachineCost (SysMethId, MachName,
    PurchPrice, Accsry, HarvstgHead, ResidualValue, TireCost, OwnPrd, IntRate, InsRate,
    AvgAnnInv, RprRsrv, FuelCost, RepResFactr, FuelCnsptn, NmbrOprWgA, NmbrOprWgB, TireLife,
    LinesFactr, OpDayPrYr, SchdHrsPrDy, CargMntncCost, MechAvail, ActWrkHrsPrMnth, WageB,
    Deprctn, OwnshpIntrst, OwnshpInsrnc, OwnshpTtlCost, WageA, Lines, MntncDeprCrrg, PrscngHead,
    OprtnlFuel, OprtnlOilLubeFilt, OprtrWgsWthBene, UndrCrrg,
    OperatingCost, TtlCostPrMnth, TtlCostPrOpHr, CrrgePrice)
VALUES
    (7, 'Shovel Logger',
     450000, -1, -1, 0.3, -1, 5, 0.08, 0.033,
     270000, 4726.65, 3.75, 0.1134, 3.96, 1, 0, -1,
     -1, 180, 9.5, -1, 0.65, 92.625, 31,
     5250, 1800, 742.5, 7792.5, 38, -92.62, -92.64, -0.03,
     1375.48, 55.02, 5415, 460,
     12032.15, 19824.65, 214.03, -1),
    (7, 'Log Loader (B)',
     487500, -1, -1, 0.3, -1, 5, 0.08, 0.033,
     292500, 5120.54, 3.75, 0.1134, 4.4, 1, 0, -1,
     -1, 180, 9.5, -1, 0.65, 92.625, 31,
     5687.5, 1950, 804.38, 8441.88, 38, -92.62, -92.64, -0.03,
     1528.31, 61.13, 5415, 460,
     12584.99, 21026.86, 227.01, -1);

-- Shovel | Mechanized Felling, Shovel Yarding
-- Working time: 180 days a year x 9.5 scheduled hours (Montana, 2013).
--   Feller Buncher: tracked swing, 220 hp, $604,500 (2002: $310,000); 5 years, 15% residual,
--       60% availability, repairs 75% of depreciation.
--   Shovel: 200 hp tracked loader working as a shovel, $487,500 (2002: $250,000); 5 years,
--       30% residual, repairs 90%.
--   Stroke Delimber (A): 194 hp, $553,750 (2013: $443,000); 5 years, 20% residual, 90%
--       availability, repairs 100%.
--   Log Loader (A): 120 hp, $370,500 (2002: $190,000); 5 years, 30% residual, 65%
--       availability, repairs 90%.
INSERT INTO MachineCost (SysMethId, MachName,
    PurchPrice, Accsry, HarvstgHead, ResidualValue, TireCost, OwnPrd, IntRate, InsRate,
    AvgAnnInv, RprRsrv, FuelCost, RepResFactr, FuelCnsptn, NmbrOprWgA, NmbrOprWgB, TireLife,
    LinesFactr, OpDayPrYr, SchdHrsPrDy, CargMntncCost, MechAvail, ActWrkHrsPrMnth, WageB,
    Deprctn, OwnshpIntrst, OwnshpInsrnc, OwnshpTtlCost, WageA, Lines, MntncDeprCrrg, PrscngHead,
    OprtnlFuel, OprtnlOilLubeFilt, OprtrWgsWthBene, UndrCrrg,
    OperatingCost, TtlCostPrMnth, TtlCostPrOpHr, CrrgePrice)
VALUES
    (8, 'Feller Buncher',
     604500, -1, -1, 0.15, -1, 5, 0.08, 0.033,
     362700, 6424.41, 3.75, 0.1243, 5.72, 1, 0, -1,
     -1, 180, 9.5, -1, 0.6, 85.5, 31,
     8563.75, 2418, 997.42, 11979.17, 38, -85.5, -85.52, -0.03,
     1833.97, 73.36, 5415, 384.75,
     14131.5, 26110.67, 305.39, -1),
    (8, 'Shovel',
     487500, -1, -1, 0.3, -1, 5, 0.08, 0.033,
     292500, 5120.54, 3.75, 0.1134, 4.4, 1, 0, -1,
     -1, 180, 9.5, -1, 0.65, 92.625, 31,
     5687.5, 1950, 804.38, 8441.88, 38, -92.62, -92.64, -0.03,
     1528.31, 61.13, 5415, 416.81,
     12541.8, 20983.67, 226.54, -1),
    (8, 'Stroke Delimber (A)',
     553750, -1, -1, 0.2, -1, 5, 0.08, 0.033,
     332250, 7385.92, 3.75, 0.104, 4.27, 1, 0, -1,
     -1, 180, 9.5, -1, 0.9, 128.25, 31,
     7383.33, 2215, 913.69, 10512.02, 38, -128.25, -128.27, -0.03,
     2053.6, 82.14, 5415, 580,
     15516.66, 26028.69, 202.95, -1),
    (8, 'Log Loader (A)',
     370500, -1, -1, 0.3, -1, 5, 0.08, 0.033,
     222300, 3891.61, 3.75, 0.1134, 2.64, 1, 0, -1,
     -1, 180, 9.5, -1, 0.65, 92.625, 31,
     4322.5, 1482, 611.33, 6415.82, 38, -92.62, -92.64, -0.03,
     916.99, 36.68, 5415, 370,
     10630.28, 17046.1, 184.03, -1);

-- Cable Yarder - Skyline | Manual Felling, Manual Delimbing
-- Working time: 220 days a year x 8 scheduled hours.
--   Tower Yarder: 200 hp tower, $643,500 (2002: $330,000), repairs 100% of depreciation over
--       10 years, 10% residual; rigging $140,000 over 5 years; running lines $28 and carriage
--       upkeep $7.50 a working hour, carriage $95,000; rigging slinger and two choker setters at
--       wage B.
--   Log Loader (B): 200 hp, $487,500 (2002: $250,000); 5 years, 30% residual, 65%
--       availability, repairs 90%.
INSERT INTO MachineCost (SysMethId, MachName,
    PurchPrice, Accsry, HarvstgHead, ResidualValue, TireCost, OwnPrd, IntRate, InsRate,
    AvgAnnInv, RprRsrv, FuelCost, RepResFactr, FuelCnsptn, NmbrOprWgA, NmbrOprWgB, TireLife,
    LinesFactr, OpDayPrYr, SchdHrsPrDy, CargMntncCost, MechAvail, ActWrkHrsPrMnth, WageB,
    Deprctn, OwnshpIntrst, OwnshpInsrnc, OwnshpTtlCost, WageA, Lines, MntncDeprCrrg, PrscngHead,
    OprtnlFuel, OprtnlOilLubeFilt, OprtrWgsWthBene, UndrCrrg,
    OperatingCost, TtlCostPrMnth, TtlCostPrOpHr, CrrgePrice)
VALUES
    (9, 'Tower Yarder',
     643500, 140000, -1, 0.1, -1, 5, 0.08, 0.033,
     84000, 4827.54, 3.75, 0.0682, 8, 1, 3, -1,
     28, 220, 8, 7.5, 0.75, 110, 31,
     2100, 560, 231, 2891, 38, 3080, 2408.33, -0.03,
     3300, 132, 19213.33, 330,
     33291.2, 36182.2, 328.93, 95000),
    (9, 'Log Loader (B)',
     487500, -1, -1, 0.3, -1, 5, 0.08, 0.033,
     292500, 5116.9, 3.75, 0.1101, 4.4, 1, 0, -1,
     -1, 220, 8, -1, 0.65, 95.3333333333333, 31,
     5687.5, 1950, 804.38, 8441.88, 38, -95.33, -95.35, -0.03,
     1573, 62.92, 5573.33, 480,
     12806.15, 21248.03, 222.88, -1);

-- Cable Yarder - Skyline | Manual Felling, Processor Delimbing
-- Working time: 220 days a year x 8 scheduled hours.
--   Tower Yarder: 200 hp tower, $643,500 (2002: $330,000), repairs 100% of depreciation over
--       10 years, 10% residual; rigging $140,000 over 5 years; running lines $28 and carriage
--       upkeep $7.50 a working hour, carriage $95,000; rigging slinger and two choker setters at
--       wage B.
--   Harvester Processor: 200 hp carrier $630,000 plus head $150,000 (2002: $400,000
--       together); 5 years, 20% residual, repairs 100%.
--   Log Loader (B): 200 hp, $487,500 (2002: $250,000); 5 years, 30% residual, 65%
--       availability, repairs 90%.
INSERT INTO MachineCost (SysMethId, MachName,
    PurchPrice, Accsry, HarvstgHead, ResidualValue, TireCost, OwnPrd, IntRate, InsRate,
    AvgAnnInv, RprRsrv, FuelCost, RepResFactr, FuelCnsptn, NmbrOprWgA, NmbrOprWgB, TireLife,
    LinesFactr, OpDayPrYr, SchdHrsPrDy, CargMntncCost, MechAvail, ActWrkHrsPrMnth, WageB,
    Deprctn, OwnshpIntrst, OwnshpInsrnc, OwnshpTtlCost, WageA, Lines, MntncDeprCrrg, PrscngHead,
    OprtnlFuel, OprtnlOilLubeFilt, OprtrWgsWthBene, UndrCrrg,
    OperatingCost, TtlCostPrMnth, TtlCostPrOpHr, CrrgePrice)
VALUES
    (10, 'Tower Yarder',
     643500, 140000, -1, 0.1, -1, 5, 0.08, 0.033,
     84000, 4827.54, 3.75, 0.0682, 8, 1, 3, -1,
     28, 220, 8, 7.5, 0.75, 110, 31,
     2100, 560, 231, 2891, 38, 3080, 2408.33, -0.03,
     3300, 132, 19213.33, 330,
     33291.2, 36182.2, 328.93, 95000),
    (10, 'Harvester Processor',
     630000, -1, 150000, 0.2, -1, 5, 0.08, 0.033,
     378000, 8402.39, 3.75, 0.1399, 4.4, 1, 0, -1,
     -1, 220, 8, -1, 0.65, 95.3333333333333, 31,
     8400, 2520, 1039.5, 11959.5, 38, -95.33, -95.35, 4166.67,
     1573, 62.92, 5573.33, 480,
     20258.31, 32217.81, 337.95, -1),
    (10, 'Log Loader (B)',
     487500, -1, -1, 0.3, -1, 5, 0.08, 0.033,
     292500, 5116.9, 3.75, 0.1101, 4.4, 1, 0, -1,
     -1, 220, 8, -1, 0.65, 95.3333333333333, 31,
     5687.5, 1950, 804.38, 8441.88, 38, -95.33, -95.35, -0.03,
     1573, 62.92, 5573.33, 480,
     12806.15, 21248.03, 222.88, -1);

-- Cable Yarder - Highlead | Manual Felling, Manual Delimbing
-- Working time: 220 days a year x 8 scheduled hours.
--   Tower Highlead: 100 hp tower, $312,000 (2002: $160,000), repairs 100% of depreciation
--       over 10 years, 10% residual; rigging $70,000 over 5 years; lines $18 and butt rigging
--       upkeep $2 a working hour, butt rigging $8,000; hooktender and two choker setters at wage
--       B.
--   Log Loader (B): 200 hp, $487,500 (2002: $250,000); 5 years, 30% residual, 65%
--       availability, repairs 90%.
INSERT INTO MachineCost (SysMethId, MachName,
    PurchPrice, Accsry, HarvstgHead, ResidualValue, TireCost, OwnPrd, IntRate, InsRate,
    AvgAnnInv, RprRsrv, FuelCost, RepResFactr, FuelCnsptn, NmbrOprWgA, NmbrOprWgB, TireLife,
    LinesFactr, OpDayPrYr, SchdHrsPrDy, CargMntncCost, MechAvail, ActWrkHrsPrMnth, WageB,
    Deprctn, OwnshpIntrst, OwnshpInsrnc, OwnshpTtlCost, WageA, Lines, MntncDeprCrrg, PrscngHead,
    OprtnlFuel, OprtnlOilLubeFilt, OprtrWgsWthBene, UndrCrrg,
    OperatingCost, TtlCostPrMnth, TtlCostPrOpHr, CrrgePrice)
VALUES
    (11, 'Tower Highlead',
     312000, 70000, -1, 0.1, -1, 5, 0.08, 0.033,
     42000, 2340.62, 3.75, 0.0682, 4, 1, 3, -1,
     18, 220, 8, 2, 0.75, 110, 31,
     1050, 280, 115.5, 1445.5, 38, 1980, 353.33, -0.03,
     1650, 66, 19213.33, 280,
     25883.29, 27328.79, 248.44, 8000),
    (11, 'Log Loader (B)',
     487500, -1, -1, 0.3, -1, 5, 0.08, 0.033,
     292500, 5116.9, 3.75, 0.1101, 4.4, 1, 0, -1,
     -1, 220, 8, -1, 0.65, 95.3333333333333, 31,
     5687.5, 1950, 804.38, 8441.88, 38, -95.33, -95.35, -0.03,
     1573, 62.92, 5573.33, 480,
     12806.15, 21248.03, 222.88, -1);

-- Cable Yarder - Highlead | Manual Felling, Stroke Delimbing
-- Working time: 220 days a year x 8 scheduled hours.
--   Tower Highlead: 100 hp tower, $312,000 (2002: $160,000), repairs 100% of depreciation
--       over 10 years, 10% residual; rigging $70,000 over 5 years; lines $18 and butt rigging
--       upkeep $2 a working hour, butt rigging $8,000; hooktender and two choker setters at wage
--       B.
--   Stroke Delimber (B): 240 hp, $651,250 (2013: $521,000); 5 years, 20% residual, 90%
--       availability, repairs 100%.
--   Log Loader (B): 200 hp, $487,500 (2002: $250,000); 5 years, 30% residual, 65%
--       availability, repairs 90%.
INSERT INTO MachineCost (SysMethId, MachName,
    PurchPrice, Accsry, HarvstgHead, ResidualValue, TireCost, OwnPrd, IntRate, InsRate,
    AvgAnnInv, RprRsrv, FuelCost, RepResFactr, FuelCnsptn, NmbrOprWgA, NmbrOprWgB, TireLife,
    LinesFactr, OpDayPrYr, SchdHrsPrDy, CargMntncCost, MechAvail, ActWrkHrsPrMnth, WageB,
    Deprctn, OwnshpIntrst, OwnshpInsrnc, OwnshpTtlCost, WageA, Lines, MntncDeprCrrg, PrscngHead,
    OprtnlFuel, OprtnlOilLubeFilt, OprtrWgsWthBene, UndrCrrg,
    OperatingCost, TtlCostPrMnth, TtlCostPrOpHr, CrrgePrice)
VALUES
    (12, 'Tower Highlead',
     312000, 70000, -1, 0.1, -1, 5, 0.08, 0.033,
     42000, 2340.62, 3.75, 0.0682, 4, 1, 3, -1,
     18, 220, 8, 2, 0.75, 110, 31,
     1050, 280, 115.5, 1445.5, 38, 1980, 353.33, -0.03,
     1650, 66, 19213.33, 280,
     25883.29, 27328.79, 248.44, 8000),
    (12, 'Stroke Delimber (B)',
     651250, -1, -1, 0.2, -1, 5, 0.08, 0.033,
     390750, 8682.47, 3.75, 0.101, 5.28, 1, 0, -1,
     -1, 220, 8, -1, 0.9, 132, 31,
     8683.33, 2605, 1074.56, 12362.9, 38, -132, -132.02, -0.03,
     2613.6, 104.54, 5573.33, 660,
     17633.94, 29996.84, 227.25, -1),
    (12, 'Log Loader (B)',
     487500, -1, -1, 0.3, -1, 5, 0.08, 0.033,
     292500, 5116.9, 3.75, 0.1101, 4.4, 1, 0, -1,
     -1, 220, 8, -1, 0.65, 95.3333333333333, 31,
     5687.5, 1950, 804.38, 8441.88, 38, -95.33, -95.35, -0.03,
     1573, 62.92, 5573.33, 480,
     12806.15, 21248.03, 222.88, -1);

-- Helicopter | Manual Felling, Manual Delimbing
-- Working time: 220 days a year x 8.5 scheduled hours (the cost sheet's helicopter day).
--   Log Loader (A): 120 hp, $370,500 (2002: $190,000); 5 years, 30% residual, 65%
--       availability, repairs 90%.
--   Service Truck: fuel and service truck for the helicopter, $140,000 (our figure); 8
--       years, 20% residual, 3 gal an hour, repairs 60%.
INSERT INTO MachineCost (SysMethId, MachName,
    PurchPrice, Accsry, HarvstgHead, ResidualValue, TireCost, OwnPrd, IntRate, InsRate,
    AvgAnnInv, RprRsrv, FuelCost, RepResFactr, FuelCnsptn, NmbrOprWgA, NmbrOprWgB, TireLife,
    LinesFactr, OpDayPrYr, SchdHrsPrDy, CargMntncCost, MechAvail, ActWrkHrsPrMnth, WageB,
    Deprctn, OwnshpIntrst, OwnshpInsrnc, OwnshpTtlCost, WageA, Lines, MntncDeprCrrg, PrscngHead,
    OprtnlFuel, OprtnlOilLubeFilt, OprtrWgsWthBene, UndrCrrg,
    OperatingCost, TtlCostPrMnth, TtlCostPrOpHr, CrrgePrice)
VALUES
    (13, 'Log Loader (A)',
     370500, -1, -1, 0.3, -1, 5, 0.08, 0.033,
     222300, 3891.71, 3.75, 0.1037, 2.64, 1, 0, -1,
     -1, 220, 8.5, -1, 0.65, 101.291666666667, 31,
     4322.5, 1482, 611.33, 6415.82, 38, -101.29, -101.31, -0.03,
     1002.79, 40.11, 5921.67, 410,
     11266.28, 17682.1, 174.57, -1),
    (13, 'Service Truck',
     140000, -1, -1, 0.2, -1, 8, 0.08, 0.033,
     78750, 700.32, 3.75, 0.0642, 3, 1, 0, -1,
     -1, 220, 8.5, -1, 0.5, 77.9166666666667, 31,
     1166.67, 525, 216.56, 1908.23, 38, -77.92, -77.93, -0.03,
     876.56, 35.06, 5921.67, 120,
     7653.61, 9561.84, 122.72, -1);

-- Helicopter | Manual Felling, Landing Processor
-- Working time: 220 days a year x 8.5 scheduled hours (the cost sheet's helicopter day).
--   Log Loader (A): 120 hp, $370,500 (2002: $190,000); 5 years, 30% residual, 65%
--       availability, repairs 90%.
--   Harvester Processor: 120 hp carrier $470,000 plus head $115,000 (2002: $300,000
--       together); 5 years, 20% residual, repairs 100%.
--   Service Truck: fuel and service truck for the helicopter, $140,000 (our figure); 8
--       years, 20% residual, 3 gal an hour, repairs 60%.
INSERT INTO MachineCost (SysMethId, MachName,
    PurchPrice, Accsry, HarvstgHead, ResidualValue, TireCost, OwnPrd, IntRate, InsRate,
    AvgAnnInv, RprRsrv, FuelCost, RepResFactr, FuelCnsptn, NmbrOprWgA, NmbrOprWgB, TireLife,
    LinesFactr, OpDayPrYr, SchdHrsPrDy, CargMntncCost, MechAvail, ActWrkHrsPrMnth, WageB,
    Deprctn, OwnshpIntrst, OwnshpInsrnc, OwnshpTtlCost, WageA, Lines, MntncDeprCrrg, PrscngHead,
    OprtnlFuel, OprtnlOilLubeFilt, OprtrWgsWthBene, UndrCrrg,
    OperatingCost, TtlCostPrMnth, TtlCostPrOpHr, CrrgePrice)
VALUES
    (14, 'Log Loader (A)',
     370500, -1, -1, 0.3, -1, 5, 0.08, 0.033,
     222300, 3891.71, 3.75, 0.1037, 2.64, 1, 0, -1,
     -1, 220, 8.5, -1, 0.65, 101.291666666667, 31,
     4322.5, 1482, 611.33, 6415.82, 38, -101.29, -101.31, -0.03,
     1002.79, 40.11, 5921.67, 410,
     11266.28, 17682.1, 174.57, -1),
    (14, 'Harvester Processor',
     470000, -1, 115000, 0.2, -1, 5, 0.08, 0.033,
     282000, 6265.09, 3.75, 0.1316, 2.64, 1, 0, -1,
     -1, 220, 8.5, -1, 0.65, 101.291666666667, 31,
     6266.67, 1880, 775.5, 8922.17, 38, -101.29, -101.31, 3194.44,
     1002.79, 40.11, 5921.67, 460,
     16884.1, 25806.27, 254.77, -1),
    (14, 'Service Truck',
     140000, -1, -1, 0.2, -1, 8, 0.08, 0.033,
     78750, 700.32, 3.75, 0.0642, 3, 1, 0, -1,
     -1, 220, 8.5, -1, 0.5, 77.9166666666667, 31,
     1166.67, 525, 216.56, 1908.23, 38, -77.92, -77.93, -0.03,
     876.56, 35.06, 5921.67, 120,
     7653.61, 9561.84, 122.72, -1);

-- Site cost records ------------------------------------------------------------
-- Chain saws and chasers are charged for 15 days a month, riggers / chokers once;
-- the indirect cost is per month, for "Helicopter" per day (the helicopter itself
-- is added by the site cost screen at 8 flight hours a day).

INSERT INTO SiteCost (SysMethId, ChainSaw, Chasers, RigChoke, IndirSiteCost) VALUES
    ( 1, 1, 0, 0, 10000),           -- Cut To Length | Harvester Head Delimbing
    ( 2, 4, 1, 2, 9000),            -- Wheel Skidder | Manual Felling, Manual Delimbing
    ( 3, 1, 1, 0, 12000),           -- Wheel Skidder | Mechanized Felling, Stroke Delimbing
    ( 4, 1, 1, 0, 12000),           -- Wheel Skidder | Mechanized Felling, Processor Delimbing
    ( 5, 4, 1, 2, 9000),            -- Track Skidder | Manual Felling, Manual Delimbing
    ( 6, 1, 1, 0, 12000),           -- Track Skidder | Mechanized Felling, Stroke Delimbing
    ( 7, 3, 1, 0, 9000),            -- Shovel | Manual Felling, Shovel Yarding
    ( 8, 1, 1, 0, 12000),           -- Shovel | Mechanized Felling, Shovel Yarding
    ( 9, 3, 1, 1, 14000),           -- Cable Yarder - Skyline | Manual Felling, Manual Delimbing
    (10, 2, 0, 1, 14000),           -- Cable Yarder - Skyline | Manual Felling, Processor Delimbing
    (11, 3, 1, 1, 12000),           -- Cable Yarder - Highlead | Manual Felling, Manual Delimbing
    (12, 2, 1, 1, 12000),           -- Cable Yarder - Highlead | Manual Felling, Stroke Delimbing
    (13, 6, 3, 6, 3500),            -- Helicopter | Manual Felling, Manual Delimbing
    (14, 5, 2, 6, 3500);            -- Helicopter | Manual Felling, Landing Processor

-- Production records -----------------------------------------------------------
-- Truck loads a day and board feet a load, by yarding distance and tree size.
-- Loads fall with distance and rise with tree size; board feet a load rise with
-- tree size (Scribner scale, about 25 green tons a load).

-- Cut To Length | Harvester Head Delimbing: 13 loads a day at 1000 ft and 14-16 in DBH
INSERT INTO Production (SysMethId, YardDist, LogSize, Loads, BdFtPrDay) VALUES
    (1, '1000 ft', '10-12 in DBH', 11.2, 3000),
    (1, '1000 ft', '12-14 in DBH', 12.1, 3300),
    (1, '1000 ft', '14-16 in DBH', 13, 3600),
    (1, '1000 ft', '16-18 in DBH', 13.8, 3900),
    (1, '1000 ft', '18-20 in DBH', 14.4, 4200),
    (1, '1500 ft', '10-12 in DBH', 10.3, 3000),
    (1, '1500 ft', '12-14 in DBH', 11.1, 3300),
    (1, '1500 ft', '14-16 in DBH', 12, 3600),
    (1, '1500 ft', '16-18 in DBH', 12.7, 3900),
    (1, '1500 ft', '18-20 in DBH', 13.3, 4200),
    (1, '2000 ft', '10-12 in DBH', 9.5, 3000),
    (1, '2000 ft', '12-14 in DBH', 10.3, 3300),
    (1, '2000 ft', '14-16 in DBH', 11, 3600),
    (1, '2000 ft', '16-18 in DBH', 11.7, 3900),
    (1, '2000 ft', '18-20 in DBH', 12.3, 4200),
    (1, '2500 ft', '10-12 in DBH', 8.7, 3000),
    (1, '2500 ft', '12-14 in DBH', 9.4, 3300),
    (1, '2500 ft', '14-16 in DBH', 10.1, 3600),
    (1, '2500 ft', '16-18 in DBH', 10.7, 3900),
    (1, '2500 ft', '18-20 in DBH', 11.3, 4200),
    (1, '3000 ft', '10-12 in DBH', 8, 3000),
    (1, '3000 ft', '12-14 in DBH', 8.7, 3300),
    (1, '3000 ft', '14-16 in DBH', 9.4, 3600),
    (1, '3000 ft', '16-18 in DBH', 9.9, 3900),
    (1, '3000 ft', '18-20 in DBH', 10.4, 4200);

-- Wheel Skidder | Manual Felling, Manual Delimbing: 11.5 loads a day at 200 ft and 14-16 in DBH
INSERT INTO Production (SysMethId, YardDist, LogSize, Loads, BdFtPrDay) VALUES
    (2, '200 ft', '10-12 in DBH', 10.1, 3200),
    (2, '200 ft', '12-14 in DBH', 10.8, 3550),
    (2, '200 ft', '14-16 in DBH', 11.5, 3900),
    (2, '200 ft', '16-18 in DBH', 12.1, 4250),
    (2, '200 ft', '18-20 in DBH', 12.5, 4600),
    (2, '350 ft', '10-12 in DBH', 9.3, 3200),
    (2, '350 ft', '12-14 in DBH', 9.9, 3550),
    (2, '350 ft', '14-16 in DBH', 10.6, 3900),
    (2, '350 ft', '16-18 in DBH', 11.1, 4250),
    (2, '350 ft', '18-20 in DBH', 11.5, 4600),
    (2, '500 ft', '10-12 in DBH', 8.6, 3200),
    (2, '500 ft', '12-14 in DBH', 9.2, 3550),
    (2, '500 ft', '14-16 in DBH', 9.8, 3900),
    (2, '500 ft', '16-18 in DBH', 10.3, 4250),
    (2, '500 ft', '18-20 in DBH', 10.7, 4600),
    (2, '650 ft', '10-12 in DBH', 7.9, 3200),
    (2, '650 ft', '12-14 in DBH', 8.4, 3550),
    (2, '650 ft', '14-16 in DBH', 9, 3900),
    (2, '650 ft', '16-18 in DBH', 9.4, 4250),
    (2, '650 ft', '18-20 in DBH', 9.8, 4600),
    (2, '800 ft', '10-12 in DBH', 7.3, 3200),
    (2, '800 ft', '12-14 in DBH', 7.8, 3550),
    (2, '800 ft', '14-16 in DBH', 8.3, 3900),
    (2, '800 ft', '16-18 in DBH', 8.7, 4250),
    (2, '800 ft', '18-20 in DBH', 9, 4600);

-- Wheel Skidder | Mechanized Felling, Stroke Delimbing: 17 loads a day at 200 ft and 14-16 in DBH
INSERT INTO Production (SysMethId, YardDist, LogSize, Loads, BdFtPrDay) VALUES
    (3, '200 ft', '10-12 in DBH', 15, 3200),
    (3, '200 ft', '12-14 in DBH', 16, 3550),
    (3, '200 ft', '14-16 in DBH', 17, 3900),
    (3, '200 ft', '16-18 in DBH', 17.9, 4250),
    (3, '200 ft', '18-20 in DBH', 18.5, 4600),
    (3, '350 ft', '10-12 in DBH', 13.8, 3200),
    (3, '350 ft', '12-14 in DBH', 14.7, 3550),
    (3, '350 ft', '14-16 in DBH', 15.6, 3900),
    (3, '350 ft', '16-18 in DBH', 16.4, 4250),
    (3, '350 ft', '18-20 in DBH', 17, 4600),
    (3, '500 ft', '10-12 in DBH', 12.7, 3200),
    (3, '500 ft', '12-14 in DBH', 13.6, 3550),
    (3, '500 ft', '14-16 in DBH', 14.4, 3900),
    (3, '500 ft', '16-18 in DBH', 15.2, 4250),
    (3, '500 ft', '18-20 in DBH', 15.8, 4600),
    (3, '650 ft', '10-12 in DBH', 11.7, 3200),
    (3, '650 ft', '12-14 in DBH', 12.5, 3550),
    (3, '650 ft', '14-16 in DBH', 13.3, 3900),
    (3, '650 ft', '16-18 in DBH', 13.9, 4250),
    (3, '650 ft', '18-20 in DBH', 14.5, 4600),
    (3, '800 ft', '10-12 in DBH', 10.8, 3200),
    (3, '800 ft', '12-14 in DBH', 11.5, 3550),
    (3, '800 ft', '14-16 in DBH', 12.2, 3900),
    (3, '800 ft', '16-18 in DBH', 12.9, 4250),
    (3, '800 ft', '18-20 in DBH', 13.3, 4600);

-- Wheel Skidder | Mechanized Felling, Processor Delimbing: 17 loads a day at 200 ft and 14-16 in DBH
INSERT INTO Production (SysMethId, YardDist, LogSize, Loads, BdFtPrDay) VALUES
    (4, '200 ft', '10-12 in DBH', 15, 3200),
    (4, '200 ft', '12-14 in DBH', 16, 3550),
    (4, '200 ft', '14-16 in DBH', 17, 3900),
    (4, '200 ft', '16-18 in DBH', 17.9, 4250),
    (4, '200 ft', '18-20 in DBH', 18.5, 4600),
    (4, '350 ft', '10-12 in DBH', 13.8, 3200),
    (4, '350 ft', '12-14 in DBH', 14.7, 3550),
    (4, '350 ft', '14-16 in DBH', 15.6, 3900),
    (4, '350 ft', '16-18 in DBH', 16.4, 4250),
    (4, '350 ft', '18-20 in DBH', 17, 4600),
    (4, '500 ft', '10-12 in DBH', 12.7, 3200),
    (4, '500 ft', '12-14 in DBH', 13.6, 3550),
    (4, '500 ft', '14-16 in DBH', 14.4, 3900),
    (4, '500 ft', '16-18 in DBH', 15.2, 4250),
    (4, '500 ft', '18-20 in DBH', 15.8, 4600),
    (4, '650 ft', '10-12 in DBH', 11.7, 3200),
    (4, '650 ft', '12-14 in DBH', 12.5, 3550),
    (4, '650 ft', '14-16 in DBH', 13.3, 3900),
    (4, '650 ft', '16-18 in DBH', 13.9, 4250),
    (4, '650 ft', '18-20 in DBH', 14.5, 4600),
    (4, '800 ft', '10-12 in DBH', 10.8, 3200),
    (4, '800 ft', '12-14 in DBH', 11.5, 3550),
    (4, '800 ft', '14-16 in DBH', 12.2, 3900),
    (4, '800 ft', '16-18 in DBH', 12.9, 4250),
    (4, '800 ft', '18-20 in DBH', 13.3, 4600);

-- Track Skidder | Manual Felling, Manual Delimbing: 12.5 loads a day at 200 ft and 14-16 in DBH
INSERT INTO Production (SysMethId, YardDist, LogSize, Loads, BdFtPrDay) VALUES
    (5, '200 ft', '10-12 in DBH', 11, 3200),
    (5, '200 ft', '12-14 in DBH', 11.8, 3550),
    (5, '200 ft', '14-16 in DBH', 12.5, 3900),
    (5, '200 ft', '16-18 in DBH', 13.1, 4250),
    (5, '200 ft', '18-20 in DBH', 13.6, 4600),
    (5, '350 ft', '10-12 in DBH', 10.1, 3200),
    (5, '350 ft', '12-14 in DBH', 10.8, 3550),
    (5, '350 ft', '14-16 in DBH', 11.5, 3900),
    (5, '350 ft', '16-18 in DBH', 12.1, 4250),
    (5, '350 ft', '18-20 in DBH', 12.5, 4600),
    (5, '500 ft', '10-12 in DBH', 9.3, 3200),
    (5, '500 ft', '12-14 in DBH', 10, 3550),
    (5, '500 ft', '14-16 in DBH', 10.6, 3900),
    (5, '500 ft', '16-18 in DBH', 11.2, 4250),
    (5, '500 ft', '18-20 in DBH', 11.6, 4600),
    (5, '650 ft', '10-12 in DBH', 8.6, 3200),
    (5, '650 ft', '12-14 in DBH', 9.2, 3550),
    (5, '650 ft', '14-16 in DBH', 9.8, 3900),
    (5, '650 ft', '16-18 in DBH', 10.2, 4250),
    (5, '650 ft', '18-20 in DBH', 10.6, 4600),
    (5, '800 ft', '10-12 in DBH', 7.9, 3200),
    (5, '800 ft', '12-14 in DBH', 8.5, 3550),
    (5, '800 ft', '14-16 in DBH', 9, 3900),
    (5, '800 ft', '16-18 in DBH', 9.5, 4250),
    (5, '800 ft', '18-20 in DBH', 9.8, 4600);

-- Track Skidder | Mechanized Felling, Stroke Delimbing: 18.5 loads a day at 200 ft and 14-16 in DBH
INSERT INTO Production (SysMethId, YardDist, LogSize, Loads, BdFtPrDay) VALUES
    (6, '200 ft', '10-12 in DBH', 16.3, 3200),
    (6, '200 ft', '12-14 in DBH', 17.4, 3550),
    (6, '200 ft', '14-16 in DBH', 18.5, 3900),
    (6, '200 ft', '16-18 in DBH', 19.4, 4250),
    (6, '200 ft', '18-20 in DBH', 20.2, 4600),
    (6, '350 ft', '10-12 in DBH', 15, 3200),
    (6, '350 ft', '12-14 in DBH', 16, 3550),
    (6, '350 ft', '14-16 in DBH', 17, 3900),
    (6, '350 ft', '16-18 in DBH', 17.9, 4250),
    (6, '350 ft', '18-20 in DBH', 18.6, 4600),
    (6, '500 ft', '10-12 in DBH', 13.8, 3200),
    (6, '500 ft', '12-14 in DBH', 14.8, 3550),
    (6, '500 ft', '14-16 in DBH', 15.7, 3900),
    (6, '500 ft', '16-18 in DBH', 16.5, 4250),
    (6, '500 ft', '18-20 in DBH', 17.1, 4600),
    (6, '650 ft', '10-12 in DBH', 12.7, 3200),
    (6, '650 ft', '12-14 in DBH', 13.6, 3550),
    (6, '650 ft', '14-16 in DBH', 14.4, 3900),
    (6, '650 ft', '16-18 in DBH', 15.2, 4250),
    (6, '650 ft', '18-20 in DBH', 15.7, 4600),
    (6, '800 ft', '10-12 in DBH', 11.7, 3200),
    (6, '800 ft', '12-14 in DBH', 12.5, 3550),
    (6, '800 ft', '14-16 in DBH', 13.3, 3900),
    (6, '800 ft', '16-18 in DBH', 14, 4250),
    (6, '800 ft', '18-20 in DBH', 14.5, 4600);

-- Shovel | Manual Felling, Shovel Yarding: 10 loads a day at 200 ft and 14-16 in DBH
INSERT INTO Production (SysMethId, YardDist, LogSize, Loads, BdFtPrDay) VALUES
    (7, '200 ft', '10-12 in DBH', 8.8, 3200),
    (7, '200 ft', '12-14 in DBH', 9.4, 3550),
    (7, '200 ft', '14-16 in DBH', 10, 3900),
    (7, '200 ft', '16-18 in DBH', 10.5, 4250),
    (7, '200 ft', '18-20 in DBH', 10.9, 4600),
    (7, '350 ft', '10-12 in DBH', 8.1, 3200),
    (7, '350 ft', '12-14 in DBH', 8.6, 3550),
    (7, '350 ft', '14-16 in DBH', 9.2, 3900),
    (7, '350 ft', '16-18 in DBH', 9.7, 4250),
    (7, '350 ft', '18-20 in DBH', 10, 4600),
    (7, '500 ft', '10-12 in DBH', 7.5, 3200),
    (7, '500 ft', '12-14 in DBH', 8, 3550),
    (7, '500 ft', '14-16 in DBH', 8.5, 3900),
    (7, '500 ft', '16-18 in DBH', 8.9, 4250),
    (7, '500 ft', '18-20 in DBH', 9.3, 4600),
    (7, '650 ft', '10-12 in DBH', 6.9, 3200),
    (7, '650 ft', '12-14 in DBH', 7.3, 3550),
    (7, '650 ft', '14-16 in DBH', 7.8, 3900),
    (7, '650 ft', '16-18 in DBH', 8.2, 4250),
    (7, '650 ft', '18-20 in DBH', 8.5, 4600),
    (7, '800 ft', '10-12 in DBH', 6.3, 3200),
    (7, '800 ft', '12-14 in DBH', 6.8, 3550),
    (7, '800 ft', '14-16 in DBH', 7.2, 3900),
    (7, '800 ft', '16-18 in DBH', 7.6, 4250),
    (7, '800 ft', '18-20 in DBH', 7.8, 4600);

-- Shovel | Mechanized Felling, Shovel Yarding: 16 loads a day at 200 ft and 14-16 in DBH
INSERT INTO Production (SysMethId, YardDist, LogSize, Loads, BdFtPrDay) VALUES
    (8, '200 ft', '10-12 in DBH', 14.1, 3200),
    (8, '200 ft', '12-14 in DBH', 15, 3550),
    (8, '200 ft', '14-16 in DBH', 16, 3900),
    (8, '200 ft', '16-18 in DBH', 16.8, 4250),
    (8, '200 ft', '18-20 in DBH', 17.4, 4600),
    (8, '350 ft', '10-12 in DBH', 13, 3200),
    (8, '350 ft', '12-14 in DBH', 13.8, 3550),
    (8, '350 ft', '14-16 in DBH', 14.7, 3900),
    (8, '350 ft', '16-18 in DBH', 15.5, 4250),
    (8, '350 ft', '18-20 in DBH', 16, 4600),
    (8, '500 ft', '10-12 in DBH', 12, 3200),
    (8, '500 ft', '12-14 in DBH', 12.8, 3550),
    (8, '500 ft', '14-16 in DBH', 13.6, 3900),
    (8, '500 ft', '16-18 in DBH', 14.3, 4250),
    (8, '500 ft', '18-20 in DBH', 14.8, 4600),
    (8, '650 ft', '10-12 in DBH', 11, 3200),
    (8, '650 ft', '12-14 in DBH', 11.7, 3550),
    (8, '650 ft', '14-16 in DBH', 12.5, 3900),
    (8, '650 ft', '16-18 in DBH', 13.1, 4250),
    (8, '650 ft', '18-20 in DBH', 13.6, 4600),
    (8, '800 ft', '10-12 in DBH', 10.1, 3200),
    (8, '800 ft', '12-14 in DBH', 10.8, 3550),
    (8, '800 ft', '14-16 in DBH', 11.5, 3900),
    (8, '800 ft', '16-18 in DBH', 12.1, 4250),
    (8, '800 ft', '18-20 in DBH', 12.6, 4600);

-- Cable Yarder - Skyline | Manual Felling, Manual Delimbing: 7 loads a day at 300 ft and 16-20 in DBH
INSERT INTO Production (SysMethId, YardDist, LogSize, Loads, BdFtPrDay) VALUES
    (9, '300 ft', '12-14 in DBH', 6.2, 3600),
    (9, '300 ft', '14-16 in DBH', 6.6, 3950),
    (9, '300 ft', '16-20 in DBH', 7, 4300),
    (9, '300 ft', '20-24 in DBH', 7.4, 4650),
    (9, '300 ft', '24-28 in DBH', 7.7, 5000),
    (9, '450 ft', '12-14 in DBH', 5.7, 3600),
    (9, '450 ft', '14-16 in DBH', 6.1, 3950),
    (9, '450 ft', '16-20 in DBH', 6.4, 4300),
    (9, '450 ft', '20-24 in DBH', 6.8, 4650),
    (9, '450 ft', '24-28 in DBH', 7.1, 5000),
    (9, '600 ft', '12-14 in DBH', 5.2, 3600),
    (9, '600 ft', '14-16 in DBH', 5.6, 3950),
    (9, '600 ft', '16-20 in DBH', 6, 4300),
    (9, '600 ft', '20-24 in DBH', 6.2, 4650),
    (9, '600 ft', '24-28 in DBH', 6.5, 5000),
    (9, '750 ft', '12-14 in DBH', 4.8, 3600),
    (9, '750 ft', '14-16 in DBH', 5.1, 3950),
    (9, '750 ft', '16-20 in DBH', 5.5, 4300),
    (9, '750 ft', '20-24 in DBH', 5.7, 4650),
    (9, '750 ft', '24-28 in DBH', 6, 5000),
    (9, '900 ft', '12-14 in DBH', 4.4, 3600),
    (9, '900 ft', '14-16 in DBH', 4.7, 3950),
    (9, '900 ft', '16-20 in DBH', 5, 4300),
    (9, '900 ft', '20-24 in DBH', 5.3, 4650),
    (9, '900 ft', '24-28 in DBH', 5.5, 5000);

-- Cable Yarder - Skyline | Manual Felling, Processor Delimbing: 8.5 loads a day at 300 ft and 16-20 in DBH
INSERT INTO Production (SysMethId, YardDist, LogSize, Loads, BdFtPrDay) VALUES
    (10, '300 ft', '12-14 in DBH', 7.5, 3600),
    (10, '300 ft', '14-16 in DBH', 8, 3950),
    (10, '300 ft', '16-20 in DBH', 8.5, 4300),
    (10, '300 ft', '20-24 in DBH', 8.9, 4650),
    (10, '300 ft', '24-28 in DBH', 9.4, 5000),
    (10, '450 ft', '12-14 in DBH', 6.9, 3600),
    (10, '450 ft', '14-16 in DBH', 7.4, 3950),
    (10, '450 ft', '16-20 in DBH', 7.8, 4300),
    (10, '450 ft', '20-24 in DBH', 8.2, 4650),
    (10, '450 ft', '24-28 in DBH', 8.6, 5000),
    (10, '600 ft', '12-14 in DBH', 6.4, 3600),
    (10, '600 ft', '14-16 in DBH', 6.8, 3950),
    (10, '600 ft', '16-20 in DBH', 7.2, 4300),
    (10, '600 ft', '20-24 in DBH', 7.6, 4650),
    (10, '600 ft', '24-28 in DBH', 7.9, 5000),
    (10, '750 ft', '12-14 in DBH', 5.8, 3600),
    (10, '750 ft', '14-16 in DBH', 6.2, 3950),
    (10, '750 ft', '16-20 in DBH', 6.6, 4300),
    (10, '750 ft', '20-24 in DBH', 7, 4650),
    (10, '750 ft', '24-28 in DBH', 7.3, 5000),
    (10, '900 ft', '12-14 in DBH', 5.4, 3600),
    (10, '900 ft', '14-16 in DBH', 5.8, 3950),
    (10, '900 ft', '16-20 in DBH', 6.1, 4300),
    (10, '900 ft', '20-24 in DBH', 6.4, 4650),
    (10, '900 ft', '24-28 in DBH', 6.7, 5000);

-- Cable Yarder - Highlead | Manual Felling, Manual Delimbing: 6 loads a day at 200 ft and 16-20 in DBH
INSERT INTO Production (SysMethId, YardDist, LogSize, Loads, BdFtPrDay) VALUES
    (11, '200 ft', '12-14 in DBH', 5.3, 3600),
    (11, '200 ft', '14-16 in DBH', 5.6, 3950),
    (11, '200 ft', '16-20 in DBH', 6, 4300),
    (11, '200 ft', '20-24 in DBH', 6.3, 4650),
    (11, '200 ft', '24-28 in DBH', 6.6, 5000),
    (11, '300 ft', '12-14 in DBH', 4.9, 3600),
    (11, '300 ft', '14-16 in DBH', 5.2, 3950),
    (11, '300 ft', '16-20 in DBH', 5.5, 4300),
    (11, '300 ft', '20-24 in DBH', 5.8, 4650),
    (11, '300 ft', '24-28 in DBH', 6.1, 5000),
    (11, '400 ft', '12-14 in DBH', 4.5, 3600),
    (11, '400 ft', '14-16 in DBH', 4.8, 3950),
    (11, '400 ft', '16-20 in DBH', 5.1, 4300),
    (11, '400 ft', '20-24 in DBH', 5.4, 4650),
    (11, '400 ft', '24-28 in DBH', 5.6, 5000),
    (11, '500 ft', '12-14 in DBH', 4.1, 3600),
    (11, '500 ft', '14-16 in DBH', 4.4, 3950),
    (11, '500 ft', '16-20 in DBH', 4.7, 4300),
    (11, '500 ft', '20-24 in DBH', 4.9, 4650),
    (11, '500 ft', '24-28 in DBH', 5.1, 5000),
    (11, '600 ft', '12-14 in DBH', 3.8, 3600),
    (11, '600 ft', '14-16 in DBH', 4.1, 3950),
    (11, '600 ft', '16-20 in DBH', 4.3, 4300),
    (11, '600 ft', '20-24 in DBH', 4.5, 4650),
    (11, '600 ft', '24-28 in DBH', 4.8, 5000);

-- Cable Yarder - Highlead | Manual Felling, Stroke Delimbing: 8 loads a day at 200 ft and 16-20 in DBH
INSERT INTO Production (SysMethId, YardDist, LogSize, Loads, BdFtPrDay) VALUES
    (12, '200 ft', '12-14 in DBH', 7, 3600),
    (12, '200 ft', '14-16 in DBH', 7.5, 3950),
    (12, '200 ft', '16-20 in DBH', 8, 4300),
    (12, '200 ft', '20-24 in DBH', 8.4, 4650),
    (12, '200 ft', '24-28 in DBH', 8.8, 5000),
    (12, '300 ft', '12-14 in DBH', 6.5, 3600),
    (12, '300 ft', '14-16 in DBH', 6.9, 3950),
    (12, '300 ft', '16-20 in DBH', 7.4, 4300),
    (12, '300 ft', '20-24 in DBH', 7.7, 4650),
    (12, '300 ft', '24-28 in DBH', 8.1, 5000),
    (12, '400 ft', '12-14 in DBH', 6, 3600),
    (12, '400 ft', '14-16 in DBH', 6.4, 3950),
    (12, '400 ft', '16-20 in DBH', 6.8, 4300),
    (12, '400 ft', '20-24 in DBH', 7.1, 4650),
    (12, '400 ft', '24-28 in DBH', 7.5, 5000),
    (12, '500 ft', '12-14 in DBH', 5.5, 3600),
    (12, '500 ft', '14-16 in DBH', 5.9, 3950),
    (12, '500 ft', '16-20 in DBH', 6.2, 4300),
    (12, '500 ft', '20-24 in DBH', 6.6, 4650),
    (12, '500 ft', '24-28 in DBH', 6.9, 5000),
    (12, '600 ft', '12-14 in DBH', 5.1, 3600),
    (12, '600 ft', '14-16 in DBH', 5.4, 3950),
    (12, '600 ft', '16-20 in DBH', 5.8, 4300),
    (12, '600 ft', '20-24 in DBH', 6, 4650),
    (12, '600 ft', '24-28 in DBH', 6.3, 5000);

-- Helicopter | Manual Felling, Manual Delimbing: 22.5 loads a day at 1000 ft and 20-24 in DBH
INSERT INTO Production (SysMethId, YardDist, LogSize, Loads, BdFtPrDay) VALUES
    (13, '1000 ft', '14-16 in DBH', 20.2, 3800),
    (13, '1000 ft', '16-20 in DBH', 21.4, 4100),
    (13, '1000 ft', '20-24 in DBH', 22.5, 4400),
    (13, '1000 ft', '24-28 in DBH', 23.6, 4700),
    (13, '1000 ft', '28-32 in DBH', 24.8, 5000),
    (13, '2000 ft', '14-16 in DBH', 18.4, 3800),
    (13, '2000 ft', '16-20 in DBH', 19.5, 4100),
    (13, '2000 ft', '20-24 in DBH', 20.5, 4400),
    (13, '2000 ft', '24-28 in DBH', 21.5, 4700),
    (13, '2000 ft', '28-32 in DBH', 22.5, 5000),
    (13, '3000 ft', '14-16 in DBH', 16.8, 3800),
    (13, '3000 ft', '16-20 in DBH', 17.7, 4100),
    (13, '3000 ft', '20-24 in DBH', 18.7, 4400),
    (13, '3000 ft', '24-28 in DBH', 19.6, 4700),
    (13, '3000 ft', '28-32 in DBH', 20.5, 5000),
    (13, '4000 ft', '14-16 in DBH', 15.4, 3800),
    (13, '4000 ft', '16-20 in DBH', 16.2, 4100),
    (13, '4000 ft', '20-24 in DBH', 17.1, 4400),
    (13, '4000 ft', '24-28 in DBH', 18, 4700),
    (13, '4000 ft', '28-32 in DBH', 18.8, 5000),
    (13, '5000 ft', '14-16 in DBH', 14.2, 3800),
    (13, '5000 ft', '16-20 in DBH', 15, 4100),
    (13, '5000 ft', '20-24 in DBH', 15.7, 4400),
    (13, '5000 ft', '24-28 in DBH', 16.5, 4700),
    (13, '5000 ft', '28-32 in DBH', 17.3, 5000);

-- Helicopter | Manual Felling, Landing Processor: 23 loads a day at 1000 ft and 20-24 in DBH
INSERT INTO Production (SysMethId, YardDist, LogSize, Loads, BdFtPrDay) VALUES
    (14, '1000 ft', '14-16 in DBH', 20.7, 3800),
    (14, '1000 ft', '16-20 in DBH', 21.8, 4100),
    (14, '1000 ft', '20-24 in DBH', 23, 4400),
    (14, '1000 ft', '24-28 in DBH', 24.2, 4700),
    (14, '1000 ft', '28-32 in DBH', 25.3, 5000),
    (14, '2000 ft', '14-16 in DBH', 18.8, 3800),
    (14, '2000 ft', '16-20 in DBH', 19.9, 4100),
    (14, '2000 ft', '20-24 in DBH', 20.9, 4400),
    (14, '2000 ft', '24-28 in DBH', 22, 4700),
    (14, '2000 ft', '28-32 in DBH', 23, 5000),
    (14, '3000 ft', '14-16 in DBH', 17.2, 3800),
    (14, '3000 ft', '16-20 in DBH', 18.1, 4100),
    (14, '3000 ft', '20-24 in DBH', 19.1, 4400),
    (14, '3000 ft', '24-28 in DBH', 20, 4700),
    (14, '3000 ft', '28-32 in DBH', 21, 5000),
    (14, '4000 ft', '14-16 in DBH', 15.7, 3800),
    (14, '4000 ft', '16-20 in DBH', 16.6, 4100),
    (14, '4000 ft', '20-24 in DBH', 17.5, 4400),
    (14, '4000 ft', '24-28 in DBH', 18.4, 4700),
    (14, '4000 ft', '28-32 in DBH', 19.2, 5000),
    (14, '5000 ft', '14-16 in DBH', 14.5, 3800),
    (14, '5000 ft', '16-20 in DBH', 15.3, 4100),
    (14, '5000 ft', '20-24 in DBH', 16.1, 4400),
    (14, '5000 ft', '24-28 in DBH', 16.9, 4700),
    (14, '5000 ft', '28-32 in DBH', 17.7, 5000);

COMMIT;
