// The user guide's window on a real desktop: its contents links move to their section
// by mouse and keyboard, links that leave the guide are not followed blindly, F1 opens
// it at the section of the screen it was pressed on, and Escape and Ctrl+W close it.
#include "admin/adminnavigator.h"
#include "adminselection/frmmainadmin.h"
#include "compare/frmcompare.h"
#include "compare/frmcostmap.h"
#include "costsheet/frmcosts.h"
#include "drive.h"
#include "estimator/modmain.h"
#include "estimator/navigator.h"
#include "fakes.h"
#include "fixture.h"
#include "netcost/frmgraph.h"
#include "netcost/frmnetcost.h"
#include "netcost/frmpickdist.h"
#include "netcost/frmpicksize.h"
#include "password/passwordsetting.h"
#include "platform/userguide.h"
#include "selection/frmmain.h"
#include "shell/choiceframe.h"
#include "sitecost/frmviewsitecost.h"
#include "upkeepscreens/frmchanges.h"
#include "upkeepscreens/frmpriceupdate.h"
#include "walk.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <functional>

using namespace yb;
using namespace yb::admin;
using namespace yb::adminselection;
using namespace yb::compare;
using namespace yb::costsheet;
using namespace yb::estimator;
using namespace yb::selection;
using namespace yb::netcost;
using namespace yb::password;
using namespace yb::platform;
using namespace yb::shell;
using namespace yb::sitecost;
using namespace yb::upkeepscreens;
using namespace yb::figures::netcost;
using namespace yb::figures::sitecost;
using namespace yb::test;

namespace {

// The heading at the top of the guide's view: where F1 or a link has moved it.
QString headingOnTop(QTextBrowser* guide) {
    // The point is in viewport coordinates, just inside the top left corner, so it hits the first
    // line in view. If that is ordinary text, the result is empty and no expected heading matches.
    QTextBlock b = guide->cursorForPosition(QPoint(4, 4)).block();
    return b.blockFormat().headingLevel() > 0 ? b.text() : QString();
}

// The position of the link to `anchor` in the open guide, -1 when there is none.
int linkTo(QTextBrowser* guide, const QString& anchor) {
    // Goes through the blocks and, inside each, the runs of equal format, since a link is a
    // property of the character format. The first match wins, and its position counts from the
    // start of the document.
    for (QTextBlock b = guide->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorHref() == QLatin1Char('#') + anchor)
                return it.fragment().position();
    return -1;
}

// Key presses need an active window, and activation is only a request to the desktop. The result
// is false if the window does not become active in time.
bool activate(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

} // namespace

// Runs the guide alone through a UserGuide object and inside both programs. The F1 tests share
// f1AtSection, which gathers wrong sections in a list so that one run reports them all.
class TestUserGuide : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;
    FakeDialogs dialogs;
    FakePrinter printer;
    FakeEnd end;

    // F1 on `screen` opens the guide at the heading its program names for it.
    void f1AtSection(UserGuide* guide, const QHash<QString, QString>& sections, QWidget* screen,
                     QStringList* wrong) {
        // A failed check here leaves only this helper, not the test that called it. Callers that
        // must not go on afterwards have to ask QTest::currentTestFailed().
        QVERIFY2(screen && screen->isVisible(), qPrintable(screen ? screen->objectName() : ""));
        QVERIFY(activate(screen));
        // The key goes to the widget with the focus, as it would for a user, so F1 is also tested
        // past fields that handle keys themselves. Without a focus widget the screen itself gets
        // it.
        QWidget* focus = screen->focusWidget();
        QTest::keyClick(focus ? focus : screen, Qt::Key_F1);
        QTextBrowser* window = guide->window();
        QVERIFY(window && window->isVisible());
        // The table is keyed by the object name of the screen, so renaming a screen without
        // changing the table breaks its help.
        const QString expected = sections.value(screen->objectName());
        if (headingOnTop(window) != expected)
            *wrong << QStringLiteral("%1: \"%2\" instead of \"%3\"")
                          .arg(screen->objectName(), headingOnTop(window), expected);
        // Scrolled away, then F1 again on the same screen: back at its section.
        window->verticalScrollBar()->setValue(0);
        // The guide may have become the active window after the first F1, so the screen is
        // activated again and its focus widget looked up anew.
        QVERIFY(activate(screen));
        focus = screen->focusWidget();
        QTest::keyClick(focus ? focus : screen, Qt::Key_F1);
        if (headingOnTop(window) != expected)
            *wrong << screen->objectName() + QStringLiteral(" again");
    }

private slots:
    void init() {
        dir = std::make_unique<TempWorkdir>();
        buildDatabase("MainNvo.mdb", {"walk.sql"});
        // The editor test types this same password, so the two must be changed together.
        PasswordSetting("Keldmoor.conf").store("Timber");
        // Replacing the whole fake drops messages, prepared answers and callbacks in one go.
        dialogs = FakeDialogs();
        end = FakeEnd();
    }
    void cleanup() {
        // Lets events still waiting, deferred deletions among them, run while the work folder is
        // still there.
        QTest::qWait(20);
        dir.reset();
    }

    // Every link of the guide to one of its sections names a heading it has, and every
    // screen's section of both programs is there.
    void everyLinkAndSectionHasItsHeading() {
        UserGuide guide(dialogs);
        QVERIFY(guide.showAt(nullptr, QString()));
        QFile file(guide.guideFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString markdown = QString::fromUtf8(file.readAll());
        QStringList missing;
        // Captures what stands between "(#" and ")" in a Markdown link: "[Site](#7-the-site-cost)"
        // gives "7-the-site-cost". Links without the # do not match and are left out.
        const QRegularExpression link(QStringLiteral("\\]\\(#([^)]+)\\)"));
        int links = 0;
        for (const auto& m : link.globalMatch(markdown)) {
            ++links;
            if (!guide.anchors().contains(m.captured(1)))
                missing << m.captured(1);
        }
        // Guards against an empty pass: if the pattern stopped matching, no link would be missing
        // either.
        QVERIFY(links > 15);
        for (const auto& table :
             {EstimatorNavigator::guideSections(), admin::AdminNavigator::guideSections()})
            for (const QString& heading : table)
                if (!guide.anchors().contains(UserGuide::anchorOf(heading)))
                    missing << heading;
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
        // Headings named as Markdown renderers name them, a repeated one numbered.
        QVERIFY(guide.anchors().contains("12-for-the-administrator-keldmoor"));
        QVERIFY(guide.anchors().contains("updating-prices-update-prices"));
        QVERIFY(guide.anchors().contains("keldmoor-1"));
        // Two hyphens in a row stay as they are and are not folded into one.
        QVERIFY(guide.anchors().contains("yarrowby-and-keldmoor--user-guide"));
    }

    // A click on a contents link, and Tab to a link then Enter, move to its section.
    void contentsLinksMoveToTheirSection() {
        UserGuide guide(dialogs);
        QVERIFY(guide.showAt(nullptr, QString()));
        QTextBrowser* window = guide.window();
        // The window has to be on screen before the position of a link can be measured and
        // clicked.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->verticalScrollBar()->value(), 0);

        const int site = linkTo(window, "7-the-site-cost");
        QVERIFY(site > 0);
        QTextCursor at(window->document());
        // One character into the link, so that the click lands on its text and not on its edge.
        at.setPosition(site + 1);
        const QPoint point = window->cursorRect(at).center();
        // cursorRect() gives viewport coordinates, so the click goes to the viewport and not to
        // the browser widget around it.
        QTest::mouseClick(window->viewport(), Qt::LeftButton, {}, point);
        QTRY_COMPARE(headingOnTop(window), QStringLiteral("7. The site cost"));

        window->verticalScrollBar()->setValue(0);
        // Tab goes on from the text cursor, which the click has moved. From the start of the text
        // it reaches the contents links in order.
        window->moveCursor(QTextCursor::Start);
        QVERIFY(activate(window));
        const QString target = QStringLiteral("#12-for-the-administrator-keldmoor");
        // Each Tab selects the next link, and the cursor's format tells which one it is. The limit
        // of 40 ends the loop if the link never comes, and the comparison below then shows where
        // it stopped.
        for (int i = 0; i < 40 && window->textCursor().charFormat().anchorHref() != target; ++i)
            QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(window->textCursor().charFormat().anchorHref(), target);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(headingOnTop(window), QStringLiteral("12. For the administrator: Keldmoor"));
        QVERIFY(dialogs.shown.isEmpty());
    }

    // Only http and https links leave the guide, to the desktop's browser; no other
    // link is loaded into the window or handed on.
    void linksOutOfTheGuide_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://www.debian.org/" << true;
        // This address has a # in it but still leaves the guide: a fragment at its end does not
        // make it a link to a section.
        QTest::newRow("http") << "http://example.org/a#b" << true;
        QTest::newRow("mail") << "mailto:someone@example.org" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("relative file") << "README.md" << false;
        QTest::newRow("other scheme") << "smb://server/share" << false;
        // A link to a section the guide lacks must neither scroll the window nor be handed on as
        // an outside address.
        QTest::newRow("unknown section") << "#no-such-section" << false;
    }
    void linksOutOfTheGuide() {
        QFETCH(QString, link);
        QFETCH(bool, opened);
        UserGuide guide(dialogs);
        QList<QUrl> handed;
        // Takes the place of the desktop's browser, so the test opens nothing and can see exactly
        // which addresses were handed on.
        guide.setExternalOpener([&handed](const QUrl& url) { handed << url; });
        // Opened at a later section, so that a link which threw the view back to the top would be
        // noticed.
        QVERIFY(guide.showAt(nullptr, QStringLiteral("9. Printing")));
        QTextBrowser* window = guide.window();
        const QUrl source = window->source();
        const int top = window->verticalScrollBar()->value();
        const QString text = window->toPlainText();
        // Emitting the signal by hand tries any link, whether or not the guide's text contains it.
        emit window->anchorClicked(QUrl(link));
        QCOMPARE(window->source(), source);
        QCOMPARE(window->verticalScrollBar()->value(), top);
        QCOMPARE(window->toPlainText(), text);
        QCOMPARE(handed, opened ? QList<QUrl>{QUrl(link)} : QList<QUrl>{});
    }

    void escapeAndCtrlWClose_data() {
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("Escape") << QKeySequence(Qt::Key_Escape);
        QTest::newRow("Ctrl+W") << QKeySequence(Qt::CTRL | Qt::Key_W);
    }
    void escapeAndCtrlWClose() {
        QFETCH(QKeySequence, keys);
        UserGuide guide(dialogs);
        QVERIFY(guide.showAt(nullptr, QString()));
        // QPointer turns null when the window is deleted, so the wait below asks for real
        // deletion; a window that was only hidden would fail it.
        QPointer<QTextBrowser> window = guide.window();
        QVERIFY(activate(window));
        QTest::keySequence(window.data(), keys);
        QTRY_VERIFY(!window);
        // The guide must have let go of the closed window as well, or the next showAt() would work
        // on a deleted one.
        QVERIFY(!guide.window());
        // F1 opens a new one.
        QVERIFY(guide.showAt(nullptr, QString()));
        QVERIFY(guide.window() && guide.window()->isVisible());
    }

    // F1 on each of the estimator's screens, in the order of an estimate.
    void f1OnEveryEstimatorScreen() {
        ModMain start(dialogs, printer, end, 10);
        QVERIFY(start.start());
        EstimatorNavigator* nav = start.navigator();
        QTRY_VERIFY(nav->main()->isVisible());
        const auto sections = EstimatorNavigator::guideSections();
        QStringList wrong;
        auto visit = [&](QWidget* screen) { f1AtSection(nav->guide(), sections, screen, &wrong); };
        visit(nav->main());
        // Passes `visit` along, so the screens on the way to the net cost are checked as they come
        // up. The windows opened from there are visited one by one below.
        walkToNetCost(nav, "Cable Test", "Skyline", "500 ft", "10-12 in", visit);
        // A failure inside the walk or in f1AtSection returns only from there. Going on would use
        // screens that may never have been opened.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(clickButton(nav->netCost(), "CmdCompare"));
        visit(nav->compare());
        // Each side window is closed again before the next is opened from the net cost screen.
        QVERIFY(clickButton(nav->compare(), "CmdClose"));
        QVERIFY(clickButton(nav->netCost(), "CmdCostMap"));
        visit(nav->costMap());
        QVERIFY(clickButton(nav->costMap(), "CmdClose"));
        QVERIFY(clickButton(nav->netCost(), "Command2"));
        visit(nav->graph());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
        QVERIFY(dialogs.shown.isEmpty());
    }

    // F1 on each of Keldmoor's windows.
    void f1OnEveryEditorWindow() {
        PasswordSetting password("Keldmoor.conf");
        admin::AdminNavigator editor(password, dialogs, end, 10);
        editor.start();
        QTRY_VERIFY(editor.main()->isVisible());
        const auto sections = admin::AdminNavigator::guideSections();
        QStringList wrong;
        auto visit = [&](QWidget* screen) {
            f1AtSection(editor.guide(), sections, screen, &wrong);
        };
        visit(editor.main());
        // The password goes in before the first button is used, and it must be the one init() has
        // stored.
        QVERIFY(typeInto(editor.main(), "PasWd", "Timber"));
        QVERIFY(clickButton(editor.main(), "CmdUpdatePrices"));
        visit(editor.priceUpdate());
        QVERIFY(clickButton(editor.priceUpdate(), "CmdCloseUpdate"));
        QVERIFY(clickButton(editor.main(), "CmdChanges"));
        visit(editor.changes());
        QVERIFY(clickButton(editor.changes(), "CmdCloseChanges"));
        // The system is chosen before the process, and CmdNext comes after both, as the cost sheet
        // is opened for that pair.
        QVERIFY(chooseEntry(editor.main()->findChild<QComboBox*>("DBSystem"), "Cable Test"));
        QVERIFY(chooseEntry(editor.main()->findChild<QComboBox*>("DBProcess"), "Skyline"));
        QVERIFY(clickButton(editor.main(), "CmdNext"));
        visit(editor.costs());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
        // Visiting the windows must not have raised any message; if one came, its text is given as
        // the reason for the failure.
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.lastText()));
    }
};

QTEST_MAIN(TestUserGuide)
#include "tst_userguide.moc"
