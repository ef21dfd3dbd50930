// The server setting line read as libpq reads a connection string: blanks around the
// key's equals sign, a password in any spelling or position refused, and a line that
// cannot be read named with its fault. No server is involved.
#include "fixture.h"
#include "servermaster/serversetting.h"

#include <QFile>
#include <QTest>

using namespace yb;
using namespace yb::servermaster;
using namespace yb::test;

// Puts configuration lines through readServerSetting and checks its return value, the setting and
// the message text against a table. A row expects a connection string, a message fragment, or
// neither when the key is absent; success is derived from the fragment being empty. The file is
// written and read back under a relative name, so both steps rely on the same current directory.
// Qt Test calls init and cleanup around every row, which gives each its own TempWorkdir.
class TestServerSetting : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;

private slots:
    void init() { dir = std::make_unique<TempWorkdir>(); }
    void cleanup() { dir.reset(); }

    void spellings_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("conninfo"); // the setting read; empty: none
        QTest::addColumn<QString>("problem");  // part of the message; empty: none
        QTest::newRow("plain") << QByteArray("MasterServer=host=db dbname=yarrowby")
                               << "host=db dbname=yarrowby" << QString();
        QTest::newRow("blanks around the equals sign")
            << QByteArray("MasterServer = host=db.example.org user=planner1")
            << "host=db.example.org user=planner1" << QString();
        QTest::newRow("tab before the equals sign")
            << QByteArray("MasterServer\t=service=yarrowby") << "service=yarrowby" << QString();
        // The value holds a blank and a second equals sign; its quotes must survive in the
        // conninfo.
        QTest::newRow("quoted value with blanks")
            << QByteArray("MasterServer=host=db options='-c search_path=x'")
            << "host=db options='-c search_path=x'" << QString();
        // This key merely starts with MasterServer, so a prefix match would take it. An absent
        // setting counts as success, with no message.
        QTest::newRow("another key is not the setting")
            << QByteArray("MasterServerOld=host=db") << QString() << QString();
        // The closing quote ends the user value, so password starts a new key although no blank
        // precedes it.
        QTest::newRow("password after a quote without a blank")
            << QByteArray("MasterServer=user='planner1'password=plannerpw") << QString()
            << "holds a password";
        QTest::newRow("password first") << QByteArray("MasterServer=password=plannerpw host=db")
                                        << QString() << "holds a password";
        QTest::newRow("password with blanks around its equals sign")
            << QByteArray("MasterServer=host=db password = plannerpw") << QString()
            << "holds a password";
        QTest::newRow("password quoted") << QByteArray("MasterServer=host=db password='planner pw'")
                                         << QString() << "holds a password";
        QTest::newRow("password empty")
            << QByteArray("MasterServer=host=db password=''") << QString() << "holds a password";
        // Capitals do not count as the password key here: the row expects the syntax error
        // instead.
        QTest::newRow("password in capitals")
            << QByteArray("MasterServer=host=db PASSWORD=plannerpw") << QString() << "syntax error";
        QTest::newRow("missing equals sign")
            << QByteArray("MasterServer=host db") << QString() << "syntax error";
        QTest::newRow("unknown option") << QByteArray("MasterServer=host=db colour=blue")
                                        << QString() << "invalid connection option \"colour\"";
        QTest::newRow("unterminated quote")
            << QByteArray("MasterServer=host='db") << QString() << "syntax error";
        QTest::newRow("uri") << QByteArray("MasterServer=postgresql://a:b@db/yarrowby") << QString()
                             << "not as a URI";
    }
    void spellings() {
        QFETCH(QByteArray, line);
        QFETCH(QString, conninfo);
        QFETCH(QString, problem);
        QFile f(QStringLiteral("Yarrowby.conf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Another key comes first, so the reader has to get past a foreign line to find the
        // setting.
        f.write("PasswordHash=$argon2id$x\n" + line + "\n");
        // Closing flushes the buffered bytes before the reader opens the file by name.
        f.close();
        QString text;
        std::optional<ServerSetting> setting;
        QCOMPARE(readServerSetting(QStringLiteral("Yarrowby.conf"), &setting, &text),
                 problem.isEmpty());
        // An unset optional is compared as an empty string, so failing rows also check that no
        // conninfo is handed out.
        QCOMPARE(setting ? setting->conninfo : QString(), conninfo);
        QVERIFY2(problem.isEmpty() ? text.isEmpty() : text.contains(problem), qPrintable(text));
        if (!problem.isEmpty()) {
            QVERIFY2(text.contains("Yarrowby.conf"), qPrintable(text));
            // Both literals are password values from the table; the message must name the fault
            // without repeating them.
            QVERIFY2(!text.contains("plannerpw") && !text.contains("planner pw"), qPrintable(text));
            QVERIFY(!text.contains("cannot be reached"));
        }
    }
};

QTEST_GUILESS_MAIN(TestServerSetting)
#include "tst_serversetting.moc"
