// Files written whole: a failure leaves the old file as it was, a link is followed and
// stays a link, a device or a pipe is written into or refused but never renamed over, and
// two names of one file are one file.
#include "data/outputfile.h"
#include "fixture.h"
#include "smalldisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace yb;
using namespace yb::data;
using namespace yb::test;

namespace {

// Reads to the end of the file. One that cannot be opened gives a marker that no test writes, so
// it cannot pass for an empty file. On a pipe the open waits until a writer comes.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// lstat looks at the name itself, so a link to a pipe does not count, and a missing name gives
// false.
bool isFifo(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// Hidden files left in the folder (temporary files of a write).
QStringList leftovers(const QString& folder) {
    // Without QDir::Hidden names with a leading dot would not be listed at all; the filter then
    // drops the plain ones, such as out.csv and target.csv.
    return QDir(folder)
        .entryList(QDir::Hidden | QDir::Files | QDir::NoDotAndDotDot)
        .filter(QRegularExpression(QStringLiteral("^\\.")));
}

} // namespace

class TestOutputFile : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;

private slots:
    // Qt Test calls this before each data row too, so every row of writes() has a TempWorkdir of
    // its own.
    void init() { dir = std::make_unique<TempWorkdir>(); }
    void cleanup() { dir.reset(); }

    // `setup` picks what lies at the path before the write, and `reason` is a part of the expected
    // error. A row that succeeds has an empty reason, which any string contains.
    void writes_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("reason");
        QTest::newRow("new file") << "" << true << "";
        QTest::newRow("old file") << "old" << true << "";
        QTest::newRow("link to a file") << "link" << true << "";
        QTest::newRow("dangling link") << "dangling" << true << "";
        QTest::newRow("folder") << "folder" << false << "it is a folder";
        QTest::newRow("missing folder") << "missing" << false << "the folder does not exist";
        QTest::newRow("fifo refused") << "fifo" << false << "not a regular file";
    }
    void writes() {
        QFETCH(QString, setup);
        QFETCH(bool, written);
        QFETCH(QString, reason);
        QString path = dir->file("out.csv");
        QFile old(dir->file("target.csv"));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        // This is mode 0640. With the usual umask of 022 a newly made file would get 0644, so the
        // check below can tell a kept mode from a default one.
        QVERIFY(old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        // A link's relative target counts from the link's own folder, so target.csv and new.csv
        // are looked for beside out.csv. The "new file" row matches no branch and leaves the path
        // unused.
        if (setup == "old")
            path = old.fileName();
        else if (setup == "link")
            QVERIFY(QFile::link("target.csv", path));
        else if (setup == "dangling")
            QVERIFY(QFile::link("new.csv", path));
        else if (setup == "folder")
            QVERIFY(QDir().mkdir(path));
        else if (setup == "missing")
            path = dir->file("no/such/out.csv");
        else if (setup == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);

        QString error;
        QCOMPARE(writeWholeFile(path, "new", SpecialFiles::Refuse, &error), written);
        QVERIFY2(error.contains(reason), qPrintable(error));
        QCOMPARE(leftovers(dir->path()), QStringList());
        // Qt also reports the current user's rights, in the 0x0700 bits, and the mask drops them.
        // For mode 0640 this leaves 0x4000 + 0x2000 + 0x0040 = 0x6040.
        if (setup == "old")
            QCOMPARE(QFileInfo(path).permissions() & 0x7077,
                     QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        if (setup == "link" || setup == "dangling") {
            QVERIFY(QFileInfo(path).isSymLink()); // the link stays, its target is written
            QCOMPARE(bytesOf(QFileInfo(path).symLinkTarget()), QByteArray("new"));
        }
        // Only the type is checked here, as reading a pipe that has no writer would block the
        // test.
        if (setup == "fifo")
            QVERIFY(isFifo(path));
        if (written)
            QCOMPARE(bytesOf(path), QByteArray("new"));
        // In these rows target.csv is a bystander, and the write must not have touched it.
        if (setup != "old" && setup != "link")
            QCOMPARE(bytesOf(old.fileName()), QByteArray("old"));
    }

    void intoSpecialFiles() {
        // A device is written into where it is (as root a rename would replace it).
        QString error;
        QVERIFY2(writeWholeFile("/dev/null", "x", SpecialFiles::WriteInto, &error),
                 qPrintable(error));
        struct stat st {};
        QVERIFY(::lstat("/dev/null", &st) == 0 && S_ISCHR(st.st_mode));
        QVERIFY(!writeWholeFile("/dev/null", "x", SpecialFiles::Refuse, &error));
        QVERIFY(::lstat("/dev/null", &st) == 0 && S_ISCHR(st.st_mode));

        // A pipe with a reader gets every byte and stays a pipe.
        const QString fifo = dir->file("pipe");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QByteArray read;
        // The reader needs its own thread: opening one end of a pipe waits for the other, and
        // 200000 bytes are more than a Linux pipe holds by default (65536), so the writer gets on
        // only while somebody reads.
        std::thread reader([&] { read = bytesOf(fifo); });
        const QByteArray big(200000, 'y');
        const bool ok = writeWholeFile(fifo, big, SpecialFiles::WriteInto, &error);
        // Join before the first check. A failed QVERIFY returns at once, and destroying a thread
        // that is still joinable ends the program; `read` is also complete only after the join.
        reader.join();
        QVERIFY2(ok, qPrintable(error));
        QCOMPARE(read, big);
        QVERIFY(isFifo(fifo));

        // A full device says so.
        QVERIFY(!writeWholeFile("/dev/full", "x", SpecialFiles::WriteInto, &error));
        // Linux answers a write to /dev/full with ENOSPC, so this needs no mounted disk, unlike
        // the next test.
        QCOMPARE(error, QStringLiteral("the disk is full"));
    }

    void fullDiskKeepsTheOldFile() {
        SmallDisk disk(256 * 1024);
        if (!disk.mounted())
            QSKIP(qPrintable(disk.problem()));
        const QString path = disk.path() + "/out.csv";
        QVERIFY(writeWholeFile(path, "old", SpecialFiles::Refuse, nullptr));
        // The old file has to be written before this, while there is still room for it.
        QVERIFY(disk.fill());
        QString error;
        QVERIFY(!writeWholeFile(path, QByteArray(100000, 'n'), SpecialFiles::Refuse, &error));
        QCOMPARE(error, QStringLiteral("the disk is full"));
        QCOMPARE(bytesOf(path), QByteArray("old"));
        QCOMPARE(leftovers(disk.path()), QStringList());
        // A small write fits in no block either.
        QVERIFY(!writeWholeFile(path, "n", SpecialFiles::Refuse, &error));
        QCOMPARE(bytesOf(path), QByteArray("old"));
    }

    void readOnlyDisk() {
        SmallDisk disk(256 * 1024);
        if (!disk.mounted())
            QSKIP(qPrintable(disk.problem()));
        const QString path = disk.path() + "/out.csv";
        QVERIFY(writeWholeFile(path, "old", SpecialFiles::Refuse, nullptr));
        // A read-only mount stops root as well, which folder permissions would not.
        QVERIFY(disk.makeReadOnly());
        QString error;
        QVERIFY(!writeWholeFile(path, "new", SpecialFiles::Refuse, &error));
        QCOMPARE(error, QStringLiteral("the file system is read-only"));
        QCOMPARE(bytesOf(path), QByteArray("old"));
    }

    void sameFiles() {
        QFile a(dir->file("a.csv"));
        QVERIFY(a.open(QIODevice::WriteOnly));
        a.close();
        QVERIFY(QFile::link(dir->file("a.csv"), dir->file("link.csv")));
        // A hard link is a second name of the same inode. Resolving the paths still gives two
        // different names, so they alone cannot show that the file is the same.
        QCOMPARE(::link(QFile::encodeName(dir->file("a.csv")).constData(),
                        QFile::encodeName(dir->file("hard.csv")).constData()),
                 0);
        QVERIFY(QDir().mkdir(dir->file("sub")));
        QVERIFY(sameFile("a.csv", dir->file("a.csv")));
        QVERIFY(sameFile("sub/../a.csv", "a.csv"));
        QVERIFY(sameFile("link.csv", "a.csv"));
        QVERIFY(sameFile("hard.csv", "a.csv"));
        // Where no file exists there is no inode to compare, so the answer has to come from where
        // the names lead.
        QVERIFY(sameFile("new.csv", "./new.csv")); // neither exists yet
        QVERIFY(!sameFile("new.csv", "a.csv"));
        QVERIFY(!sameFile("other.csv", "new.csv"));
        QVERIFY(QFile::link("new.csv", "dangling.csv")); // leads to a file not there yet
        QVERIFY(sameFile("dangling.csv", "new.csv"));
        QVERIFY(sameFile("sub/../new.csv", "new.csv"));
    }
};

QTEST_GUILESS_MAIN(TestOutputFile)
#include "tst_outputfile.moc"
