/*
 * Turns raw bytes into texts and numbers, runs the figures library on them and tests rules that
 * must hold whatever the bytes say. violation() picks one checker for the target and gives it a
 * fresh Checker, which keeps the first broken rule as its message; enforce() turns a non-empty
 * message into an abort. The number checks feed texts through both readings and the display
 * formats. The three calculation checkers decode one field per line, and the machine rate and site
 * cost ones then repeat the calculation on its own displayed output to see that it settles.
 */
#include "checks.h"

#include "figures/fieldtable.h"
#include "figures/machinerate.h"
#include "figures/netcostcalc.h"
#include "figures/numbers.h"
#include "figures/sitecostcalc.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace yb::fuzz {
namespace {

// checkText walks this list, so a format missing here gets no round-trip check.
constexpr figures::DisplayFormat AllFormats[] = {
    figures::DisplayFormat::None, figures::DisplayFormat::Currency, figures::DisplayFormat::Percent,
    figures::DisplayFormat::GeneralNumber, figures::DisplayFormat::Fixed1};

// Beyond this size a figure rounded to 15 digits may pass the largest double, so its
// display text cannot be read back; no cost figure comes near it.
constexpr double ReadableLimit = 1e300;

const char* formatName(figures::DisplayFormat f) {
    switch (f) {
    case figures::DisplayFormat::None:
        return "None";
    case figures::DisplayFormat::Currency:
        return "Currency";
    case figures::DisplayFormat::Percent:
        return "Percent";
    case figures::DisplayFormat::GeneralNumber:
        return "General Number";
    case figures::DisplayFormat::Fixed1:
        return "#0.0";
    }
    return "?";
}

// This is a plain substring search, so ordinary words count too: "info" and "finance" both match.
// Callers therefore skip texts that merely repeat what was typed, or first test that the typed
// text was free of these letters.
bool hasInfNan(const QString& text) {
    return text.contains(QLatin1String("inf"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("nan"), Qt::CaseInsensitive);
}

// A text for a message: quoted, control characters escaped, long texts shortened.
std::string shown(const QString& text) {
    // The cut is made before escaping, so the result can be longer than 120 characters. Escaping
    // line feeds as \n keeps a message on one line; a tab becomes \x9.
    QString t = text.size() > 120 ? text.left(120) + QStringLiteral("...") : text;
    std::string out = "\"";
    for (QChar c : t) {
        if (c == u'\n')
            out += "\\n";
        else if (c.unicode() < 0x20)
            out += "\\x" + QString::number(c.unicode(), 16).toStdString();
        else
            out += QString(c).toStdString();
    }
    return out + "\"";
}

// Seventeen significant digits are enough to tell any two doubles apart, so a reported value can
// be typed back exactly. The longest such text, sign and exponent included, fits well within 40
// bytes.
std::string shown(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// Collects the first property that does not hold.
class Checker {
public:
    bool failed() const { return !message_.empty(); }
    const std::string& message() const { return message_; }
    void fail(const std::string& what) {
        // A failure does not stop the checks that follow, so later ones may be mere consequences
        // of the first; they are dropped here.
        if (message_.empty())
            message_ = what;
    }
    // The message is made only when the property does not hold.
    template <typename Message> void require(bool holds, Message message) {
        // The callable runs before require() returns, which is why callers may capture locals and
        // loop variables by reference.
        if (!holds)
            fail(message());
    }

private:
    std::string message_;
};

// Invalid UTF-8 becomes replacement characters instead of an error, so any bytes are accepted.
// Empty lines are kept, which holds later fields in their places: "a\n\nb" gives three lines with
// the middle one empty. Empty input gives one empty line.
QStringList lines(const uint8_t* data, size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    return text.split(u'\n');
}

// Lines past the end read as empty text, so an input cut short still fills all the fields of a
// target.
QString line(const QStringList& l, qsizetype i) {
    return i < l.size() ? l[i] : QString();
}

// --- Readings and formats ---------------------------------------------------------

bool isPlainDecimal(const QString& t) {
    // Accepts "5", "+5.", "-0.25" and ".5", but not ".", "1,000", "$5" or "1e5". Digits must be
    // ASCII.
    static const QRegularExpression plain(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    return plain.match(t).hasMatch();
}

// Tests the four formatters on one double, which may be NaN or infinite. Non-finite values must
// give empty text; finite ones up to ReadableLimit must give text that strictNumber accepts.
void checkValue(double v, Checker& c) {
    struct Named {
        const char* name;
        QString (*format)(double);
    };
    const Named formats[] = {{"generalNumber", figures::generalNumber},
                             {"currencyText", figures::currencyText},
                             {"percentText", figures::percentText},
                             {"fixed1Text", figures::fixed1Text}};
    for (const Named& f : formats) {
        const QString out = f.format(v);
        c.require(!hasInfNan(out),
                  [&] { return std::string(f.name) + "(" + shown(v) + ") gives " + shown(out); });
        c.require(std::isfinite(v) || out.isEmpty(), [&] {
            return std::string(f.name) + "(" + shown(v) + ") is not empty: " + shown(out);
        });
        if (std::isfinite(v) && std::fabs(v) <= ReadableLimit)
            c.require(!out.isEmpty() && figures::strictNumber(out).has_value(), [&] {
                return std::string("the strict reading refuses ") + f.name + "(" + shown(v) +
                       ") = " + shown(out);
            });
    }
    // For NaN and infinities the loop has already asked for empty text, so there is nothing to
    // read back.
    if (!std::isfinite(v))
        return;
    const QString g = figures::generalNumber(v);
    const std::optional<double> strict = figures::strictNumber(g);
    c.require(strict.has_value(), [&] {
        return "the strict reading refuses generalNumber(" + shown(v) + ") = " + shown(g);
    });
    // require() records a failure but does not return, so the optional has to be tested again
    // before it is read. Both readings see the same text and must give the same double, with no
    // tolerance.
    if (strict)
        c.require(*strict == figures::leadingNumber(g), [&] {
            return "the readings of " + shown(g) + " differ: strict " + shown(*strict) +
                   ", leading " + shown(figures::leadingNumber(g));
        });
}

// Runs one text through both readings, plainText, the display formats and the save form of each
// cost field, then hands the numbers read to checkValue. The text may be anything; being refused
// by strictNumber is not a failure.
void checkText(const QString& t, Checker& c) {
    const std::optional<double> strict = figures::strictNumber(t);
    const double leading = figures::leadingNumber(t);
    if (strict) {
        c.require(std::isfinite(*strict),
                  [&] { return "the strict reading of " + shown(t) + " is " + shown(*strict); });
        // The two readings are compared for plain decimals only. In other forms, such as those
        // with currency signs or exponents, they are allowed to differ.
        if (isPlainDecimal(t))
            c.require(leading == *strict, [&] {
                return "the readings of the plain decimal " + shown(t) + " differ: strict " +
                       shown(*strict) + ", leading " + shown(leading);
            });
    }
    // Infinity is let through here, since checkValue copes with it; NaN is not.
    c.require(!std::isnan(leading),
              [&] { return "the leading reading of " + shown(t) + " is NaN"; });

    // plainText must change nothing when applied twice, because a sheet strips its fields again on
    // each recalculation.
    const QString plain = figures::plainText(t);
    c.require(figures::plainText(plain) == plain, [&] {
        return "plainText is not idempotent on " + shown(t) + ": " + shown(plain) + " then " +
               shown(figures::plainText(plain));
    });

    for (figures::DisplayFormat f : AllFormats) {
        const QString shownText = formatText(t, f);
        // A format may hand back a text it leaves alone, and that text can hold "inf" simply
        // because it was typed. Only a changed text is tested.
        if (shownText != t)
            c.require(!hasInfNan(shownText), [&] {
                return std::string("formatText(") + shown(t) + ", " + formatName(f) + ") gives " +
                       shown(shownText);
            });
        // One FormatTo and FormatBack; every later pass leaves both texts as they are.
        const QString back1 = figures::plainText(shownText);
        const QString to2 = formatText(back1, f);
        const QString back2 = figures::plainText(to2);
        // The chain is t, shownText, back1, to2, back2. From back1 on it must repeat itself;
        // shownText is not compared with to2, so the first formatting of a typed text may differ
        // from later ones.
        c.require(back2 == back1 && formatText(back2, f) == to2, [&] {
            return std::string("the ") + formatName(f) + " round trip of " + shown(t) +
                   " is not stable: " + shown(back1) + " -> " + shown(to2) + " -> " + shown(back2);
        });
    }
    for (int i = 0; i < figures::CostFieldCount; ++i) {
        const QString saved = figures::savedText(i, t);
        // Saving a text that was already saved must not alter it, or a figure would drift with
        // each save. This is asked for each field index, as savedText depends on it.
        c.require(figures::savedText(i, saved) == saved, [&] {
            return "field " + std::to_string(i) + " saves " + shown(t) + " as " + shown(saved) +
                   " but then as " + shown(figures::savedText(i, saved));
        });
    }
    checkValue(leading, c);
    // For texts that are not plain decimals this can be another number than the leading one, so it
    // gets its own check.
    if (strict)
        checkValue(*strict, c);
}

void checkNumbers(const uint8_t* data, size_t size, Checker& c) {
    const QString whole =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    checkText(whole, c);
    const QStringList parts = whole.split(u'\n');
    // With no line feed the single part equals the whole text, which has just been checked. At
    // most 16 lines are taken, which bounds the work for one input, and the loop ends at the first
    // failure.
    if (parts.size() > 1)
        for (qsizetype i = 0; i < parts.size() && i < 16 && !c.failed(); ++i)
            checkText(parts[i], c);
    if (size >= sizeof(double)) {
        double v;
        // Copying the bytes avoids an unaligned read and lets each bit pattern through, NaN and
        // infinities included.
        std::memcpy(&v, data, sizeof v);
        checkValue(v, c);
    }
}

// --- Machine rate -------------------------------------------------------------------

// The fields that reCalc always writes; field 34 is written for some machine types.
bool alwaysWritten(int i) {
    // These 16 indexes must match what reCalc writes. With 39 fields and field 34 apart, the other
    // 22 count as inputs; if reCalc wrote one more field without an entry here, checkReCalcRun
    // would report it as an input that changed.
    static constexpr int written[] = {8, 9, 21, 23, 24, 25, 26, 28, 29, 30, 31, 32, 33, 35, 36, 37};
    return std::find(std::begin(written), std::end(written), i) != std::end(written);
}

void checkReCalcRun(const figures::CostTexts& before, const figures::CostTexts& after,
                    const figures::MachineRateReport& report, const char* when, Checker& c) {
    // Compares the texts handed to reCalc with those it left. Written fields must hold either a
    // plain value or a problem, and inputs must come back untouched with no problem.
    for (int i = 0; i < figures::CostFieldCount; ++i) {
        const size_t k = size_t(i);
        auto where = [&] { return std::string(when) + ", field " + std::to_string(i); };
        const QString& out = after[k];
        if (out != before[k])
            c.require(!hasInfNan(out), [&] { return where() + " shows " + shown(out); });
        // Field 34 counts as written when its text changed. When it did not, neither branch below
        // applies and nothing more is asked of it.
        const bool written = alwaysWritten(i) || (i == 34 && out != before[k]);
        if (written) {
            // On two bools != means exactly one: an empty text needs a problem to explain it, and
            // a text that is present must have none.
            c.require(out.isEmpty() != report.problems[k].isEmpty(), [&] {
                return where() + ": text " + shown(out) + " with problem " +
                       shown(report.problems[k]);
            });
            if (!out.isEmpty()) {
                static const QRegularExpression plainForm(
                    QStringLiteral("^-?[0-9]+(\\.[0-9]+)?(E[+-][0-9]+)?$"));
                // Written values must be in undecorated form: "-1250.5" and "1.5E+20" pass, while
                // ".5", "$12.00" and "1,000" do not.
                const std::optional<double> v = figures::strictNumber(out);
                c.require(v && std::isfinite(*v) && plainForm.match(out).hasMatch(),
                          [&] { return where() + " is not a plain value: " + shown(out); });
            }
        } else if (i != 34) {
            c.require(out == before[k], [&] {
                return where() + " is an input and changed from " + shown(before[k]) + " to " +
                       shown(out);
            });
            c.require(report.problems[k].isEmpty(),
                      [&] { return where() + " is an input with a problem"; });
        }
    }
}

// The cost sheet's cycle on leaving a field: FormatBack, ReCalc, FormatTo.
figures::CostTexts sheetCycle(figures::CostTexts t, const QString& type, Checker& c,
                              const char* when) {
    // The texts arrive in display form from the second pass on, so they are stripped before reCalc
    // reads them.
    for (QString& s : t)
        s = figures::plainText(s);
    // Taken after the stripping, because this is what reCalc receives. Compared with the displayed
    // texts instead, an input that merely lost its formatting would look changed by the
    // calculation.
    const figures::CostTexts plain = t;
    const figures::MachineRateReport report = figures::reCalc(t, type);
    checkReCalcRun(plain, t, report, when, c);
    for (int i = 0; i < figures::CostFieldCount; ++i) {
        const QString shownText = figures::formatField(i, t[size_t(i)]);
        if (shownText != t[size_t(i)])
            c.require(!hasInfNan(shownText), [&] {
                return std::string(when) + ", field " + std::to_string(i) + " displays " +
                       shown(shownText);
            });
        // The displayed text, with whatever rounding it brought, is what the next pass starts
        // from.
        t[size_t(i)] = shownText;
    }
    return t;
}

void checkReCalc(const uint8_t* data, size_t size, Checker& c) {
    const QStringList l = lines(data, size);
    const QString type = line(l, 0);
    figures::CostTexts fields;
    for (int i = 0; i < figures::CostFieldCount; ++i)
        fields[size_t(i)] = line(l, i + 1);

    // This run works on a copy and skips plainText, so reCalc also meets unstripped texts; fields
    // stays as decoded for the cycles below.
    figures::CostTexts raw = fields;
    const figures::MachineRateReport report = figures::reCalc(raw, type);
    checkReCalcRun(fields, raw, report, "reCalc", c);
    c.require(report.ok() == report.summary().isEmpty(),
              [&] { return "the summary disagrees with ok()"; });

    const figures::CostTexts first = sheetCycle(fields, type, c, "first pass");
    const figures::CostTexts second = sheetCycle(first, type, c, "second pass");
    const figures::CostTexts third = sheetCycle(second, type, c, "third pass");
    // The first pass may still change texts, as typed entries take their display form and results
    // are recomputed from it. After the second pass a further one must change nothing.
    for (int i = 0; i < figures::CostFieldCount; ++i)
        c.require(third[size_t(i)] == second[size_t(i)], [&] {
            return "field " + std::to_string(i) +
                   " is not stable from the second pass: " + shown(second[size_t(i)]) + " then " +
                   shown(third[size_t(i)]);
        });
}

// --- Site cost ----------------------------------------------------------------------

using figures::sitecost::RowCount;
using figures::sitecost::SiteCostTexts;

QStringList allTexts(const SiteCostTexts& t) {
    QStringList out;
    // The order here gives the index that checkSiteCost prints. With four rows, text 10 is the
    // third machCost, the seven arrays fill 0 to 27, and the single boxes follow from 28.
    for (const auto* a :
         {&t.machName, &t.numUnit, &t.machCost, &t.machCost2, &t.numOf, &t.dirCost, &t.itemCost})
        for (const QString& s : *a)
            out << s;
    out << t.dirCostTotal << t.indCost << t.totSiteCost << t.heliMo << t.opDays;
    return out;
}

// A figure that a calculation writes: empty, or a number without inf or nan. `what`
// names it, made only for a message.
template <typename What> void checkComputed(const QString& text, Checker& c, What what) {
    // Empty passes here, as this function cannot know the reason; checkSiteCost and checkNetCost
    // ask for one themselves.
    c.require(!hasInfNan(text), [&] { return what() + " shows " + shown(text); });
    c.require(text.isEmpty() || figures::strictNumber(text).has_value(),
              [&] { return what() + " is not a number: " + shown(text); });
}

void checkSiteRun(const SiteCostTexts& input, const SiteCostTexts& t, const char* when,
                  Checker& c) {
    // `input` is the text as decoded, before the first run, and stays the same for all three runs;
    // t is the state after the current one.
    const std::string w(when);
    for (int r = 0; r < RowCount; ++r) {
        const size_t k = size_t(r);
        // The row machine cost is held to be a computed figure only while the row has a machine.
        if (figures::sitecost::rowHasMachine(t, r))
            checkComputed(t.machCost2[k], c,
                          [&] { return w + ", row machine cost " + std::to_string(r); });
        checkComputed(t.itemCost[k], c, [&] { return w + ", item cost " + std::to_string(r); });
        // Entries stay as typed or take a display form; neither may bring in inf or nan.
        struct Entry {
            const QString& typed;
            const QString& now;
            const char* name;
        };
        // Entries are judged against the typed text: if that already held "inf" or "nan", finding
        // it again says nothing about the calculation.
        for (const Entry& e : {Entry{input.numOf[k], t.numOf[k], "item number"},
                               Entry{input.dirCost[k], t.dirCost[k], "cost per day"},
                               Entry{input.numUnit[k], t.numUnit[k], "units"}})
            if (!hasInfNan(e.typed))
                c.require(!hasInfNan(e.now), [&] {
                    return w + ", " + e.name + " " + std::to_string(r) + " shows " + shown(e.now);
                });
    }
    checkComputed(t.dirCostTotal, c, [&] { return w + ", direct cost"; });
    checkComputed(t.totSiteCost, c, [&] { return w + ", total site cost"; });
    checkComputed(t.heliMo, c, [&] { return w + ", monthly helicopter total"; });
    if (!hasInfNan(input.indCost))
        c.require(!hasInfNan(t.indCost),
                  [&] { return w + ", indirect cost shows " + shown(t.indCost); });
}

void checkSiteCost(const uint8_t* data, size_t size, Checker& c) {
    const QStringList l = lines(data, size);
    SiteCostTexts t;
    const QString mode = line(l, 0);
    // The empty test comes first because mode[0] needs at least one character. Anything else
    // selects the mode without a helicopter.
    t.helicopter = !mode.isEmpty() && (mode[0] == u'H' || mode[0] == u'h' || mode[0] == u'1');
    t.opDays = line(l, 1);
    qsizetype n = 2;
    for (auto* a :
         {&t.machName, &t.numUnit, &t.machCost, &t.machCost2, &t.numOf, &t.dirCost, &t.itemCost})
        for (QString& s : *a)
            s = line(l, n++);
    t.dirCostTotal = line(l, n++);
    t.indCost = line(l, n++);
    t.totSiteCost = line(l, n++);
    t.heliMo = line(l, n++);
    const SiteCostTexts input = t;

    // Activation, then two recalculations after a box lost the focus.
    QStringList previous;
    for (int run = 0; run < 3; ++run) {
        // The first run sees the texts as decoded; later ones start from displayed texts, which
        // must be turned back first.
        if (run > 0)
            figures::sitecost::formatBack(t);
        // machChange goes first because calculate takes the report it returns.
        figures::sitecost::SiteCostReport report = figures::sitecost::machChange(t);
        figures::sitecost::calculate(t, report);
        checkSiteRun(input, t, run == 0 ? "activation" : run == 1 ? "second run" : "third run", c);
        const bool missing = t.totSiteCost.isEmpty();
        // An empty total is allowed if the report explains it, either by a reason for the total or
        // by not being ok.
        c.require(!missing || !report.total.isEmpty() || !report.ok(),
                  [&] { return "the total site cost is empty without a reason"; });
        const QStringList now = allTexts(t);
        // Only the third run is compared, with the second; previous is still empty during the
        // first.
        if (run == 2)
            for (qsizetype i = 0; i < now.size(); ++i)
                c.require(now[i] == previous[i], [&] {
                    return "site cost text " + std::to_string(i) +
                           " is not stable from the second run: " + shown(previous[i]) + " then " +
                           shown(now[i]);
                });
        previous = now;
    }
}

// --- Net cost -----------------------------------------------------------------------

void checkNetCost(const uint8_t* data, size_t size, Checker& c) {
    const QStringList l = lines(data, size);
    figures::netcost::NetCostInputs in;
    in.system = line(l, 0);
    in.totalSiteCost = line(l, 1);
    in.loadsPerDay = line(l, 2);
    in.boardFeet = line(l, 3);
    // Only a lower-case d at the very start selects downhill; an empty or missing line means
    // uphill.
    in.slope = line(l, 4).startsWith(u'd') ? figures::netcost::SlopeDownhill
                                           : figures::netcost::SlopeUphill;
    // "nan" needs its own branch because checkText holds leadingNumber to never giving NaN. An
    // empty or missing line means a factor of 1, and "0.5" gives 0.5.
    const QString factor = line(l, 5);
    in.conversion =
        factor.trimmed() == QLatin1String("nan")
            ? std::numeric_limits<float>::quiet_NaN()
            : static_cast<float>(factor.isEmpty() ? 1.0 : figures::leadingNumber(factor));

    const figures::netcost::NetCostFigures out = figures::netcost::netCost(in);
    bool missing = false;
    // The levels are four figures, or none when the loads are too large to give four
    // different ones.
    const bool noLevels = out.levels[0].isEmpty();
    c.require(!noLevels || !out.problem.isEmpty(),
              [&] { return std::string("the load levels are missing without a reason"); });
    for (int i = 0; i < figures::netcost::LevelCount; ++i) {
        const size_t k = size_t(i);
        checkComputed(out.levels[k], c, [&] { return "load level " + std::to_string(i); });
        // Level 0 stands for all of them: if it is empty the rest must be too, and if it is filled
        // none may be empty.
        c.require(out.levels[k].isEmpty() == noLevels,
                  [&] { return "load level " + std::to_string(i) + " alone is empty"; });
        checkComputed(out.costs[k], c, [&] { return "cost " + std::to_string(i); });
        missing = missing || out.costs[k].isEmpty();
    }
    checkComputed(out.actualCost, c, [] { return std::string("actual cost"); });
    missing = missing || out.actualCost.isEmpty();
    // One empty cost, at a level or for the actual loads, is enough to require a problem text.
    c.require(!missing || !out.problem.isEmpty(),
              [&] { return "a cost is missing without a reason"; });
    c.require(!hasInfNan(out.problem), [&] { return "the reason shows " + shown(out.problem); });
    // The caption is tested only when the typed loads were free of "inf" and "nan" themselves.
    if (!hasInfNan(in.loadsPerDay))
        c.require(!hasInfNan(out.costLabel),
                  [&] { return "the caption shows " + shown(out.costLabel); });
}

} // namespace

std::optional<Target> targetNamed(std::string_view name) {
    // Names come from targetName, so the two cannot disagree, but a new target must also be added
    // to this list to be found. The match is exact: "ReCalc" gives no target.
    for (Target t : {Target::Numbers, Target::ReCalc, Target::SiteCost, Target::NetCost})
        if (name == targetName(t))
            return t;
    return std::nullopt;
}

const char* targetName(Target target) {
    switch (target) {
    case Target::Numbers:
        return "numbers";
    case Target::ReCalc:
        return "recalc";
    case Target::SiteCost:
        return "sitecost";
    case Target::NetCost:
        return "netcost";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

std::string violation(Target target, const uint8_t* data, size_t size) {
    Checker c;
    switch (target) {
    case Target::Numbers:
        checkNumbers(data, size, c);
        break;
    case Target::ReCalc:
        checkReCalc(data, size, c);
        break;
    case Target::SiteCost:
        checkSiteCost(data, size, c);
        break;
    case Target::NetCost:
        checkNetCost(data, size, c);
        break;
    }
    return c.message();
}

void enforce(Target target, const uint8_t* data, size_t size) {
    const std::string v = violation(target, data, size);
    if (v.empty())
        return;
    std::fprintf(stderr, "%s: property violated: %s\n", targetName(target), v.c_str());
    // abort() need not flush streams, so the message is pushed out first.
    std::fflush(stderr);
    std::abort();
}

} // namespace yb::fuzz
