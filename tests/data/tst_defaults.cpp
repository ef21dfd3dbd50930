// The shipped master database: complete, consistent with the program's own
// calculation, and plausible in the costs it leads to.
#include "figures/fieldtable.h"
#include "figures/machinerate.h"
#include "figures/netcostcalc.h"
#include "figures/numbers.h"
#include "figures/sitecostcalc.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <cmath>

using namespace yb;
using namespace yb::figures;

namespace {

// Checks the master database by reading it through one shared read-only connection and running the
// program's own calculations on its records. The rows of the machine query are grouped into
// combinations of system and process, which the tests then walk through. Stored cost sheets are
// recalculated and compared, while the site cost total of a combination feeds the net cost of each
// of its production records. Tests do not depend on each other's results.
struct Machine {
    QString name;
    QSqlRecord record;
};
// System and process together form the key. Machines keep the order in which the query returned
// them, which matters because siteCostTotal takes days, hours and wage from the first one.
struct Combination {
    QString system, process;
    QList<Machine> machines;
};

QSqlDatabase master() {
    // The connection is registered under a name, so later calls get the same one instead of
    // opening the file again.
    if (QSqlDatabase::contains("defaults"))
        return QSqlDatabase::database("defaults");
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "defaults");
    db.setDatabaseName(QStringLiteral(YB_MASTER_DB));
    // Read-only mode keeps the tests from changing the master file, and from creating an empty one
    // when the path is wrong. Whether opening worked is checked in initTestCase.
    db.setConnectOptions("QSQLITE_OPEN_READONLY");
    db.open();
    return db;
}

QList<Combination> combinations() {
    QList<Combination> list;
    QSqlQuery q(master());
    q.exec("SELECT * FROM QrySysMethAvgJoin");
    while (q.next()) {
        const QString system = q.value("Name").toString(),
                      process = q.value("Description").toString();
        // A new entry starts whenever system or process differs from the previous row, so this
        // relies on the query returning the rows of one pair next to each other. For example, rows
        // A/P, A/P, A/Q give two entries, with two machines and one.
        if (list.isEmpty() || list.last().system != system || list.last().process != process)
            list.append({system, process, {}});
        list.last().machines.append({q.value("MachName").toString(), q.record()});
    }
    return list;
}

// The index is a position in CostFields, which supplies the record's column name. A null value
// would come out as 0 here; storedResultsAreTheProgramsOwn checks for nulls separately.
QString text(const QSqlRecord& r, int index) {
    return generalNumber(r.value(CostFields[size_t(index)].recordField).toDouble());
}

enum class Kind { Ground, Cable, Helicopter };
Kind kindOf(const QString& system) {
    if (system == "Helicopter")
        return Kind::Helicopter;
    // Any system whose name begins with "Cable" counts as cable, and every name not matched counts
    // as ground. The kind decides the cost limits in netCostsArePlausible.
    return system.startsWith("Cable") ? Kind::Cable : Kind::Ground;
}

// The total site cost as the site cost screen computes it on loading, with the cost
// sheet standing on the first machine (scheduled hours 8.5 for "Helicopter").
QString siteCostTotal(const Combination& c, QString* why) {
    QSqlQuery q(master());
    q.prepare("SELECT * FROM QryIndSiteCost WHERE Name = ? AND Description = ?");
    q.addBindValue(c.system);
    q.addBindValue(c.process);
    q.exec();
    // The caller must look at why before using the total, since a missing record returns an empty
    // text.
    if (!q.next()) {
        *why = "no site cost record";
        return {};
    }
    figures::sitecost::SiteCostTexts t;
    t.helicopter = c.system == "Helicopter";
    const QSqlRecord& first = c.machines.first().record;
    t.opDays = text(first, 17);
    const double hours = t.helicopter ? 8.5 : first.value("SchdHrsPrDy").toDouble();
    // All rows of the sheet are visited, not just those with a machine. Rows without one keep an
    // empty name and cost but still get a unit count of 1.
    for (int r = 0; r < figures::sitecost::RowCount; ++r) {
        if (r < c.machines.size()) {
            t.machName[size_t(r)] = c.machines[r].name;
            t.machCost[size_t(r)] = text(c.machines[r].record, 36);
            t.numUnit[size_t(r)] =
                QString::number(figures::sitecost::defaultUnits(c.machines[r].name, c.system));
        } else {
            t.numUnit[size_t(r)] = "1";
        }
    }
    t.numOf = {generalNumber(q.value("ChainSaw").toDouble()),
               generalNumber(q.value("Chasers").toDouble()),
               generalNumber(q.value("RigChoke").toDouble()), t.helicopter ? "8" : "-1"};
    // One crew figure serves two of the direct cost entries: with 8.5 hours and a wage of 20 it
    // would be 170. The other two entries are fixed amounts.
    const QString crew = generalNumber(hours * first.value("WageB").toDouble());
    t.dirCost = {"300", crew, crew, "2300"};
    t.indCost = generalNumber(q.value("IndirSiteCost").toDouble());
    // The texts must be filled in before this point. Both calls work on the same texts and the
    // same report, so a problem noted by machChange is still there after calculate and ends up in
    // why.
    figures::sitecost::SiteCostReport report = figures::sitecost::machChange(t);
    figures::sitecost::calculate(t, report);
    if (!report.ok())
        *why = report.lines().join(' ');
    return t.totSiteCost;
}

} // namespace

class TestDefaults : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the other tests. If it fails, Qt Test skips them all, so a wrong path gives
    // one clear message instead of many misleading ones.
    void initTestCase() { QVERIFY2(master().isOpen(), YB_MASTER_DB); }

    void everySystemAndProcessIsComplete() {
        const QList<Combination> all = combinations();
        QVERIFY(all.size() >= 10);
        QSet<QString> systems;
        QMap<QString, int> processes;
        for (const Combination& c : all) {
            const QString key = c.system + " / " + c.process;
            systems << c.system;
            processes[c.system]++;
            QVERIFY2(c.machines.size() >= 1 && c.machines.size() <= 4, qPrintable(key));
            QSet<QString> names;
            for (const Machine& m : c.machines) {
                // A machine may occur in many combinations, but only once within each.
                QVERIFY2(!names.contains(m.name), qPrintable(key + ": " + m.name + " twice"));
                names << m.name;
            }
            QSqlQuery q(master());
            q.prepare("SELECT count(*) FROM QryIndSiteCost WHERE Name = ? AND Description = ?");
            q.addBindValue(c.system);
            q.addBindValue(c.process);
            q.exec();
            q.next();
            // Exactly one record is required because siteCostTotal reads the first match and would
            // not notice a second.
            QVERIFY2(q.value(0).toInt() == 1, qPrintable(key + ": site cost records"));
            // Together the counts prove a full grid. With 5 distances and 5 sizes there must be 25
            // rows and 25 different pairs; if one pair were missing and another doubled, the row
            // count would still be 25 but the pairs only 24. The bar between the values keeps
            // pairs such as 1 and 23 apart from 12 and 3.
            q.prepare("SELECT count(DISTINCT YardDist), count(DISTINCT LogSize), count(*), "
                      "count(DISTINCT YardDist || '|' || LogSize) FROM QrySystemWithLoads "
                      "WHERE Name = ? AND Description = ?");
            q.addBindValue(c.system);
            q.addBindValue(c.process);
            q.exec();
            q.next();
            const int distances = q.value(0).toInt(), sizes = q.value(1).toInt();
            QVERIFY2(distances >= 5 && sizes >= 5, qPrintable(key + ": production grid"));
            QVERIFY2(q.value(2).toInt() == distances * sizes &&
                         q.value(3).toInt() == distances * sizes,
                     qPrintable(key + ": one production record per distance and size"));
        }
        for (const char* s :
             {"Cut To Length", "Wheel Skidder", "Track Skidder", "Shovel", "Helicopter"})
            QVERIFY2(systems.contains(s), s);
        int cable = 0;
        // Each comparison adds 1 or 0, so this counts the different cable systems.
        for (const QString& s : systems)
            cable += s.startsWith("Cable");
        QVERIFY(cable >= 2);
        for (auto it = processes.begin(); it != processes.end(); ++it) {
            // Cut To Length is exempt from the two-process minimum because it has a single
            // process, which the query below confirms on each of its rows.
            if (it.key() != "Cut To Length")
                QVERIFY2(it.value() >= 2, qPrintable(it.key()));
        }
        QSqlQuery q(master());
        q.exec("SELECT Description FROM QrySysMethAvgJoin WHERE Name = 'Cut To Length'");
        while (q.next())
            QCOMPARE(q.value(0).toString(), QStringLiteral("Harvester Head Delimbing"));
    }

    void everyMachineNameWithARuleOccurs() {
        QSet<QString> names;
        for (const Combination& c : combinations())
            for (const Machine& m : c.machines)
                names << m.name;
        for (const char* n : {"Tire Skidder", "Forwarder", "Track Skidder", "Feller Buncher",
                              "Harvester", "Shovel", "Log Loader (A)", "Log Loader (B)",
                              "Stroke Delimber (A)", "Stroke Delimber (B)", "Shovel Logger"})
            QVERIFY2(names.contains(n), n);
        bool tower = false, harve = false;
        for (const QString& n : names) {
            tower |= n.left(5) == "Tower";
            // "Harvester" itself is left out because the list above already requires it. Some
            // other name with the same first five letters must exist, so that the prefix is
            // covered as well as the full name.
            harve |= n.left(5) == "Harve" && n != "Harvester";
        }
        QVERIFY(tower && harve);
        QSqlQuery q(master());
        // Selects the same names as the "Tower" prefix test above, and counts those with any of
        // these four values at zero or below. None may remain.
        q.exec("SELECT count(*) FROM QrySysMethAvgJoin WHERE substr(MachName, 1, 5) = 'Tower' "
               "AND (LinesFactr <= 0 OR CrrgePrice <= 0 OR CargMntncCost <= 0 OR Accsry <= 0)");
        q.next();
        QCOMPARE(q.value(0).toInt(), 0);
    }

    void storedResultsAreTheProgramsOwn() {
        for (const Combination& c : combinations()) {
            for (const Machine& m : c.machines) {
                CostTexts f;
                for (int i = 0; i < CostFieldCount; ++i) {
                    const QVariant v = m.record.value(CostFields[size_t(i)].recordField);
                    // Nulls must be caught before the conversion, which would silently turn them
                    // into 0.
                    QVERIFY2(!v.isNull(),
                             qPrintable(c.system + " / " + m.name + ": missing number"));
                    f[size_t(i)] = generalNumber(v.toDouble());
                }
                // Agrees with the 8.5 hours that siteCostTotal uses for this system.
                if (c.system == "Helicopter")
                    QCOMPARE(f[18], QStringLiteral("8.5"));
                // The copy is needed because reCalc overwrites f in place.
                const CostTexts stored = f;
                QVERIFY2(reCalc(f, m.name).ok(), qPrintable(m.name));
                for (int i = 0; i < CostFieldCount; ++i) {
                    // The recalculated value is compared in the form in which the cost sheet would
                    // save it, not as the raw result. All fields are compared, so an input that
                    // recalculation altered would show up too.
                    QVERIFY2(
                        savedText(i, f[size_t(i)]) == stored[size_t(i)],
                        qPrintable(QStringLiteral("%1 / %2 / %3: %4 is %5, the cost sheet saves %6")
                                       .arg(c.system, c.process, m.name,
                                            CostFields[size_t(i)].recordField, stored[size_t(i)],
                                            savedText(i, f[size_t(i)]))));
                }
                // Taken from the recalculated texts. Text that is not a number converts to 0 and
                // so fails the lower limit.
                const double rate = f[37].toDouble();
                QVERIFY2(rate >= 60 && rate <= 450,
                         qPrintable(QStringLiteral("%1 / %2: $%3 per working hour")
                                        .arg(c.system, m.name)
                                        .arg(rate)));
            }
        }
    }

    void netCostsArePlausible() {
        int checked = 0;
        for (const Combination& c : combinations()) {
            QString why;
            // The total depends only on the combination, so it is worked out once and reused for
            // all its production records.
            const QString total = siteCostTotal(c, &why);
            QVERIFY2(why.isEmpty(), qPrintable(c.system + " / " + c.process + ": " + why));
            const Kind kind = kindOf(c.system);
            // The limits depend on the kind of system: a cost of 300 passes for cable, with its
            // range of 100 to 350, but fails for ground, where 250 is the highest allowed.
            const double low = kind == Kind::Ground ? 60 : kind == Kind::Cable ? 100 : 200;
            const double high = kind == Kind::Ground ? 250 : kind == Kind::Cable ? 350 : 600;
            QSqlQuery q(master());
            q.prepare("SELECT YardDist, LogSize, Loads, BdFtPrDay FROM QrySystemWithLoads "
                      "WHERE Name = ? AND Description = ?");
            q.addBindValue(c.system);
            q.addBindValue(c.process);
            q.exec();
            while (q.next()) {
                figures::netcost::NetCostInputs in;
                in.system = c.system;
                in.totalSiteCost = total;
                in.loadsPerDay = generalNumber(q.value(2).toDouble());
                in.boardFeet = generalNumber(q.value(3).toDouble());
                const figures::netcost::NetCostFigures out = figures::netcost::netCost(in);
                const std::optional<double> cost = strictNumber(out.actualCost);
                const QString where = QStringLiteral("%1 / %2 / %3 / %4: %5 per MBF")
                                          .arg(c.system, c.process, q.value(0).toString(),
                                               q.value(1).toString(), out.actualCost);
                // The test for a value comes first, so a cost that is not a number fails here
                // instead of being dereferenced.
                QVERIFY2(cost && *cost >= low && *cost <= high, qPrintable(where));
                ++checked;
            }
        }
        // Without this, empty queries would let the test pass with nothing checked. The minimum is
        // 350 records, as 14 combinations with the smallest accepted grid of 5 by 5 would give.
        QVERIFY(checked >= 14 * 25);
    }
};

QTEST_MAIN(TestDefaults)
#include "tst_defaults.moc"
