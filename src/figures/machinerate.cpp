#include "figures/machinerate.h"

#include <QRegularExpression>
#include <algorithm>
#include <bit>
#include <cmath>
#include <initializer_list>

namespace yb::figures {
namespace {

QString caption(int index) {
    return QString::fromLatin1(CostFields[size_t(index)].caption);
}

bool startsWith5(const QString& type, QLatin1StringView prefix) {
    return QStringView(type).left(5) == prefix;
}

// The fields every run computes before any step reads them, and the four read strictly.
constexpr unsigned long long bit(int i) {
    return 1ull << i;
}
constexpr unsigned long long AlwaysComputed = detail::AlwaysComputed;
constexpr unsigned long long ReadStrictly = bit(0) | bit(1) | bit(11) | bit(38);

constexpr bool readsLeading(int i) {
    return ((AlwaysComputed | ReadStrictly) & bit(i)) == 0;
}

constexpr bool readsStrictly(int i) {
    return (ReadStrictly & bit(i)) != 0;
}

// The inputs the run reads, by their leading number and strictly: every field that the
// run does not compute before reading it.
constexpr int LeadingFields[] = {2,  3,  4,  5,  6,  7,  10, 12, 13, 14,
                                 15, 16, 17, 18, 19, 20, 22, 27, 34};
constexpr int StrictFields[] = {0, 1, 11, 38};
static_assert(std::size(LeadingFields) + std::size(StrictFields) + std::popcount(AlwaysComputed) ==
              CostFieldCount);
static_assert(std::all_of(std::begin(LeadingFields), std::end(LeadingFields), readsLeading) &&
              std::all_of(std::begin(StrictFields), std::end(StrictFields), readsStrictly));

// The strict reading of an input, or why it gives no number.
void readStrict(const QString& text, double& value, RateFault::Kind& fault) {
    const std::optional<double> v = strictNumber(text);
    value = v ? *v : 0.0;
    fault = v ? RateFault::None : isTooLarge(text) ? RateFault::TooLarge : RateFault::NotANumber;
}

class Run {
public:
    explicit Run(MachineValues& v) : v_(v) {}

    // Leading reading. A number too large for any figure is remembered as the fault,
    // naming the box that holds it.
    double L(int i) {
        const double value = v_.value[size_t(i)];
        if (std::isinf(value) && fault_.kind == RateFault::None)
            fault_ = {RateFault::TooLarge, static_cast<signed char>(i)};
        return value;
    }

    // Strict reading; a text that is not a number is remembered as the fault.
    double S(int i) {
        const RateFault::Kind why = v_.strictFault[size_t(i)];
        if (why != RateFault::None) {
            if (fault_.kind == RateFault::None)
                fault_ = {why, static_cast<signed char>(i)};
            return 0.0;
        }
        return v_.strict[size_t(i)];
    }

    // The divisor of the step being computed. A divisor that could not be computed
    // passes on its own reason; a zero divisor names its input, and for the working
    // hours the box the user can change.
    double divisor(double value, int inputIndex) {
        if (fault_.kind != RateFault::None)
            return value;
        if (v_.problems[size_t(inputIndex)].kind != RateFault::None)
            fault_ = v_.problems[size_t(inputIndex)];
        else if (value == 0.0)
            fault_ = {RateFault::Zero, static_cast<signed char>(zeroInput(inputIndex))};
        return value;
    }

    // The result of one step, or no value with the reason.
    void put(int i, double value, std::initializer_list<int> dependsOn) {
        const size_t k = size_t(i);
        RateFault why = fault_;
        fault_ = {};
        for (int d : dependsOn) {
            if (why.kind == RateFault::None)
                why = v_.problems[size_t(d)];
        }
        if (why.kind == RateFault::None && !std::isfinite(value))
            why = {RateFault::Overflow, -1};
        v_.written |= bit(i);
        v_.raw[k] = value;
        v_.problems[k] = why;
        // Later steps read the value that the written text reads back as; an empty
        // text reads as 0.
        v_.value[k] = why.kind == RateFault::None ? plainValue(value) : 0.0;
    }

private:
    // The working hours are 0 when one of their three inputs is.
    int zeroInput(int index) {
        if (index != 21)
            return index;
        for (int input : {20, 18, 17})
            if (L(input) == 0.0)
                return input;
        return index;
    }

    MachineValues& v_;
    RateFault fault_;
};

} // namespace

bool MachineRateReport::ok() const {
    for (const QString& p : problems)
        if (!p.isEmpty())
            return false;
    return true;
}

QString MachineRateReport::summary() const {
    for (int i = 0; i < CostFieldCount; ++i) {
        if (!problems[size_t(i)].isEmpty())
            return QStringLiteral("%1 cannot be computed: %2.")
                .arg(caption(i), problems[size_t(i)]);
    }
    return {};
}

bool isTooLarge(QStringView text) {
    static const QRegularExpression plain(
        QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)([EeDd][-+]?\\d+)?$"));
    if (!std::isinf(leadingNumber(text)))
        return false;
    QString squeezed = text.toString();
    squeezed.remove(QRegularExpression(QStringLiteral("[ \\t\\n]")));
    return plain.match(squeezed).hasMatch();
}

QString tooLargeText(const QString& caption, const QString& text) {
    return QStringLiteral("%1 holds \"%2\", which is too large to compute with").arg(caption, text);
}

int tireCount(const QString& machineType) {
    return machineType == QLatin1StringView("Tire Skidder") ? 4 : 6;
}

namespace {

// How the machine type steers the calculation, worked out once per run.
struct TypeRules {
    int tires = 6;
    bool tower = false;     // "Tower..."
    bool harvester = false; // "Harve..."
    bool tracks = false;    // field 34 from the working hours alone
    bool tireWear = false;  // field 34 from the tire life and cost
};

TypeRules typeRules(const QString& type) {
    TypeRules t;
    t.tires = tireCount(type);
    t.tower = startsWith5(type, QLatin1StringView("Tower"));
    t.harvester = !t.tower && startsWith5(type, QLatin1StringView("Harve"));
    t.tracks = type == QLatin1StringView("Track Skidder") ||
               type == QLatin1StringView("Feller Buncher") ||
               type == QLatin1StringView("Harvester") || type == QLatin1StringView("Shovel");
    t.tireWear = !t.tracks && (t.tires == 4 || type == QLatin1StringView("Forwarder"));
    return t;
}

} // namespace

MachineValues MachineValues::read(const CostTexts& f) {
    MachineValues v;
    for (int i : LeadingFields)
        v.value[size_t(i)] = leadingNumber(f[size_t(i)]);
    for (int i : StrictFields)
        readStrict(f[size_t(i)], v.strict[size_t(i)], v.strictFault[size_t(i)]);
    return v;
}

bool MachineValues::ok() const {
    for (const RateFault& p : problems)
        if (p.kind != RateFault::None)
            return false;
    return true;
}

void reCalcValues(MachineValues& v, const QString& type) {
    Run run(v);
    auto L = [&](int i) { return run.L(i); };
    auto S = [&](int i) { return run.S(i); };
    auto D = [&](double value, int i) { return run.divisor(value, i); };

    const TypeRules rules = typeRules(type);
    const int tires = rules.tires;
    run.put(21, L(20) * L(18) * L(17) / 12, {});

    const bool tower = rules.tower;
    const int baseField = tower ? 1 : 0;
    auto B = [&]() { return S(baseField); };

    run.put(8, B() * ((L(5) + 1) / (2 * D(L(5), 5))), {});
    run.put(23, B() * (1 - L(3)) / D(L(5), 5) / 12, {});
    run.put(24, L(8) * L(6) / 12, {8});
    run.put(25, L(8) * L(7) / 12, {8});
    run.put(26, L(23) + L(24) + L(25), {23, 24, 25});
    run.put(33, (L(27) * L(13) + L(14) * L(22)) * (L(18) * L(17) / 12), {});
    run.put(9, S(0) * S(11) * L(21) / 1000, {21});
    run.put(28, L(21) * L(16), {21});
    run.put(29, (L(19) + S(38) / (D(L(21), 21) * 60)) * L(21), {21});
    run.put(30, L(2) / 36, {});
    run.put(31, L(21) * L(12) * L(10), {21});
    run.put(32, L(12) * L(21) * 0.15, {21});

    if (rules.tracks) {
        run.put(34, L(21) * 4.5, {21});
    } else if (rules.tireWear) {
        run.put(34, L(21) / D(L(15), 15) * L(4) * tires, {21});
    }

    if (rules.harvester) {
        run.put(35, L(9) + L(30) + L(34) + L(31) + L(32) + L(33), {9, 30, 34, 31, 32, 33});
    } else if (tower) {
        run.put(35, L(9) + L(34) + L(28) + L(29) + L(31) + L(32) + L(33),
                {9, 34, 28, 29, 31, 32, 33});
    } else {
        run.put(35, L(9) + L(34) + L(31) + L(32) + L(33), {9, 34, 31, 32, 33});
    }
    run.put(36, L(35) + L(26), {35, 26});
    run.put(37, L(36) / D(L(21), 21), {36, 21});
}

QString faultText(const RateFault& fault, const CostTexts& f) {
    switch (fault.kind) {
    case RateFault::None:
        return {};
    case RateFault::NotANumber:
        return QStringLiteral("%1 is not a number").arg(caption(fault.field));
    case RateFault::TooLarge:
        return tooLargeText(caption(fault.field), f[size_t(fault.field)]);
    case RateFault::Zero:
        return QStringLiteral("%1 is 0").arg(caption(fault.field));
    case RateFault::Overflow:
        return QStringLiteral("the figures are too large to compute");
    }
    return {};
}

namespace {

// The same characters, and most often the very same string (shared, not copied).
bool sameText(const QString& a, const QString& b) {
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// The inputs read through the memo: a field holding the text read last time takes that
// reading again; the memo then holds the field's own string, so that the next look-up
// compares pointers.
void readRemembered(MachineValues& v, const CostTexts& f, MachineRateMemo& memo) {
    auto remembered = [&](int i, bool strict) {
        const size_t k = size_t(i);
        MachineRateMemo::Input& m = memo.inputs[k];
        if (!m.set || !sameText(m.text, f[k])) {
            if (strict)
                readStrict(f[k], m.strict, m.strictFault);
            else
                m.value = leadingNumber(f[k]);
            m.set = true;
        }
        if (m.text.constData() != f[k].constData())
            m.text = f[k];
        v.value[k] = m.value;
        v.strict[k] = m.strict;
        v.strictFault[k] = m.strictFault;
    };
    for (int i : LeadingFields)
        remembered(i, false);
    for (int i : StrictFields)
        remembered(i, true);
}

// A result's plain text, or with `shown` its display form; a result equal to the one
// last written in the same form takes its string again. A changed result is written into
// the string of the text before the last one once no one else holds it (the sheet keeps
// the last one until it has the new), else into the field's own.
void writeResult(QString& out, double raw, int index, bool shown, MachineRateMemo::Output* memo) {
    const DisplayFormat format = CostFields[size_t(index)].format;
    auto write = [&](QString& into) {
        if (shown && format != DisplayFormat::None)
            writeFormattedNumber(raw, format, into);
        else
            writeGeneralNumber(raw, into);
    };
    if (!memo) {
        write(out);
        return;
    }
    if (!memo->set || memo->shown != shown ||
        std::bit_cast<unsigned long long>(memo->raw) != std::bit_cast<unsigned long long>(raw)) {
        if (memo->spare.isDetached()) {
            write(memo->spare);
            memo->spare.swap(memo->text);
        } else {
            // The memo lets go of the old text, so that a field no one else holds is
            // written in its own storage rather than in a new string.
            memo->spare = std::move(memo->text);
            memo->text = QString();
            write(out);
            memo->text = out;
        }
        memo->raw = raw;
        memo->set = true;
        memo->shown = shown;
    }
    if (out.constData() != memo->text.constData() || out.size() != memo->text.size())
        out = memo->text;
}

MachineRateReport run(CostTexts& f, const QString& type, MachineRateMemo* memo, bool shown) {
    MachineValues v;
    if (memo)
        readRemembered(v, f, *memo);
    else
        v = MachineValues::read(f);
    reCalcValues(v, type);

    // Only the fields the run wrote can have a problem.
    MachineRateReport report;
    unsigned long long faulty = 0;
    for (unsigned long long w = v.written; w != 0; w &= w - 1) {
        const int i = std::countr_zero(w);
        const size_t k = size_t(i);
        if (v.problems[k].kind == RateFault::None) {
            writeResult(f[k], v.raw[k], i, shown && (AlwaysComputed & bit(i)) != 0,
                        memo ? &memo->outputs[k] : nullptr);
        } else {
            f[k].clear();
            faulty |= bit(i);
        }
    }
    for (; faulty != 0; faulty &= faulty - 1) {
        const size_t k = size_t(std::countr_zero(faulty));
        report.problems[k] = faultText(v.problems[k], f);
    }
    return report;
}

} // namespace

MachineRateReport reCalc(CostTexts& f, const QString& type, MachineRateMemo* memo) {
    return run(f, type, memo, false);
}

MachineRateReport reCalcShown(CostTexts& f, const QString& type, MachineRateMemo* memo) {
    return run(f, type, memo, true);
}

QString field34Caption(const QString& name) {
    static const char* const undercarriage[] = {"Log Loader (A)", "Log Loader (B)",
                                                "Stroke Delimber (A)", "Stroke Delimber (B)",
                                                "Shovel Logger"};
    for (const char* n : undercarriage)
        if (name == QLatin1StringView(n))
            return QStringLiteral("Undercarriage");
    if (name == QLatin1StringView("Tire Skidder") || name == QLatin1StringView("Forwarder"))
        return QStringLiteral("Tire");
    if (name == QLatin1StringView("Track Skidder") || name == QLatin1StringView("Feller Buncher") ||
        name == QLatin1StringView("Harvester"))
        return QStringLiteral("Track");
    return {};
}

} // namespace yb::figures
