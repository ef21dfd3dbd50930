-- Logging-cost database: tables behind the three stored queries.
--
-- Both programs reach the data only through the views QrySysMethAvgJoin,
-- QryIndSiteCost and QrySystemWithLoads. The master (MainNvo.mdb) is built
-- from this file and defaults.sql; the estimator works on a whole-file copy.

PRAGMA foreign_keys = ON;

-- One row per logging system and process.
CREATE TABLE SysMeth (
    SysMethId   INTEGER PRIMARY KEY,
    Name        TEXT NOT NULL,
    Description TEXT NOT NULL,
    UNIQUE (Name, Description)
);

-- One row per machine of a logging system and process. The 39 cost fields
-- hold -1 where a figure does not apply to the machine.
CREATE TABLE MachineCost (
    RowKey    INTEGER PRIMARY KEY,
    SysMethId INTEGER NOT NULL REFERENCES SysMeth (SysMethId),
    MachName  TEXT NOT NULL,
    PurchPrice REAL NOT NULL DEFAULT -1,
    Accsry REAL NOT NULL DEFAULT -1,
    HarvstgHead REAL NOT NULL DEFAULT -1,
    ResidualValue REAL NOT NULL DEFAULT -1,
    TireCost REAL NOT NULL DEFAULT -1,
    OwnPrd REAL NOT NULL DEFAULT -1,
    IntRate REAL NOT NULL DEFAULT -1,
    InsRate REAL NOT NULL DEFAULT -1,
    AvgAnnInv REAL NOT NULL DEFAULT -1,
    RprRsrv REAL NOT NULL DEFAULT -1,
    FuelCost REAL NOT NULL DEFAULT -1,
    RepResFactr REAL NOT NULL DEFAULT -1,
    FuelCnsptn REAL NOT NULL DEFAULT -1,
    NmbrOprWgA REAL NOT NULL DEFAULT -1,
    NmbrOprWgB REAL NOT NULL DEFAULT -1,
    TireLife REAL NOT NULL DEFAULT -1,
    LinesFactr REAL NOT NULL DEFAULT -1,
    OpDayPrYr REAL NOT NULL DEFAULT -1,
    SchdHrsPrDy REAL NOT NULL DEFAULT -1,
    CargMntncCost REAL NOT NULL DEFAULT -1,
    MechAvail REAL NOT NULL DEFAULT -1,
    ActWrkHrsPrMnth REAL NOT NULL DEFAULT -1,
    WageB REAL NOT NULL DEFAULT -1,
    Deprctn REAL NOT NULL DEFAULT -1,
    OwnshpIntrst REAL NOT NULL DEFAULT -1,
    OwnshpInsrnc REAL NOT NULL DEFAULT -1,
    OwnshpTtlCost REAL NOT NULL DEFAULT -1,
    WageA REAL NOT NULL DEFAULT -1,
    Lines REAL NOT NULL DEFAULT -1,
    MntncDeprCrrg REAL NOT NULL DEFAULT -1,
    PrscngHead REAL NOT NULL DEFAULT -1,
    OprtnlFuel REAL NOT NULL DEFAULT -1,
    OprtnlOilLubeFilt REAL NOT NULL DEFAULT -1,
    OprtrWgsWthBene REAL NOT NULL DEFAULT -1,
    UndrCrrg REAL NOT NULL DEFAULT -1,
    OperatingCost REAL NOT NULL DEFAULT -1,
    TtlCostPrMnth REAL NOT NULL DEFAULT -1,
    TtlCostPrOpHr REAL NOT NULL DEFAULT -1,
    CrrgePrice REAL NOT NULL DEFAULT -1
);
CREATE INDEX MachineCostBySysMeth ON MachineCost (SysMethId);

-- Crew items and indirect cost of a site, one row per system and process.
CREATE TABLE SiteCost (
    SiteCostId    INTEGER PRIMARY KEY,
    SysMethId     INTEGER NOT NULL REFERENCES SysMeth (SysMethId),
    ChainSaw      REAL NOT NULL,
    Chasers       REAL NOT NULL,
    RigChoke      REAL NOT NULL,
    IndirSiteCost REAL NOT NULL
);
CREATE INDEX SiteCostBySysMeth ON SiteCost (SysMethId);

-- Daily production by yarding distance and tree size.
CREATE TABLE Production (
    ProductionId INTEGER PRIMARY KEY,
    SysMethId    INTEGER NOT NULL REFERENCES SysMeth (SysMethId),
    YardDist     TEXT NOT NULL,
    LogSize      TEXT NOT NULL,
    Loads        REAL NOT NULL,
    BdFtPrDay    REAL NOT NULL
);
CREATE INDEX ProductionByKey ON Production (SysMethId, YardDist, LogSize);

-- Every change Keldmoor makes to the defaults, one row a figure: when (UTC, ISO 8601),
-- who (the operating system's user), where, the figure's caption, the old and new
-- plain values and the command (a price update's factors and scope after it, behind
-- a ": "). The estimator never reads it.
CREATE TABLE ChangeLog (
    ChangeId    INTEGER PRIMARY KEY,
    ChangedAt   TEXT NOT NULL,
    ChangedBy   TEXT NOT NULL,
    Name        TEXT NOT NULL,
    Description TEXT NOT NULL,
    MachName    TEXT NOT NULL,
    Field       TEXT NOT NULL,
    OldText     TEXT NOT NULL,
    NewText     TEXT NOT NULL,
    Command     TEXT NOT NULL
);
CREATE INDEX ChangeLogByTime ON ChangeLog (ChangedAt);

-- Machine cost records. RowKey is the hidden row key through which the
-- cost sheet saves, so two machines of the same name never overwrite
-- each other.
CREATE VIEW QrySysMethAvgJoin AS
SELECT
    m.RowKey,
    s.Name,
    s.Description,
    m.MachName,
    m.PurchPrice,
    m.Accsry,
    m.HarvstgHead,
    m.ResidualValue,
    m.TireCost,
    m.OwnPrd,
    m.IntRate,
    m.InsRate,
    m.AvgAnnInv,
    m.RprRsrv,
    m.FuelCost,
    m.RepResFactr,
    m.FuelCnsptn,
    m.NmbrOprWgA,
    m.NmbrOprWgB,
    m.TireLife,
    m.LinesFactr,
    m.OpDayPrYr,
    m.SchdHrsPrDy,
    m.CargMntncCost,
    m.MechAvail,
    m.ActWrkHrsPrMnth,
    m.WageB,
    m.Deprctn,
    m.OwnshpIntrst,
    m.OwnshpInsrnc,
    m.OwnshpTtlCost,
    m.WageA,
    m.Lines,
    m.MntncDeprCrrg,
    m.PrscngHead,
    m.OprtnlFuel,
    m.OprtnlOilLubeFilt,
    m.OprtrWgsWthBene,
    m.UndrCrrg,
    m.OperatingCost,
    m.TtlCostPrMnth,
    m.TtlCostPrOpHr,
    m.CrrgePrice
FROM MachineCost m
JOIN SysMeth s ON s.SysMethId = m.SysMethId;

CREATE TRIGGER QrySysMethAvgJoinUpdate
INSTEAD OF UPDATE ON QrySysMethAvgJoin
BEGIN
    UPDATE MachineCost SET
        PurchPrice = NEW.PurchPrice,
        Accsry = NEW.Accsry,
        HarvstgHead = NEW.HarvstgHead,
        ResidualValue = NEW.ResidualValue,
        TireCost = NEW.TireCost,
        OwnPrd = NEW.OwnPrd,
        IntRate = NEW.IntRate,
        InsRate = NEW.InsRate,
        AvgAnnInv = NEW.AvgAnnInv,
        RprRsrv = NEW.RprRsrv,
        FuelCost = NEW.FuelCost,
        RepResFactr = NEW.RepResFactr,
        FuelCnsptn = NEW.FuelCnsptn,
        NmbrOprWgA = NEW.NmbrOprWgA,
        NmbrOprWgB = NEW.NmbrOprWgB,
        TireLife = NEW.TireLife,
        LinesFactr = NEW.LinesFactr,
        OpDayPrYr = NEW.OpDayPrYr,
        SchdHrsPrDy = NEW.SchdHrsPrDy,
        CargMntncCost = NEW.CargMntncCost,
        MechAvail = NEW.MechAvail,
        ActWrkHrsPrMnth = NEW.ActWrkHrsPrMnth,
        WageB = NEW.WageB,
        Deprctn = NEW.Deprctn,
        OwnshpIntrst = NEW.OwnshpIntrst,
        OwnshpInsrnc = NEW.OwnshpInsrnc,
        OwnshpTtlCost = NEW.OwnshpTtlCost,
        WageA = NEW.WageA,
        Lines = NEW.Lines,
        MntncDeprCrrg = NEW.MntncDeprCrrg,
        PrscngHead = NEW.PrscngHead,
        OprtnlFuel = NEW.OprtnlFuel,
        OprtnlOilLubeFilt = NEW.OprtnlOilLubeFilt,
        OprtrWgsWthBene = NEW.OprtrWgsWthBene,
        UndrCrrg = NEW.UndrCrrg,
        OperatingCost = NEW.OperatingCost,
        TtlCostPrMnth = NEW.TtlCostPrMnth,
        TtlCostPrOpHr = NEW.TtlCostPrOpHr,
        CrrgePrice = NEW.CrrgePrice
    WHERE RowKey = OLD.RowKey;
END;

-- Site cost records.
CREATE VIEW QryIndSiteCost AS
SELECT
    s.Name,
    s.Description,
    c.ChainSaw,
    c.Chasers,
    c.RigChoke,
    c.IndirSiteCost
FROM SiteCost c
JOIN SysMeth s ON s.SysMethId = c.SysMethId;

-- Production records.
CREATE VIEW QrySystemWithLoads AS
SELECT
    s.Name,
    s.Description,
    p.YardDist,
    p.LogSize,
    p.Loads,
    p.BdFtPrDay
FROM Production p
JOIN SysMeth s ON s.SysMethId = p.SysMethId;
