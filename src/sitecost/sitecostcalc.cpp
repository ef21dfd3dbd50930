/*
 * Works out what a logging site costs from the texts of a form and writes the results back as
 * texts, collecting in a report the reasons why a row or a total could not be counted. machChange
 * comes first: it turns each machine's monthly cost into the figure in machCost2, which calculate
 * then adds to the crew items and the indirect cost. The same report goes through both, so
 * calculate resets its own parts and leaves the machine lines alone. Numbers pass between steps as
 * texts, so the order of reading and formatting matters: a field is summed before it gets its
 * currency form.
 */
#include "sitecostcalc.h"

#include "numbers.h"

#include <cmath>

namespace yb::sitecost {
namespace {

// Days per month that turn a crew item's cost per day into a cost per month.
constexpr double WorkingDaysPerMonth = 15.0;
// Months per year of the day factor.
constexpr double MonthsPerYear = 12.0;
// Monthly equivalent of a total per day, as the helicopter figures are quoted.
constexpr double HeliMonthFactor = 18.333;
// The largest amount, in ten-thousandths, that the fixed-point sum may hold.
constexpr double FixedLimit = 9.2e18;

// Why a strictly read text gave no number.
QString why(const QString& text, const QString& what) {
    // Both texts go into one arg call below, so a "%1" typed by the user is not taken for a
    // placeholder.
    if (text.trimmed().isEmpty())
        return QStringLiteral("its %1 is empty").arg(what);
    return QStringLiteral("its %1 \"%2\" is not a number").arg(what, text);
}

// The reason is a clause without a full stop, as in "Machine 2 is left out of the total: its
// monthly cost is empty."
QString leftOut(const QString& who, const QString& reason) {
    return QStringLiteral("%1 is left out of the total: %2.").arg(who, reason);
}

// An amount rounded to four decimals as a count of ten-thousandths.
std::optional<long long> tenThousandths(double value) {
    const double scaled = value * 10000.0;
    // This test has to come before llround, whose result is unspecified outside the range of long
    // long. The isfinite part catches NaN, which would pass the comparison. The limit of 9.2e18
    // counts ten-thousandths, so amounts from 9.2e14 upwards give none.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= FixedLimit)
        return std::nullopt;
    return std::llround(scaled);
}

QString itemWho(int i) {
    return QString::fromLatin1(ItemCaptions[size_t(i)]);
}

} // namespace

// There is no separate success flag: a report is good as long as none of its texts is filled.
bool SiteCostReport::ok() const {
    return lines().isEmpty();
}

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
    return out;
}

// Either text is enough. A row with a name but no cost therefore counts as a machine, and
// machChange reports its empty cost instead of passing over it.
bool rowHasMachine(const SiteCostTexts& texts, int row) {
    return !texts.machCost[size_t(row)].isEmpty() || !texts.machName[size_t(row)].isEmpty();
}

// Names are compared exactly, case included, and an unlisted machine gets 1. Two machines depend
// on the system: a Harvester gets 1 under "Cut To Length" and 2 elsewhere, a "Log Loader (A)" gets
// 2 under "Helicopter" and 1 elsewhere.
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

// Without a helicopter the monthly cost stands as it is, and opDays is not even read. With one,
// 120 operational days give 12 / 120 = 0.1, which turns a monthly cost into a cost per day.
std::optional<float> dayFactor(bool helicopter, const QString& opDays) {
    if (!helicopter)
        return 1.0f;
    const std::optional<double> days = strictNumber(opDays);
    if (!days || *days == 0.0)
        return std::nullopt;
    const float f = static_cast<float>(MonthsPerYear / *days);
    if (!std::isfinite(f))
        return std::nullopt;
    return f;
}

SiteCostReport machChange(SiteCostTexts& t) {
    SiteCostReport report;
    const std::optional<float> f = dayFactor(t.helicopter, t.opDays);
    // A missing factor hits every machine alike, so it is reported once here and the loop below
    // only empties the costs.
    if (!f) {
        const std::optional<double> days = strictNumber(t.opDays);
        const QString reason =
            days ? QStringLiteral("the cost sheet shows 0 operational days per year")
                 : QStringLiteral(
                       "the operational days per year on the cost sheet%1 are not a number")
                       .arg(t.opDays.trimmed().isEmpty()
                                ? QString()
                                : QStringLiteral(" (\"%1\")").arg(t.opDays));
        report.dayFactor = QStringLiteral("The machines are left out of the total: %1, so their "
                                          "costs per day cannot be computed.")
                               .arg(reason);
    }
    for (int r = 0; r < RowCount; ++r) {
        const size_t k = size_t(r);
        if (!rowHasMachine(t, r))
            continue;
        const QString who =
            t.machName[k].isEmpty() ? QStringLiteral("Machine %1").arg(r + 1) : t.machName[k];
        // Checked before the factor, so a monthly cost that cannot be read is reported even when
        // there is no factor to apply to it.
        const std::optional<double> monthly = strictNumber(t.machCost[k]);
        if (!monthly) {
            t.machCost2[k].clear();
            report.machines[k] = leftOut(who, why(t.machCost[k], QStringLiteral("monthly cost")));
            continue;
        }
        if (!f) {
            t.machCost2[k].clear();
            continue;
        }
        // Two units at 1000 a month with a factor of 0.1 give 2 * 1000 * 0.1 = 200.
        const double cost = leadingNumber(t.numUnit[k]) * *monthly * double(*f);
        t.machCost2[k] = generalNumber(cost);
        if (t.machCost2[k].isEmpty())
            report.machines[k] = leftOut(who, QStringLiteral("its cost is too large to compute"));
    }
    return report;
}

// Needs the machCost2 texts that machChange left, still unformatted. The order inside is fixed:
// crew items, machines, their sum, the indirect cost, and only then the display forms.
void calculate(SiteCostTexts& t, SiteCostReport& report) {
    report.items = {};
    report.total.clear();
    bool overflow = false;

    long long itemSum = 0;
    for (int i = 0; i < RowCount; ++i) {
        const size_t k = size_t(i);
        const std::optional<double> n = strictNumber(t.numOf[k]);
        if (!n) {
            t.itemCost[k].clear();
            report.items[k] = leftOut(itemWho(i), why(t.numOf[k], QStringLiteral("number")));
            continue;
        }
        // Nobody of this kind is employed, so the cost is 0 and dirCost is not looked at. An empty
        // cost beside a number of 0 is thus no error.
        if (*n <= 0.0) {
            t.itemCost[k] = QStringLiteral("0");
            continue;
        }
        const std::optional<double> c = strictNumber(t.dirCost[k]);
        if (!c) {
            t.itemCost[k].clear();
            const QString what =
                i == 3 ? QStringLiteral("cost per hour") : QStringLiteral("cost per day");
            report.items[k] = leftOut(itemWho(i), why(t.dirCost[k], what));
            continue;
        }
        // Outside helicopter logging the first two items are turned into monthly amounts: 2 at 100
        // a day become 2 * 100 * 15 = 3000. The other items, and all items with a helicopter, are
        // just number times cost.
        const bool monthly = !t.helicopter && (i == 0 || i == 1);
        t.itemCost[k] = generalNumber(*n * *c * (monthly ? WorkingDaysPerMonth : 1.0));
        // The sum takes the amount back from the text just written, not from the product, so the
        // total agrees with the item texts it is made of. A product that could not be written
        // gives no number here and is reported below.
        const std::optional<double> added = strictNumber(t.itemCost[k]);
        const std::optional<long long> fixed = added ? tenThousandths(*added) : std::nullopt;
        if (!fixed || __builtin_add_overflow(itemSum, *fixed, &itemSum)) {
            t.itemCost[k].clear();
            report.items[k] =
                leftOut(itemWho(i), QStringLiteral("its cost is too large to compute"));
        }
    }

    // Machine part of the direct cost, in double precision over the shown rows.
    t.dirCostTotal = QStringLiteral("0");
    // dirCostTotal serves as the running sum, going through its text form after each machine. When
    // a sum cannot be written, the text keeps its last value and the overflow flag empties the
    // totals at the end.
    for (int r = 0; r < RowCount; ++r) {
        if (!rowHasMachine(t, r))
            continue;
        const double sum =
            strictNumber(t.dirCostTotal).value_or(0.0) + leadingNumber(t.machCost2[size_t(r)]);
        const QString text = generalNumber(sum);
        if (text.isEmpty())
            overflow = true;
        else
            t.dirCostTotal = text;
    }
    // Done only after the loop above has read these texts as plain numbers.
    for (QString& m : t.machCost2)
        m = formatText(m, DisplayFormat::Currency);
    t.indCost = formatText(t.indCost, DisplayFormat::GeneralNumber);

    const std::optional<long long> machines =
        tenThousandths(strictNumber(t.dirCostTotal).value_or(0.0));
    // Machines and items are added as whole ten-thousandths, so no binary fraction creeps in.
    // Machines of 1234.5 and items of 3000 are 12345000 + 30000000 = 42345000, written back as
    // 4234.5.
    long long direct = 0;
    if (!machines || __builtin_add_overflow(*machines, itemSum, &direct))
        overflow = true;
    else
        t.dirCostTotal = generalNumber(double(direct) / 10000.0);

    // The plain forms are kept aside, because the next two lines overwrite both fields with
    // currency texts and the grand total is computed from plain numbers.
    const QString d = t.dirCostTotal;
    const QString ind = t.indCost;
    t.dirCostTotal = formatText(t.dirCostTotal, DisplayFormat::Currency);
    t.indCost = formatText(t.indCost, DisplayFormat::Currency);

    // A direct cost of 1000 and an indirect cost of 200 give s = 1200 and a helicopter month of
    // 18.333 * 1200 = 21999.6.
    const double s = leadingNumber(d) + leadingNumber(ind);
    t.heliMo = formatText(generalNumber(HeliMonthFactor * s), DisplayFormat::Currency);
    t.totSiteCost = formatText(generalNumber(s), DisplayFormat::Currency);
    // One failure empties all three totals together, so that none of them is shown beside a
    // missing one.
    if (overflow || t.totSiteCost.isEmpty() || t.heliMo.isEmpty()) {
        t.dirCostTotal.clear();
        t.totSiteCost.clear();
        t.heliMo.clear();
        report.total = QStringLiteral("The total site cost is too large to compute.");
    }
    // Comes last, since the item loop reads numOf and dirCost in the form the caller gave them.
    formatNum(t);
}

void formatNum(SiteCostTexts& t) {
    for (int i = 0; i < RowCount; ++i) {
        const size_t k = size_t(i);
        t.numOf[k] = formatText(t.numOf[k], DisplayFormat::Fixed1);
        t.dirCost[k] = formatText(t.dirCost[k], DisplayFormat::Currency);
        t.itemCost[k] = formatText(t.itemCost[k], DisplayFormat::Currency);
    }
}

// Takes the currency form that calculate gave the machine costs off again. The other fields keep
// their display form.
void formatBack(SiteCostTexts& t) {
    for (QString& m : t.machCost2)
        m = formatText(m, DisplayFormat::GeneralNumber);
}

} // namespace yb::sitecost
