#pragma once
// What the benchmark programs share: the offscreen application, the shipped and the
// large master databases, an estimator started in a temporary folder, waiting for a
// window to be painted, and a whole estimate walked through the real screens.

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
#include "selection/frmmain.h"
#include "shell/choiceframe.h"
#include "sitecost/frmviewsitecost.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTest>
#include <memory>

namespace yb::bench {

// Drops the offscreen platform's notices of what it cannot do (raise, keyboard grabs,
// size hints) and the runtime folder notice, which would bury the figures.
inline void quietPlatformNotices() {
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (type == QtWarningMsg &&
                (text.startsWith(QLatin1String("This plugin does not support")) ||
                 text.startsWith(QLatin1String("QStandardPaths:"))))
                return;
            if (previous)
                previous(type, context, text);
        });
}

// One QApplication for the whole program, on the offscreen platform unless another
// one is asked for.
inline void ensureApplication() {
    static int argc = 1;
    static char name[] = "yb_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        quietPlatformNotices();
        new QApplication(argc, argv); // lives until the program ends
    }
}

// The master database the build ships.
inline QString shippedMaster() {
    return QStringLiteral(YB_MASTER_DB);
}

// The large master: the file named by YB_LARGE_DB, or large/MainNvo.mdb beside the
// program, made by yb_genlarge the first time it is asked for. Empty (with the
// reason) when it cannot be had.
// With `systems` other than 200, a master of that many systems (x 5 processes) in
// large-SYSTEMS/ instead: 2,000 make 336 MB, 6,000 about 1 GB. With `distinct`, the
// master of 200 systems whose machine and site records all differ, in large-distinct/.
inline QString largeMaster(QString* error = nullptr, int systems = 200, bool distinct = false) {
    const QString given = qEnvironmentVariable("YB_LARGE_DB");
    if (!given.isEmpty() && systems == 200 && !distinct)
        return QFileInfo(given).absoluteFilePath();
    const QDir here(QCoreApplication::applicationDirPath());
    const QString folder = distinct         ? QStringLiteral("large-distinct")
                           : systems == 200 ? QStringLiteral("large")
                                            : QStringLiteral("large-%1").arg(systems);
    const QString path = here.filePath(folder + QStringLiteral("/MainNvo.mdb"));
    if (QFileInfo::exists(path))
        return path;
    here.mkpath(folder);
    QProcess generator;
    generator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments = {shippedMaster(), path, QString::number(systems), QStringLiteral("5")};
    if (distinct)
        arguments.prepend(QStringLiteral("--distinct"));
    generator.start(here.filePath(QStringLiteral("yb_genlarge")), arguments);
    if (!generator.waitForFinished(600000) || generator.exitCode() != 0 ||
        !QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("the large database could not be generated");
        return {};
    }
    return path;
}

// What one estimate chooses on the screens.
struct Estimate {
    QString system;
    QString process;
    QString distance;
    QString size;
};

// A system and process of a master with one of its production records, read from the
// file: the `offset`-th production record of the system and process `sysMethId`.
inline Estimate estimateIn(const QString& master, int sysMethId, int offset) {
    using test::queryValue;
    const QString where = QStringLiteral(" WHERE SysMethId = %1").arg(sysMethId);
    const QString row = QStringLiteral(" FROM Production%1 ORDER BY ProductionId LIMIT 1 OFFSET %2")
                            .arg(where)
                            .arg(offset);
    return {queryValue(master, QStringLiteral("SELECT Name FROM SysMeth") + where),
            queryValue(master, QStringLiteral("SELECT Description FROM SysMeth") + where),
            queryValue(master, QStringLiteral("SELECT YardDist") + row),
            queryValue(master, QStringLiteral("SELECT LogSize") + row)};
}

// A cable system with three machines and a downhill choice; in the large master a
// system near the end of the list, a distance and size in the middle of theirs.
inline Estimate shippedEstimate() {
    return estimateIn(shippedMaster(), 10, 12);
}
inline Estimate largeEstimate(const QString& large) {
    return estimateIn(large, 937, 250);
}

// Counts the paints of top-level windows; each paint gets the next number of a
// sequence, so "painted after a moment" survives a window made at a reused address.
class PaintWatch : public QObject {
public:
    PaintWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    quint64 now() const { return sequence_; }
    bool paintedSince(const QWidget* window, quint64 mark) const {
        return window && last_.value(window, 0) > mark;
    }
    // Runs the event loop until `window` has been painted after `mark`.
    bool waitForPaint(const QWidget* window, quint64 mark, int timeoutMs = 2000) const {
        QElapsedTimer timer;
        timer.start();
        while (!paintedSince(window, mark)) {
            if (timer.elapsed() > timeoutMs)
                return false;
            QCoreApplication::processEvents();
        }
        return true;
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            last_[watched] = ++sequence_;
        return false;
    }

private:
    quint64 sequence_ = 0;
    QHash<const QObject*, quint64> last_;
};

// Pending events, then the windows that were unloaded.
inline void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The estimator started as its main does, in a temporary folder holding a copy of
// `master`, with fakes for message boxes, printing and the program end, and its
// selection screen shown.
class EstimatorSession {
public:
    explicit EstimatorSession(const QString& master, int splashMs = 0) {
        ensureApplication();
        dir_ = std::make_unique<test::TempWorkdir>();
        if (!QFile::copy(master, QStringLiteral("MainNvo.mdb"))) {
            error_ = QStringLiteral("cannot copy ") + master;
            return;
        }
        modMain_ = std::make_unique<estimator::ModMain>(dialogs, printer, end, splashMs);
        if (!modMain_->start()) {
            error_ = dialogs.lastText();
            return;
        }
        QElapsedTimer timer;
        timer.start();
        while (!(navigator()->main() && navigator()->main()->isVisible())) {
            if (timer.elapsed() > 10000) {
                error_ = QStringLiteral("the selection screen was not shown");
                return;
            }
            QCoreApplication::processEvents();
        }
        settle();
    }
    ~EstimatorSession() {
        modMain_.reset();
        settle();
        dir_.reset();
    }
    EstimatorSession(const EstimatorSession&) = delete;
    EstimatorSession& operator=(const EstimatorSession&) = delete;

    const QString& error() const { return error_; }
    estimator::EstimatorNavigator* navigator() const { return modMain_->navigator(); }

    test::FakeDialogs dialogs;
    test::FakePrinter printer;
    test::FakeEnd end;

private:
    std::unique_ptr<test::TempWorkdir> dir_;
    std::unique_ptr<estimator::ModMain> modMain_;
    QString error_;
};

// A whole estimate through the real widgets, as a planner makes it: the choice, a
// changed purchase price, the second machine, the site costs, distance and size, the
// net cost in board and cubic feet (downhill where offered), the graph, back to the
// size picker, the net cost again, and back to the beginning. Returns the first step
// that did not do what a user sees it do; empty when every step did.
inline QString walkEstimate(EstimatorSession& session, const Estimate& e) {
    using namespace yb::test;
    estimator::EstimatorNavigator* nav = session.navigator();
    selection::FrmMain* main = nav->main();
    if (!chooseEntry(main->choices()->systemBox(), e.system))
        return QStringLiteral("choosing the system ") + e.system;
    if (!chooseEntry(main->choices()->processBox(), e.process))
        return QStringLiteral("choosing the process ") + e.process;
    if (!clickButton(main, QStringLiteral("CmdNext")) || !nav->costs())
        return QStringLiteral("View Machinery Costs");
    settle();
    costsheet::FrmCosts* costs = nav->costs();
    if (!typeInto(costs, QStringLiteral("Costs(0)"), QStringLiteral("300000")) ||
        costs->costText(37).isEmpty())
        return QStringLiteral("changing the purchase price");
    QWidget* second = costs->findChild<QWidget*>(QStringLiteral("LblMach(1)"));
    if (!second || !second->isVisible())
        return QStringLiteral("the second machine's name");
    QTest::mouseClick(second, Qt::LeftButton);
    settle();
    if (!clickButton(costs, QStringLiteral("CmdViewSiteCosts")) || !nav->siteCost())
        return QStringLiteral("View Site Costs");
    settle();
    if (nav->siteCost()->totalSiteCostText().isEmpty())
        return QStringLiteral("the total site cost");
    if (!clickButton(nav->siteCost(), QStringLiteral("CmdBreakDown")) || !nav->pickDist())
        return QStringLiteral("Next from the site costs");
    settle();
    if (!pickListEntry(nav->pickDist(), QStringLiteral("DBListDist"), e.distance) ||
        !clickButton(nav->pickDist(), QStringLiteral("CmdNext")) || !nav->pickSize())
        return QStringLiteral("the distance ") + e.distance;
    settle();
    if (!pickListEntry(nav->pickSize(), QStringLiteral("DBListSize"), e.size) ||
        nav->pickSize()->loadsText().isEmpty())
        return QStringLiteral("the size ") + e.size;
    if (!clickButton(nav->pickSize(), QStringLiteral("CmdCalculate")) || !nav->netCost())
        return QStringLiteral("Calculate");
    settle();
    netcost::FrmNetCost* net = nav->netCost();
    if (net->costsLoadText(0).isEmpty())
        return QStringLiteral("the net cost");
    clickButton(net, QStringLiteral("CmdCubFt"));
    clickButton(net, QStringLiteral("CmdGoDown")); // offered for cable systems only
    if (!clickButton(net, QStringLiteral("Command2")) || !nav->graph())
        return QStringLiteral("Graph it!");
    settle();
    if (!clickButton(nav->graph(), QStringLiteral("CmdBack")) || nav->graph())
        return QStringLiteral("Back from the graph");
    settle();
    if (!clickButton(net, QStringLiteral("Command1")) || nav->netCost())
        return QStringLiteral("Back from the net cost");
    settle();
    if (!clickButton(nav->pickSize(), QStringLiteral("CmdCalculate")) || !nav->netCost())
        return QStringLiteral("Calculate again");
    settle();
    if (!clickButton(nav->netCost(), QStringLiteral("CmdReturn")) || nav->costs())
        return QStringLiteral("Return To Beginning");
    settle();
    if (!main->isVisible())
        return QStringLiteral("the selection screen at the end");
    if (!session.dialogs.shown.isEmpty())
        return QStringLiteral("a message: ") + session.dialogs.lastText();
    return {};
}

} // namespace yb::bench
