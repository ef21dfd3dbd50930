/*
 * Works out the monthly cost of a site's machines, crew items and totals, on display texts or on
 * plain values. Two stages hold the arithmetic: machineStage costs the machine rows, and
 * totalsStage adds item costs, the machine part and the indirect cost. On texts, machChange runs
 * the first stage and leaves plain numbers in machCost2; calculate then reads those, runs the
 * second stage and puts the texts into display form. Since calculate leaves machCost2 as currency,
 * which its leading-number reading takes as 0, formatBack has to come before the next calculate.
 * siteCost runs both stages in one call without texts.
 */
#include "figures/sitecostcalc.h"

#include "figures/numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace yb::figures::sitecost {
namespace {

// Days per month that turn a crew item's cost per day into a cost per month.
constexpr double WorkingDaysPerMonth = 15.0;
// Months per year of the day factor.
constexpr double MonthsPerYear = 12.0;
// Monthly equivalent of a total per day, as the helicopter figures are quoted.
constexpr double HeliMonthFactor = 18.333;
// Why a strictly read text gave no number.
QString why(const QString& text, const QString& what) {
    if (text.trimmed().isEmpty())
        return QStringLiteral("its %1 is empty").arg(what);
    // Both texts go in with one arg call, so a percent sign and digit typed by the user is not
    // taken for a place marker.
    return QStringLiteral("its %1 \"%2\" is not a number").arg(what, text);
}

QString leftOut(const QString& who, const QString& reason) {
    return QStringLiteral("%1 is left out of the total: %2.").arg(who, reason);
}

QString itemWho(int i) {
    return QString::fromLatin1(ItemCaptions[size_t(i)]);
}

} // namespace

bool SiteCostReport::ok() const {
    return lines().isEmpty();
}

// An empty sentence means no problem, so the list holds just the problems found, in a fixed order:
// day factor, machines, items, total, monthly total.
QStringList SiteCostReport::lines() const {
    QStringList out;
    if (!dayFactor.isEmpty())
        out << dayFactor;
    for (const QString& m : machines)
        if (!m.isEmpty())
            out << m;
    for (const QString& i : items)
        if (!i.isEmpty())
            out << i;
    if (!total.isEmpty())
        out << total;
    if (!monthly.isEmpty())
        out << monthly;
    return out;
}

// Either text is enough. A row with a name but no cost therefore counts as a machine and gets a
// sentence about its empty monthly cost, rather than being skipped in silence. The texts are not
// trimmed, so a lone blank counts too.
bool rowHasMachine(const SiteCostTexts& texts, int row) {
    return !texts.machCost[size_t(row)].isEmpty() || !texts.machName[size_t(row)].isEmpty();
}

// Names are compared exactly, case included; any name not listed gets 1 unit.
int defaultUnits(const QString& machineName, const QString& system) {
    if (machineName == QLatin1String("Forwarder") ||
        machineName == QLatin1String("Track Skidder") ||
        machineName == QLatin1String("Tire Skidder"))
        return 2;
    if (machineName == QLatin1String("Harvester"))
        return system == QLatin1String("Cut To Length") ? 1 : 2;
    if (machineName == QLatin1String("Log Loader (A)"))
        return system == QLatin1String("Helicopter") ? 2 : 1;
    return 1;
}

namespace {

// Outside helicopter work the factor is 1 and the days are not looked at. Otherwise it is 12 /
// days, rounded to float: 240 days give 0.05f, about 0.050000000745, and that rounding carries
// into every machine cost, so computing it in double would change the figures.
std::optional<float> factorOf(bool helicopter, const std::optional<double>& days) {
    if (!helicopter)
        return 1.0f;
    if (!days || *days == 0.0)
        return std::nullopt;
    const float f = static_cast<float>(MonthsPerYear / *days);
    // A tiny day count can push the quotient past the float range: 1e-40 days would need 1.2e41.
    if (!std::isfinite(f))
        return std::nullopt;
    return f;
}

// What a run does with a figure's text.
enum class Figure : std::uint8_t { Untouched, Cleared, Zero, Written };

// The row machine costs: each written as the plain text of `raw`.
struct MachineStage {
    // Starts as Untouched, the first enumerator, so a row without a machine keeps the text it has.
    std::array<Figure, RowCount> state{};
    // Has a meaning only where the state is Written.
    std::array<double, RowCount> raw{};
    SiteProblem dayFactor = SiteProblem::None;
    std::array<SiteProblem, RowCount> problems{};
};

MachineStage machineStage(const SiteCostValues& v) {
    MachineStage s;
    const std::optional<float> f = factorOf(v.helicopter, v.opDays);
    // factorOf gives no value in helicopter work only, so days that were never read cause no
    // problem elsewhere.
    if (!f)
        s.dayFactor = v.opDays ? SiteProblem::DaysZero : SiteProblem::DaysNotNumber;
    for (size_t k = 0; k < size_t(RowCount); ++k) {
        if (!v.hasMachine[k])
            continue;
        // Cleared is set first: each early continue below then leaves the figure empty, and only a
        // finite cost turns it into Written.
        s.state[k] = Figure::Cleared;
        if (!v.monthlyCost[k]) {
            s.problems[k] = SiteProblem::MonthlyCost;
            continue;
        }
        // No problem is set for the row here, because the day factor's own problem speaks for all
        // machines. The monthly cost is checked before this, so a bad one is still reported.
        if (!f)
            continue;
        // With 2 units at 6000 a month and 240 days this is 2 x 6000 x 0.05f, about 600.0000089.
        const double cost = v.units[k] * *v.monthlyCost[k] * double(*f);
        if (!std::isfinite(cost)) {
            s.problems[k] = SiteProblem::TooLarge;
            continue;
        }
        s.state[k] = Figure::Written;
        s.raw[k] = cost;
    }
    return s;
}

// The item costs and the totals, from the values of the row machine costs' texts.
struct TotalsStage {
    std::array<Figure, RowCount> item{};
    std::array<double, RowCount> itemRaw{};
    std::array<double, RowCount> itemPlain{}; // the values their plain texts read back as
    std::array<SiteProblem, RowCount> problems{};
    // In ten-thousandths, so adding the items is exact: 9000 is held as 90000000.
    long long itemSum = 0;
    // No value means that adding the machine rows overflowed; a site without machines has 0 here.
    std::optional<long long> machines;
    // While this is false, direct, directValue and total must not be used: direct may hold a
    // wrapped sum.
    bool directCounted = false;
    long long direct = 0;
    double directValue = 0.0; // the value the plain text of `direct` reads back as
    double total = 0.0;       // the total site cost before it is written
    SiteProblem totalProblem = SiteProblem::None;
    SiteProblem monthlyProblem = SiteProblem::None;
};

// Each item cost goes into the fixed-point sum only when the sum can hold it; one that
// cannot is left out, and the sum keeps what it had.
void itemCosts(const SiteCostValues& v, TotalsStage& s) {
    for (size_t k = 0; k < size_t(RowCount); ++k) {
        s.item[k] = Figure::Cleared;
        const std::optional<double>& n = v.numOf[k];
        if (!n) {
            s.problems[k] = SiteProblem::Number;
            continue;
        }
        // Tested before the cost per day, so an item with none of it needs no cost: an empty cost
        // text is a problem only when the number is above 0.
        if (*n <= 0.0) {
            s.item[k] = Figure::Zero;
            continue;
        }
        const std::optional<double>& c = v.dirCost[k];
        if (!c) {
            s.problems[k] = SiteProblem::CostPerDay;
            continue;
        }
        // The first two items are costed by the month outside helicopter work: 2 at 300 a day give
        // 2 x 300 x 15 = 9000. The others, and all of them in helicopter work, are just number x
        // cost.
        const bool monthly = !v.helicopter && (k == 0 || k == 1);
        const double cost = *n * *c * (monthly ? WorkingDaysPerMonth : 1.0);
        const std::optional<long long> fixed = plainTenThousandths(cost, s.itemPlain[k]);
        long long sum = 0;
        // The builtin stores the wrapped result even when it reports an overflow, so it writes to
        // a local, and itemSum is replaced only after success.
        if (!fixed || __builtin_add_overflow(s.itemSum, *fixed, &sum)) {
            s.problems[k] = SiteProblem::TooLarge;
            continue;
        }
        s.itemSum = sum;
        s.item[k] = Figure::Written;
        s.itemRaw[k] = cost;
    }
}

// Machine part of the direct cost, in double precision over the shown rows: each step
// adds a row to the value that the plain text of the sum so far reads back as. No value
// when a step overflows.
std::optional<long long> machinePart(const SiteCostValues& v,
                                     const std::array<double, RowCount>& machineValue) {
    double machineSum = 0.0;  // the value of that text ("0" before the first row)
    double machineLast = 0.0; // the sum whose text it is
    bool anyMachine = false;
    for (size_t k = 0; k < size_t(RowCount); ++k) {
        if (!v.hasMachine[k])
            continue;
        const double sum = machineSum + machineValue[k];
        if (!std::isfinite(sum))
            return std::nullopt;
        machineLast = sum;
        machineSum = plainValue(sum);
        anyMachine = true;
    }
    // plainTenThousandths rounds to 15 digits itself, so it takes the last sum before rounding.
    // Without machines the part is a counted 0, not a missing value.
    return anyMachine ? plainTenThousandths(machineLast) : 0;
}

// The direct cost and the total site cost, which adds the two plain texts as they read.
void directAndTotal(const SiteCostValues& v, TotalsStage& s) {
    // The test of s.machines comes first, as it guards the dereference in the addition.
    s.directCounted = s.machines && !__builtin_add_overflow(*s.machines, s.itemSum, &s.direct);
    if (!s.directCounted) {
        s.totalProblem = SiteProblem::DirectTooLarge;
        return;
    }
    s.directValue = tenThousandthsValue(s.direct);
    // The indirect cost joins here as a double, so it is not cut to ten-thousandths as the direct
    // cost is.
    s.total = s.directValue + v.indirect;
    if (!std::isfinite(s.total))
        s.totalProblem = SiteProblem::TotalTooLarge;
    else if (v.helicopter && !std::isfinite(HeliMonthFactor * s.total))
        s.monthlyProblem = SiteProblem::MonthlyTooLarge;
}

// The order matters: directAndTotal needs both the item sum and the machine part.
TotalsStage totalsStage(const SiteCostValues& v, const std::array<double, RowCount>& machineValue) {
    TotalsStage s;
    itemCosts(v, s);
    s.machines = machinePart(v, machineValue);
    directAndTotal(v, s);
    return s;
}

QString machineWho(const SiteCostTexts& t, size_t k) {
    return t.machName[k].isEmpty() ? QStringLiteral("Machine %1").arg(k + 1) : t.machName[k];
}

QString dayFactorSentence(SiteProblem p, const QString& opDays) {
    if (p == SiteProblem::None)
        return {};
    // The text is quoted only when it has something to show; a blank one leaves out the
    // parentheses.
    const QString reason =
        p == SiteProblem::DaysZero
            ? QStringLiteral("the cost sheet shows 0 operational days per year")
            : QStringLiteral("the operational days per year on the cost sheet%1 are not a number")
                  .arg(opDays.trimmed().isEmpty() ? QString()
                                                  : QStringLiteral(" (\"%1\")").arg(opDays));
    return QStringLiteral("The machines are left out of the total: %1, so their "
                          "costs per day cannot be computed.")
        .arg(reason);
}

QString machineSentence(SiteProblem p, const SiteCostTexts& t, size_t k) {
    switch (p) {
    case SiteProblem::MonthlyCost:
        return leftOut(machineWho(t, k), why(t.machCost[k], QStringLiteral("monthly cost")));
    case SiteProblem::TooLarge:
        return leftOut(machineWho(t, k), QStringLiteral("its cost is too large to compute"));
    default:
        return {};
    }
}

QString itemSentence(SiteProblem p, const SiteCostTexts& t, size_t k) {
    switch (p) {
    case SiteProblem::Number:
        return leftOut(itemWho(int(k)), why(t.numOf[k], QStringLiteral("number")));
    case SiteProblem::CostPerDay:
        // The fourth item is priced by the hour, so its sentence names that cost.
        return leftOut(itemWho(int(k)), why(t.dirCost[k], k == 3 ? QStringLiteral("cost per hour")
                                                                 : QStringLiteral("cost per day")));
    case SiteProblem::TooLarge:
        return leftOut(itemWho(int(k)), QStringLiteral("its cost is too large to compute"));
    default:
        return {};
    }
}

QString totalSentence(SiteProblem p) {
    switch (p) {
    case SiteProblem::DirectTooLarge:
        return QStringLiteral(
            "The total direct cost is too large to compute, and so is the total site cost.");
    case SiteProblem::TotalTooLarge:
        return QStringLiteral("The total site cost is too large to compute.");
    case SiteProblem::MonthlyTooLarge:
        return QStringLiteral("The total site cost per month is too large to compute.");
    default:
        return {};
    }
}

} // namespace

// A text that fails the strict reading still counts with its leading number: "3,5" adds 3, and an
// empty text adds 0. A strict number is rounded to the 15 digits its plain text would hold.
double indirectValue(const QString& text) {
    const std::optional<double> v = strictNumber(text);
    return v ? plainValue(*v) : leadingNumber(text);
}

std::optional<float> dayFactor(bool helicopter, const QString& opDays) {
    return factorOf(helicopter, helicopter ? strictNumber(opDays) : std::nullopt);
}

SiteCostReport machChange(SiteCostTexts& t) {
    SiteCostValues v;
    v.helicopter = t.helicopter;
    if (t.helicopter)
        v.opDays = strictNumber(t.opDays);
    for (size_t k = 0; k < size_t(RowCount); ++k) {
        v.hasMachine[k] = rowHasMachine(t, int(k));
        if (!v.hasMachine[k])
            continue;
        // Units are read leniently: an empty text gives 0 and so a machine cost of 0, without a
        // problem.
        v.units[k] = leadingNumber(t.numUnit[k]);
        v.monthlyCost[k] = strictNumber(t.machCost[k]);
    }
    const MachineStage s = machineStage(v);

    SiteCostReport report;
    report.dayFactor = dayFactorSentence(s.dayFactor, t.opDays);
    for (size_t k = 0; k < size_t(RowCount); ++k) {
        if (s.state[k] == Figure::Written)
            writeGeneralNumber(s.raw[k], t.machCost2[k]);
        else if (s.state[k] == Figure::Cleared)
            t.machCost2[k].clear();
        // The sentence quotes machCost, which this run does not change.
        report.machines[k] = machineSentence(s.problems[k], t, k);
    }
    return report;
}

// Sets the items, total and monthly sentences of the report and leaves dayFactor and machines
// alone, so the report machChange returned can be passed on and completed.
void calculate(SiteCostTexts& t, SiteCostReport& report) {
    SiteCostValues v;
    v.helicopter = t.helicopter;
    std::array<double, RowCount> machineValue{};
    for (size_t k = 0; k < size_t(RowCount); ++k) {
        v.numOf[k] = strictNumber(t.numOf[k]);
        v.dirCost[k] = strictNumber(t.dirCost[k]);
        // The row costs must be plain texts at this point: "600" reads as 600, but "$600.00" reads
        // as 0.
        v.hasMachine[k] = rowHasMachine(t, int(k));
        if (v.hasMachine[k])
            machineValue[k] = leadingNumber(t.machCost2[k]);
    }
    const std::optional<double> indirect = strictNumber(t.indCost);
    // The same rule as indirectValue, but the strict reading is kept, since it decides below
    // whether the text is reformatted.
    v.indirect = indirect ? plainValue(*indirect) : leadingNumber(t.indCost);
    const TotalsStage s = totalsStage(v, machineValue);

    // The texts go straight into their display forms: the item costs, the direct cost
    // and the indirect cost as "Currency" of their plain texts.
    for (size_t k = 0; k < size_t(RowCount); ++k) {
        switch (s.item[k]) {
        case Figure::Written:
            writeFormattedNumber(s.itemRaw[k], DisplayFormat::Currency, t.itemCost[k]);
            break;
        case Figure::Zero:
            t.itemCost[k] = QStringLiteral("$0.00");
            break;
        default:
            t.itemCost[k].clear();
            break;
        }
        report.items[k] = itemSentence(s.problems[k], t, k);
    }
    for (QString& m : t.machCost2)
        formatInPlace(m, DisplayFormat::Currency);
    // A text that is not a number stays as typed, though its leading number was added to the
    // total.
    if (indirect)
        writeFormattedNumber(*indirect, DisplayFormat::Currency, t.indCost);

    report.total = totalSentence(s.totalProblem);
    report.monthly = totalSentence(s.monthlyProblem);
    if (s.directCounted) {
        writeFormattedNumber(s.directValue, DisplayFormat::Currency, t.dirCostTotal);
        writeFormattedNumber(HeliMonthFactor * s.total, DisplayFormat::Currency, t.heliMo);
        writeFormattedNumber(s.total, DisplayFormat::Currency, t.totSiteCost);
        // A total that is not finite was written as an empty text, and the monthly figure must not
        // outlive it.
        if (t.totSiteCost.isEmpty())
            t.heliMo.clear();
    } else {
        t.dirCostTotal.clear();
        t.totSiteCost.clear();
        t.heliMo.clear();
    }
    // As formatNum, from the values already read.
    for (size_t k = 0; k < size_t(RowCount); ++k) {
        // The stage used the value as read: 2.25 was calculated as 2.25 and is now shown as 2.3,
        // which is what the next run will read.
        if (v.numOf[k])
            writeDisplayForm(*v.numOf[k], DisplayFormat::Fixed1, t.numOf[k]);
        if (v.dirCost[k])
            writeDisplayForm(*v.dirCost[k], DisplayFormat::Currency, t.dirCost[k]);
    }
}

void formatNum(SiteCostTexts& t) {
    for (int i = 0; i < RowCount; ++i) {
        const size_t k = size_t(i);
        formatInPlace(t.numOf[k], DisplayFormat::Fixed1);
        formatInPlace(t.dirCost[k], DisplayFormat::Currency);
        formatInPlace(t.itemCost[k], DisplayFormat::Currency);
    }
}

void formatBack(SiteCostTexts& t) {
    for (QString& m : t.machCost2)
        formatInPlace(m, DisplayFormat::GeneralNumber);
}

bool SiteCostProblems::ok() const {
    auto none = [](SiteProblem p) { return p == SiteProblem::None; };
    return none(dayFactor) && std::all_of(machines.begin(), machines.end(), none) &&
           std::all_of(items.begin(), items.end(), none) && none(total) && none(monthly);
}

// The days are read in every case here; factorOf ignores them outside helicopter work.
SiteCostValues readValues(const SiteCostTexts& t) {
    SiteCostValues v;
    v.helicopter = t.helicopter;
    v.opDays = strictNumber(t.opDays);
    for (size_t k = 0; k < size_t(RowCount); ++k) {
        v.hasMachine[k] = rowHasMachine(t, int(k));
        v.units[k] = leadingNumber(t.numUnit[k]);
        v.monthlyCost[k] = strictNumber(t.machCost[k]);
        v.numOf[k] = strictNumber(t.numOf[k]);
        v.dirCost[k] = strictNumber(t.dirCost[k]);
    }
    v.indirect = indirectValue(t.indCost);
    return v;
}

SiteCostResult siteCost(const SiteCostValues& v) {
    SiteCostResult r;
    const MachineStage m = machineStage(v);
    // A row machine cost left empty reads as 0 in the sums.
    std::array<double, RowCount> machineValue{};
    for (size_t k = 0; k < size_t(RowCount); ++k)
        if (m.state[k] == Figure::Written) {
            // plainValue stands in for machChange writing the cost as text and calculate reading
            // it back, which keeps these sums equal to those made on texts.
            machineValue[k] = plainValue(m.raw[k]);
            r.machineCost[k] = machineValue[k];
        }
    const TotalsStage s = totalsStage(v, machineValue);
    for (size_t k = 0; k < size_t(RowCount); ++k) {
        if (s.item[k] == Figure::Written)
            r.itemCost[k] = s.itemPlain[k];
        else if (s.item[k] == Figure::Zero)
            r.itemCost[k] = 0.0;
    }
    // Both partial sums are handed over even when the direct cost could not be counted.
    r.itemSum = s.itemSum;
    r.machineSum = s.machines;
    if (s.directCounted) {
        r.directSum = s.direct;
        r.directCost = s.directValue;
        // Rounded to cents, as the currency text would read; a total that is not finite gives no
        // value.
        r.totalSiteCost = currencyValue(s.total);
        r.heliMonthly = currencyValue(HeliMonthFactor * s.total);
    }
    r.problems.dayFactor = m.dayFactor;
    r.problems.machines = m.problems;
    r.problems.items = s.problems;
    r.problems.total = s.totalProblem;
    r.problems.monthly = s.monthlyProblem;
    return r;
}

// Needs the texts that the values were read from, because the sentences quote them and name the
// machines.
SiteCostReport describe(const SiteCostProblems& p, const SiteCostTexts& t) {
    SiteCostReport report;
    report.dayFactor = dayFactorSentence(p.dayFactor, t.opDays);
    for (size_t k = 0; k < size_t(RowCount); ++k) {
        report.machines[k] = machineSentence(p.machines[k], t, k);
        report.items[k] = itemSentence(p.items[k], t, k);
    }
    report.total = totalSentence(p.total);
    report.monthly = totalSentence(p.monthly);
    return report;
}

} // namespace yb::figures::sitecost
