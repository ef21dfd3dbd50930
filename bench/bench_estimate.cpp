// A whole estimate computed without screens, on the shipped figures of a system and
// process with four machines: each machine's rate, the site cost and the net cost at its
// five levels (four load levels and the production record's own loads). Once on values
// between the steps, once through the text functions on the plain values the database
// holds, once with the display formats the screens put between the steps.
#include "benchkit.h"
#include "data/connection.h"
#include "data/recordbinding.h"
#include "figures/machinerate.h"
#include "figures/netcostcalc.h"
#include "figures/numbers.h"
#include "figures/sitecostcalc.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

using namespace yb;
using namespace yb::data;
using namespace yb::figures;

struct EstimateInputs {
    QString system;
    std::array<QString, 4> names;
    std::array<CostTexts, 4> machines;
    std::array<QString, 3> crew; // ChainSaw, Chasers, RigChoke
    QString indirect;
    QString loads;
    QString boardFeet;
};

// Read through bindings, so the texts are exactly those the screens start from.
bool readInputs(EstimateInputs& in) {
    const yb::bench::Estimate e = yb::bench::estimateIn(yb::bench::shippedMaster(), 3, 12);
    Connection connection(yb::bench::shippedMaster());
    const QList<QPair<QString, QString>> chosen = {{QStringLiteral("Name"), e.system},
                                                   {QStringLiteral("Description"), e.process}};
    RecordBinding machines(connection, QStringLiteral("Data1"));
    machines.setRecordSource(RecordSource::where(QStringLiteral("QrySysMethAvgJoin"), chosen));
    RecordBinding site(connection, QStringLiteral("Data5"));
    site.setRecordSource(RecordSource::where(QStringLiteral("QryIndSiteCost"), chosen));
    RecordBinding production(connection, QStringLiteral("Data3"));
    production.setRecordSource(RecordSource::where(
        QStringLiteral("QrySystemWithLoads"),
        chosen + QList<QPair<QString, QString>>{{QStringLiteral("YardDist"), e.distance},
                                                {QStringLiteral("LogSize"), e.size}}));
    if (!machines.refresh() || machines.rowCount() != 4 || !site.refresh() || !site.hasRecord() ||
        !production.refresh() || !production.hasRecord())
        return false;
    in.system = e.system;
    for (size_t m = 0; m < 4; ++m, machines.moveNext()) {
        in.names[m] = machines.fieldText(QStringLiteral("MachName"));
        for (const CostField& f : CostFields)
            in.machines[m][size_t(f.index)] =
                machines.fieldText(QString::fromLatin1(f.recordField));
    }
    in.crew = {site.fieldText(QStringLiteral("ChainSaw")),
               site.fieldText(QStringLiteral("Chasers")),
               site.fieldText(QStringLiteral("RigChoke"))};
    in.indirect = site.fieldText(QStringLiteral("IndirSiteCost"));
    in.loads = production.fieldText(QStringLiteral("Loads"));
    in.boardFeet = production.fieldText(QStringLiteral("BdFtPrDay"));
    connection.close();
    return true;
}

// The inputs for a benchmark, or the benchmark skipped with the reason.
bool inputsOrSkip(benchmark::State& state, EstimateInputs& in) {
    yb::bench::ensureApplication();
    if (readInputs(in))
        return true;
    state.SkipWithError("the shipped master has no such estimate");
    return false;
}

// The estimate; `shown` puts the display formats between the steps as the screens do
// (FormatBack, ReCalc and FormatTo of every field on the sheet, then FormatBack for
// the save that the site cost screen reads).
figures::netcost::NetCostFigures estimate(const EstimateInputs& in, bool shown) {
    figures::sitecost::SiteCostTexts site;
    CostTexts first;
    for (size_t m = 0; m < 4; ++m) {
        CostTexts f = in.machines[m];
        if (shown) {
            for (int i = 0; i < CostFieldCount; ++i)
                f[size_t(i)] = formatField(i, f[size_t(i)]);
            for (QString& text : f)
                text = plainText(text);
        }
        reCalc(f, in.names[m]);
        if (shown) {
            for (int i = 0; i < CostFieldCount; ++i)
                f[size_t(i)] = formatField(i, f[size_t(i)]);
            for (QString& text : f)
                text = plainText(text);
        }
        if (m == 0)
            first = f;
        site.machName[m] = in.names[m];
        site.numUnit[m] = QString::number(figures::sitecost::defaultUnits(in.names[m], in.system));
        site.machCost[m] = f[36];
    }
    site.helicopter = in.system == QLatin1String("Helicopter");
    const QString crewCost = generalNumber(leadingNumber(first[18]) * leadingNumber(first[22]));
    site.numOf = {in.crew[0], in.crew[1], in.crew[2],
                  site.helicopter ? QStringLiteral("8") : QStringLiteral("-1")};
    site.dirCost = {QStringLiteral("300"), crewCost, crewCost, QStringLiteral("2300")};
    site.indCost = in.indirect;
    site.opDays = first[17];
    figures::sitecost::SiteCostReport report = figures::sitecost::machChange(site);
    figures::sitecost::calculate(site, report);

    figures::netcost::NetCostInputs net;
    net.system = in.system;
    net.totalSiteCost = site.totSiteCost;
    net.loadsPerDay = in.loads;
    net.boardFeet = in.boardFeet;
    return figures::netcost::netCost(net);
}

// The same estimate on values, as the calculations run it between their readings and
// writings: each machine's stored texts read once and its rate computed on values, the
// site cost on the values the site cost screen would read, the net cost from the total
// site cost's value; only the net cost's own figures are written as texts.
figures::netcost::NetCostFigures estimateOnValues(const EstimateInputs& in) {
    figures::sitecost::SiteCostValues site;
    site.helicopter = in.system == QLatin1String("Helicopter");
    MachineValues first;
    for (size_t m = 0; m < 4; ++m) {
        MachineValues v = MachineValues::read(in.machines[m]);
        reCalcValues(v, in.names[m]);
        const bool monthly = v.problems[Field::TotalCostPerMonth].kind == RateFault::None;
        site.hasMachine[m] = monthly || !in.names[m].isEmpty();
        site.units[m] = figures::sitecost::defaultUnits(in.names[m], in.system);
        if (monthly)
            site.monthlyCost[m] = v.value[Field::TotalCostPerMonth];
        if (m == 0)
            first = v;
    }
    const double crew = first.value[Field::SchedHoursPerDay] * first.value[Field::WageB];
    const std::optional<double> crewCost =
        std::isfinite(crew) ? std::optional<double>(plainValue(crew)) : std::nullopt;
    site.numOf = {strictNumber(in.crew[0]), strictNumber(in.crew[1]), strictNumber(in.crew[2]),
                  site.helicopter ? 8.0 : -1.0};
    site.dirCost = {300.0, crewCost, crewCost, 2300.0};
    const std::optional<double> indirect = strictNumber(in.indirect);
    site.indirect = indirect ? plainValue(*indirect) : leadingNumber(in.indirect);
    site.opDays = strictNumber(in.machines[0][Field::OpDaysPerYear]);
    const figures::sitecost::SiteCostResult total = figures::sitecost::siteCost(site);

    figures::netcost::NetCostInputs production;
    production.system = in.system;
    production.loadsPerDay = in.loads;
    production.boardFeet = in.boardFeet;
    figures::netcost::NetCostValues net = figures::netcost::readValues(production);
    net.totalSiteCost = total.totalSiteCost;
    return figures::netcost::netCost(net, in.loads);
}

bool sameFigures(const figures::netcost::NetCostFigures& a,
                 const figures::netcost::NetCostFigures& b) {
    return a.levels == b.levels && a.costs == b.costs && a.actualCost == b.actualCost &&
           a.costLabel == b.costLabel && a.problem == b.problem;
}

enum class Path { Values, Texts, DisplayForms };

figures::netcost::NetCostFigures estimate(const EstimateInputs& in, Path path) {
    return path == Path::Values ? estimateOnValues(in) : estimate(in, path == Path::DisplayForms);
}

constexpr size_t Ring = 256;

// 256 different estimates, made once before the timing from the stored one: every
// machine's purchase price, the indirect site cost and the loads a day changed by a
// different amount each, written as plain texts as the database holds them.
std::vector<EstimateInputs> ringOf(const EstimateInputs& stored) {
    std::vector<EstimateInputs> ring(Ring, stored);
    for (size_t k = 0; k < Ring; ++k) {
        EstimateInputs& e = ring[k];
        for (size_t m = 0; m < 4; ++m) {
            QString& price = e.machines[m][Field::PurchasePrice];
            price = generalNumber(leadingNumber(price) + double(137 * k + 11 * m));
        }
        e.indirect = generalNumber(leadingNumber(stored.indirect) + double(3 * k));
        e.loads = generalNumber(leadingNumber(stored.loads) + 0.25 * double(k % 8));
    }
    return ring;
}

// The ring, or the benchmark skipped with the reason. Each estimate of the ring must give
// the same figures on every path before anything is timed.
bool ringOrSkip(benchmark::State& state, std::vector<EstimateInputs>& ring, Path path) {
    EstimateInputs in;
    if (!inputsOrSkip(state, in))
        return false;
    ring = ringOf(in);
    for (const EstimateInputs& e : ring) {
        const figures::netcost::NetCostFigures check = estimate(e, path);
        if (check.actualCost.isEmpty() || check.costs[0].isEmpty()) {
            state.SkipWithError(
                qPrintable(QStringLiteral("the estimate is incomplete: ") + check.problem));
            return false;
        }
        if (!sameFigures(check, estimate(e, false))) {
            state.SkipWithError("the estimate on values differs from the one on texts");
            return false;
        }
    }
    state.SetLabel(qPrintable(in.system + QStringLiteral(", 256 estimates")));
    return true;
}

void runEstimate(benchmark::State& state, Path path) {
    std::vector<EstimateInputs> ring;
    if (!ringOrSkip(state, ring, path))
        return;
    size_t run = 0;
    for (auto _ : state) {
        figures::netcost::NetCostFigures out = estimate(ring[run++ % Ring], path);
        benchmark::DoNotOptimize(out);
    }
}

// One iteration: one estimate of the ring, a different one each time.
void BM_WholeEstimateFresh(benchmark::State& state) {
    runEstimate(state, Path::Values);
}
BENCHMARK(BM_WholeEstimateFresh);

// The same through the text functions the screens call, each step writing its texts.
void BM_WholeEstimateTextsFresh(benchmark::State& state) {
    runEstimate(state, Path::Texts);
}
BENCHMARK(BM_WholeEstimateTextsFresh);

void BM_WholeEstimateWithDisplayFormsFresh(benchmark::State& state) {
    runEstimate(state, Path::DisplayForms);
}
BENCHMARK(BM_WholeEstimateWithDisplayFormsFresh);

// The parts: one machine's rate (the first machine of each estimate of the ring) on
// plain texts and on values, and the net cost's five levels.
void BM_MachineRatePlainFresh(benchmark::State& state) {
    std::vector<EstimateInputs> ring;
    if (!ringOrSkip(state, ring, Path::Values))
        return;
    size_t run = 0;
    for (auto _ : state) {
        const EstimateInputs& in = ring[run++ % Ring];
        CostTexts f = in.machines[0];
        MachineRateReport report = reCalc(f, in.names[0]);
        benchmark::DoNotOptimize(report);
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK(BM_MachineRatePlainFresh);

// One machine's rate on values: its stored texts read, then the calculation.
void BM_MachineRateValuesFresh(benchmark::State& state) {
    std::vector<EstimateInputs> ring;
    if (!ringOrSkip(state, ring, Path::Values))
        return;
    size_t run = 0;
    for (auto _ : state) {
        const EstimateInputs& in = ring[run++ % Ring];
        MachineValues v = MachineValues::read(in.machines[0]);
        reCalcValues(v, in.names[0]);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_MachineRateValuesFresh);

// The net cost of 256 different total site costs in their display form.
void BM_NetCostFiveLevelsFresh(benchmark::State& state) {
    std::vector<figures::netcost::NetCostInputs> ring(Ring);
    for (size_t k = 0; k < Ring; ++k) {
        figures::netcost::NetCostInputs& in = ring[k];
        in.system = QStringLiteral("Wheel Skidder");
        in.totalSiteCost =
            formatText(generalNumber(121843.27 + 17.31 * double(k)), DisplayFormat::Currency);
        in.loadsPerDay = QStringLiteral("11.5");
        in.boardFeet = QStringLiteral("3900");
    }
    size_t run = 0;
    for (auto _ : state) {
        figures::netcost::NetCostFigures out = figures::netcost::netCost(ring[run++ % Ring]);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_NetCostFiveLevelsFresh);

} // namespace
