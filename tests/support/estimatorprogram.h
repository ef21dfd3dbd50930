#pragma once
// The estimator run whole for the save and reopen tests: a fresh program in a folder of
// its own, on the shipped master or a fixture's, with the seams faked; estimates kept
// outside its folder; the screens' texts read for comparing a reopened estimate with the
// one saved. For tests that link the estimator.

#include "drive.h"
#include "estimator/modmain.h"
#include "estimator/navigator.h"
#include "fakes.h"
#include "fixture.h"
#include "netcost/frmnetcost.h"
#include "netcost/frmpickdist.h"
#include "netcost/frmpicksize.h"
#include "selection/frmmain.h"
#include "shell/choiceframe.h"
#include "sitecost/frmviewsitecost.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace yb::test {

using Texts = QMap<QString, QString>;

// Every named text box, label and button a screen shows, and its title.
inline Texts screenTexts(QWidget* screen) {
    Texts texts;
    if (!screen)
        return texts;
    texts.insert(QStringLiteral("title"), screen->windowTitle());
    for (auto* w : screen->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || !w->isVisibleTo(screen))
            continue;
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            texts.insert(w->objectName(), edit->text());
        else if (auto* label = qobject_cast<QLabel*>(w))
            texts.insert(w->objectName(), label->text());
        else if (auto* button = qobject_cast<QPushButton*>(w))
            texts.insert(w->objectName(), button->text());
    }
    return texts;
}

// The entries in which two screens' texts differ, for a readable failure.
inline QString differences(const Texts& a, const Texts& b) {
    QStringList lines;
    QStringList keys = a.keys() + b.keys();
    keys.removeDuplicates();
    for (const QString& k : keys)
        if (a.value(k, "<none>") != b.value(k, "<none>"))
            lines << k + ": " + a.value(k, "<none>") + " / " + b.value(k, "<none>");
    return lines.join("; ");
}

// A file's bytes; empty when it cannot be read.
inline QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program and its fakes, as members of a test class (which derives from QObject
// first and from this second).
struct EstimatorProgram {
    QTemporaryDir outside; // where the estimates are kept, beside the programs' folders
    std::unique_ptr<TempWorkdir> dir;
    FakeDialogs dialogs;
    FakePrinter printer;
    FakeEnd end;
    std::unique_ptr<estimator::ModMain> program;
    estimator::EstimatorNavigator* nav = nullptr;

    // A fresh program in a folder of its own, on the shipped master or a fixture's,
    // with `change` made to the master first.
    void startProgram(const QString& fixture = {}, const QString& change = {}) {
        stopProgram();
        dir = std::make_unique<TempWorkdir>();
        if (fixture.isEmpty())
            QVERIFY(QFile::copy(YB_MASTER_DB, "MainNvo.mdb"));
        else
            buildDatabase("MainNvo.mdb", {fixture});
        QFile::setPermissions("MainNvo.mdb", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (!change.isEmpty())
            QCOMPARE(execSql("MainNvo.mdb", change), QString());
        dialogs.shown.clear();
        dialogs.askedTexts.clear();
        dialogs.askedForms.clear();
        dialogs.form.reset();
        dialogs.askedChoices.clear();
        dialogs.choices.reset();
        program = std::make_unique<estimator::ModMain>(dialogs, printer, end, 10);
        QVERIFY(program->start());
        nav = program->navigator();
        QTRY_VERIFY(nav->main()->isVisible());
    }
    void stopProgram() {
        program.reset();
        nav = nullptr;
        QTest::qWait(10);
        dir.reset();
    }
    void choose(const QString& system, const QString& process) {
        QVERIFY(chooseEntry(nav->main()->choices()->systemBox(), system));
        QComboBox* processes = nav->main()->choices()->processBox();
        if (processes->isEnabled())
            QVERIFY(chooseEntry(processes, process));
        QCOMPARE(processes->currentText(), process);
    }
    // Opens the estimate at `path` from the selection screen.
    bool open(const QString& path) {
        dialogs.files = {path};
        return clickButton(nav->main(), "CmdOpenEstimate");
    }
    // Saves from `screen` to `path` with the note typed.
    bool save(QWidget* screen, const QString& path, const QString& note) {
        dialogs.files = {path};
        dialogs.text = note;
        return clickButton(screen, "CmdSaveEstimate");
    }
    // The cable test estimate of the walk fixture, saved from the net cost screen.
    void walkCableTest(const QString& path) {
        choose("Cable Test", "Skyline");
        QVERIFY(clickButton(nav->main(), "CmdNext"));
        QVERIFY(typeInto(nav->costs(), "Costs(0)", "260000"));
        QVERIFY(clickButton(nav->costs(), "CmdViewSiteCosts"));
        QVERIFY(clickButton(nav->siteCost(), "CmdBreakDown"));
        QVERIFY(pickListEntry(nav->pickDist(), "DBListDist", "500 ft"));
        QVERIFY(clickButton(nav->pickDist(), "CmdNext"));
        QVERIFY(pickListEntry(nav->pickSize(), "DBListSize", "10-12 in"));
        QVERIFY(clickButton(nav->pickSize(), "CmdCalculate"));
        QVERIFY(save(nav->netCost(), path, "cable"));
        QVERIFY(QFile::exists(path));
    }
};

} // namespace yb::test
