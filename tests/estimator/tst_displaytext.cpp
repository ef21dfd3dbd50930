// Texts from the database and from the user on every screen of an estimate: names that
// look like markup are shown exactly as written in labels, tool tips, lists and the real
// message boxes, and names too long for their room are elided without pushing the
// commands off the screen.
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
#include "platform/widgets.h"
#include "selection/frmmain.h"
#include "shell/choiceframe.h"
#include "sitecost/frmviewsitecost.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <sys/resource.h>

using namespace yb;
using namespace yb::costsheet;
using namespace yb::estimator;
using namespace yb::selection;
using namespace yb::netcost;
using namespace yb::platform;
using namespace yb::shell;
using namespace yb::sitecost;
using namespace yb::test;

#if defined(__has_feature)
#define AddressSanitizer __has_feature(address_sanitizer)
#else
#define AddressSanitizer 0
#endif

namespace {

const QString System = QStringLiteral("Cable <i>(x)</i>");
const QString Process = QStringLiteral("<b>7</b>");
const QStringList Machines = {QStringLiteral("Log Loader <img src=\"/dev/zero\">"),
                              QStringLiteral("Log Loader (B) <i>(x)</i>"),
                              QStringLiteral("Saw & <b>Son</b>")};
const QString Distance = QStringLiteral("<b>500</b> ft");
const QString Size = QStringLiteral("<img src=\"/dev/zero\"> in");

// A long name as the fixture makes it: the prefix, then the pair over and over.
QString longName(const char* prefix, const char* pair, int length) {
    QString name = QString::fromLatin1(prefix);
    while (name.size() < length)
        name += QLatin1String(pair);
    return name.left(length);
}
const QString LongSystem = longName("Long Names ", "Ln", 5000);
const QString LongProcess = longName("Long ", "Lo", 300);
const QString LongDistance = longName("500 ft ", "ft", 5000);
const QString LongSize = longName("10-12 in ", "in", 300);

// The real message boxes, each read while it is open and then answered: OK, or No to a
// question.
class LiveDialogs final : public Dialogs {
public:
    struct Seen {
        QString text;
        Qt::TextFormat format;
    };
    void message(QWidget* parent, const QString& text, const QString& title,
                 MessageIcon icon) override {
        readWhenOpen();
        real_.message(parent, text, title, icon);
    }
    bool askYesNo(QWidget* parent, const QString& text, const QString& title,
                  MessageIcon icon) override {
        readWhenOpen();
        return real_.askYesNo(parent, text, title, icon);
    }
    bool messageWithOffer(QWidget* parent, const QString& text, const QString& title,
                          MessageIcon icon, const QString& offer) override {
        readWhenOpen();
        return real_.messageWithOffer(parent, text, title, icon, offer);
    }
    QString askPdfFile(QWidget*, const QString&) override { return {}; }
    QString askSaveFile(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString askOpenFile(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    SaveChoice askSaveChanges(QWidget*, const QString&, const QString&) override {
        return SaveChoice::Discard;
    }
    std::optional<QString> askText(QWidget*, const QString&, const QString&,
                                   const QString&) override {
        return std::nullopt;
    }
    std::optional<QStringList> askForm(QWidget*, const QString&, const QList<FormLine>&) override {
        return std::nullopt;
    }
    std::optional<QList<bool>> askChoices(QWidget*, const QString&, const QString&, const QString&,
                                          const QStringList&, const QList<ChoiceRow>&) override {
        return std::nullopt;
    }
    std::optional<QString> askPassword(QWidget*, const QString&, const QString&) override {
        return std::nullopt;
    }
    QList<Seen> seen;

private:
    void readWhenOpen() {
        QTimer::singleShot(0, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                seen << Seen{QStringLiteral("<no message box>"), Qt::AutoText};
                return;
            }
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            seen << Seen{label ? label->text() : QString(),
                         label ? label->textFormat() : Qt::AutoText};
            QAbstractButton* answer = box->button(QMessageBox::Ok);
            (answer ? answer : box->button(QMessageBox::No))->click();
        });
    }
    QtDialogs real_;
};

// What a tool tip shows: Qt renders a text that might be markup as rich text.
QString shownToolTip(const QWidget* widget) {
    const QString tip = widget->toolTip();
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

} // namespace

class TestDisplayText : public QObject {
    Q_OBJECT
    std::unique_ptr<TempWorkdir> dir;
    LiveDialogs dialogs;
    FakePrinter printer;
    FakeEnd end;
    std::unique_ptr<ModMain> start;
    EstimatorNavigator* nav = nullptr;

    QLabel* label(QWidget* window, const QString& name) { return child<QLabel>(window, name); }
    // The label shows `text` as written: plain text, the same text back.
    bool shownAsWritten(QLabel* l, const QString& text) {
        if (l->textFormat() == Qt::PlainText && l->text() == text)
            return true;
        qWarning("%s: format %d, text \"%s\", expected \"%s\"", qPrintable(l->objectName()),
                 int(l->textFormat()), qPrintable(l->text().left(200)), qPrintable(text.left(200)));
        return false;
    }
    // Whole names: the tool tip and the accessible name carry the full text.
    bool describedWhole(QLabel* l, const QString& text) {
        if (shownToolTip(l) == text && l->accessibleName() == text)
            return true;
        qWarning("%s: tool tip \"%s\", accessible name \"%s\"", qPrintable(l->objectName()),
                 qPrintable(shownToolTip(l).left(200)), qPrintable(l->accessibleName().left(200)));
        return false;
    }
    // Every label of the window that holds something like markup shows it as plain text.
    QStringList markupLabelsNotPlain(QWidget* window) {
        QStringList wrong;
        for (QLabel* l : window->findChildren<QLabel*>())
            if (l->text().contains(QLatin1Char('<')) && l->textFormat() != Qt::PlainText)
                wrong << l->objectName();
        return wrong;
    }
    void choose(const QString& system, const QString& process) {
        QVERIFY(chooseEntry(nav->main()->choices()->systemBox(), system));
        QVERIFY(chooseEntry(nav->main()->choices()->processBox(), process));
    }
    // What does not fit a screen 1280 pixels wide: the window or one of its commands.
    QString offScreen(QWidget* window, const QStringList& commands) {
        QApplication::processEvents();
        const int needed = std::max(window->width(), window->minimumSizeHint().width());
        if (needed > 1280)
            return QStringLiteral("%1 is %2 px wide").arg(window->objectName()).arg(needed);
        for (const QString& name : commands) {
            auto* button = window->findChild<QPushButton*>(name);
            if (!button || !button->isVisible())
                return name + QStringLiteral(" is not shown");
            const QRect placed(button->mapTo(window, QPoint(0, 0)), button->size());
            if (placed.left() < 0 || placed.right() >= window->width())
                return name + QStringLiteral(" is outside the window");
        }
        return {};
    }

private slots:
    void initTestCase() {
#if !defined(__SANITIZE_ADDRESS__) && !AddressSanitizer
        // Should an image tag ever be read as markup again, the label reads /dev/zero
        // until memory runs out: the test then fails at 4 GiB instead of starving the
        // machine. (Sanitizers reserve far more address space, so they go without.)
        const rlimit limit{rlim_t(4) << 30, rlim_t(4) << 30};
        QCOMPARE(setrlimit(RLIMIT_AS, &limit), 0);
#endif
    }
    void init() {
        dir = std::make_unique<TempWorkdir>();
        buildDatabase("MainNvo.mdb", {"display_text.sql"});
        dialogs.seen.clear();
        start = std::make_unique<ModMain>(dialogs, printer, end, 10);
        QVERIFY(start->start());
        nav = start->navigator();
        QTRY_VERIFY(nav->main()->isVisible());
    }
    void cleanup() {
        start.reset();
        QTest::qWait(20);
        dir.reset();
    }

    void markupIsShownAsWritten() {
        // The selection screen's lists hold the names as stored.
        QComboBox* systems = nav->main()->choices()->systemBox();
        QVERIFY(systems->findText(System, Qt::MatchExactly) >= 0);
        choose(System, Process);

        // Cost sheet: the machine names, the type heading, the caption, the tool tips.
        QVERIFY(clickButton(nav->main(), "CmdNext"));
        FrmCosts* costs = nav->costs();
        QVERIFY(costs && costs->isVisible());
        for (int i = 0; i < 3; ++i) {
            QLabel* name = label(costs, QStringLiteral("LblMach(%1)").arg(i));
            QVERIFY(shownAsWritten(name, Machines[i]));
            QVERIFY(describedWhole(name, Machines[i]));
        }
        QVERIFY(shownAsWritten(label(costs, "LblType"), Machines[0]));
        QVERIFY(describedWhole(label(costs, "LblType"), Machines[0]));
        QCOMPARE(costs->windowTitle(),
                 QStringLiteral("Yarrowby - %1 | %2 | %3").arg(System, Process, Machines[0]));
        // Markup typed into a figure: the problem line, the tool tip and the refusal.
        QVERIFY(typeInto(costs, "Costs(0)", "<b>7</b>"));
        QLabel* problem = label(costs, "LblProblem");
        QCOMPARE(problem->textFormat(), Qt::PlainText);
        QVERIFY2(problem->text().endsWith(" cannot be computed: Purchase Price is not a number."),
                 qPrintable(problem->text()));
        // The failure first, then what the figure is.
        QCOMPARE(shownToolTip(costs->findChild<QWidget*>("Costs(8)")),
                 QStringLiteral("Purchase Price is not a number\n\nAvg Annual Investment ($)\n"
                                "Average capital tied up in a year of the ownership period."));
        QVERIFY(clickButton(costs, "CmdViewSiteCosts"));
        QTRY_COMPARE(dialogs.seen.size(), 1);
        QCOMPARE(dialogs.seen[0].text,
                 QStringLiteral("\"Purchase Price\" holds \"<b>7</b>\", which is not a number. "
                                "Correct it before leaving this machine."));
        QCOMPARE(dialogs.seen[0].format, Qt::PlainText);
        QVERIFY(costs->isVisible());
        QVERIFY(typeInto(costs, "Costs(0)", "250000"));
        // A name with an ampersand is chosen like any other and shown with it.
        QTest::mouseClick(label(costs, "LblMach(2)"), Qt::LeftButton);
        QVERIFY(shownAsWritten(label(costs, "LblType"), Machines[2]));
        QVERIFY(describedWhole(label(costs, "LblType"), Machines[2]));
        QCOMPARE(markupLabelsNotPlain(costs), QStringList());

        // Site cost screen: the rows' names and the line naming a machine left out.
        QVERIFY(clickButton(costs, "CmdViewSiteCosts"));
        FrmViewSiteCost* site = nav->siteCost();
        QVERIFY(site && site->isVisible());
        for (int r = 0; r < 3; ++r) {
            QLabel* name = label(site, QStringLiteral("LblMachLbl(%1)").arg(r));
            QVERIFY(shownAsWritten(name, Machines[r]));
            QVERIFY(describedWhole(name, Machines[r]));
        }
        QVERIFY(shownAsWritten(label(site, "LblProblem"),
                               Machines[1] + " is left out of the total: its monthly cost "
                                             "\"<b>7</b>\" is not a number."));
        QCOMPARE(markupLabelsNotPlain(site), QStringList());

        // Pickers and the net cost screen: the description lines and the caption that
        // quotes the loads per day as typed.
        QVERIFY(clickButton(site, "CmdBreakDown"));
        QVERIFY(pickListEntry(nav->pickDist(), "DBListDist", Distance));
        QVERIFY(clickButton(nav->pickDist(), "CmdNext"));
        QVERIFY(pickListEntry(nav->pickSize(), "DBListSize", Size));
        QVERIFY(typeInto(nav->pickSize(), "TxLoadsDay", "<b>12</b>"));
        QVERIFY(clickButton(nav->pickSize(), "CmdCalculate"));
        FrmNetCost* net = nav->netCost();
        QVERIFY(net && net->isVisible());
        QVERIFY(shownAsWritten(label(net, "LblSys"), System));
        QVERIFY(shownAsWritten(label(net, "LblProc"), Process));
        QVERIFY(shownAsWritten(label(net, "LblYrdDist"), Distance));
        QVERIFY(shownAsWritten(label(net, "LblSize"), Size));
        const QString costLabel = QStringLiteral("Actual Costs for <b>12</b> Loads/Day:");
        QVERIFY(shownAsWritten(label(net, "LblCostLabel"), costLabel));
        QVERIFY(describedWhole(label(net, "LblCostLabel"), costLabel));
        QCOMPARE(label(net, "LblProblem")->textFormat(), Qt::PlainText);
        QCOMPARE(markupLabelsNotPlain(net), QStringList());
        QVERIFY(clickButton(net, "Command2"));
        QVERIFY(shownAsWritten(label(nav->graph(), "LblTitle"), System + " | " + Process));
        QVERIFY(clickButton(nav->graph(), "CmdBack"));

        // A system typed by hand that has no machines: the message quotes it as typed.
        QVERIFY(clickButton(net, "CmdReturn"));
        QTRY_VERIFY(nav->main()->isVisible());
        nav->main()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(nav->main()));
        for (QComboBox* box :
             {nav->main()->choices()->systemBox(), nav->main()->choices()->processBox()}) {
            box->lineEdit()->setFocus();
            box->lineEdit()->selectAll();
            QTest::keyClicks(box->lineEdit(), box == systems ? Machines[0] : Process);
        }
        QVERIFY(clickButton(nav->main(), "CmdNext"));
        QTRY_COMPARE(dialogs.seen.size(), 2);
        QCOMPARE(dialogs.seen[1].text,
                 QStringLiteral("No machines are stored for the logging system \"%1\" and the "
                                "process \"%2\".")
                     .arg(Machines[0], Process));
        QCOMPARE(dialogs.seen[1].format, Qt::PlainText);
        QVERIFY(!nav->costs());

        // A question goes through the same plain box.
        QVERIFY(clickButton(nav->main(), "CmdClose"));
        QTRY_COMPARE(dialogs.seen.size(), 3);
        QCOMPARE(dialogs.seen[2].format, Qt::PlainText);
        QVERIFY(!end.ended);
    }

    void longNamesAreElided() {
        choose(LongSystem, LongProcess);
        QVERIFY(clickButton(nav->main(), "CmdNext"));
        FrmCosts* costs = nav->costs();
        QVERIFY(costs && costs->isVisible());
        const QString names[2] = {label(costs, "LblMach(0)")->text(),
                                  label(costs, "LblMach(1)")->text()};
        QCOMPARE(names[0].size(), 300);
        QCOMPARE(names[1].size(), 5000);
        QCOMPARE(offScreen(costs, {"CmdBack", "CmdViewSiteCosts"}), QString());
        for (int i = 0; i < 2; ++i) {
            auto* name =
                qobject_cast<ElidedLabel*>(label(costs, QStringLiteral("LblMach(%1)").arg(i)));
            QVERIFY(name && name->isElided());
            QVERIFY(describedWhole(name, names[i]));
        }
        // The 5,000-character name as the type heading.
        QTest::mouseClick(label(costs, "LblMach(1)"), Qt::LeftButton);
        QCOMPARE(label(costs, "LblType")->text(), names[1]);
        QVERIFY(qobject_cast<ElidedLabel*>(label(costs, "LblType"))->isElided());
        QVERIFY(describedWhole(label(costs, "LblType"), names[1]));
        QCOMPARE(offScreen(costs, {"CmdBack", "CmdViewSiteCosts"}), QString());

        // The site cost rows elide the names too.
        QVERIFY(clickButton(costs, "CmdViewSiteCosts"));
        FrmViewSiteCost* site = nav->siteCost();
        QCOMPARE(offScreen(site, {"CmdBack", "CmdBreakDown"}), QString());
        QVERIFY(describedWhole(label(site, "LblMachLbl(1)"), names[1]));

        // The pickers' lists keep their width.
        QVERIFY(clickButton(site, "CmdBreakDown"));
        QVERIFY(pickListEntry(nav->pickDist(), "DBListDist", LongDistance));
        QCOMPARE(offScreen(nav->pickDist(), {"CmdBack", "CmdNext"}), QString());
        QVERIFY(clickButton(nav->pickDist(), "CmdNext"));
        QVERIFY(pickListEntry(nav->pickSize(), "DBListSize", LongSize));
        QCOMPARE(offScreen(nav->pickSize(), {"CmdBack", "CmdCalculate"}), QString());
        QVERIFY(clickButton(nav->pickSize(), "CmdCalculate"));

        // The net cost screen's description lines and the graph's title are elided.
        FrmNetCost* first = nav->netCost();
        QCOMPARE(offScreen(first, {"Command1", "CmdReturn", "Command2", "CmdPrint"}), QString());
        const QList<QPair<const char*, QString>> lines = {{"LblSys", LongSystem},
                                                          {"LblProc", LongProcess},
                                                          {"LblYrdDist", LongDistance},
                                                          {"LblSize", LongSize}};
        for (const auto& [name, text] : lines) {
            QVERIFY(qobject_cast<ElidedLabel*>(label(first, name))->isElided());
            QVERIFY(describedWhole(label(first, name), text));
        }
        QVERIFY(clickButton(first, "Command2"));
        QCOMPARE(offScreen(nav->graph(), {"CmdBack", "CmdPrint"}), QString());
        auto* title = qobject_cast<ElidedLabel*>(label(nav->graph(), "LblTitle"));
        QVERIFY(title->isElided());
        QVERIFY(describedWhole(title, LongSystem + " | " + LongProcess));
        QVERIFY(nav->graph()->rect().contains(title->geometry()));
        QVERIFY(clickButton(nav->graph(), "CmdBack"));

        // A long loads-per-day entry leaves the net cost screen as wide as a short one.
        const int width = first->width();
        const int minimum = first->minimumSizeHint().width();
        QVERIFY(clickButton(nav->netCost(), "Command1"));
        const QString loads = QStringLiteral("12") + QString(3000, QLatin1Char('0'));
        QVERIFY(typeInto(nav->pickSize(), "TxLoadsDay", loads));
        QVERIFY(clickButton(nav->pickSize(), "CmdCalculate"));
        FrmNetCost* net = nav->netCost();
        QApplication::processEvents();
        QCOMPARE(net->width(), width);
        QCOMPARE(net->minimumSizeHint().width(), minimum);
        const QString costLabel = QStringLiteral("Actual Costs for %1 Loads/Day:").arg(loads);
        QCOMPARE(label(net, "LblCostLabel")->text(), costLabel);
        QVERIFY(describedWhole(label(net, "LblCostLabel"), costLabel));
        QCOMPARE(offScreen(net, {"Command1", "CmdReturn", "Command2", "CmdPrint"}), QString());
    }
};

QTEST_MAIN(TestDisplayText)
#include "tst_displaytext.moc"
