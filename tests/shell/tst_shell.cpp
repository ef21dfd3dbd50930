// The splash screen's load and timer steps, and the about box in both variants.
#include "platform/dialogs.h"
#include "shell/frmabout.h"
#include "shell/frmsplash.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace yb;
using namespace yb::platform;
using namespace yb::shell;

// Drives the splash screen through Form_Load and its timer, then checks a message box with a
// hidden owner and the about box. Form_Load emits loadSelectionScreen before it returns, and
// showSelectionScreen follows once both the load has ended and the interval has passed. The splash
// tests therefore connect their spies and slots first and vary which of the two finishes last.
// Widgets are looked up by object name, so names such as Label1 and Command1 are part of what is
// tested.
class TestShell : public QObject {
    Q_OBJECT
private slots:
    void splashLoadsTheSelectionScreenBehindIt() {
        frmSplash splash(120, QString());
        bool visibleWhileLoading = false;
        bool timerRunningWhileLoading = false;
        // The slot runs inside Form_Load, the one moment at which the state during loading can be
        // seen, so it is stored for the checks below.
        connect(&splash, &frmSplash::loadSelectionScreen, this, [&] {
            visibleWhileLoading = splash.isVisible();
            timerRunningWhileLoading = splash.timer()->isActive();
        });
        QSignalSpy load(&splash, &frmSplash::loadSelectionScreen);
        QSignalSpy show(&splash, &frmSplash::showSelectionScreen);
        splash.Form_Load();
        QCOMPARE(load.count(), 1); // before Form_Load returns
        QVERIFY(visibleWhileLoading);
        QVERIFY(timerRunningWhileLoading);
        QCOMPARE(show.count(), 0);
        QCOMPARE(splash.size(), QSize(259, 206));
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
        // An empty caption creates no label at all; administrationSplash covers the other case.
        QVERIFY(!splash.findChild<QLabel*>("Label1"));

        QVERIFY(show.wait(2000));
        QCOMPARE(show.count(), 1);
        QVERIFY(!splash.isVisible());
        QVERIFY(!splash.timer()->isActive());
        // 300 ms is more than two intervals of 120 ms, so a repeating timer would show up as a
        // second signal.
        QTest::qWait(300);
        QCOMPARE(show.count(), 1); // one shot
    }

    void splashStaysItsWholeInterval() {
        frmSplash splash(500, QString());
        QSignalSpy handOver(&splash, &frmSplash::showSelectionScreen);
        QElapsedTimer shown;
        // The clock starts before Form_Load because the splash timer already runs during the load;
        // starting it afterwards would measure too little.
        shown.start();
        splash.Form_Load();
        QVERIFY(handOver.wait(3000));
        QVERIFY2(shown.elapsed() >= 500, qPrintable(QString::number(shown.elapsed())));
    }

    void splashWaitsForASlowLoad() {
        frmSplash splash(10, QString());
        QSignalSpy show(&splash, &frmSplash::showSelectionScreen);
        // qSleep blocks without handling events, so the 10 ms timer runs out during the 200 ms
        // load but its tick cannot be delivered until later.
        connect(&splash, &frmSplash::loadSelectionScreen, this, [] { QTest::qSleep(200); });
        splash.Form_Load();
        QCOMPARE(show.count(), 0); // the tick waits for the load step to return
        QVERIFY(show.wait(2000));
    }

    // A message raised by the load (a damaged database) runs its own event loop: the
    // timer may fire meanwhile, but the selection screen waits for the answer.
    void splashWaitsForAMessageOfTheLoad() {
        frmSplash splash(10, QString());
        QSignalSpy show(&splash, &frmSplash::showSelectionScreen);
        // -1 tells a slot that never ran from one that counted no signals.
        int shownDuringMessage = -1;
        connect(&splash, &frmSplash::loadSelectionScreen, this, [&] {
            // Unlike qSleep, qWait handles events, so the 10 ms tick can arrive while the load is
            // still busy.
            QTest::qWait(150); // the message box is open
            shownDuringMessage = int(show.count());
        });
        splash.Form_Load();
        QCOMPARE(shownDuringMessage, 0);
        QCOMPARE(show.count(), 1); // at once after the answer: the interval has passed
        QVERIFY(!splash.isVisible());
        QTest::qWait(50);
        QCOMPARE(show.count(), 1);
    }

    // A message whose screen is not shown yet stands centred on the screen.
    void messageOfAHiddenScreenIsCentred() {
        QWidget loading;
        loading.setGeometry(0, 0, 600, 330);
        QtDialogs dialogs;
        QRect shownAt;
        // Starts as the hidden window, so the nullptr check below passes only if the callback
        // really read the parent of the box.
        QWidget* owner = &loading;
        // Has to be scheduled before the message call, which blocks until the box is answered; the
        // callback runs in the event loop of the box.
        QTimer::singleShot(50, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Position and parent are read before the click, since the click ends the box.
            shownAt = box->frameGeometry();
            owner = box->parentWidget();
            box->button(QMessageBox::Ok)->click();
        });
        dialogs.message(&loading, "The working database cannot be read.", QString(),
                        MessageIcon::Critical);
        QVERIFY(shownAt.isValid());
        QCOMPARE(owner, nullptr);
        const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        // The horizontal and vertical offsets are added: 2 and 2 pass, 3 and 2 fail. A box centred
        // over the hidden window would lie near 299,164 instead.
        QVERIFY2((shownAt.center() - centre).manhattanLength() <= 4,
                 qPrintable(
                     QStringLiteral("%1,%2").arg(shownAt.center().x()).arg(shownAt.center().y())));
    }

    void aboutBoxClosesWithEscape() {
        AboutTexts texts{"Maker Ltd",       "555-0100",         "www.maker.test",
                         "info@maker.test", "Forest Institute", "By us"};
        FrmAbout about(texts, true);
        about.show();
        about.activateWindow();
        // Waits for activation, so that Escape goes to a window that is active and visible;
        // otherwise the final check would prove nothing.
        QVERIFY(QTest::qWaitForWindowActive(&about));
        QTest::keyClick(&about, Qt::Key_Escape);
        QVERIFY(!about.isVisible());
    }

    void administrationSplash() {
        frmSplash splash(2500, "Administration");
        // The interval is already set by the constructor, so this test needs no Form_Load.
        QCOMPARE(splash.timer()->interval(), 2500);
        auto* label = splash.findChild<QLabel*>("Label1");
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("Administration"));
        QVERIFY(label->font().bold());
    }

    void aboutBoxTexts_data() {
        QTest::addColumn<bool>("withWeb");
        QTest::newRow("estimator") << true;
        QTest::newRow("defaults editor") << false;
    }
    void aboutBoxTexts() {
        QFETCH(bool, withWeb);
        AboutTexts texts{"Maker Ltd",       "555-0100",         "www.maker.test",
                         "info@maker.test", "Forest Institute", "By us"};
        FrmAbout about(texts, withWeb);
        QCOMPARE(about.windowTitle(), QStringLiteral("Maker Ltd"));
        QCOMPARE(about.findChild<QLabel*>("Label1")->text(),
                 QStringLiteral("Forest Institute Database"));
        QCOMPARE(about.findChild<QLabel*>("Label2")->text(), QStringLiteral("By us"));
        const QString address = about.findChild<QLabel*>("Label3")->text();
        QVERIFY(address.contains("Maker Ltd") && address.contains("555-0100") &&
                address.contains("info@maker.test"));
        QCOMPARE(address.contains("www.maker.test"), withWeb);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        auto* ok = about.findChild<QPushButton*>("Command1");
        QCOMPARE(ok->text(), QStringLiteral("&OK"));
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!about.isVisible());
    }
};

// Widgets need a QApplication, which this macro creates, unlike the guiless one.
QTEST_MAIN(TestShell)
#include "tst_shell.moc"
