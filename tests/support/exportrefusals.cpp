/*
 * Presses one export button twice and checks each refusal in the text of the dialog and then in
 * the file itself. The pipe needs no mount, so that half is still tested where the small disk
 * cannot be mounted.
 */
#include "exportrefusals.h"

#include "drive.h"
#include "fakes.h"
#include "smalldisk.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <sys/stat.h>

namespace yb::test {

void checkExportRefusals(QWidget* window, const QString& button, FakeDialogs& dialogs,
                         const QString& folder) {
    const QString pipe = QDir(folder).filePath(QStringLiteral("pipe.csv"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    dialogs.files = {pipe};
    QVERIFY(clickButton(window, button));
    QVERIFY2(dialogs.lastText().contains("it is not a regular file"),
             qPrintable(dialogs.lastText()));
    struct stat st {};
    // lstat looks at the path without opening it; opening a pipe that has no writer would block
    // the test.
    QVERIFY(::lstat(QFile::encodeName(pipe).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
    SmallDisk disk(256 * 1024);
    if (!disk.mounted())
        return;
    QFile old(disk.path() + "/old.csv");
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    old.close();
    QVERIFY(disk.fill());
    dialogs.files = {old.fileName()};
    QVERIFY(clickButton(window, button));
    QVERIFY2(dialogs.lastText().contains("the disk is full"), qPrintable(dialogs.lastText()));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
}

} // namespace yb::test
