// The master on a PostgreSQL server: the setting that names it, the schema's roles,
// mkmaster --postgres, and the estimator's copy from the server into a local working
// copy, against a real server of the test's own.
#include "admin/adminnavigator.h"
#include "adminselection/frmmainadmin.h"
#include "costsheet/frmcosts.h"
#include "drive.h"
#include "estimator/modmain.h"
#include "estimator/navigator.h"
#include "fakes.h"
#include "fixture.h"
#include "password/passwordsetting.h"
#include "pgserver.h"
#include "selection/frmmain.h"
#include "servermaster/serveradmin.h"
#include "servermaster/servercopy.h"
#include "servermaster/serversetting.h"
#include "shell/choiceframe.h"
#include "upkeepscreens/frmchanges.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QThread>
#include <future>

using namespace yb;
using namespace yb::admin;
using namespace yb::adminselection;
using namespace yb::costsheet;
using namespace yb::estimator;
using namespace yb::selection;
using namespace yb::password;
using namespace yb::servermaster;
using namespace yb::shell;
using namespace yb::upkeepscreens;
using namespace yb::test;

namespace {

// The tables compared figure by figure between the server, the working copy and the build's master
// file.
constexpr const char* Tables[] = {"SysMeth", "MachineCost", "SiteCost", "Production"};

// A file that cannot be opened gives an empty array, while even an empty file gives 32 bytes.
// Comparing digests taken before and after therefore also shows that no file appeared where there
// was none.
QByteArray digest(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
               : QByteArray();
}

// Every row of a table as text; numbers with all their digits, so equal text is an
// equal figure.
QStringList dump(QSqlDatabase db, const QString& table, const QStringList& columns) {
    // Rows are ordered by the first listed column so that two databases can be compared line by
    // line. Names go into the SQL unquoted, so they must be plain identifiers. A failed query
    // comes back as one "error: ..." row, which puts the reason into the comparison's output.
    QStringList rows;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY 1").arg(columns.join(u','), table)))
        return {QStringLiteral("error: ") + q.lastError().text()};
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant v = q.value(i);
            // Seventeen significant digits are enough to tell any two doubles apart: 0.1 becomes
            // 0.10000000000000001. A shorter form could hide a small loss in the copy.
            cells << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17)
                                                      : v.toString());
        }
        rows << cells.join(u'|');
    }
    return rows;
}

// Works on SQLite only, where field 1 of each table_info row is the column's name. A failed query
// gives an empty list, which the caller rules out by asking for at least three columns.
QStringList columnsOf(QSqlDatabase local, const QString& table) {
    QStringList names;
    QSqlQuery q(local);
    q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (q.next())
        names << q.value(1).toString();
    return names;
}

// A connection to a SQLite file or to the server, removed when it goes.
class Db {
public:
    // Gives every connection a name of its own, "tst-1", "tst-2" and so on, because Qt replaces an
    // existing connection when its name is used again.
    static int counter;
    // This form leaves ok_ at true; a file that did not open shows itself at its first query.
    explicit Db(const QString& file) : name_(QStringLiteral("tst-%1").arg(++counter)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(file);
        db.open();
    }
    // An empty password leaves the login to libpq, which looks it up in the tests' pass file.
    Db(const QString& conninfo, const QString& password)
        : name_(QStringLiteral("tst-%1").arg(++counter)) {
        ok_ = openServer(name_, conninfo, password, nullptr);
    }
    // Closes and removes the connection by name, so queries made on it must be gone by then. A
    // copied Db would do the same to the original's connection, which is why helpers take it by
    // reference.
    ~Db() {
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    // The false keeps Qt from opening the connection on lookup, so a refused login stays closed
    // instead of being tried again unnoticed.
    QSqlDatabase get() const { return QSqlDatabase::database(name_, false); }
    bool ok() const { return ok_; }
    // Returns the error text, empty on success, so a caller can compare the result with QString().
    QString exec(const QString& sql) const {
        QSqlQuery q(get());
        return q.exec(sql) ? QString() : q.lastError().text();
    }

private:
    QString name_;
    bool ok_ = true;
};
int Db::counter = 0;

} // namespace

// One server serves all the tests, while the local folder is new for each. A test that commits
// changes to the server's figures reloads the defaults at its end, and the one that stops the
// server starts it again, because later tests count on both. Local files are named relative to the
// test's folder. The logins have their passwords in the pass file, except the one made on purpose
// without it.
class TestServerCopy : public QObject {
    Q_OBJECT
    PgServer server;
    std::unique_ptr<TempWorkdir> dir;

    // Three logins with different rights: planner belongs to the group that reads, forester to the
    // group that edits machine figures, and postgres is the superuser that loads data and looks
    // behind the others' backs.
    QString estimator() const { return server.conninfo(QStringLiteral("planner")); }
    QString admin() const { return server.conninfo(QStringLiteral("forester")); }
    QString owner() const { return server.conninfo(QStringLiteral("postgres")); }

    // Runs the real mkmaster program against the server, for the first load and again after tests
    // that changed figures. It gives up after two minutes, and the merged output becomes the
    // failure message. A failure here leaves this helper only, not the test that called it.
    void loadDefaults() {
        QProcess mk;
        mk.setProcessChannelMode(QProcess::MergedChannels);
        mk.start(QStringLiteral(YB_MKMASTER),
                 {QStringLiteral("--postgres"), owner(), QStringLiteral(YB_SCHEMA_SQL),
                  QStringLiteral(YB_DEFAULTS_SQL)});
        QVERIFY(mk.waitForFinished(120000));
        QVERIFY2(mk.exitCode() == 0, mk.readAll().constData());
    }

private slots:
    // The order is fixed: the server has to run before the schema can be loaded, the schema brings
    // the tables and the groups that the logins join, and the data needs the tables. If a step
    // fails, Qt Test runs none of the test functions.
    void initTestCase() {
        QVERIFY2(server.start(), qPrintable(server.error()));
        QFile schema(QStringLiteral(YB_SCHEMA_POSTGRES_SQL));
        QVERIFY(schema.open(QIODevice::ReadOnly));
        QVERIFY2(server.psql(QString::fromUtf8(schema.readAll())), qPrintable(server.error()));
        QVERIFY2(server.addLogin("planner", "planner-pw", "yarrowby_estimator"),
                 qPrintable(server.error()));
        QVERIFY2(server.addLogin("forester", "forester-pw", "keldmoor_admin"),
                 qPrintable(server.error()));
        // The second administrator, needed for the conflicting saves and as the owner of a valid
        // password that must not open forester's login.
        QVERIFY2(server.addLogin("ranger", "ranger-pw", "keldmoor_admin"),
                 qPrintable(server.error()));
        loadDefaults();
    }
    void init() { dir = std::make_unique<TempWorkdir>(); }
    void cleanup() { dir.reset(); }

    void settingNamesTheMaster_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("conninfo"); // empty: the master is the file
        QTest::addColumn<bool>("problem");
        // A null array means that no file is written at all, unlike the later rows, where the file
        // exists with or without a usable value.
        QTest::newRow("no file") << QByteArray() << QString() << false;
        QTest::newRow("password hash only")
            << QByteArray("PasswordHash=$argon2id$v=19$x\n") << QString() << false;
        // The value has an equals sign of its own, so the line must be split at the first one: the
        // key is MasterServer and the rest is "service=yarrowby".
        QTest::newRow("service") << QByteArray(
                                        "PasswordHash=$argon2id$x\nMasterServer=service=yarrowby\n")
                                 << QStringLiteral("service=yarrowby") << false;
        QTest::newRow("connection string")
            << QByteArray(
                   "  MasterServer=host=db.example.org dbname=yarrowby sslmode=verify-full  \n")
            << QStringLiteral("host=db.example.org dbname=yarrowby sslmode=verify-full") << false;
        // A key without a value counts as no server, not as a mistake.
        QTest::newRow("empty value") << QByteArray("MasterServer=\n") << QString() << false;
        // A password in the setting is refused as a whole: the result is a problem text and no
        // connection string.
        QTest::newRow("password in it")
            << QByteArray("MasterServer=host=db user=a password=secret\n") << QString() << true;
        QTest::newRow("uri") << QByteArray("MasterServer=postgresql://a:b@db/yarrowby\n")
                             << QString() << true;
        QTest::newRow("semicolon")
            << QByteArray("MasterServer=host=db;options=x\n") << QString() << true;
    }
    void settingNamesTheMaster() {
        QFETCH(QByteArray, file);
        QFETCH(QString, conninfo);
        QFETCH(bool, problem);
        if (!file.isNull()) {
            QFile f(QStringLiteral("Yarrowby.conf"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(file);
        }
        QString text;
        std::optional<ServerSetting> setting;
        QCOMPARE(readServerSetting(QStringLiteral("Yarrowby.conf"), &setting, &text), !problem);
        // An absent setting is compared as an empty string, which is how the data rows write both
        // "the file is the master" and "refused".
        QCOMPARE(setting ? setting->conninfo : QString(), conninfo);
        QCOMPARE(!text.isEmpty(), problem);
        // The explanation may say that a password is there but must not repeat it.
        if (problem)
            QVERIFY(!text.contains(QLatin1String("secret")));
    }

    // mkmaster --postgres gives the server what the build's master file holds, and the
    // copy from the server gives a working copy with the same tables, figure for figure.
    void copyEqualsTheServerAndTheMasterFile() {
        // With no file there beforehand, what is compared below can only have come from the copy.
        QVERIFY(!QFile::exists("TavNvo.mdb"));
        QString error;
        QVERIFY2(copyFromServer(estimator(), QStringLiteral("TavNvo.mdb"), {}, &error),
                 qPrintable(error));
        Db copy(QStringLiteral("TavNvo.mdb"));
        Db file(QStringLiteral(YB_MASTER_DB));
        Db remote(estimator(), QString());
        QVERIFY(remote.ok());
        for (const char* t : Tables) {
            const QString table = QLatin1String(t);
            // The local copy's column names are used for all three databases. A column missing on
            // another side would turn its dump into an error row and fail the comparison.
            const QStringList columns = columnsOf(copy.get(), table);
            QVERIFY(columns.size() >= 3);
            const QStringList local = dump(copy.get(), table, columns);
            // Two empty tables would be equal too, so an empty result has to fail first.
            QVERIFY2(!local.isEmpty(), t);
            QCOMPARE(local, dump(remote.get(), table, columns));
            QCOMPARE(local, dump(file.get(), table, columns));
        }
        // The working copy is a whole database as the estimator reads it.
        QCOMPARE(queryValue("TavNvo.mdb", "PRAGMA integrity_check"), QStringLiteral("ok"));
        // The views must come along with the tables, because the estimator reads this one.
        QCOMPARE(queryValue("TavNvo.mdb", "SELECT count(*) FROM QrySysMethAvgJoin"),
                 queryValue(YB_MASTER_DB, "SELECT count(*) FROM QrySysMethAvgJoin"));
        // Files named after the working copy with a further suffix would be leftovers of the
        // copying.
        QVERIFY(QDir().entryList({"TavNvo.mdb.*"}).isEmpty());
    }

    // The schema's roles: the estimator's only reads; Keldmoor's updates the machine
    // figures and nothing else.
    void rolesLimitWhatEachMayDo_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("allowed");
        // Sets the price to itself: no figure changes, yet the server still demands the right to
        // update that column.
        const QString figure =
            QStringLiteral("UPDATE MachineCost SET PurchPrice = PurchPrice WHERE RowKey = 1");
        QTest::newRow("estimator reads") << "planner"
                                         << "SELECT count(*) FROM QrySystemWithLoads" << true;
        QTest::newRow("estimator updates a figure") << "planner" << figure << false;
        QTest::newRow("estimator adds a log row")
            << "planner"
            << "INSERT INTO ChangeLog (ChangedAt, ChangedBy, Name, Description, MachName, Field, "
               "OldText, NewText, Command) VALUES ('','','','','','','','','')"
            << false;
        QTest::newRow("estimator deletes") << "planner"
                                           << "DELETE FROM Production" << false;
        QTest::newRow("admin updates a figure") << "forester" << figure << true;
        // Together with the row before, this shows that the right is given by column: the price
        // may be updated, the name in the same table may not.
        QTest::newRow("admin renames a machine")
            << "forester"
            << "UPDATE MachineCost SET MachName = 'x' WHERE RowKey = 1" << false;
        // The role cannot write the version itself, although saving a figure raises it by one, as
        // the tests of two administrators show. A client therefore cannot forge the number that
        // conflicts are detected by.
        QTest::newRow("admin sets the row version")
            << "forester"
            << "UPDATE MachineCost SET RowVersion = 1" << false;
        QTest::newRow("admin changes a site") << "forester"
                                              << "UPDATE SiteCost SET ChainSaw = 0" << false;
        QTest::newRow("admin changes production") << "forester"
                                                  << "UPDATE Production SET Loads = 0" << false;
        QTest::newRow("admin adds a machine")
            << "forester"
            << "INSERT INTO MachineCost (RowKey, SysMethId, MachName) VALUES (99999, 1, 'x')"
            << false;
        QTest::newRow("admin deletes a machine") << "forester"
                                                 << "DELETE FROM MachineCost" << false;
        QTest::newRow("admin adds a log row")
            << "forester"
            << "INSERT INTO ChangeLog (ChangedAt, ChangedBy, Name, Description, MachName, Field, "
               "OldText, NewText, Command) VALUES ('','','','','','','','','')"
            << true;
    }
    void rolesLimitWhatEachMayDo() {
        QFETCH(QString, user);
        QFETCH(QString, sql);
        QFETCH(bool, allowed);
        Db db(server.conninfo(user), QString());
        QVERIFY(db.ok());
        // Whatever the statement was allowed to do is rolled back, so the added log row does not
        // reach the later tests. The error text is taken before the rollback.
        QVERIFY(db.get().transaction());
        const QString error = db.exec(sql);
        db.get().rollback();
        QVERIFY2(error.isEmpty() == allowed, qPrintable(error));
        // The refusal must be about rights. Without this, a misspelt column or a broken constraint
        // would pass as a denied statement.
        if (!allowed)
            QVERIFY2(error.contains(QLatin1String("permission denied")), qPrintable(error));
    }

    void refusedOrUnreachableLeavesTheWorkingCopy_data() {
        QTest::addColumn<QString>("conninfo");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("kind");
        QTest::newRow("wrong password")
            << server.conninfo("planner") << "guess" << int(ServerFailure::Kind::LoginRefused);
        // No login of this name is created and no password is given, so the server is reached but
        // turns the user away.
        QTest::newRow("no password at all")
            << QStringLiteral("host=%1 dbname=yarrowby user=stranger").arg(server.socketDir())
            << QString() << int(ServerFailure::Kind::LoginRefused);
        // The folder does not exist, so there is no socket to connect to. This has to be told
        // apart from a refused login.
        QTest::newRow("no server in the folder")
            << QStringLiteral("host=%1 dbname=yarrowby user=planner")
                   .arg(QDir::tempPath() + "/no-such-socket-dir")
            << QString() << int(ServerFailure::Kind::Unreachable);
    }
    void refusedOrUnreachableLeavesTheWorkingCopy() {
        QFETCH(QString, conninfo);
        QFETCH(QString, password);
        QFETCH(int, kind);
        // Stands in for a copy from an earlier run; its digest must be the same after the failed
        // attempt.
        buildDatabase("TavNvo.mdb", {"shell_basic.sql"});
        const QByteArray before = digest("TavNvo.mdb");
        QString error;
        ServerFailure failure;
        QVERIFY(
            !copyFromServer(conninfo, QStringLiteral("TavNvo.mdb"), password, &error, &failure));
        QCOMPARE(int(failure.kind), kind);
        QVERIFY(error.startsWith(kind == int(ServerFailure::Kind::LoginRefused)
                                     ? QLatin1String("The master server refused the login")
                                     : QLatin1String("The master server cannot be reached")));
        // Skipped for an empty password, because every string contains the empty string.
        if (!password.isEmpty())
            QVERIFY(!error.contains(password));
        QCOMPARE(digest("TavNvo.mdb"), before);
        QCOMPARE(QDir().entryList({"TavNvo.mdb.*"}), QStringList());
    }

    // Copies taken while another connection saves 200 times: each holds one save whole.
    // Every save sets one number into a machine figure of every machine and into the
    // indirect cost of every site (two tables, so a copy read table by table at
    // different moments would mix two saves).
    void copyDuringSavesNeverHoldsHalfASave() {
        // Both figures start at 0, so a copy taken before the first save is consistent as well and
        // obeys the same checks.
        QVERIFY2(
            server.psql(
                "UPDATE MachineCost SET CrrgePrice = 0; UPDATE SiteCost SET IndirSiteCost = 0"),
            qPrintable(server.error()));
        QProcess writer;
        writer.setProcessChannelMode(QProcess::MergedChannels);
        // A separate process, so that the saves really run beside the copies. The block is sent
        // outside a transaction, which PostgreSQL requires for the COMMIT inside the loop. Each
        // round is thus one transaction over both tables, and 200 pauses of 3 ms keep the writer
        // busy for at least 0.6 seconds. ON_ERROR_STOP makes an SQL error visible in the exit
        // code.
        writer.start(
            QStringLiteral("/usr/lib/postgresql/15/bin/psql"),
            {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", server.socketDir(), "-U", "postgres", "-d",
             "yarrowby", "-c",
             "DO $$ BEGIN FOR i IN 1..200 LOOP "
             "UPDATE MachineCost SET CrrgePrice = i; UPDATE SiteCost SET IndirSiteCost = i; "
             "COMMIT; PERFORM pg_sleep(0.003); END LOOP; END $$;"});
        QVERIFY(writer.waitForStarted());
        QSet<QString> seen;
        int copies = 0;
        // Copies go on until the writer has ended, and at least three are made even if it ends
        // early.
        do {
            QString error;
            QVERIFY2(copyFromServer(estimator(), QStringLiteral("TavNvo.mdb"), {}, &error),
                     qPrintable(error));
            ++copies;
            // One distinct value means that all machines come from the same save; the query on the
            // sites then checks the second table against that value. A copy holding machines from
            // save 57 and sites from save 58 would fail there.
            const QString distinct =
                queryValue("TavNvo.mdb", "SELECT count(DISTINCT CrrgePrice) FROM MachineCost");
            QCOMPARE(distinct, QStringLiteral("1"));
            const QString value =
                queryValue("TavNvo.mdb", "SELECT min(CrrgePrice) FROM MachineCost");
            QCOMPARE(queryValue("TavNvo.mdb",
                                "SELECT count(*) FROM SiteCost WHERE IndirSiteCost <> "
                                "(SELECT min(CrrgePrice) FROM MachineCost)"),
                     QStringLiteral("0"));
            seen << value;
            writer.waitForFinished(0); // lets the process's end be noticed
        } while (writer.state() != QProcess::NotRunning || copies < 3);
        QVERIFY2(writer.exitStatus() == QProcess::NormalExit && writer.exitCode() == 0,
                 writer.readAll().constData());
        // If all the copies showed the same number, none would have been taken between two saves
        // and the checks above would prove nothing.
        QVERIFY2(seen.size() >= 2, "no copy was taken while the saves ran");
        // After the writer's end a last copy must hold the last save. The expected text has ".0"
        // because SQLite writes a real number that way when it is joined to text.
        QVERIFY(copyFromServer(estimator(), QStringLiteral("TavNvo.mdb"), {}, nullptr));
        QCOMPARE(queryValue("TavNvo.mdb",
                            "SELECT min(CrrgePrice) || '/' || max(CrrgePrice) FROM MachineCost"),
                 QStringLiteral("200.0/200.0"));
        loadDefaults();
    }

    // The server stops while the copy waits in the middle (after the first tables, held
    // back by a lock on the production table): the old working copy stays as it was.
    void serverStoppedMidCopyLeavesTheOldCopy() {
        QVERIFY(copyFromServer(estimator(), QStringLiteral("TavNvo.mdb"), {}, nullptr));
        // Makes the old copy differ from the server's figures, so a replaced file could not have
        // the same digest by chance.
        QCOMPARE(execSql("TavNvo.mdb", "UPDATE MachineCost SET PurchPrice = 7"), QString());
        const QByteArray before = digest("TavNvo.mdb");
        {
            Db locker(owner(), QString());
            QVERIFY(locker.ok());
            QVERIFY(locker.get().transaction());
            // This lock mode holds back plain reads too, so the copy stops when it comes to this
            // table.
            QCOMPARE(locker.exec("LOCK TABLE Production IN ACCESS EXCLUSIVE MODE"), QString());
            // The connection string and the full path are worked out here and captured by value,
            // so the other thread touches neither the test object nor its folder object.
            const QString conninfo = estimator();
            const QString working = dir->file("TavNvo.mdb");
            // Carries the result, the message and the failure back together as one value, so the
            // two threads share no variables.
            struct Copy {
                bool copied = false;
                QString error;
                ServerFailure failure;
            };
            auto copy = std::async(std::launch::async, [conninfo, working] {
                Copy c;
                c.copied = copyFromServer(conninfo, working, {}, &c.error, &c.failure);
                return c;
            });
            // Watched from outside the locking transaction, which would see one snapshot
            // of the server's activity only.
            Db watcher(owner(), QString());
            bool waiting = false;
            // Looks every 25 ms, at most 1200 times, so it gives up after about 30 seconds. It
            // looks for one planner session waiting on a lock, which is the copy's.
            for (int i = 0; i < 1200 && !waiting; ++i) {
                QThread::msleep(25);
                waiting =
                    queryServer(watcher,
                                "SELECT count(*) FROM pg_stat_activity WHERE usename = 'planner' "
                                "AND wait_event_type = 'Lock'") == QLatin1String("1");
            }
            if (!waiting) {
                // The lock has to be released before waiting for the copy; the other way round,
                // the copy would wait for the lock and the test for the copy, for ever.
                locker.get().rollback();
                copy.wait();
                QFAIL("the copy never waited for the production table");
            }
            // Stopped while the lock is still held, so the copy cannot slip through between the
            // two steps.
            QVERIFY2(server.stop(true), qPrintable(server.error()));
            const Copy copied = copy.get();
            QVERIFY(!copied.copied);
            // The login had succeeded, yet a server lost on the way counts as unreachable. The
            // message is what tells this case from a server that was not there at the start.
            QCOMPARE(int(copied.failure.kind), int(ServerFailure::Kind::Unreachable));
            QVERIFY2(copied.error.startsWith(
                         QLatin1String("The master server stopped answering during the copy")),
                     qPrintable(copied.error));
        }
        QCOMPARE(digest("TavNvo.mdb"), before);
        QCOMPARE(QDir().entryList({"TavNvo.mdb.*"}), QStringList());
        // The server is shared by the whole class, so it must be running again for the tests that
        // follow.
        QVERIFY2(server.restart(), qPrintable(server.error()));
    }

    // The estimator with the setting: its start and "Reset Default Values" copy from
    // the server; a server it cannot reach leaves the choice of an earlier working copy.
    void estimatorStartsFromTheServer() {
        // The setting has to be in the folder before start(), which reads it to find the master.
        writeSetting(estimator());
        FakeDialogs dialogs;
        FakePrinter printer;
        FakeEnd end;
        ModMain start(dialogs, printer, end, 10);
        QVERIFY(start.start());
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(queryValue("TavNvo.mdb", "SELECT count(*) FROM QrySysMethAvgJoin"),
                 queryValue(YB_MASTER_DB, "SELECT count(*) FROM QrySysMethAvgJoin"));
        selection::FrmMain* main = start.navigator()->main();
        // The screen does not have to be visible the moment start() returns, so the test lets
        // events run until it is.
        QTRY_VERIFY(main->isVisible());
        // Several records can share a system name, and the box lists each name once.
        QCOMPARE(main->choices()->systemBox()->count(),
                 queryValue(YB_MASTER_DB, "SELECT count(DISTINCT Name) FROM SysMeth").toInt());

        // A change on the server reaches the running estimator at "Reset Default Values".
        QVERIFY(server.psql("UPDATE MachineCost SET PurchPrice = 123456 WHERE RowKey = 1"));
        QTest::mouseClick(main->findChild<QPushButton*>("CmdReset"), Qt::LeftButton);
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(queryValue("TavNvo.mdb", "SELECT PurchPrice FROM MachineCost WHERE RowKey = 1"),
                 QStringLiteral("123456.0"));
        loadDefaults();
    }

    // A login that ~/.pgpass has no password for: the estimator asks for it once, at the
    // start and at "Reset Default Values"; a wrong or cancelled answer is the refused
    // login's message. A login the pass file serves is never asked.
    void estimatorAsksForThePassword_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QVariant>("answer"); // a text, or nothing for Cancel
        QTest::addColumn<int>("asked");
        QTest::addColumn<bool>("started");
        // This answer and the wrong one differ in letter case only.
        QTest::newRow("right password") << "walker" << QVariant("walker-pw") << 1 << true;
        QTest::newRow("wrong password") << "walker" << QVariant("walker-PW") << 1 << false;
        QTest::newRow("cancelled") << "walker" << QVariant() << 1 << false;
        QTest::newRow("the pass file has it") << "planner" << QVariant("unused") << 0 << true;
    }
    void estimatorAsksForThePassword() {
        QFETCH(QString, user);
        QFETCH(QVariant, answer);
        QFETCH(int, asked);
        QFETCH(bool, started);
        // Made through psql and not through addLogin(), which would also write the password to the
        // pass file. The role stays on the server from row to row, hence the check whether it
        // exists.
        QVERIFY(server.psql("DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = "
                            "'walker') THEN CREATE ROLE walker LOGIN PASSWORD 'walker-pw' IN ROLE "
                            "yarrowby_estimator; END IF; END $$"));
        writeSetting(server.conninfo(user));
        FakeDialogs dialogs;
        // Left unset for the cancelled row, which is how the fake is told to give no password.
        if (answer.isValid())
            dialogs.password = answer.toString();
        FakePrinter printer;
        FakeEnd end;
        ModMain start(dialogs, printer, end, 10);
        QCOMPARE(start.start(), started);
        QCOMPARE(dialogs.askedPasswords.size(), asked);
        if (asked)
            QCOMPARE(dialogs.askedPasswords.first(),
                     QStringLiteral("The master server asks for your password:"));
        if (!started) {
            // A refused start gives a single message, does not repeat the typed password in it,
            // and leaves no half-made working copy behind.
            QCOMPARE(dialogs.shown.size(), 1);
            QVERIFY2(dialogs.lastText().startsWith("The master server refused the login"),
                     qPrintable(dialogs.lastText()));
            QVERIFY(!dialogs.lastText().contains("walker-PW"));
            QVERIFY(!QFile::exists("TavNvo.mdb"));
            return;
        }
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(queryValue("TavNvo.mdb", "SELECT count(*) FROM MachineCost"),
                 queryValue(YB_MASTER_DB, "SELECT count(*) FROM MachineCost"));
        selection::FrmMain* main = start.navigator()->main();
        QTRY_VERIFY(main->isVisible());
        QVERIFY(clickButton(main, "CmdReset"));
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.lastText()));
        // The reset makes its own connection and asks again: one question at the start becomes two
        // in all, and a login served by the pass file stays at 0.
        QCOMPARE(dialogs.askedPasswords.size(), 2 * asked);
    }

    void unreachableServerAtStart_data() {
        QTest::addColumn<bool>("earlierCopy");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("started");
        // Without an earlier copy there is nothing to fall back on, so a plain message is expected
        // and the answer has no effect.
        QTest::newRow("no earlier copy") << false << false << false;
        QTest::newRow("earlier copy, go on") << true << true << true;
        QTest::newRow("earlier copy, end") << true << false << false;
    }
    void unreachableServerAtStart() {
        QFETCH(bool, earlierCopy);
        QFETCH(bool, answer);
        QFETCH(bool, started);
        writeSetting(
            QStringLiteral("host=%1 dbname=yarrowby user=planner").arg(dir->file("no-server")));
        if (earlierCopy)
            buildDatabase("TavNvo.mdb", {"shell_basic.sql"});
        // Empty when there is no earlier copy; the comparison at the end then checks that the
        // failed start has not made one.
        const QByteArray before = digest("TavNvo.mdb");
        FakeDialogs dialogs;
        dialogs.answers = {answer};
        FakePrinter printer;
        FakeEnd end;
        ModMain start(dialogs, printer, end, 10);
        QCOMPARE(start.start(), started);
        QCOMPARE(dialogs.shown.size(), 1);
        const ShownMessage& shown = dialogs.shown.first();
        QCOMPARE(shown.title, QStringLiteral("Yarrowby"));
        QVERIFY2(shown.text.startsWith(QLatin1String("The master server cannot be reached")),
                 qPrintable(shown.text));
        // The message is a question only if there is a choice to make, namely to go on with the
        // earlier copy or to end.
        QCOMPARE(shown.question, earlierCopy);
        // The question tells how old the earlier copy is, by the file's time to the minute.
        if (earlierCopy)
            QVERIFY2(shown.text.contains(
                         QFileInfo("TavNvo.mdb").lastModified().toString("yyyy-MM-dd HH:mm")),
                     qPrintable(shown.text));
        else
            QVERIFY(shown.text.endsWith(QLatin1String("Yarrowby cannot start.")));
        QCOMPARE(digest("TavNvo.mdb"), before);
        if (started)
            QTRY_VERIFY(start.navigator()->main()->isVisible());
    }

    // Keldmoor's gate is the server's own login: only the role's password passes.
    void gateIsTheServersLogin_data() {
        QTest::addColumn<QString>("conninfo");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("gate");
        QTest::newRow("right password") << admin() << "forester-pw" << int(ServerGate::Passed);
        QTest::newRow("wrong password") << admin() << "forester-PW" << int(ServerGate::Failed);
        // The pass file would let this login through if libpq were left to find a password, so an
        // empty entry has to be failed and not passed on as "none given".
        QTest::newRow("no password (the pass file has one)")
            << admin() << "" << int(ServerGate::Failed);
        // A valid password of the same group, but of another role: it is the login that counts,
        // not the group.
        QTest::newRow("another role's password")
            << admin() << "ranger-pw" << int(ServerGate::Failed);
        QTest::newRow("no server") << QStringLiteral("host=%1 dbname=yarrowby user=forester")
                                          .arg(QDir::tempPath() + "/no-such-socket-dir")
                                   << "forester-pw" << int(ServerGate::Unavailable);
    }
    void gateIsTheServersLogin() {
        QFETCH(QString, conninfo);
        QFETCH(QString, password);
        QFETCH(int, gate);
        QString problem;
        QCOMPARE(int(serverLogin("gate", conninfo, password, &problem)), gate);
        // A wrong password is an ordinary answer and leaves no problem text; the text is kept for
        // a server that could not be asked.
        QCOMPARE(problem.isEmpty(), gate != int(ServerGate::Unavailable));
        QVERIFY(!problem.contains(password) || password.isEmpty());
        // Frees the connection name for the next data row.
        QSqlDatabase::removeDatabase("gate");
    }

    // Two administrators save the same machine: the second save is refused, names the
    // first, and writes nothing; read again, it goes through. Saves keep the change
    // record in the same transaction.
    void secondSaveOfTheSameMachineIsRefused() {
        QVERIFY(serverLogin("first", admin(), "forester-pw", nullptr) == ServerGate::Passed);
        QVERIFY(serverLogin("second", server.conninfo("ranger"), "ranger-pw", nullptr) ==
                ServerGate::Passed);
        {
            // The inner block ends the life of these handles and of the queries on them before the
            // connections are removed, as Qt requires.
            QSqlDatabase first = QSqlDatabase::database("first", false);
            QSqlDatabase second = QSqlDatabase::database("second", false);
            QVERIFY(hasChangeLog(first));
            MachineVersion a, b;
            QVERIFY(readMachineVersion(first, 2, &a, nullptr));
            QVERIFY(readMachineVersion(second, 2, &b, nullptr));
            // Each side keeps the version it read. saveMachine() takes a pointer to it, and a
            // successful save moves it on.
            qint64 va = a.version, vb = b.version;
            // Builds the step that a save runs on its own connection to write the change record,
            // with the text captured by value. Success is read from the error text, so that text
            // must be empty when the step is called.
            auto logRow = [](const QString& text) {
                return [text](QSqlDatabase db, QString* error) {
                    QSqlQuery q(db);
                    q.prepare("INSERT INTO ChangeLog (ChangedAt, ChangedBy, Name, Description, "
                              "MachName, Field, "
                              "OldText, NewText, Command) VALUES ('now', current_user, '', '', '', "
                              "'x', '', ?, 'test')");
                    q.addBindValue(text);
                    if (!q.exec())
                        *error = q.lastError().text();
                    return error->isEmpty();
                };
            };
            QString message;
            // Two figures in one save raise the version by one, not by two.
            QCOMPARE(saveMachine(first, 2, &va, {{"PurchPrice", 111111}, {"FuelCost", 4}},
                                 logRow("first"), &message),
                     ServerSave::Saved);
            QCOMPARE(va, a.version + 1);
            // vb is still the version from before the first save, so nothing may be written. The
            // refusal leaves vb as it was; the machine has to be read again before another try.
            QCOMPARE(
                saveMachine(second, 2, &vb, {{"PurchPrice", 222222}}, logRow("second"), &message),
                ServerSave::Conflict);
            QVERIFY2(message.startsWith("This machine was changed by forester at "),
                     qPrintable(message));
            QVERIFY(message.endsWith(" since you opened it"));
            QCOMPARE(vb, b.version);
            QString value;
            {
                QSqlQuery q(second);
                // Reads the figures and the change records together: the price is the first
                // save's, and "first" alone shows that the refused save left no record either.
                QVERIFY(q.exec("SELECT PurchPrice, FuelCost, (SELECT string_agg(NewText, ',' ORDER "
                               "BY ChangeId) "
                               "FROM ChangeLog WHERE Command = 'test') FROM MachineCost WHERE "
                               "RowKey = 2") &&
                        q.next());
                QCOMPARE(q.value(0).toDouble(), 111111.0);
                QCOMPARE(q.value(1).toDouble(), 4.0);
                QCOMPARE(q.value(2).toString(), QStringLiteral("first"));
            }
            // A change record that cannot be written undoes the save.
            MachineVersion again;
            QVERIFY(readMachineVersion(second, 2, &again, nullptr));
            vb = again.version;
            // Plays a change record that cannot be written; the price set in the same transaction
            // must then not stay.
            auto failing = [](QSqlDatabase, QString* error) {
                *error = "no record";
                return false;
            };
            QCOMPARE(saveMachine(second, 2, &vb, {{"PurchPrice", 333333}}, failing, &message),
                     ServerSave::Failed);
            QCOMPARE(vb, again.version);
            // Succeeds with the same vb as the failed attempt, which shows that the undone save
            // had not moved the version on the server.
            QCOMPARE(
                saveMachine(second, 2, &vb, {{"PurchPrice", 222222}}, logRow("second"), &message),
                ServerSave::Saved);
            // Field names are never taken into the SQL unchecked; nor may the role touch
            // anything but the figures.
            QCOMPARE(saveMachine(second, 2, &vb, {{"PurchPrice = 0 --", 1}}, {}, &message),
                     ServerSave::Failed);
            // A proper column name gets past the check of names and is then stopped by the server,
            // because the role has no right to that column.
            QCOMPARE(saveMachine(second, 2, &vb, {{"MachName", 1}}, {}, &message),
                     ServerSave::Failed);
            QVERIFY2(message.contains("permission denied"), qPrintable(message));
            first.close();
            second.close();
        }
        QSqlDatabase::removeDatabase("first");
        QSqlDatabase::removeDatabase("second");
        // Puts back the figures of machine 2, which were committed here.
        loadDefaults();
    }

    // Keldmoor on the server: the gate is the role's login (a wrong password counted as
    // one attempt, the lists read only after the login), a sheet's save writes the server
    // with its change record, and the second of two administrators saving the same
    // machine is refused, naming the first, with the sheet showing the figures stored now.
    void keldmoorEditsTheServer() {
        PasswordSetting noHash(QStringLiteral("Keldmoor.conf")); // not used for a server
        // Separate dialogs for the two editors, so a message can be traced to the administrator
        // who saw it.
        FakeDialogs firstSaid, secondSaid;
        FakeEnd end;
        admin::AdminNavigator first(noHash, firstSaid, end, 10),
            second(noHash, secondSaid, end, 10);
        // The server is named before start(), so that the gate checks the login there and not
        // against the empty password setting.
        first.useServer(admin());
        second.useServer(server.conninfo(QStringLiteral("ranger")));
        // Takes one administrator from the start to an open cost sheet: a wrong password first,
        // then the right one, then system and process. The lists stay empty until the login
        // succeeds. A check that fails in here ends the lambda only.
        const auto openSheet = [](admin::AdminNavigator& editor, FakeDialogs& said,
                                  const QString& password) {
            editor.start();
            QTRY_VERIFY(editor.main() && editor.main()->isVisible());
            auto* systems = editor.main()->findChild<QComboBox*>("DBSystem");
            QCOMPARE(systems->count(), 0);
            QVERIFY(typeInto(editor.main(), "PasWd", "not-" + password));
            QCOMPARE(said.shown.size(), 1);
            QCOMPARE(said.lastText(), QStringLiteral("Incorrect password, please try again"));
            QCOMPARE(int(editor.main()->attempts()), 1);
            QCOMPARE(systems->count(), 0);
            said.clear();
            QVERIFY(typeInto(editor.main(), "PasWd", password));
            QVERIFY2(said.shown.isEmpty(), qPrintable(said.lastText()));
            QCOMPARE(systems->count(),
                     queryValue(YB_MASTER_DB, "SELECT count(DISTINCT Name) FROM SysMeth").toInt());
            QVERIFY(chooseEntry(systems, "Wheel Skidder"));
            QVERIFY(chooseEntry(editor.main()->findChild<QComboBox*>("DBProcess"),
                                "Manual Felling, Manual Delimbing"));
            QVERIFY(clickButton(editor.main(), "CmdNext"));
            QVERIFY2(said.shown.isEmpty(), qPrintable(said.lastText()));
            QVERIFY(editor.costs() && editor.costs()->isVisible());
            QCOMPARE(textOf(editor.costs(), "LblMach(0)"), QStringLiteral("Tire Skidder"));
            // Still 1: the successful login neither adds to the count nor clears it.
            QCOMPARE(int(editor.main()->attempts()), 1);
        };
        // Both sheets are opened before either is saved, so both start from the same version of
        // the machine. The conflict below depends on it.
        openSheet(first, firstSaid, QStringLiteral("forester-pw"));
        openSheet(second, secondSaid, QStringLiteral("ranger-pw"));
        // The variable hides the method of the same name, hence this->owner().
        Db owner(this->owner(), QString());
        QVERIFY(owner.ok());
        const QString version =
            queryServer(owner, "SELECT RowVersion FROM MachineCost WHERE RowKey = 3");

        // The second administrator saves first.
        QVERIFY(typeInto(second.costs(), "Costs(0)", "280000"));
        // Going back is what saves the sheet. Once saved it is closed, so costs() gives null
        // afterwards.
        QVERIFY(clickButton(second.costs(), "CmdBack"));
        QVERIFY2(secondSaid.shown.isEmpty(), qPrintable(secondSaid.lastText()));
        QVERIFY(!second.costs());
        QCOMPARE(queryServer(owner, "SELECT PurchPrice FROM MachineCost WHERE RowKey = 3"),
                 QStringLiteral("280000"));
        QCOMPARE(queryServer(owner, "SELECT RowVersion FROM MachineCost WHERE RowKey = 3"),
                 QString::number(version.toLongLong() + 1));
        // The newest record of this field. Its ChangedBy is the user name that the program sees,
        // while the machine's own ChangedBy, read further down, is the server role.
        QCOMPARE(queryServer(owner, "SELECT ChangedBy || '|' || Field || '|' || OldText || '|' || "
                                    "NewText || '|' || Command FROM ChangeLog WHERE Field = "
                                    "'Purchase Price' ORDER BY ChangeId DESC LIMIT 1"),
                 QStringLiteral("%1|Purchase Price|273000|280000|cost sheet save")
                     .arg(upkeep::currentUserName()));

        // The first one's save of another figure of the same machine is refused.
        FrmCosts* sheet = first.costs();
        QSignalSpy back(sheet, &FrmCosts::backRequested);
        // A different figure from the one the other administrator changed. It is refused all the
        // same, because the version belongs to the whole machine and not to a single field.
        QVERIFY(typeInto(sheet, "Costs(10)", "4.5"));
        QVERIFY(clickButton(sheet, "CmdBack"));
        // A refused save must keep the sheet open, so the signal that would close it must not
        // come.
        QCOMPARE(back.count(), 0);
        QCOMPARE(firstSaid.shown.size(), 1);
        const QString refusal = firstSaid.lastText();
        QVERIFY2(refusal.startsWith("The figures of \"Tire Skidder\" were not saved. This machine "
                                    "was changed by ranger at "),
                 qPrintable(refusal));
        QVERIFY2(refusal.contains(" since you opened it. The sheet now shows the record as it is "
                                  "stored; enter your changes again."),
                 qPrintable(refusal));
        QVERIFY(firstSaid.shown[0].offer.isEmpty());
        // The sheet has been read again: the price is the other administrator's 280000, and the
        // typed 4.5 has given way to the stored 3.75.
        QCOMPARE(textOf(sheet, "Costs(0)"), QStringLiteral("$280,000.00"));
        QCOMPARE(textOf(sheet, "Costs(10)"), QStringLiteral("$3.75"));
        QCOMPARE(queryServer(owner, "SELECT FuelCost FROM MachineCost WHERE RowKey = 3"),
                 QStringLiteral("3.75"));
        // Typed again on the figures stored now, it is saved.
        QVERIFY(typeInto(sheet, "Costs(10)", "4.5"));
        QVERIFY(clickButton(sheet, "CmdBack"));
        QCOMPARE(back.count(), 1);
        // Still the one message from before, so the second save went through without a word.
        QCOMPARE(firstSaid.shown.size(), 1);
        // Both changes are now in the record: the price of the first save and the fuel cost of the
        // second.
        QCOMPARE(queryServer(owner, "SELECT PurchPrice || '|' || FuelCost || '|' || ChangedBy "
                                    "FROM MachineCost WHERE RowKey = 3"),
                 QStringLiteral("280000|4.5|forester"));

        // The change record window reads the server's record; the price update needs the file.
        QVERIFY(clickButton(first.main(), "CmdChanges"));
        QVERIFY(first.changes());
        QStringList fuel;
        for (const upkeep::ChangeEntry& e : first.changes()->entries())
            if (e.field == QLatin1String("Fuel Cost $/gal"))
                fuel << e.oldText + "->" + e.newText;
        // One entry only, so the refused attempt to save the same 4.5 has left no trace in the
        // change record.
        QCOMPARE(fuel, QStringList{"3.75->4.5"});
        first.changes()->close();
        firstSaid.clear();
        QVERIFY(clickButton(first.main(), "CmdUpdatePrices"));
        // With a server as the master the window is not opened; a message takes its place.
        QVERIFY(!first.priceUpdate());
        QCOMPARE(firstSaid.shown.size(), 1);
        QVERIFY2(
            firstSaid.lastText().startsWith("Update Prices\u2026 works on the master file only"),
            qPrintable(firstSaid.lastText()));
        loadDefaults();
    }

    // A server that cannot be reached is not the administrator's mistake: the gate says
    // so and counts no attempt.
    void keldmoorGateWithoutTheServer() {
        PasswordSetting noHash(QStringLiteral("Keldmoor.conf"));
        FakeDialogs said;
        FakeEnd end;
        admin::AdminNavigator editor(noHash, said, end, 10);
        editor.useServer(
            QStringLiteral("host=%1 dbname=yarrowby user=forester").arg(dir->file("no-server")));
        editor.start();
        QTRY_VERIFY(editor.main() && editor.main()->isVisible());
        // The missing server goes unmentioned at the start. It comes up once a password is
        // entered, because the gate is the login itself.
        QVERIFY(said.shown.isEmpty());
        QVERIFY(typeInto(editor.main(), "PasWd", "forester-pw"));
        QCOMPARE(said.shown.size(), 1);
        QVERIFY2(said.lastText().startsWith("The master server cannot be reached: "),
                 qPrintable(said.lastText()));
        QVERIFY(!said.lastText().contains("forester-pw"));
        QCOMPARE(said.shown[0].icon, platform::MessageIcon::Critical);
        // The password could not be checked, so it must not use up one of the administrator's
        // attempts.
        QCOMPARE(int(editor.main()->attempts()), 0);
        QCOMPARE(editor.main()->findChild<QComboBox*>("DBSystem")->count(), 0);
        QVERIFY(!end.ended);
    }

private:
    // Writes the setting into the current folder, replacing the whole file, so the server line is
    // all it holds. It has to run before the program under test is started.
    static void writeSetting(const QString& conninfo) {
        QFile f(QStringLiteral("Yarrowby.conf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("MasterServer=" + conninfo.toUtf8() + "\n");
    }
    // Gives the first field of the first row as text. A failed query, no row and a null all come
    // back as an empty string, so the values expected from it should not be empty.
    static QString queryServer(const Db& db, const char* sql) {
        QSqlQuery q(db.get());
        return q.exec(QLatin1String(sql)) && q.next() ? q.value(0).toString() : QString();
    }
};

// Gives the widgets their QApplication and runs the slots in the order of their declaration, with
// initTestCase() once before them all.
QTEST_MAIN(TestServerCopy)
#include "tst_servercopy.moc"
