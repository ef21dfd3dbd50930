// The fuzz targets' properties in the ordinary test run: every input of the committed
// corpus, and a fixed series of generated inputs, through the same checks.
#include "checks.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <random>

using namespace yb::fuzz;

// QTest::addColumn<Target> and QFETCH carry the target inside a QVariant, which needs this
// registration. It stands at global scope and ahead of the first use, as the macro requires.
Q_DECLARE_METATYPE(Target)

namespace {

// Each name serves three times: as the argument of targetNamed, whose result the data methods
// dereference, as a folder under the corpus, and as a row name. A name added here therefore has to
// be known to targetNamed and needs a corpus folder with at least one file, or corpusIsThere
// fails.
const char* const Targets[] = {"numbers", "recalc", "sitecost", "netcost"};

// Pieces that the readings and formats handle in their own ways, and texts a user types.
const char* const Pieces[] = {"0",
                              "1",
                              "5",
                              "9",
                              "12",
                              "0.5",
                              ".",
                              ",",
                              "$",
                              "%",
                              "(",
                              ")",
                              "-",
                              "+",
                              " ",
                              "\t",
                              "E",
                              "e",
                              "D",
                              "d",
                              "E+",
                              "E-",
                              "1e308",
                              "1e-320",
                              "4.9e-324",
                              "1.7976931348623157e308",
                              "999999999999999",
                              "0.005",
                              "1.005",
                              "-0",
                              "00",
                              "1,234",
                              "12,34",
                              "$1,234.50",
                              "($5.00)",
                              "85.00%",
                              "inf",
                              "NaN",
                              "Infinity",
                              "\xc2\xa0",
                              "\xd9\xa3",
                              "x",
                              "'",
                              "--",
                              "Tire Skidder",
                              "Tower",
                              "Harvester",
                              "Helicopter",
                              "Forwarder"};

// Besides whole names the list holds an empty one, a lower-case one and a cut one ("Towe"), so
// lookups also meet names that differ slightly from a listed one.
const char* const MachineNames[] = {"Tire Skidder",
                                    "Track Skidder",
                                    "Feller Buncher",
                                    "Harvester",
                                    "Harvester Head",
                                    "Shovel",
                                    "Forwarder",
                                    "Tower Yarder",
                                    "Tower",
                                    "Log Loader (A)",
                                    "Stroke Delimber (B)",
                                    "",
                                    "harvester",
                                    "Towe"};

const char* const Systems[] = {
    "Helicopter", "Shovel", "Track Skidder", "Wheel Skidder", "Cable Test", "Cut To Length", ""};

// Builds inputs from one random stream. Every choice takes the next number from that stream, so an
// added, removed or reordered pick changes all inputs after it. The same seed repeats the series
// with the same build and standard library; the standard leaves the mapping of
// uniform_int_distribution open.
class Generator {
public:
    explicit Generator(unsigned seed) : random_(seed) {}

    std::string piece() { return Pieces[pick(std::size(Pieces))]; }
    std::string text() {
        std::string t;
        // Zero to four pieces, so an empty text is an ordinary result.
        const size_t n = pick(5);
        for (size_t i = 0; i < n; ++i)
            t += piece();
        // One text in eight ends in an arbitrary byte. It may be a zero, a newline that splits the
        // line in two, or a byte that is not valid UTF-8.
        if (pick(8) == 0)
            t += char(pick(256));
        return t;
    }
    // Lays the lines out per target, with a newline after each one except for Numbers. A target
    // without a case here would give an empty input.
    std::string input(Target target) {
        std::string out;
        auto lineOf = [&](const std::string& s) { out += s + "\n"; };
        switch (target) {
        case Target::Numbers:
            out = text() + (pick(4) == 0 ? "\n" + text() : std::string());
            break;
        // Forty lines: a machine name, then 39 values. About a third of the values are a single
        // piece, which gives a plain number more often than joined pieces would.
        case Target::ReCalc:
            lineOf(MachineNames[pick(std::size(MachineNames))]);
            for (int i = 0; i < 39; ++i)
                lineOf(pick(3) == 0 ? piece() : text());
            break;
        // Thirty-four lines: the letter H or N, then 33 lines of which about a third are machine
        // names and the rest free text.
        case Target::SiteCost:
            lineOf(pick(2) ? "H" : "N");
            for (int i = 0; i < 33; ++i)
                lineOf(pick(3) == 0 ? MachineNames[pick(std::size(MachineNames))] : text());
            break;
        // Six lines: a system, three texts, the letter d or u, and a last line that is "1" about
        // half the time.
        case Target::NetCost:
            lineOf(Systems[pick(std::size(Systems))]);
            for (int i = 0; i < 3; ++i)
                lineOf(text());
            lineOf(pick(2) ? "d" : "u");
            lineOf(pick(2) ? text() : std::string("1"));
            break;
        }
        return out;
    }

private:
    // Both bounds of the distribution are inclusive, hence n - 1: pick(5) gives 0 to 4. n must be
    // at least 1, because 0 would wrap round to the largest size_t.
    size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }
    std::mt19937 random_;
};

QString corpusDir() {
    return QStringLiteral(YB_FUZZ_CORPUS_DIR);
}

} // namespace

class TestCorpus : public QObject {
    Q_OBJECT
private slots:
    // Guards replay: a missing or empty folder would merely add no rows there, and the loss of
    // those inputs would go unnoticed.
    void corpusIsThere() {
        for (const char* name : Targets) {
            const QDir dir(corpusDir() + QLatin1Char('/') + QLatin1String(name));
            QVERIFY2(!dir.entryList(QDir::Files).isEmpty(), name);
        }
    }

    void replay_data() {
        QTest::addColumn<Target>("target");
        QTest::addColumn<QString>("file");
        for (const char* name : Targets) {
            const QDir dir(corpusDir() + QLatin1Char('/') + QLatin1String(name));
            // Sorting by name keeps the row order independent of the order in which the file
            // system lists the files.
            for (const QString& file : dir.entryList(QDir::Files, QDir::Name))
                QTest::newRow(qPrintable(QStringLiteral("%1/%2").arg(QLatin1String(name), file)))
                    << *targetNamed(name) << dir.filePath(file);
        }
    }
    void replay() {
        QFETCH(Target, target);
        QFETCH(QString, file);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The bytes go in with their length, so zero bytes inside an input count. An empty result
        // means that the properties hold; otherwise the text becomes the failure message.
        const std::string v = violation(target, reinterpret_cast<const uint8_t*>(bytes.constData()),
                                        size_t(bytes.size()));
        QVERIFY2(v.empty(), v.c_str());
    }

    // A fixed series of inputs built from the pieces that matter, so the properties
    // are exercised beyond the corpus even where no fuzzer runs.
    void generated_data() {
        QTest::addColumn<Target>("target");
        for (const char* name : Targets)
            QTest::newRow(name) << *targetNamed(name);
    }
    void generated() {
        QFETCH(Target, target);
        // The target's value is added to the seed, so each target has its own series. The
        // generator is made anew for every row, so a row run alone gets the same inputs as in a
        // full run.
        Generator g(20240611u + unsigned(target));
        for (int i = 0; i < 3000; ++i) {
            const std::string input = g.input(target);
            const std::string v =
                violation(target, reinterpret_cast<const uint8_t*>(input.data()), input.size());
            // The input is added to the message because no file holds it. As a C string, the
            // printed message ends at the first zero byte.
            QVERIFY2(v.empty(), (v + "\n  input: " + input).c_str());
        }
    }
};

QTEST_APPLESS_MAIN(TestCorpus)
#include "tst_corpus.moc"
