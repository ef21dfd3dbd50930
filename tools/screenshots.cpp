// Takes the screenshots of the documentation from the real programs: the estimator
// walked through a whole estimate on the shipped master database, Keldmoor's splash
// and selection screen, and the screens under a dark desktop theme. Message boxes and
// printing go to fakes, so nothing waits for a user; the printed page is written as a
// PDF for the guide.
//
// usage: screenshots MASTER.mdb KELDMOOR.conf OUTPUT-DIR

#include "admin/adminnavigator.h"
#include "adminselection/frmmainadmin.h"
#include "compare/frmcompare.h"
#include "compare/frmcostmap.h"
#include "costsheet/frmcosts.h"
#include "drive.h"
#include "estimator/modmain.h"
#include "estimator/navigator.h"
#include "fakes.h"
#include "netcost/frmgraph.h"
#include "netcost/frmnetcost.h"
#include "netcost/frmpickdist.h"
#include "netcost/frmpicksize.h"
#include "password/passwordsetting.h"
#include "platform/printer.h"
#include "selection/frmmain.h"
#include "shell/choiceframe.h"
#include "shell/frmsplash.h"
#include "sitecost/frmviewsitecost.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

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
using namespace yb::figures::netcost;
using namespace yb::figures::sitecost;
using namespace yb::test;

namespace {

// Set once in main, as an absolute path, before any walk starts. Each walk changes the current
// directory to a temporary one, so a relative path here would send the pictures there.
QString outDir;
// Counts missing windows and failed steps from every walk, plus the messages shown in the two
// estimator walks. Nothing resets it, and main turns it into the exit status.
int failures = 0;

// A null window is counted and skipped rather than grabbed, so one screen that did not open still
// leaves the rest of the walk running.
void shoot(QWidget* window, const QString& name) {
    if (!window) {
        std::fprintf(stderr, "screenshots: no window for %s\n", qPrintable(name));
        ++failures;
        return;
    }
    // qWait runs the event loop for 50 ms, so pending show, layout and paint events are handled
    // before the window is grabbed.
    QTest::qWait(50);
    window->grab().save(QDir(outDir).filePath(name + ".png"));
    std::printf("%s.png\n", qPrintable(name));
}

// Records the failure and carries on. The step text is all that tells one failed click from
// another on stderr, so keep it distinct within a walk.
void check(bool ok, const char* step) {
    if (!ok) {
        std::fprintf(stderr, "screenshots: step failed: %s\n", step);
        ++failures;
    }
}

// The system is picked before the process. An empty process leaves the process box alone.
void choose(EstimatorNavigator& nav, const QString& system, const QString& process) {
    check(chooseEntry(nav.main()->choices()->systemBox(), system), "choose system");
    if (!process.isEmpty())
        check(chooseEntry(nav.main()->choices()->processBox(), process), "choose process");
}

// One continuous session: each step clicks in a window that an earlier step opened, so moving or
// dropping a step makes the later ones fail too.
void estimatorScreens(const QString& master) {
    QTemporaryDir dir;
    // The database is copied under a relative name, so the directory has to change first. The walk
    // then works on the copy and leaves the file given on the command line alone. Because dir is
    // declared first, it is destroyed last, after the objects that use its files.
    QDir::setCurrent(dir.path());
    QFile::copy(master, "MainNvo.mdb");
    FakeDialogs dialogs;
    FakePrinter printer;
    FakeEnd end;
    ModMain start(dialogs, printer, end, 800);
    check(start.start(), "start");
    EstimatorNavigator& nav = *start.navigator();
    shoot(nav.splash(), "splash");
    // Returns as soon as the selection screen is visible and gives up after 3 seconds. Events are
    // processed meanwhile, which the change from the splash needs.
    check(QTest::qWaitFor([&] { return nav.main()->isVisible(); }, 3000), "selection screen shown");
    shoot(nav.main(), "selection");
    QTest::mouseClick(nav.main()->findChild<QWidget*>("ImgTavenor"), Qt::LeftButton);
    shoot(nav.about(), "about");
    nav.about()->close();

    choose(nav, "Wheel Skidder", "Mechanized Felling, Stroke Delimbing");
    shoot(nav.main(), "selection-chosen");
    check(clickButton(nav.main(), "CmdNext"), "view machinery costs");
    // showNormal takes the window out of a maximized or full-screen state, so that the fixed size
    // on the next line takes effect and the pictures come out alike on different desktops.
    nav.costs()->showNormal();
    nav.costs()->resize(1360, 860);
    shoot(nav.costs(), "costsheet");
    // A 1024 x 768 desktop: the figures scroll, the commands stay in view.
    nav.costs()->resize(1024, 700);
    shoot(nav.costs(), "costsheet-1024");
    nav.costs()->resize(1360, 860);
    check(clickButton(nav.costs(), "CmdViewSiteCosts"), "view site costs");
    shoot(nav.siteCost(), "sitecost");
    check(clickButton(nav.siteCost(), "CmdBreakDown"), "next");
    check(pickListEntry(nav.pickDist(), "DBListDist", QString(), 1), "pick distance");
    shoot(nav.pickDist(), "pickdist");
    check(clickButton(nav.pickDist(), "CmdNext"), "next to sizes");
    check(pickListEntry(nav.pickSize(), "DBListSize", QString(), 2), "pick size");
    shoot(nav.pickSize(), "picksize");
    check(clickButton(nav.pickSize(), "CmdCalculate"), "calculate");
    shoot(nav.netCost(), "netcost");
    check(clickButton(nav.netCost(), "Command2"), "graph");
    shoot(nav.graph(), "graph");

    // The printed page, as the PDF printer writes it.
    QPrinter pdf(QPrinter::ScreenResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageOrientation(QPageLayout::Landscape);
    pdf.setOutputFileName(QDir(outDir).filePath("printed-netcost.pdf"));
    // Installed just before the print click and called during it. It holds pdf by reference, and
    // pdf is destroyed before printer, so it is cleared after the click; this also keeps a later
    // print from drawing into the same file.
    printer.onPrint = [&](QWidget* window) { renderWindowToPage(window, pdf); };
    check(clickButton(nav.netCost(), "CmdPrint"), "print");
    printer.onPrint = nullptr;
    check(clickButton(nav.graph(), "CmdBack"), "graph back");
    check(clickButton(nav.netCost(), "CmdReturn"), "return to beginning");

    choose(nav, "Helicopter", "Manual Felling, Landing Processor");
    check(clickButton(nav.main(), "CmdNext"), "helicopter costs");
    check(clickButton(nav.costs(), "CmdViewSiteCosts"), "helicopter site costs");
    shoot(nav.siteCost(), "sitecost-helicopter");
    check(clickButton(nav.siteCost(), "CmdBreakDown"), "helicopter next");
    check(pickListEntry(nav.pickDist(), "DBListDist", QString(), 0), "helicopter distance");
    check(clickButton(nav.pickDist(), "CmdNext"), "helicopter sizes");
    check(pickListEntry(nav.pickSize(), "DBListSize", QString(), 0), "helicopter size");
    shoot(nav.pickSize(), "picksize-helicopter");

    // A cable system, downhill, in hundred cubic feet.
    check(clickButton(nav.pickSize(), "CmdBack"), "size back");
    check(clickButton(nav.pickDist(), "CmdBack"), "distance back");
    check(clickButton(nav.siteCost(), "CmdBack"), "site back");
    check(clickButton(nav.costs(), "CmdBack"), "costs back");
    choose(nav, "Cable Yarder - Skyline", "Manual Felling, Processor Delimbing");
    // This button leads straight to the distance list, so the cost sheet and site cost steps of
    // the earlier estimates are absent here.
    check(clickButton(nav.main(), "CmdSiteCost"), "cable shortcut");
    check(pickListEntry(nav.pickDist(), "DBListDist", QString(), 2), "cable distance");
    check(clickButton(nav.pickDist(), "CmdNext"), "cable sizes");
    check(pickListEntry(nav.pickSize(), "DBListSize", QString(), 2), "cable size");
    check(clickButton(nav.pickSize(), "CmdCalculate"), "cable calculate");
    // Unit and direction are switched on the net cost screen already open, before the picture and
    // before the comparison and the map are opened from it.
    check(clickButton(nav.netCost(), "CmdCubFt"), "cable ccf");
    check(clickButton(nav.netCost(), "CmdGoDown"), "cable downhill");
    shoot(nav.netCost(), "netcost-cable");
    // Every system compared at this distance and size, and the cable system's cost map.
    check(clickButton(nav.netCost(), "CmdCompare"), "compare systems");
    shoot(nav.compare(), "compare");
    check(clickButton(nav.compare(), "CmdClose"), "compare close");
    check(clickButton(nav.netCost(), "CmdCostMap"), "cost map");
    shoot(nav.costMap(), "costmap");
    check(clickButton(nav.costMap(), "CmdClose"), "cost map close");
    for (const ShownMessage& m : dialogs.shown)
        std::fprintf(stderr, "screenshots: message shown: %s\n", qPrintable(m.text));
    // No step of this walk expects a message box, so each one counts as a failure: two messages
    // add 2, and the program exits with 1 even if every click worked.
    failures += int(dialogs.shown.size());
}

void keldmoor(const QString& master, const QString& settings) {
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    QFile::copy(master, "MainNvo.mdb");
    QFile::copy(settings, "Keldmoor.conf");
    FakeDialogs dialogs;
    FakeEnd end;
    // Opened by relative name, so the directory change and the copy of the settings have to come
    // first.
    PasswordSetting password("Keldmoor.conf");
    admin::AdminNavigator nav(password, dialogs, end, 300);
    nav.start();
    shoot(nav.splash(), "keldmoor-splash");
    check(QTest::qWaitFor([&] { return nav.main()->isVisible(); }, 3000), "selection screen shown");
    shoot(nav.main(), "keldmoor-selection");

    // The price update with its preview, and the change record after it.
    typeInto(nav.main(), "PasWd", "Timber");
    clickButton(nav.main(), "CmdUpdatePrices");
    check(nav.priceUpdate() != nullptr, "price update shown");
    // The steps below all work in this window, so the walk ends here without it, and the picture
    // of the changes is skipped as well. The check above has already counted the failure.
    if (!nav.priceUpdate())
        return;
    typeInto(nav.priceUpdate(), "FactorPrices", "1.04");
    typeInto(nav.priceUpdate(), "FactorFuel", "1.12");
    clickButton(nav.priceUpdate(), "CmdPreview");
    shoot(nav.priceUpdate(), "keldmoor-priceupdate");
    // The answer has to be in place before the click on CmdApply, as there is no user to give one
    // once the question comes up.
    dialogs.answers = {true};
    clickButton(nav.priceUpdate(), "CmdApply");
    clickButton(nav.priceUpdate(), "CmdCloseUpdate");
    QTest::qWait(50);
    clickButton(nav.main(), "CmdChanges");
    check(nav.changes() != nullptr, "changes shown");
    // Guarded because shoot counts a null window too: without the test, one missing window would
    // add 2 to failures instead of 1.
    if (nav.changes())
        shoot(nav.changes(), "keldmoor-changes");
}

// The screens that fix a colour, under a dark desktop theme: they look as under a light
// one.
void darkTheme(const QString& master) {
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    QFile::copy(master, "MainNvo.mdb");
    // The palette belongs to the whole application, so a copy is kept to put back at the end. The
    // dark one is set before ModMain is created, so that its windows start out under it.
    const QPalette desktop = QApplication::palette();
    QApplication::setPalette(darkDesktopPalette());
    FakeDialogs dialogs;
    FakePrinter printer;
    FakeEnd end;
    ModMain start(dialogs, printer, end, 10);
    check(start.start(), "dark start");
    EstimatorNavigator& nav = *start.navigator();
    check(QTest::qWaitFor([&] { return nav.main()->isVisible(); }, 3000), "dark selection");
    choose(nav, "Cable Yarder - Skyline", "Manual Felling, Processor Delimbing");
    shoot(nav.main(), "dark-selection");
    check(clickButton(nav.main(), "CmdNext"), "dark costs");
    nav.costs()->showNormal();
    // The same size as for costsheet-1024, so the light and dark pictures can be laid side by
    // side.
    nav.costs()->resize(1024, 700);
    shoot(nav.costs(), "dark-costsheet");
    check(clickButton(nav.costs(), "CmdViewSiteCosts"), "dark site costs");
    shoot(nav.siteCost(), "dark-sitecost");
    check(clickButton(nav.siteCost(), "CmdBreakDown"), "dark next");
    check(pickListEntry(nav.pickDist(), "DBListDist", QString(), 1), "dark distance");
    check(clickButton(nav.pickDist(), "CmdNext"), "dark sizes");
    check(pickListEntry(nav.pickSize(), "DBListSize", QString(), 1), "dark size");
    check(clickButton(nav.pickSize(), "CmdCalculate"), "dark calculate");
    shoot(nav.netCost(), "dark-netcost");
    QApplication::setPalette(desktop);
    failures += int(dialogs.shown.size());
}

} // namespace

int main(int argc, char** argv) {
    // Created before the arguments are counted because QApplication removes the options it knows
    // from argc and argv. With "-platform offscreen" ahead of the three paths, argc starts at 6
    // and is 4 by the time of the test.
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: screenshots MASTER.mdb KELDMOOR.conf OUTPUT-DIR\n");
        return 2;
    }
    // All three paths are made absolute here, while the current directory is still the one the
    // user started in.
    const QString master = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString settings = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    outDir = QFileInfo(QString::fromLocal8Bit(argv[3])).absoluteFilePath();
    QDir().mkpath(outDir);
    QApplication::setApplicationName("Yarrowby");
    estimatorScreens(master);
    // The application name is shared by the whole process, so it is set again before each walk.
    QApplication::setApplicationName("Keldmoor");
    keldmoor(master, settings);
    QApplication::setApplicationName("Yarrowby");
    darkTheme(master);
    // 0 means every counted step worked, 1 that at least one failed; 2 is kept for a wrong number
    // of arguments.
    return failures == 0 ? 0 : 1;
}
