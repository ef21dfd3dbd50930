#include "sitecostcalc.h"

#include "numbers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace yb::sitecost {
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
    return QStringLiteral("its %1 \"%2\" is not a number").arg(what, text);
}

QString leftOut(const QString& who, const QString& reason) {
    return QStringLiteral("%1 is left out of the total: %2.").arg(who, reason);
}

// Decimal places of the fixed-point sums and the largest count they hold (2^63 - 1).
constexpr int FixedDecimals = 4;
constexpr unsigned long long FixedMax = 9223372036854775807ULL;
// Significant digits of a plain value written into a control.
constexpr int PlainDigits = 15;

// A plain decimal text ("-12.5", "0.0001", "1.5E+20") as a count of ten-thousandths,
// rounded half away from zero, digit by digit so that no amount loses a cent on the
// way. No value for any other text or beyond the 64-bit range.
std::optional<long long> tenThousandths(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    // The significant digits; a count holds at most 19, so the digits after the 24th
    // can only decide that it does not fit.
    constexpr int Kept = 24;
    char digits[Kept];
    long count = 0; // significant digits seen
    int fraction = 0;
    bool point = false;
    for (; i < n; ++i) {
        const QChar ch = text[i];
        if (ch >= u'0' && ch <= u'9') {
            if (count != 0 || ch != u'0') {
                if (count < Kept)
                    digits[count] = char(ch.unicode());
                ++count;
            }
            fraction += point ? 1 : 0;
        } else if (ch == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    long exponent = 0;
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        bool minus = false;
        if (i < n && (text[i] == u'-' || text[i] == u'+'))
            minus = text[i++] == u'-';
        if (i == n)
            return std::nullopt;
        for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i)
            exponent = std::min(exponent * 10 + (text[i].unicode() - u'0'), 100000L);
        exponent = minus ? -exponent : exponent;
    }
    if (i != n || text.isEmpty())
        return std::nullopt;
    if (count == 0)
        return 0;
    // The count is digits x 10^shift: the first `whole` digits, then zeros or a rounding.
    const long shift = exponent - fraction + FixedDecimals;
    const long whole = count + shift;
    if (whole < 0)
        return 0;
    if (whole > 19)
        return std::nullopt;
    unsigned long long value = 0; // below 10^19, well inside 64 bits
    for (long k = 0; k < whole; ++k)
        value = value * 10 + (k < count ? unsigned(digits[k] - '0') : 0u);
    if (shift < 0 && digits[whole] >= '5')
        ++value;
    if (value > FixedMax)
        return std::nullopt;
    return negative ? -static_cast<long long>(value) : static_cast<long long>(value);
}

// A count of ten-thousandths as a plain decimal text of at most 15 significant
// digits, rounded half away from zero on its decimal digits, written into `out`.
void writePlainFromTenThousandths(long long count, QString& out) {
    const bool negative = count < 0;
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(count)
                                            : static_cast<unsigned long long>(count);
    // Right-aligned digits; a count has at most 19, so the front always has room for
    // a carry.
    constexpr int Width = 21;
    std::array<char, Width> digits;
    digits.fill('0');
    for (int k = Width - 1; magnitude != 0; --k, magnitude /= 10)
        digits[size_t(k)] = char('0' + magnitude % 10);
    int first = 0;
    while (first < Width && digits[size_t(first)] == '0')
        ++first;
    if (first == Width) {
        out = QStringLiteral("0");
        return;
    }
    const int cut = first + PlainDigits;
    if (cut < Width) {
        const bool up = digits[size_t(cut)] >= '5';
        for (int k = cut; k < Width; ++k)
            digits[size_t(k)] = '0';
        for (int k = cut - 1; up && k >= 0; --k) {
            const bool carry = digits[size_t(k)] == '9';
            digits[size_t(k)] = carry ? '0' : char(digits[size_t(k)] + 1);
            if (!carry)
                break;
        }
    }
    constexpr int Point = Width - FixedDecimals;
    int lead = 0;
    while (lead < Point - 1 && digits[size_t(lead)] == '0')
        ++lead;
    int end = Width;
    while (end > Point && digits[size_t(end - 1)] == '0')
        --end;
    char text[Width + 2];
    int size = 0;
    if (negative)
        text[size++] = '-';
    for (int k = lead; k < Point; ++k)
        text[size++] = digits[size_t(k)];
    if (end > Point) {
        text[size++] = '.';
        for (int k = Point; k < end; ++k)
            text[size++] = digits[size_t(k)];
    }
    if (!out.isDetached() || out.capacity() < size) {
        out = QString::fromLatin1(text, size);
        return;
    }
    out.resize(size);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    for (int k = 0; k < size; ++k)
        d[k] = char16_t(text[k]);
}

QString itemWho(int i) {
    return QString::fromLatin1(ItemCaptions[size_t(i)]);
}

} // namespace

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
    if (!monthly.isEmpty())
        out << monthly;
    return out;
}

bool rowHasMachine(const SiteCostTexts& texts, int row) {
    return !texts.machCost[size_t(row)].isEmpty() || !texts.machName[size_t(row)].isEmpty();
}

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
        auto who = [&] {
            return t.machName[k].isEmpty() ? QStringLiteral("Machine %1").arg(r + 1)
                                           : t.machName[k];
        };
        const std::optional<double> monthly = strictNumber(t.machCost[k]);
        if (!monthly) {
            t.machCost2[k].clear();
            report.machines[k] = leftOut(who(), why(t.machCost[k], QStringLiteral("monthly cost")));
            continue;
        }
        if (!f) {
            t.machCost2[k].clear();
            continue;
        }
        const double cost = leadingNumber(t.numUnit[k]) * *monthly * double(*f);
        writeGeneralNumber(cost, t.machCost2[k]);
        if (t.machCost2[k].isEmpty())
            report.machines[k] = leftOut(who(), QStringLiteral("its cost is too large to compute"));
    }
    return report;
}

void calculate(SiteCostTexts& t, SiteCostReport& report) {
    report.items = {};
    report.total.clear();
    report.monthly.clear();

    // Each item cost goes into the fixed-point sum only when the sum can hold it; one
    // that cannot is left out, and the sum keeps what it had.
    long long itemSum = 0;
    for (int i = 0; i < RowCount; ++i) {
        const size_t k = size_t(i);
        const std::optional<double> n = strictNumber(t.numOf[k]);
        if (!n) {
            t.itemCost[k].clear();
            report.items[k] = leftOut(itemWho(i), why(t.numOf[k], QStringLiteral("number")));
            continue;
        }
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
        const bool monthly = !t.helicopter && (i == 0 || i == 1);
        writeGeneralNumber(*n * *c * (monthly ? WorkingDaysPerMonth : 1.0), t.itemCost[k]);
        const std::optional<long long> fixed = tenThousandths(t.itemCost[k]);
        long long sum = 0;
        if (!fixed || __builtin_add_overflow(itemSum, *fixed, &sum)) {
            t.itemCost[k].clear();
            report.items[k] =
                leftOut(itemWho(i), QStringLiteral("its cost is too large to compute"));
            continue;
        }
        itemSum = sum;
    }

    // Machine part of the direct cost, in double precision over the shown rows: each
    // step adds a row to the value that the plain text of the sum so far reads back as.
    bool machinesCounted = true;
    double machineSum = 0.0;  // the value of that text ("0" before the first row)
    double machineLast = 0.0; // the sum whose text it is
    bool anyMachine = false;
    for (int r = 0; r < RowCount; ++r) {
        if (!rowHasMachine(t, r))
            continue;
        const double sum = machineSum + leadingNumber(t.machCost2[size_t(r)]);
        if (!std::isfinite(sum)) {
            machinesCounted = false;
        } else {
            machineLast = sum;
            machineSum = plainValue(sum);
            anyMachine = true;
        }
    }
    for (QString& m : t.machCost2)
        formatInPlace(m, DisplayFormat::Currency);
    formatInPlace(t.indCost, DisplayFormat::GeneralNumber);

    std::optional<long long> machines;
    if (machinesCounted) {
        if (anyMachine)
            writeGeneralNumber(machineLast, t.dirCostTotal);
        else
            t.dirCostTotal = QStringLiteral("0");
        machines = tenThousandths(t.dirCostTotal);
    }
    long long direct = 0;
    const bool directCounted = machines && !__builtin_add_overflow(*machines, itemSum, &direct);
    if (directCounted) {
        writePlainFromTenThousandths(direct, t.dirCostTotal);
    } else {
        t.dirCostTotal.clear();
        report.total = QStringLiteral(
            "The total direct cost is too large to compute, and so is the total site cost.");
    }

    // The total site cost adds the two plain texts as they read.
    const double s = directCounted ? leadingNumber(t.dirCostTotal) + leadingNumber(t.indCost) : 0.0;
    formatInPlace(t.dirCostTotal, DisplayFormat::Currency);
    formatInPlace(t.indCost, DisplayFormat::Currency);

    // Each total is left empty only when it itself cannot be computed.
    if (directCounted) {
        writeFormattedNumber(HeliMonthFactor * s, DisplayFormat::Currency, t.heliMo);
        writeFormattedNumber(s, DisplayFormat::Currency, t.totSiteCost);
        if (t.totSiteCost.isEmpty()) {
            t.heliMo.clear();
            report.total = QStringLiteral("The total site cost is too large to compute.");
        } else if (t.heliMo.isEmpty() && t.helicopter) {
            report.monthly =
                QStringLiteral("The total site cost per month is too large to compute.");
        }
    } else {
        t.totSiteCost.clear();
        t.heliMo.clear();
    }
    formatNum(t);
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

} // namespace yb::sitecost
