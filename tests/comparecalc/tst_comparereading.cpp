// Reading every system's records at once for a comparison: the production record each
// system gets for a distance and size is the one its pickers give, however the stored
// texts are written, and the machines and site records are the ones its screens read.
#include "comparecalc/comparecalc.h"
#include "comparecalc/comparekeys.h"
#include "fixture.h"

#include <QTest>

using namespace yb;
using namespace yb::comparecalc;
using namespace yb::test;

namespace {

// Flattens a record to one line, so that a single comparison covers all four texts and a failure
// prints both records whole. An absent record becomes a word of its own and cannot pass for a
// record with empty texts.
QString described(const std::optional<ProductionRecord>& p) {
    return p ? QStringLiteral("%1 | %2 | %3 | %4").arg(p->distance, p->size, p->loads, p->boardFeet)
             : QStringLiteral("none");
}

// Each range includes its low end and excludes its high end; one without a high end is open
// upwards. An empty list holds nothing.
bool inRanges(const QList<TextRange>& ranges, const QString& text) {
    // As SQLite compares texts: the bytes of their UTF-8 form.
    const QByteArray t = text.toUtf8();
    for (const TextRange& r : ranges)
        if (r.low.toUtf8() <= t && (!r.high || t < r.high->toUtf8()))
            return true;
    return false;
}

} // namespace

// Holds the readers that fetch for all systems at once against those that fetch for one. The
// single readers serve as the reference: each slot loops over the source's systems, asks both and
// compares. Since two readers could agree on a wrong or empty answer, fixed counts and values from
// the test data are checked as well.
class TestCompareReading : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;
    std::unique_ptr<CompareSource> source;

private slots:
    void initTestCase() {
        dir = std::make_unique<TempWorkdir>();
        buildDatabase("Spellings.mdb", {"compare_spellings.sql"});
        source = std::make_unique<CompareSource>("Spellings.mdb");
        QString error;
        QVERIFY2(source->load(&error), qPrintable(error));
        // Pins the number of pairs: the loops below would pass without comparing anything if this
        // list were empty, and the found counts are out of these 14.
        QCOMPARE(source->systems().size(), 14);
    }
    void cleanupTestCase() {
        source.reset();
        dir.reset();
    }

    void productionAsThePickersFindIt_data() {
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("size");
        // How many of the systems have a record for the distance and size, counted from the single
        // reader.
        QTest::addColumn<int>("found");
        QTest::addColumn<QString>("twoSpellings"); // loads of system 8
        QTest::newRow("plain") << "350 ft"
                               << "14-16 in DBH" << 10 << "18";
        // A no-break space, decimals, capitals, a closing full stop and blanks around the hyphen
        // must all change nothing: the same 10 systems are found as in the plain row.
        QTest::newRow("written oddly") << "\u00a0350.00 FT."
                                       << " 14 - 16 IN dbh." << 10 << "18";
        // A hair under 350 still counts as 350, so a search that only looks at texts beginning
        // with 350 would miss such spellings.
        QTest::newRow("just below the whole number") << "349.9999999999999 ft"
                                                     << "14-16 in DBH" << 10 << "18";
        QTest::newRow("thousands separator") << "1000 ft"
                                             << "20-22 in dbh" << 1 << "";
        QTest::newRow("no number") << "FAR"
                                   << "dbh 14 - 16" << 1 << "";
        // The order of the words matters: with DBH in front the size finds 1 system, not the 10 of
        // the plain row.
        QTest::newRow("size with words first") << "350 ft"
                                               << "DBH 14-16" << 1 << "";
        QTest::newRow("other size") << "350 ft"
                                    << "14-18 in DBH" << 1 << "";
        // At this level a distance without its unit matches nothing.
        QTest::newRow("no unit") << "350"
                                 << "14-16 in DBH" << 0 << "";
        QTest::newRow("nothing") << "9 ft"
                                 << "1 in" << 0 << "";
    }
    // Reads every system in one go, then asks for each pair singly and compares the two answers.
    // All of it runs between beginReading and endReading.
    void productionAsThePickersFindIt() {
        QFETCH(QString, distance);
        QFETCH(QString, size);
        QHash<QString, std::optional<ProductionRecord>> all;
        QString error;
        source->beginReading();
        QVERIFY2(source->productionAtEach(distance, size, &all, &error), qPrintable(error));
        int found = 0;
        for (const SystemProcess& sp : source->systems()) {
            std::optional<ProductionRecord> picked;
            QVERIFY2(source->productionAt(sp.system, sp.process, distance, size, &picked, &error),
                     qPrintable(error));
            const QString key = CompareSource::pairKey(sp.system, sp.process);
            // The hash must have an entry for each pair, with an empty optional where nothing was
            // found. Without this check a forgotten pair would go unnoticed, because value()
            // returns an empty optional for a missing key too.
            QVERIFY2(all.contains(key), qPrintable(sp.process));
            QCOMPARE(described(all.value(key)), described(picked));
            found += picked ? 1 : 0;
            if (sp.process == QLatin1String("two spellings"))
                QTEST(picked ? picked->loads : QString(), "twoSpellings");
        }
        source->endReading();
        // Checked after the loop, so that both readers finding nothing does not count as
        // agreement.
        QTEST(found, "found");
    }

    void machinesAndSitesAsTheScreensReadThem() {
        QHash<QString, QList<MachineRecord>> machines;
        QHash<QString, SiteRecord> sites;
        QString error;
        QVERIFY2(source->machinesOfEach(&machines, &error), qPrintable(error));
        QVERIFY2(source->sitesOfEach(&sites, &error), qPrintable(error));
        for (const SystemProcess& sp : source->systems()) {
            const QString key = CompareSource::pairKey(sp.system, sp.process);
            QList<MachineRecord> one;
            std::optional<SiteRecord> site;
            QVERIFY(source->machines(sp.system, sp.process, &one, &error));
            QVERIFY(source->site(sp.system, sp.process, &site, &error));
            // A pair missing from the hash gives an empty list here, which is right only if the
            // single reader finds no machines either.
            const QList<MachineRecord> each = machines.value(key);
            QCOMPARE(each.size(), one.size());
            // Compared by position: the order of the machines has to agree, not just the set of
            // them.
            for (int i = 0; i < one.size(); ++i) {
                QCOMPARE(each[i].name, one[i].name);
                for (int f = 0; f < figures::CostFieldCount; ++f)
                    QCOMPARE(each[i].fields[size_t(f)], one[i].fields[size_t(f)]);
            }
            // Here a pair without a site record has no key at all, unlike the production hash,
            // which keeps an empty entry.
            QCOMPARE(sites.contains(key), site.has_value());
            if (site) {
                const SiteRecord s = sites.value(key);
                QCOMPARE(
                    QStringList({s.chainSaw, s.chasers, s.rigChoke, s.indirect}),
                    QStringList({site->chainSaw, site->chasers, site->rigChoke, site->indirect}));
            }
        }
        // Fixed values for one pair, independent of the single readers: the list is exactly
        // MaxMachines long and begins with the expected machine.
        const QString three = CompareSource::pairKey("Spelling", "leading blanks");
        QCOMPARE(machines.value(three).size(), MaxMachines);
        QCOMPARE(machines.value(three).first().name, QStringLiteral("Tire Skidder"));
        QCOMPARE(sites.value(three).indirect, QStringLiteral("700"));
    }

    // Every spelling of a distance that matches lies in the ranges sought for it.
    void distanceRangesHoldEveryMatch_data() {
        QTest::addColumn<QString>("wanted");
        QTest::newRow("350 ft") << "350 ft";
        QTest::newRow("1,500 ft") << "1,500 ft";
        QTest::newRow("0.5 mi") << "0.5 mi";
        QTest::newRow("1000") << "1000";
        QTest::newRow("99.5 m") << "99.5 m";
    }
    // Builds many spellings of the wanted distance, lets sameDistance decide which of them match,
    // and requires each match to lie in the ranges. The ranges may hold more than the matches, but
    // a match outside them would be lost to the search.
    void distanceRangesHoldEveryMatch() {
        QFETCH(QString, wanted);
        const std::optional<QList<TextRange>> ranges = distanceRanges(wanted);
        QVERIFY(ranges);
        const DistanceKey k = distanceKey(wanted);
        // One decimal below 1, otherwise none, so 0.5 stays 0.5 but 99.5 becomes 100. The
        // spellings built from that are no match for 99.5 and are skipped below; its matches come
        // from the list that follows.
        const QString n = QString::number(k.number, 'f', k.number < 1 ? 1 : 0);
        QStringList spellings = {
            wanted,       " " + wanted,  "\t" + wanted, "\u00a0" + wanted, "\u3000" + wanted,
            "0" + wanted, "00" + wanted, wanted + ".",  wanted.toUpper()};
        for (const QString& unit : {QString(), QStringLiteral(" ft"), QStringLiteral("ft."),
                                    QStringLiteral(" mi"), QStringLiteral(" m")}) {
            spellings << n + unit << n + ".0" + unit << n + ".000000000000001" + unit;
            // With a separator after each digit in turn, and just below the number.
            for (qsizetype i = 1; i < n.size(); ++i)
                spellings << n.left(i) + "," + n.mid(i) + unit;
            // For 350 this gives 349 and a run of nines, a text that starts with other digits yet
            // can match. Below 1 the subtraction would go negative.
            if (k.number >= 1)
                spellings << QString::number(k.number - 1, 'f', 0) + ".99999999999999" + unit;
        }
        int matches = 0;
        for (const QString& s : spellings) {
            if (!sameDistance(s, wanted))
                continue;
            ++matches;
            QVERIFY2(inRanges(*ranges, s), qPrintable(s));
        }
        // Guards against a loop that skipped every spelling and so proved nothing.
        QVERIFY(matches >= 3);
        // A text without a number, or with one this large, gets no ranges at all, which differs
        // from an empty list of them.
        QVERIFY(!distanceRanges("far"));
        QVERIFY(!distanceRanges("5000000000000 ft"));
    }
};

// Runs the slots under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestCompareReading)
#include "tst_comparereading.moc"
