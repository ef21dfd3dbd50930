// The comparison runs its figures on values: each machine, site cost and net cost read
// once and computed without writing and reading texts in between. These cases hold it
// against the chain through the text functions the screens run (savedMachine, siteTotal,
// netCost on texts), figure by figure, on every system and process of the shipped master
// and of the awkward fixture, at every stored distance and size and between them, and on
// machine and site records changed into the edge cases.
#include "comparecalc/comparecalc.h"
#include "comparecalc/production.h"
#include "figures/numbers.h"
#include "fixture.h"

#include <QFile>
#include <QTest>

using namespace yb;
using namespace yb::comparecalc;
using namespace yb::figures;
using namespace yb::test;

namespace {

// Holds two ways of computing the same figures against each other: one passes formatted texts from
// step to step, the other plain numbers. everyFigure() reads each system once, checks its site
// total and net cost with stored and changed records, and collects totals and requests. Only then
// does it compare whole rows through sameRows(). Equality is exact throughout, because the number
// way has to land on the very value the displayed text reads back as. An empty text counts as no
// figure, the same as an unset optional.
std::optional<double> shown(const QString& currency) {
    return currency.isEmpty() ? std::nullopt : strictNumber(currency);
}

// Names the system, process and case in a failure message, since one test function covers
// thousands of combinations.
QString where(const SystemProcess& sp, const QString& what) {
    return sp.system + " / " + sp.process + ": " + what;
}

// One machine both ways, and the site total both ways.
void sameSiteTotal(const SystemProcess& sp, const QList<MachineRecord>& machines,
                   const std::optional<SiteRecord>& site, const QString& what) {
    // A new memo for each call, shared by the machines and the total below, so values kept for one
    // set of records cannot reach the next.
    CompareMemo memo;
    for (int r = 0; r < machines.size() && r < MaxMachines; ++r) {
        const SavedMachine text = savedMachine(machines[r], sp.system, r == 0);
        const StoredMachine value = storedMachine(machines[r], sp.system, r == 0, &memo);
        const QString at = where(sp, what + " machine " + QString::number(r));
        // Both ways must fail with the same words. After a failure there are no figures to
        // compare, so the loop moves on to the next machine.
        QCOMPARE_EQ(value.problem, text.problem);
        if (!text.problem.isEmpty())
            continue;
        QVERIFY2(value.monthlyCost == strictNumber(text.monthlyCost), qPrintable(at));
        // Operating days, hours and wage are compared for the first machine only, which both
        // functions are told about through their r == 0 argument.
        if (r == 0) {
            QVERIFY2(value.opDays == strictNumber(text.opDays), qPrintable(at));
            QVERIFY2(value.hours == strictNumber(text.hours), qPrintable(at));
            QVERIFY2(value.wageB == strictNumber(text.wageB), qPrintable(at));
            QCOMPARE_EQ(value.opDaysText, text.opDays);
        }
    }
    const SiteTotal text = siteTotal(sp.system, machines, site);
    const SiteTotal value = siteTotalOnValues(sp.system, machines, site, &memo);
    const QString at = where(sp, what);
    // The total is checked twice: against the formatted text read back, and below against the
    // number the text chain carries beside it.
    QVERIFY2(value.value == shown(text.total), qPrintable(at + " " + text.total));
    QVERIFY2(text.value == value.value, qPrintable(at));
    QCOMPARE_EQ(value.problem, text.problem);
    QVERIFY2(value.complete == text.complete, qPrintable(at));
}

// The net cost of one production both ways, in both directions and units.
void sameNetCost(const SystemProcess& sp, const QString& total, const QString& loads,
                 const QString& boardFeet) {
    for (const double slope : {netcost::SlopeUphill, netcost::SlopeDownhill}) {
        for (const float conversion : {1.0f, 1.38f, 0.0f}) {
            netcost::NetCostInputs in;
            in.system = sp.system;
            in.totalSiteCost = total;
            in.loadsPerDay = loads;
            in.boardFeet = boardFeet;
            in.slope = slope;
            in.conversion = conversion;
            const netcost::NetCostFigures text = netcost::netCost(in);
            netcost::NetCostInputs production = in;
            // The total is blanked before the texts are read, so the only total the value chain
            // can use is the number set two lines further on. Left in place, the text would hide a
            // total that was not handed over.
            production.totalSiteCost.clear();
            netcost::NetCostValues values = netcost::readValues(production);
            values.totalSiteCost = shown(total);
            const netcost::NetCostFigures value = netcost::netCost(values, loads);
            const QString at = where(sp, total + " " + loads + " " + boardFeet);
            QVERIFY2(value.levels == text.levels && value.costs == text.costs &&
                         value.actualCost == text.actualCost && value.costLabel == text.costLabel &&
                         value.problem == text.problem,
                     qPrintable(at));
            // The short cut that gives only the final cost has to agree with the full calculation
            // too.
            QVERIFY2(netcost::actualCostValue(values) == shown(text.actualCost), qPrintable(at));
        }
    }
}

// A comparison's rows against the text chain, for the systems whose production
// findProduction gives as the comparison does.
void sameRows(CompareSource& source, const CompareRequest& request,
              const QHash<QString, SiteTotal>& totals) {
    const CompareResult result = compareSystems(source, request);
    for (const Comparison& c : result.rows) {
        // A row without production has no figures to rebuild.
        if (!c.hasProduction)
            continue;
        QList<ProductionRecord> records;
        QString error;
        QVERIFY2(source.production(c.system, c.process, &records, &error), qPrintable(error));
        const FoundProduction f = findProduction(records, request.distance, request.size);
        QVERIFY(f.found);
        const SiteTotal site = totals.value(CompareSource::pairKey(c.system, c.process));
        netcost::NetCostInputs in;
        // Slope and conversion keep their defaults for the first figure. The same inputs are then
        // changed step by step, so the order of the checks matters: downhill MBF, downhill CCF,
        // then uphill CCF with the factor still set.
        in.system = c.system;
        in.totalSiteCost = site.total;
        in.loadsPerDay = f.loads;
        in.boardFeet = f.boardFeet;
        const netcost::NetCostFigures mbf = netcost::netCost(in);
        const QString at =
            where({c.system, c.process}, request.distance + " " + request.size + " " + f.loads);
        QVERIFY2(c.mbf.levels == mbf.levels && c.mbf.costs == mbf.costs &&
                     c.mbf.actualCost == mbf.actualCost && c.mbf.costLabel == mbf.costLabel &&
                     c.mbf.problem == mbf.problem,
                 qPrintable(at));
        QVERIFY2(c.costMbf == shown(mbf.actualCost), qPrintable(at));
        // Complete needs both halves: a site total that leaves nothing out and a net cost that
        // reads as a number.
        QVERIFY2(c.complete == (site.complete && shown(mbf.actualCost).has_value()),
                 qPrintable(at));
        // Downhill figures exist only for systems whose name starts with Cable; for the others
        // both must be unset.
        const bool cable = c.system.left(5) == QLatin1String("Cable");
        in.slope = netcost::SlopeDownhill;
        QVERIFY2(c.downhillMbf == (cable ? shown(netcost::netCost(in).actualCost) : std::nullopt),
                 qPrintable(at));
        in.conversion = *request.conversion;
        QVERIFY2(c.downhillCcf == (cable ? shown(netcost::netCost(in).actualCost) : std::nullopt),
                 qPrintable(at));
        in.slope = netcost::SlopeUphill;
        QVERIFY2(c.costCcf == shown(netcost::netCost(in).actualCost), qPrintable(at));
    }
}

// Records changed into the cases where the figures fail or are awkward: prices raised
// by powers of ten and by odd cents, a field that is blank, not a number, too large or
// 0, a site record missing or with odd crew numbers and indirect costs.
QList<QPair<QString, QList<MachineRecord>>> changedMachines(const QList<MachineRecord>& stored) {
    QList<QPair<QString, QList<MachineRecord>>> out;
    auto with = [&](const QString& name, int machine, int field, const QString& text) {
        if (machine >= stored.size())
            return;
        // Starts again from the stored records, so changes never add up and a difference points to
        // a single field.
        QList<MachineRecord> ms = stored;
        ms[machine].fields[size_t(field)] = text;
        out.append({name, ms});
    };
    for (int m = 0; m < stored.size(); ++m) {
        const QString price = stored[m].fields[Field::PurchasePrice];
        const double p = leadingNumber(price);
        with("price x 1e9", m, Field::PurchasePrice, generalNumber(p * 1e9));
        with("price x 1e-7", m, Field::PurchasePrice, generalNumber(p * 1e-7));
        // Half a cent more puts the price on a rounding edge, where texts and numbers part most
        // easily.
        with("price + 0.005", m, Field::PurchasePrice, generalNumber(p + 0.005));
        // Above the largest double, about 1.8e308, so the text cannot become a finite number. The
        // 1e300 and 1e307 further down do fit, and overflow only once they are multiplied far
        // enough.
        with("price 1e400", m, Field::PurchasePrice, "1e400");
        with("price blank", m, Field::PurchasePrice, "");
        with("price text", m, Field::PurchasePrice, "abc");
        with("price shown", m, Field::PurchasePrice, "$1,234.565");
        with("days 0", m, Field::OpDaysPerYear, "0");
        // Rounded to one decimal this is 200.0, so it shows whether a calculation uses the rounded
        // or the exact days.
        with("days 199.96", m, Field::OpDaysPerYear, "199.96");
        with("hours text", m, Field::SchedHoursPerDay, "eight");
        with("hours 1e300", m, Field::SchedHoursPerDay, "1e300");
        with("wage 21.117", m, Field::WageB, "21.117");
        with("wage 1e307", m, Field::WageB, "1e307");
        with("fuel text", m, Field::FuelCost, "x");
        with("residual 0.123456789", m, 3, "0.123456789");
        with("ownership 0", m, 5, "0");
        with("undercarriage text", m, 34, "n/a");
    }
    return out;
}

QList<QPair<QString, std::optional<SiteRecord>>> changedSites(const std::optional<SiteRecord>& s) {
    // A system without a site record still needs readable fields around the one being changed,
    // hence the fixed numbers.
    const SiteRecord base = s.value_or(SiteRecord{"1", "2", "3", "5000"});
    auto with = [&](SiteRecord r) { return std::optional<SiteRecord>(r); };
    SiteRecord a = base, b = base, c = base, d = base, e = base;
    a.chainSaw = "x";
    b.chasers = "1e300";
    c.indirect = "";
    d.indirect = "1,234.5678";
    e.rigChoke = "0";
    return {{"no site", std::nullopt},   {"chain saws x", with(a)},     {"chasers 1e300", with(b)},
            {"indirect blank", with(c)}, {"indirect grouped", with(d)}, {"rig 0", with(e)}};
}

} // namespace

class TestCompareChains : public QObject {
    Q_OBJECT

    void everyFigure(const QString& database) {
        CompareSource source(database);
        QString error;
        QVERIFY2(source.load(&error), qPrintable(error));
        QVERIFY(!source.systems().isEmpty());
        // Filled for all systems before any request is compared, because one comparison returns
        // rows for every system and sameRows() looks up each total.
        QHash<QString, SiteTotal> totals;
        // A set, since many systems share the same distance and size and each comparison covers
        // them all.
        QSet<QPair<QString, QString>> requests;
        for (const SystemProcess& sp : source.systems()) {
            QList<MachineRecord> machines;
            std::optional<SiteRecord> site;
            QList<ProductionRecord> records;
            // Stops at the first read that fails, so error still holds that read's message.
            QVERIFY2(source.machines(sp.system, sp.process, &machines, &error) &&
                         source.site(sp.system, sp.process, &site, &error) &&
                         source.production(sp.system, sp.process, &records, &error),
                     qPrintable(error));
            sameSiteTotal(sp, machines, site, "stored");
            for (const auto& [name, changed] : changedMachines(machines))
                sameSiteTotal(sp, changed, site, name);
            for (const auto& [name, changed] : changedSites(site))
                sameSiteTotal(sp, machines, changed, name);
            const SiteTotal total = siteTotal(sp.system, machines, site);
            totals.insert(CompareSource::pairKey(sp.system, sp.process), total);
            // The real total, then zero, a negative amount in parentheses, a text that is no
            // number, and one large enough to strain rounding to cents.
            for (const QString& t : {total.total, QString("$0.00"), QString("($12.50)"),
                                     QString("x"), QString("$1,000,000,000,000.01")})
                for (const ProductionRecord& p : records)
                    sameNetCost(sp, t, p.loads, p.boardFeet);
            for (const ProductionRecord& p : records) {
                requests.insert({p.distance, p.size});
                // Between stored distances: 25 ft past each one.
                requests.insert({generalNumber(leadingNumber(p.distance) + 25.0) + " ft", p.size});
            }
            sameNetCost(sp, total.total, "", "");
            sameNetCost(sp, total.total, "0", "4000");
            sameNetCost(sp, total.total, "1e40", "4000");
            sameNetCost(sp, total.total, "3.7", "1e308");
        }
        for (const auto& [distance, size] : requests) {
            CompareRequest request;
            request.distance = distance;
            request.size = size;
            request.conversion = 1.38f;
            sameRows(source, request, totals);
        }
    }

private slots:
    void shippedMaster() {
        TempWorkdir dir;
        // Works on a copy, so the shipped database is never opened. QFile::copy does not
        // overwrite, which is why the folder has to be new.
        QVERIFY(QFile::copy(YB_MASTER_DB, "compare.mdb"));
        everyFigure("compare.mdb");
    }

    // Repeats the full check on records that already contain a missing site cost, a machine that
    // cannot be computed and production at other distances only.
    void awkwardFixture() {
        TempWorkdir dir;
        buildDatabase("TavNvo.mdb", {"walk.sql", "compare_cases.sql"});
        everyFigure("TavNvo.mdb");
    }
};

QTEST_GUILESS_MAIN(TestCompareChains)
#include "tst_comparechains.moc"
