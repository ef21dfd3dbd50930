-- Logging-cost master on a PostgreSQL server: the same tables, keys and the three
-- stored queries as the master file, so that an estimator's local working copy
-- holds exactly what it holds when copied from MainNvo.mdb.
--
-- Load it once as the database's owner:  psql -d yarrowby -f schema-postgres.sql
-- then fill it with  mkmaster --postgres CONNINFO schema.sql defaults.sql
--
-- Two group roles are created (if missing) for the logins of an organisation:
--   yarrowby_estimator  reads the defaults, nothing else;
--   keldmoor_admin      reads them, updates the machine figures and adds change
--                       record rows, nothing else.
-- Grant them to login roles:  GRANT yarrowby_estimator TO planner1;

BEGIN;

DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'yarrowby_estimator') THEN
        CREATE ROLE yarrowby_estimator NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'keldmoor_admin') THEN
        CREATE ROLE keldmoor_admin NOLOGIN;
    END IF;
END
$$;

-- One row per logging system and process.
CREATE TABLE SysMeth (
    SysMethId   INTEGER PRIMARY KEY,
    Name        TEXT NOT NULL,
    Description TEXT NOT NULL,
    UNIQUE (Name, Description)
);

-- One row per machine of a logging system and process. The 39 cost fields
-- hold -1 where a figure does not apply to the machine. RowVersion grows by one
-- with every update, and ChangedBy / ChangedAt name the last one, so that a save
-- made on figures read before another administrator's save is refused.
CREATE TABLE MachineCost (
    RowKey    INTEGER PRIMARY KEY,
    SysMethId INTEGER NOT NULL REFERENCES SysMeth (SysMethId),
    MachName  TEXT NOT NULL,
    PurchPrice DOUBLE PRECISION NOT NULL DEFAULT -1,
    Accsry DOUBLE PRECISION NOT NULL DEFAULT -1,
    HarvstgHead DOUBLE PRECISION NOT NULL DEFAULT -1,
    ResidualValue DOUBLE PRECISION NOT NULL DEFAULT -1,
    TireCost DOUBLE PRECISION NOT NULL DEFAULT -1,
    OwnPrd DOUBLE PRECISION NOT NULL DEFAULT -1,
    IntRate DOUBLE PRECISION NOT NULL DEFAULT -1,
    InsRate DOUBLE PRECISION NOT NULL DEFAULT -1,
    AvgAnnInv DOUBLE PRECISION NOT NULL DEFAULT -1,
    RprRsrv DOUBLE PRECISION NOT NULL DEFAULT -1,
    FuelCost DOUBLE PRECISION NOT NULL DEFAULT -1,
    RepResFactr DOUBLE PRECISION NOT NULL DEFAULT -1,
    FuelCnsptn DOUBLE PRECISION NOT NULL DEFAULT -1,
    NmbrOprWgA DOUBLE PRECISION NOT NULL DEFAULT -1,
    NmbrOprWgB DOUBLE PRECISION NOT NULL DEFAULT -1,
    TireLife DOUBLE PRECISION NOT NULL DEFAULT -1,
    LinesFactr DOUBLE PRECISION NOT NULL DEFAULT -1,
    OpDayPrYr DOUBLE PRECISION NOT NULL DEFAULT -1,
    SchdHrsPrDy DOUBLE PRECISION NOT NULL DEFAULT -1,
    CargMntncCost DOUBLE PRECISION NOT NULL DEFAULT -1,
    MechAvail DOUBLE PRECISION NOT NULL DEFAULT -1,
    ActWrkHrsPrMnth DOUBLE PRECISION NOT NULL DEFAULT -1,
    WageB DOUBLE PRECISION NOT NULL DEFAULT -1,
    Deprctn DOUBLE PRECISION NOT NULL DEFAULT -1,
    OwnshpIntrst DOUBLE PRECISION NOT NULL DEFAULT -1,
    OwnshpInsrnc DOUBLE PRECISION NOT NULL DEFAULT -1,
    OwnshpTtlCost DOUBLE PRECISION NOT NULL DEFAULT -1,
    WageA DOUBLE PRECISION NOT NULL DEFAULT -1,
    Lines DOUBLE PRECISION NOT NULL DEFAULT -1,
    MntncDeprCrrg DOUBLE PRECISION NOT NULL DEFAULT -1,
    PrscngHead DOUBLE PRECISION NOT NULL DEFAULT -1,
    OprtnlFuel DOUBLE PRECISION NOT NULL DEFAULT -1,
    OprtnlOilLubeFilt DOUBLE PRECISION NOT NULL DEFAULT -1,
    OprtrWgsWthBene DOUBLE PRECISION NOT NULL DEFAULT -1,
    UndrCrrg DOUBLE PRECISION NOT NULL DEFAULT -1,
    OperatingCost DOUBLE PRECISION NOT NULL DEFAULT -1,
    TtlCostPrMnth DOUBLE PRECISION NOT NULL DEFAULT -1,
    TtlCostPrOpHr DOUBLE PRECISION NOT NULL DEFAULT -1,
    CrrgePrice DOUBLE PRECISION NOT NULL DEFAULT -1,
    RowVersion BIGINT NOT NULL DEFAULT 1,
    ChangedBy  TEXT NOT NULL DEFAULT current_user,
    ChangedAt  TIMESTAMPTZ NOT NULL DEFAULT now()
);
CREATE INDEX MachineCostBySysMeth ON MachineCost (SysMethId);

CREATE FUNCTION MachineCostVersion() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    NEW.RowVersion := OLD.RowVersion + 1;
    NEW.ChangedBy := session_user;
    NEW.ChangedAt := now();
    RETURN NEW;
END
$$;
CREATE TRIGGER MachineCostVersion BEFORE UPDATE ON MachineCost
    FOR EACH ROW EXECUTE FUNCTION MachineCostVersion();

-- Crew items and indirect cost of a site, one row per system and process.
CREATE TABLE SiteCost (
    SiteCostId    INTEGER PRIMARY KEY,
    SysMethId     INTEGER NOT NULL REFERENCES SysMeth (SysMethId),
    ChainSaw      DOUBLE PRECISION NOT NULL,
    Chasers       DOUBLE PRECISION NOT NULL,
    RigChoke      DOUBLE PRECISION NOT NULL,
    IndirSiteCost DOUBLE PRECISION NOT NULL
);
CREATE INDEX SiteCostBySysMeth ON SiteCost (SysMethId);

-- Daily production by yarding distance and tree size.
CREATE TABLE Production (
    ProductionId INTEGER PRIMARY KEY,
    SysMethId    INTEGER NOT NULL REFERENCES SysMeth (SysMethId),
    YardDist     TEXT NOT NULL,
    LogSize      TEXT NOT NULL,
    Loads        DOUBLE PRECISION NOT NULL,
    BdFtPrDay    DOUBLE PRECISION NOT NULL
);
CREATE INDEX ProductionByKey ON Production (SysMethId, YardDist, LogSize);

-- Every change Keldmoor makes to the defaults, one row a figure (as in the file).
CREATE TABLE ChangeLog (
    ChangeId    BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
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

-- Machine cost records, through the row key, in the order of the master file; with
-- the row version they were read at, which Keldmoor's save checks.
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
    m.CrrgePrice,
    m.RowVersion
FROM MachineCost m
JOIN SysMeth s ON s.SysMethId = m.SysMethId
ORDER BY m.RowKey;

-- Site cost records.
CREATE VIEW QryIndSiteCost AS
SELECT s.Name, s.Description, c.ChainSaw, c.Chasers, c.RigChoke, c.IndirSiteCost
FROM SiteCost c
JOIN SysMeth s ON s.SysMethId = c.SysMethId;

-- Production records.
CREATE VIEW QrySystemWithLoads AS
SELECT s.Name, s.Description, p.YardDist, p.LogSize, p.Loads, p.BdFtPrDay
FROM Production p
JOIN SysMeth s ON s.SysMethId = p.SysMethId;

REVOKE ALL ON SysMeth, MachineCost, SiteCost, Production, ChangeLog,
    QrySysMethAvgJoin, QryIndSiteCost, QrySystemWithLoads FROM PUBLIC;
GRANT SELECT ON SysMeth, MachineCost, SiteCost, Production,
    QrySysMethAvgJoin, QryIndSiteCost, QrySystemWithLoads TO yarrowby_estimator, keldmoor_admin;
GRANT UPDATE (
    PurchPrice,
    Accsry,
    HarvstgHead,
    ResidualValue,
    TireCost,
    OwnPrd,
    IntRate,
    InsRate,
    AvgAnnInv,
    RprRsrv,
    FuelCost,
    RepResFactr,
    FuelCnsptn,
    NmbrOprWgA,
    NmbrOprWgB,
    TireLife,
    LinesFactr,
    OpDayPrYr,
    SchdHrsPrDy,
    CargMntncCost,
    MechAvail,
    ActWrkHrsPrMnth,
    WageB,
    Deprctn,
    OwnshpIntrst,
    OwnshpInsrnc,
    OwnshpTtlCost,
    WageA,
    Lines,
    MntncDeprCrrg,
    PrscngHead,
    OprtnlFuel,
    OprtnlOilLubeFilt,
    OprtrWgsWthBene,
    UndrCrrg,
    OperatingCost,
    TtlCostPrMnth,
    TtlCostPrOpHr,
    CrrgePrice
) ON MachineCost TO keldmoor_admin;
GRANT SELECT, INSERT ON ChangeLog TO keldmoor_admin;

COMMIT;
