// The estimate file on its own: what is written is read back exactly, every kind of
// unusable file is refused with its reason, a failed write leaves the old file, and the
// working copy takes an estimate's records all or nothing.
#include "estimate/defaults.h"
#include "estimate/estimatefile.h"
#include "estimate/selection.h"
#include "fixture.h"
#include "sampleestimate.h"
#include "smalldisk.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace yb;
using namespace yb::estimate;
using namespace yb::test;

namespace {

// Two machines, the first with the master's figures of its save, the second on the sheet;
// a sale, unit, preparer and a note of two lines.
Estimate sample(bool net) {
    Estimate e = sampleEstimate(net);
    e.machines = {sampleMachine("Tire Skidder", 250000), sampleMachine("Service Truck", 0.1)};
    // The second machine keeps no defaults, so one sample covers both states of the optional
    // field.
    e.machines[0].defaults = sampleMachine("Tire Skidder", 240000).figures;
    // Counted from 0 and so the last of the two machines; a test that shortens the list has to
    // move it as well.
    e.sheetMachine = 1;
    e.site.numUnit[1] = QStringLiteral("1");
    // The dash, the line break and the double quotes check that text outside ASCII and quoting
    // survive storage.
    e.note = QStringLiteral("Sale 14 \u2013 north unit;\nrevisit \"spring\" figures");
    e.sale = QStringLiteral("Bear Creek \u2013 Sale 14");
    e.unit = QStringLiteral("Unit 3");
    e.preparer = QStringLiteral("A. Planner");
    return e;
}

// Returns the reason for a failure and an empty string on success, so callers compare the result
// with QString().
QString writeSample(const QString& path) {
    QString error;
    writeEstimate(path, sample(true), &error);
    return error;
}

} // namespace

// Each test gets its own TempWorkdir and works with relative names inside it. Most start from a
// written sample, change the file or its surroundings, and compare what readEstimate,
// writeEstimate or writeIntoWorkingCopy then does with an estimate built in memory.
class TestEstimateFile : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;

private slots:
    void init() { dir = std::make_unique<TempWorkdir>(); }
    void cleanup() { dir.reset(); }

    void roundTrip_data() {
        QTest::addColumn<bool>("net");
        QTest::addColumn<int>("machines");
        QTest::newRow("site cost only, one machine") << false << 1;
        QTest::newRow("net cost, two machines") << true << 2;
    }
    void roundTrip() {
        QFETCH(bool, net);
        QFETCH(int, machines);
        Estimate e = sample(net);
        e.machines = e.machines.mid(0, machines);
        // The sheet machine follows the shortened list: index 0 for one machine and 1 for two.
        e.sheetMachine = machines - 1;
        QVERIFY(writeEstimate("a.yarrowby", e));
        const ReadOutcome read = readEstimate("a.yarrowby");
        QVERIFY2(read.estimate, qPrintable(read.error));
        // Compares the whole estimate, kept defaults included, so a field that is stored but not
        // read back fails here.
        QVERIFY(*read.estimate == e);
        // A notice is for fields the file lacks, and a file just written lacks none.
        QVERIFY(read.notice.isEmpty());
        // Writing what was read gives the same bytes.
        QVERIFY(writeEstimate("b.yarrowby", *read.estimate));
        QFile a("a.yarrowby"), b("b.yarrowby");
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        // Equal bytes require the writer to depend on the estimate alone; a time stamp or a random
        // id in the file would break this.
        QCOMPARE(a.readAll(), b.readAll());
    }

    // A file saved before the sale, unit and preparer were asked for opens without them.
    void versionOneFileOpens() {
        // The fixture is read where it lies and not from a copy, so this test too relies on
        // reading leaving the file unchanged.
        const ReadOutcome read =
            readEstimate(QStringLiteral(YB_FIXTURES_DIR "/estimate_version1.yarrowby"));
        QVERIFY2(read.estimate, qPrintable(read.error));
        const Estimate& e = *read.estimate;
        QCOMPARE(e.system, QStringLiteral("Cable Test"));
        QCOMPARE(e.note, QStringLiteral("written by version 1"));
        QCOMPARE(e.machines.size(), 2);
        QCOMPARE(e.machines[0].figures[figures::Field::PurchasePrice], QStringLiteral("260000"));
        QVERIFY(e.reachedNetCost && e.net.downhill);
        QCOMPARE(e.production.loads, QStringLiteral("11"));
        // The three later texts come back empty, and their absence is no ground for refusal.
        QVERIFY(e.sale.isEmpty() && e.unit.isEmpty() && e.preparer.isEmpty());
    }

    // A file saved before a field existed has no column for it: the field is read as its
    // default in the machines and their kept defaults, and the notice names it.
    void lackingFieldTakesItsDefault_data() {
        // The numbers are positions in figures::CostFields, which also index the figures of a
        // machine.
        QTest::addColumn<QList<int>>("dropped");
        QTest::newRow("the last field") << QList<int>{38};
        QTest::newRow("an input in the middle") << QList<int>{figures::Field::FuelCost};
        // A result that is missing is treated like an input: it gets its default text and is not
        // computed during the reading.
        QTest::newRow("a result and an input")
            << QList<int>{figures::Field::TotalCostPerOpHour, figures::Field::WageA};
    }
    void lackingFieldTakesItsDefault() {
        QFETCH(QList<int>, dropped);
        QCOMPARE(writeSample("old.yarrowby"), QString());
        {
            // The block ends the life of the connection object and its queries before
            // removeDatabase is called, as Qt requires.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "old");
            db.setDatabaseName("old.yarrowby");
            QVERIFY(db.open());
            // The column goes from both tables, since the machines and their kept defaults are
            // stored apart with the same column names.
            for (int field : dropped)
                for (const char* table : {"Machine", "MachineDefault"}) {
                    const QString column =
                        QLatin1String(figures::CostFields[size_t(field)].recordField);
                    QSqlQuery q(db);
                    // Table and column names cannot be bound as SQL parameters, so they are put
                    // into the text. Both come from the code itself.
                    QVERIFY2(q.exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
                                        .arg(QLatin1String(table), column)),
                             qPrintable(q.lastError().text()));
                }
            db.close();
        }
        // The connection name is global to the program, so it has to be freed for the next data
        // row to add it again.
        QSqlDatabase::removeDatabase("old");
        const ReadOutcome read = readEstimate("old.yarrowby");
        QVERIFY2(read.estimate, qPrintable(read.error));
        // The expectation starts from the sample as it was saved and replaces just the dropped
        // fields, so a change to any other field would fail the comparison below.
        Estimate expected = sample(true);
        for (int field : dropped) {
            const figures::CostField& f = figures::CostFields[size_t(field)];
            for (MachineRecord& m : expected.machines) {
                m.figures[size_t(field)] = QLatin1String(f.missingText);
                if (m.defaults)
                    (*m.defaults)[size_t(field)] = QLatin1String(f.missingText);
            }
            // The opening bracket after the caption ties the match to the whole caption, not to
            // the start of a longer one.
            QVERIFY2(read.notice.contains(QStringLiteral("%1 (").arg(QLatin1String(f.caption))),
                     qPrintable(read.notice));
        }
        QVERIFY(*read.estimate == expected);
        QVERIFY(read.notice.startsWith("This estimate was saved before Yarrowby had these "
                                       "figures"));
    }

    // Which defaults are offered on opening: only those the administrator changed since
    // the save, on figures the planner left at their default.
    void administratorChanges_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("figure"); // in the estimate
        QTest::addColumn<QString>("then");   // the default kept at the save
        QTest::addColumn<QString>("today");
        QTest::addColumn<bool>("kept"); // the file kept defaults
        QTest::addColumn<bool>("offered");
        // The figure equals the default kept at the save and today's default differs, so 1.26 is
        // offered.
        QTest::newRow("the administrator's change") << 10 << "1.2"
                                                    << "1.2"
                                                    << "1.26" << true << true;
        // 260000 is not the 250000 that was the default at the save, so it is the planner's own
        // and stays, although the default has moved on.
        QTest::newRow("the planner's figure, changed again today") << 0 << "260000"
                                                                   << "250000"
                                                                   << "275000" << true << false;
        QTest::newRow("the planner's figure, default unchanged") << 0 << "260000"
                                                                 << "250000"
                                                                 << "250000" << true << false;
        // 1.2049 rounded to two decimals is 1.20, so a figure of 1.2 still counts as left at its
        // default. An exact comparison would take it for the planner's own.
        QTest::newRow("stored as the sheet showed the default") << 10 << "1.2"
                                                                << "1.2049"
                                                                << "1.3" << true << true;
        // Figure, kept default and today's default would qualify as an input, but a result follows
        // from the inputs and is not offered by itself.
        QTest::newRow("a result") << 36 << "10859.93"
                                  << "10859.93"
                                  << "11000" << true << false;
        // Without the default of the save there is no telling whether the planner or the
        // administrator made the difference, so nothing is offered.
        QTest::newRow("no defaults kept") << 10 << "1.2"
                                          << "1.2"
                                          << "1.26" << false << false;
        QTest::newRow("nothing changed") << 10 << "1.2"
                                         << "1.2"
                                         << "1.2" << true << false;
    }
    void administratorChanges() {
        QFETCH(int, field);
        QFETCH(QString, figure);
        QFETCH(QString, then);
        QFETCH(QString, today);
        QFETCH(bool, kept);
        QFETCH(bool, offered);
        buildDatabase("MainNvo.mdb", {"walk.sql"});
        auto master = readMachines("MainNvo.mdb", "Cable Test", "Skyline", nullptr);
        // The checks below index the first and second machine, so both have to be there.
        QVERIFY(master && master->size() == 2);
        Estimate e;
        e.system = "Cable Test";
        e.process = "Skyline";
        e.machines = *master;
        // The defaults are attached while the master is still unchanged. Today's value is put into
        // the master afterwards, so it cannot slip into the defaults kept at the save.
        attachDefaults(e, *master);
        // The second machine keeps defaults equal to the master's, so it must add no change to the
        // list.
        QVERIFY(e.machines[1].defaults);
        e.machines[0].figures[size_t(field)] = figure;
        (*e.machines[0].defaults)[size_t(field)] = then;
        if (!kept)
            e.machines[0].defaults.reset();
        (*master)[0].figures[size_t(field)] = today;
        // The namespace is needed: inside the class the plain name finds the test method, which
        // hides the function.
        const QList<DefaultChange> changes = estimate::administratorChanges(e, *master);
        // Exactly one change, since one field of one machine was altered.
        QCOMPARE(changes.size(), offered ? 1 : 0);
        if (!offered)
            return;
        QCOMPARE(changes[0].machine, 0);
        QCOMPARE(changes[0].field, field);
        QCOMPARE(changes[0].todayText, today);

        // Taken, the figure is today's and the results follow from it.
        const QString total = e.machines[0].figures[figures::Field::TotalCostPerMonth];
        // The second machine's total is kept to show that taking a default recomputes nothing that
        // differs for a machine without a change.
        const QString truck = e.machines[1].figures[figures::Field::TotalCostPerMonth];
        takeDefaults(e, changes);
        QCOMPARE(e.machines[0].figures[size_t(field)], today);
        // The rows that get this far both change field 10, an input that the monthly total depends
        // on.
        QVERIFY(e.machines[0].figures[figures::Field::TotalCostPerMonth] != total);
        QCOMPARE(e.machines[1].figures[figures::Field::TotalCostPerMonth], truck);
    }

    // The damage word selects the step in refused that spoils the file; the reason is a part of
    // the message expected for it.
    void refused_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "missing"
                                 << "does not exist";
        QTest::newRow("a folder") << "folder"
                                  << "a folder, not a file";
        QTest::newRow("empty") << "empty"
                               << "not a Yarrowby estimate";
        QTest::newRow("text") << "text"
                              << "not a Yarrowby estimate";
        // Cutting the file in half leaves its header, so it is still recognised as an estimate and
        // called damaged, not foreign.
        QTest::newRow("truncated") << "truncated"
                                   << "damaged or incomplete";
        QTest::newRow("overwritten page") << "overwritten"
                                          << "damaged or incomplete";
        // A sound SQLite database, refused because it holds something other than an estimate.
        QTest::newRow("logging-cost database") << "foreign"
                                               << "not a Yarrowby estimate";
        QTest::newRow("newer version") << "version 3"
                                       << "newer version of Yarrowby";
        QTest::newRow("figure not a number") << "figure"
                                             << "damaged or incomplete";
        QTest::newRow("default not a number") << "default"
                                              << "damaged or incomplete";
        QTest::newRow("default of no machine") << "default of no machine"
                                               << "damaged or incomplete";
        QTest::newRow("info missing") << "info"
                                      << "damaged or incomplete";
        QTest::newRow("entry missing") << "entry"
                                       << "damaged or incomplete";
    }
    void refused() {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        const QString path = QStringLiteral("x.yarrowby");
        if (damage == "folder")
            QVERIFY(QDir().mkdir(path));
        // These three need the path free or filled by something else; the other kinds start from a
        // good estimate.
        if (damage != "missing" && damage != "foreign" && damage != "folder")
            QCOMPARE(writeSample(path), QString());
        QFile file(path);
        if (damage == "empty" || damage == "text") {
            // Truncate empties the file on opening, which is all the "empty" case needs.
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // 200 bytes are more than the 100 of an SQLite header, so the content and not the
            // shortness gives the file away.
            if (damage == "text")
                file.write(QByteArray(200, 'x'));
            file.close();
        } else if (damage == "truncated") {
            QVERIFY(file.resize(file.size() / 2));
        } else if (damage == "overwritten") {
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Writing starts at byte 4106 and ends at 7105, so the first 4096 bytes with the
            // SQLite header stay whole and the damage lies further in.
            file.seek(4096 + 10);
            file.write(QByteArray(3000, '\xA5'));
            // Closing flushes the written bytes, which the reading through another handle would
            // otherwise miss.
            file.close();
        } else if (damage == "foreign") {
            buildDatabase(path, {"walk.sql"});
        } else if (damage == "version 3") {
            // The content still fits the current version, so the number in user_version alone
            // brings about the refusal.
            QCOMPARE(execSql(path, "PRAGMA user_version = 3"), QString());
        } else if (damage == "default") {
            QCOMPARE(execSql(path, "UPDATE MachineDefault SET FuelCost = 'dear'"), QString());
        } else if (damage == "default of no machine") {
            // The sample has two machines, so a default at position 5 belongs to none of them.
            QCOMPARE(execSql(path, "UPDATE MachineDefault SET Position = 5"), QString());

        } else if (damage == "figure") {
            // An amount formatted for display is not a stored number, even though a person can
            // read it as one.
            QCOMPARE(execSql(path, "UPDATE Machine SET PurchPrice = '$250,000.00'"), QString());
        } else if (damage == "info") {
            QCOMPARE(execSql(path, "DELETE FROM Info WHERE Key = 'System'"), QString());
        } else if (damage == "entry") {
            QCOMPARE(execSql(path, "DELETE FROM Entry WHERE Name = 'TxBdFtDay'"), QString());
        }
        const ReadOutcome read = readEstimate(path);
        QVERIFY(!read.estimate);
        QVERIFY2(read.error.contains(reason), qPrintable(read.error));
        const QString message = cannotOpenMessage(path, read.error);
        // The message for the user names the file by its full path, although it was opened by a
        // relative one.
        QVERIFY(message.contains(dir->file(path)));
        QVERIFY(message.contains(reason));
    }

    // What is not a regular file is named for what it is, never as missing.
    void notAFileNamesTheCause_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("link to a device") << "device"
                                          << "it is a device, not a file.";
        QTest::newRow("pipe") << "pipe"
                              << "it is a pipe, not a file.";
        QTest::newRow("dangling link") << "dangling"
                                       << "the link leads to no file.";
        QTest::newRow("link loop") << "loop"
                                   << "its links lead round in a loop.";
        QTest::newRow("unreadable folder") << "folder"
                                           << "its folder cannot be entered";
    }
    // Opening a pipe for reading can wait for a writer, and /dev/zero never ends, so the kind of
    // file has to be settled before its content is read.
    void notAFileNamesTheCause() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QString path = QStringLiteral("x.yarrowby");
        if (kind == "device")
            QVERIFY(QFile::link("/dev/zero", path));
        else if (kind == "pipe")
            QCOMPARE(::mkfifo("x.yarrowby", 0600), 0);
        else if (kind == "dangling")
            QVERIFY(QFile::link("nothing.yarrowby", path));
        else if (kind == "loop")
            QVERIFY(QFile::link(path, path));
        if (kind == "folder") {
            QVERIFY(QDir().mkdir("closed"));
            path = QStringLiteral("closed/x.yarrowby");
            // The estimate is written while the folder is still open, so a good file lies behind
            // the closed door and the folder is the only obstacle.
            QCOMPARE(writeSample(path), QString());
            // Without the execute right a folder cannot be entered, even by an owner who may read
            // and write it.
            QVERIFY(QFile::setPermissions("closed", QFile::ReadOwner | QFile::WriteOwner));
        }
        // As an ordinary user, for whom a closed folder is closed.
        const bool root = kind == "folder" && ::geteuid() == 0;
        // The work folder itself must let other users pass, or the reading would already fail
        // there and not at "closed".
        if (root)
            QVERIFY(QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner |
                                                           QFile::ExeOwner | QFile::ExeOther));
        // The group is given up first, because after seteuid the process no longer has the right
        // to change it.
        if (root && (::setegid(65534) != 0 || ::seteuid(65534) != 0))
            QSKIP("cannot act as an ordinary user");
        // The absolute path is used, leading through the work folder that was just opened to
        // others.
        const ReadOutcome read = readEstimate(dir->file(path));
        if (root) {
            // The user comes back first, since that restores the right to set the group. Both are
            // restored before the checks, because a failing QVERIFY returns at once and would
            // leave later tests running as another user.
            [[maybe_unused]] const int u = ::seteuid(0);
            [[maybe_unused]] const int g = ::setegid(0);
        }
        QVERIFY(!read.estimate);
        QVERIFY2(read.error.startsWith(reason), qPrintable(read.error));
        // The execute right is given back so that the temporary folder can be emptied. For the
        // other kinds there is no "closed" and the call changes nothing.
        QFile::setPermissions("closed", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A save never replaces a pipe, follows a link, and keeps the old file on a full disk.
    void saveOverSpecialFiles() {
        QString error;
        QCOMPARE(::mkfifo("pipe.yarrowby", 0600), 0);
        // A save that puts a finished file in place by renaming would replace the pipe without an
        // error, so the target's kind has to be checked beforehand.
        QVERIFY(!writeEstimate("pipe.yarrowby", sample(true), &error));
        QVERIFY2(error.contains("was not saved: it is not a regular file"), qPrintable(error));
        struct stat st {};
        // lstat looks at the name itself, so this shows the pipe still there and not a file that
        // took its place.
        QVERIFY(::lstat("pipe.yarrowby", &st) == 0 && S_ISFIFO(st.st_mode));

        QCOMPARE(writeSample("real.yarrowby"), QString());
        QVERIFY(QFile::link("real.yarrowby", "link.yarrowby"));
        QVERIFY2(writeEstimate("link.yarrowby", sample(false), &error), qPrintable(error));
        // The link has to survive the save; renaming onto its name would have turned it into a
        // file of its own.
        QVERIFY(QFileInfo("link.yarrowby").isSymLink());
        // The first save wrote sample(true), so reading sample(false) from the real file proves
        // that the second went through the link.
        QCOMPARE(readEstimate("real.yarrowby").estimate, std::optional(sample(false)));

        SmallDisk disk(256 * 1024);
        // Skipping here loses just the full-disk part; the checks on the pipe and the link have
        // already run.
        if (!disk.mounted())
            QSKIP(qPrintable(disk.problem()));
        const QString onDisk = disk.path() + "/keep.yarrowby";
        QCOMPARE(writeSample(onDisk), QString());
        // The file is opened inside a lambda so that it is closed again before the disk is filled.
        const QByteArray before = [&] {
            QFile f(onDisk);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // The disk is filled after the old estimate was saved, so the next save has a whole file
        // to lose.
        QVERIFY(disk.fill());
        QVERIFY(!writeEstimate(onDisk, sample(false), &error));
        // The reason is put in plain words, without the database driver's own "Unable to" text.
        QVERIFY2(error.endsWith("the disk is full") && !error.contains("Unable to"),
                 qPrintable(error));
        QFile f(onDisk);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        // The listing includes hidden files, so a half-written temporary file left on the full
        // disk would be found.
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"filler", "keep.yarrowby"}));
    }

    void failedWriteKeepsOldFile() {
        QCOMPARE(writeSample("keep.yarrowby"), QString());
        QFile file("keep.yarrowby");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        // A folder in the way of the file: the rename fails, the old file stays whole.
        QVERIFY(QDir().mkpath("blocked.yarrowby/inside"));
        QString error;
        // A folder that is not empty cannot be replaced by renaming a file onto it, which makes
        // the last step of the save fail, even for root.
        QVERIFY(!writeEstimate("blocked.yarrowby", sample(false), &error));
        QVERIFY(error.contains("was not saved"));
        QVERIFY(readEstimate("keep.yarrowby").estimate);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        // The pattern matches hidden names with something after .yarrowby, the form of a temporary
        // file left by a broken-off save.
        QCOMPARE(QDir(".").entryList({".*.yarrowby.*"}, QDir::Hidden | QDir::Files), QStringList());
    }

    // The second system is not in the database built from walk.sql, so the selection has to be
    // created before the estimate fits in.
    void workingCopy_data() {
        QTest::addColumn<QString>("system");
        QTest::addColumn<bool>("added");
        QTest::newRow("selection in the database") << "Cable Test" << false;
        QTest::newRow("selection it lacks") << "Cable Elsewhere" << true;
    }
    void workingCopy() {
        QFETCH(QString, system);
        QFETCH(bool, added);
        buildDatabase("TavNvo.mdb", {"walk.sql"});
        Estimate e = sample(true);
        e.system = system;
        e.production.distance = QStringLiteral("900 ft");
        // Starts as the opposite of what is expected, so the comparison fails if the function
        // leaves it unset.
        bool wasAdded = !added;
        QString error;
        QVERIFY(writeIntoWorkingCopy("TavNvo.mdb", e, &error, &wasAdded));
        QCOMPARE(error, QString());
        QCOMPARE(wasAdded, added);
        // Reading back by system and process shows that the records were filed under the
        // estimate's selection.
        const auto back = readMachines("TavNvo.mdb", system, "Skyline", nullptr);
        QVERIFY(back);
        // The working copy takes the figures; the defaults stay with the estimate.
        QList<MachineRecord> figures = e.machines;
        for (MachineRecord& m : figures)
            m.defaults.reset();
        QCOMPARE(*back, figures);
        // The query finds the production record by the distance set above, so it checks that text
        // too. SQLite writes a REAL with a decimal point when joining it to text, hence 10.0 and
        // not 10.
        QCOMPARE(
            queryValue("TavNvo.mdb",
                       "SELECT Loads || '/' || BdFtPrDay FROM QrySystemWithLoads WHERE Name = '" +
                           system + "' AND YardDist = '900 ft'"),
            QStringLiteral("10.0/4000.0"));
        // Exactly one row means the site cost was neither left out nor stored beside an older one.
        QCOMPARE(queryValue("TavNvo.mdb",
                            "SELECT count(*) FROM QryIndSiteCost WHERE Name = '" + system + "'"),
                 QStringLiteral("1"));
        // Opened twice: the selection's records are replaced, not added to.
        QVERIFY(writeIntoWorkingCopy("TavNvo.mdb", e));
        // Adding instead of replacing would give four machines here.
        QCOMPARE(readMachines("TavNvo.mdb", system, "Skyline", nullptr)->size(), 2);
    }

    void workingCopyAllOrNothing() {
        buildDatabase("TavNvo.mdb", {"walk.sql"});
        // Taken before the failed write, to be compared with the state after it.
        const auto before = readMachines("TavNvo.mdb", "Cable Test", "Skyline", nullptr);
        // A figure the schema refuses (a NOT NULL field) stops the write half-way.
        QCOMPARE(execSql("TavNvo.mdb", "CREATE TRIGGER NoThird BEFORE INSERT ON MachineCost "
                                       "WHEN NEW.MachName = 'Third' BEGIN SELECT RAISE(ABORT, "
                                       "'refused'); END"),
                 QString());
        // The estimate has three machines and the trigger stops the one named "Third", so records
        // written or removed before that point have to be rolled back.
        Estimate e = sample(false);
        e.machines.append(sampleMachine("Third", 5));
        QString error;
        QVERIFY(!writeIntoWorkingCopy("TavNvo.mdb", e, &error));
        // The text given to RAISE reaches the caller, so the database's own reason is not lost.
        QVERIFY(error.contains("refused"));
        QCOMPARE(readMachines("TavNvo.mdb", "Cable Test", "Skyline", nullptr), before);
    }

    void checksumFollowsTheFigures() {
        // Works on a copy, because the updates below change the database.
        QVERIFY(QFile::copy(YB_MASTER_DB, "MainNvo.mdb"));
        const QString first = masterChecksum("MainNvo.mdb");
        QCOMPARE(first.size(), 64);
        // The same content must give the same checksum, or an unchanged master would look changed.
        QCOMPARE(masterChecksum("MainNvo.mdb"), first);
        // The Production table does not count towards the checksum, so changing its loads leaves
        // the value as it was.
        QCOMPARE(execSql("MainNvo.mdb", "UPDATE Production SET Loads = Loads + 1"), QString());
        QCOMPARE(masterChecksum("MainNvo.mdb"), first);
        // One cent in one record of SiteCost is enough to change the checksum.
        QCOMPARE(execSql("MainNvo.mdb", "UPDATE SiteCost SET IndirSiteCost = IndirSiteCost + 0.01 "
                                        "WHERE SiteCostId = 1"),
                 QString());
        QVERIFY(masterChecksum("MainNvo.mdb") != first);
        QString error;
        // An empty checksum stands for failure, with the reason in error.
        QVERIFY(masterChecksum("Nothing.mdb", &error).isEmpty());
        QVERIFY(error.contains("missing"));
    }
};

// Runs without a GUI; the generated moc file is included below because the Q_OBJECT class is
// defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestEstimateFile)
#include "tst_estimatefile.moc"
