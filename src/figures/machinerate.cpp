#include "machinerate.h"

#include <QRegularExpression>
#include <cmath>
#include <initializer_list>

namespace yb {
namespace {

QString caption(int index) {
    return QString::fromLatin1(CostFields[size_t(index)].caption);
}

bool startsWith5(const QString& type, QLatin1StringView prefix) {
    return QStringView(type).left(5) == prefix;
}

class Run {
public:
    Run(CostTexts& f, MachineRateReport& r) : f_(f), r_(r) {}

    // Leading reading, once per field until a step writes the field again. A number too
    // large for any figure is remembered as the fault, naming the box that holds it.
    double L(int i) {
        const size_t k = size_t(i);
        if (!haveLeading_[k]) {
            leading_[k] = leadingNumber(f_[k]);
            haveLeading_[k] = true;
        }
        if (std::isinf(leading_[k]) && fault_.isEmpty())
            fault_ = tooLargeText(caption(i), f_[k]);
        return leading_[k];
    }

    // Strict reading; a text that is not a number is remembered as the fault.
    double S(int i) {
        std::optional<double> v = strictNumber(f_[size_t(i)]);
        if (!v) {
            if (fault_.isEmpty())
                fault_ = isTooLarge(f_[size_t(i)])
                             ? tooLargeText(caption(i), f_[size_t(i)])
                             : QStringLiteral("%1 is not a number").arg(caption(i));
            return 0.0;
        }
        return *v;
    }

    // The divisor of the step being computed. A divisor that could not be computed
    // passes on its own reason; a zero divisor names its input, and for the working
    // hours the box the user can change.
    double divisor(double value, int inputIndex) {
        if (!fault_.isEmpty())
            return value;
        if (!r_.problems[size_t(inputIndex)].isEmpty())
            fault_ = r_.problems[size_t(inputIndex)];
        else if (value == 0.0)
            fault_ = QStringLiteral("%1 is 0").arg(caption(zeroInput(inputIndex)));
        return value;
    }

    // Writes the result of one step, or leaves the field empty with the reason.
    void put(int i, double value, std::initializer_list<int> dependsOn) {
        haveLeading_[size_t(i)] = false;
        QString why = fault_;
        fault_.clear();
        for (int d : dependsOn) {
            if (why.isEmpty() && !r_.problems[size_t(d)].isEmpty())
                why = r_.problems[size_t(d)];
        }
        if (why.isEmpty() && !std::isfinite(value))
            why = QStringLiteral("the figures are too large to compute");
        if (!why.isEmpty()) {
            f_[size_t(i)].clear();
            r_.problems[size_t(i)] = why;
        } else {
            // Later steps read the value that the written text reads back as.
            leading_[size_t(i)] = writeGeneralNumber(value, f_[size_t(i)]);
            haveLeading_[size_t(i)] = true;
            r_.problems[size_t(i)].clear();
        }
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

    CostTexts& f_;
    MachineRateReport& r_;
    QString fault_;
    std::array<double, CostFieldCount> leading_{};
    std::array<bool, CostFieldCount> haveLeading_{};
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

MachineRateReport reCalc(CostTexts& f, const QString& type) {
    MachineRateReport report;
    Run run(f, report);
    auto L = [&](int i) { return run.L(i); };
    auto S = [&](int i) { return run.S(i); };
    auto D = [&](double v, int i) { return run.divisor(v, i); };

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
    return report;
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

} // namespace yb
