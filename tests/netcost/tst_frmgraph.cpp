// The cost graph over a loaded net cost screen: title, axis title, the four rows, the
// figures fixed at load, rows without a value, and printing with the shifted chart.

#include "netcost/frmgraph.h"
#include "netcostkit.h"
#include "platform/printer.h"
#include "platform/widgets.h"
#include "views/netcostview.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QPainter>
#include <QPicture>
#include <QPointer>
#include <QSignalSpy>

using namespace yb;
using namespace yb::netcost;
using namespace yb::platform;
using namespace yb::views;
using namespace yb::test;

namespace {

// The items that move together when the graph is printed. positions() follows this order, so lists
// taken at different times can be compared index by index.
const QStringList PrintedItems{"ChrtCosts", "LblTitle", "LblAmount", "LblLoads"};

// A plain copy of what the chart shows, so the checks do not have to walk through Qt's chart
// objects.
struct Rows {
    QStringList categories;
    QList<double> values;
    QString name;
};

// Reads the chart back through its public objects. Anything other than one series with one bar set
// gives empty Rows, name included, so a wrong structure fails in the caller's comparison instead
// of crashing here.
Rows chartRows(FrmGraph& graph) {
    Rows rows;
    QChart* chart = child<QChartView>(&graph, "ChrtCosts")->chart();
    const QList<QAbstractSeries*> series = chart->series();
    if (series.size() != 1)
        return rows;
    auto* bars = qobject_cast<QBarSeries*>(series.first());
    if (!bars || bars->barSets().size() != 1)
        return rows;
    QBarSet* set = bars->barSets().first();
    rows.name = set->label();
    for (int i = 0; i < set->count(); ++i)
        rows.values << set->at(i);
    // The categories sit on the horizontal axis and not in the bar set. They are read separately,
    // so a row dropped from one but not the other shows up as lists of different lengths.
    for (QAbstractAxis* axis : chart->axes(Qt::Horizontal))
        if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis))
            rows.categories = categories->categories();
    return rows;
}

// Net cost figures as the test sets them.
class FakeNetCost final : public NetCostView {
public:
    QString dimensionText() const override { return dimension; }
    // value() returns an empty text for an index outside the list, so a test may set fewer rows
    // than the graph asks for.
    QString numLoadText(int i) const override { return levels.value(i); }
    QString costsLoadText(int i) const override { return costs.value(i); }
    QString dimension;
    QStringList levels;
    QStringList costs;
};

// Opens the whole chain up to a net cost screen, but creates the graph only in load(). A test can
// therefore click on the net cost screen before or after the graph takes its figures.
struct GraphFixture {
    explicit GraphFixture(const QString& total = QStringLiteral("$30,000.00"))
        : chain("Tower", "Harvester Head Delimbing", total) {
        chain.open();
    }
    FrmGraph& load() {
        graph =
            std::make_unique<FrmGraph>(chain.choice, *chain.netCost, chain.printer, chain.dialogs);
        graph->Form_Load();
        graph->show();
        return *graph;
    }
    // The graph is built on the chain's choice, net cost screen, printer and dialogs. Members are
    // destroyed in reverse order, so declaring the chain first lets the graph go before them.
    NetCostChain chain;
    std::unique_ptr<FrmGraph> graph;
};

QList<QPoint> positions(QWidget* window) {
    QList<QPoint> list;
    for (const QString& name : PrintedItems)
        list << child<QWidget>(window, name)->pos();
    return list;
}

} // namespace

// Most slots drive the graph through GraphFixture, with a real net cost screen behind it;
// readsTheNetCostView uses fakes to set single figures. chartRows and positions turn the window
// into plain values that can be compared before and after a step.
class TstFrmGraph : public QObject {
    Q_OBJECT
private slots:
    void titleAndRows();
    void readsTheNetCostView();
    void axisTitleFollowsUnit();
    void figuresFixedAtLoad();
    void rowsWithoutValueAreLeftOut();
    void backEmits();
    void reloadLeavesNoOldAxes();
    void printShiftsChartAndRestores();
    void failedPrintRestores();
    void printedPageShowsTheLegendKey();
};

void TstFrmGraph::titleAndRows() {
    GraphFixture f;
    FrmGraph& graph = f.load();
    QCOMPARE(graph.windowTitle(), QStringLiteral("Yarrowby Graph"));
    QCOMPARE(child<QLabel>(&graph, "LblTitle")->text(),
             QStringLiteral("Tower | Harvester Head Delimbing"));
    QCOMPARE(child<QLabel>(&graph, "LblAmount")->text(), QStringLiteral("$/MBF"));
    QCOMPARE(child<QLabel>(&graph, "LblLoads")->text(), QStringLiteral("Number of Loads / Day"));
    const Rows rows = chartRows(graph);
    QCOMPARE(rows.name, QStringLiteral("Costs"));
    QCOMPARE(rows.categories, (QStringList{"8", "9", "10", "11"}));
    // The same daily cost is spread over more loads, so each figure times its loads is about
    // 409.8: 51.23 x 8 = 409.84 and 40.98 x 10 = 409.80. The extra parentheses keep the macro from
    // splitting the list at its commas.
    QCOMPARE(rows.values, (QList<double>{51.23, 45.54, 40.98, 37.26}));
    QCOMPARE(graph.palette().color(QPalette::Window), QColor(Qt::white));
}

// Without a net cost screen: the unit and the rows come from the view, and a cost that
// does not read as a number leaves its row out.
void TstFrmGraph::readsTheNetCostView() {
    FakeChoice choice("Wheel Skidder", "Manual Felling, Manual Delimbing");
    FakeNetCost netCost;
    netCost.dimension = "Cubic Feet";
    netCost.levels = QStringList{"4", "5", "6", "7"};
    // The second cost is empty, so its level "5" has to vanish from the categories together with
    // the value; otherwise the later bars would stand under the wrong label.
    netCost.costs = QStringList{"$150.00", "", "$100.00", "$85.71"};
    FakePrinter printer;
    FakeDialogs dialogs;
    FrmGraph graph(choice, netCost, printer, dialogs);
    graph.Form_Load();
    graph.show();
    QCOMPARE(child<QLabel>(&graph, "LblTitle")->text(),
             QStringLiteral("Wheel Skidder | Manual Felling, Manual Delimbing"));
    QCOMPARE(child<QLabel>(&graph, "LblAmount")->text(), QStringLiteral("$/CCF"));
    const Rows rows = chartRows(graph);
    QCOMPARE(rows.categories, (QStringList{"4", "6", "7"}));
    QCOMPARE(rows.values, (QList<double>{150.0, 100.0, 85.71}));

    // Changing the view alone does nothing to the graph; the second Form_Load reads the unit
    // again.
    netCost.dimension = "Board Feet";
    graph.Form_Load();
    QCOMPARE(child<QLabel>(&graph, "LblAmount")->text(), QStringLiteral("$/MBF"));
}

// Each load fills the chart again: one series on two axes, and the earlier ones gone.
void TstFrmGraph::reloadLeavesNoOldAxes() {
    GraphFixture fixture;
    FrmGraph& graph = fixture.load();
    QChart* chart = child<QChartView>(&graph, "ChrtCosts")->chart();
    // A QPointer turns null when its object is destroyed. No event loop runs between the loads, so
    // Form_Load has to delete the old axes and series at once; a deleteLater would leave them
    // alive at the check.
    QList<QPointer<QObject>> before;
    for (int load = 0; load < 3; ++load) {
        if (load > 0)
            graph.Form_Load();
        QCOMPARE(chart->axes().size(), 2);
        QCOMPARE(chart->series().size(), 1);
        QCOMPARE(chart->series().first()->attachedAxes().size(), 2);
        // Empty on the first pass; from the second on it holds the two axes and the series of the
        // previous load.
        for (const QPointer<QObject>& old : before)
            QVERIFY2(!old, qPrintable(QString("load %1 left %2 alive")
                                          .arg(load)
                                          .arg(old ? old->metaObject()->className() : "")));
        before.clear();
        for (QAbstractAxis* axis : chart->axes())
            before << QPointer<QObject>(axis);
        before << QPointer<QObject>(chart->series().first());
    }
}

void TstFrmGraph::axisTitleFollowsUnit() {
    GraphFixture f;
    // The unit is switched before the graph is loaded, so the third row reads 29.70 instead of the
    // 40.98 of the default unit.
    click(f.chain.netCost.get(), "CmdCubFt");
    FrmGraph& graph = f.load();
    QCOMPARE(child<QLabel>(&graph, "LblAmount")->text(), QStringLiteral("$/CCF"));
    QCOMPARE(chartRows(graph).values.at(2), 29.70);
}

void TstFrmGraph::figuresFixedAtLoad() {
    GraphFixture f;
    FrmGraph& graph = f.load();
    // The same click as in axisTitleFollowsUnit, but after the load: title and figures must stay
    // at the old unit.
    click(f.chain.netCost.get(), "CmdCubFt");
    QCOMPARE(child<QLabel>(&graph, "LblAmount")->text(), QStringLiteral("$/MBF"));
    QCOMPARE(chartRows(graph).values.at(2), 40.98);
}

void TstFrmGraph::rowsWithoutValueAreLeftOut() {
    // The empty site cost total leaves the rows without a cost. The braces matter, since QString()
    // in their place would make this line declare a function.
    GraphFixture f(QString{});
    FrmGraph& graph = f.load();
    const Rows rows = chartRows(graph);
    // The name proves that the bar set exists and is merely empty; chartRows would return an empty
    // name if the series were missing.
    QCOMPARE(rows.name, QStringLiteral("Costs"));
    QVERIFY(rows.values.isEmpty());
    QVERIFY(rows.categories.isEmpty());
}

void TstFrmGraph::backEmits() {
    GraphFixture f;
    FrmGraph& graph = f.load();
    QSignalSpy back(&graph, &FrmGraph::backRequested);
    QCOMPARE(child<QPushButton>(&graph, "CmdBack")->text(), QStringLiteral("<< &Back"));
    click(&graph, "CmdBack");
    QCOMPARE(back.count(), 1);
}

void TstFrmGraph::printShiftsChartAndRestores() {
    GraphFixture f;
    FrmGraph& graph = f.load();
    const QList<QPoint> before = positions(&graph);
    const QSize size = graph.size();
    bool checked = false;
    // The shifted layout exists only while the job is being printed, so it is checked from inside
    // the fake printer's callback.
    f.chain.printer.onPrint = [&](QWidget* window) {
        // Without this flag the test would pass even if the printer were not called, since the
        // checks below would simply not run.
        checked = true;
        QCOMPARE(window, &graph);
        const QList<QPoint> now = positions(&graph);
        // All four items move by the same 1000 twips right and down, so their arrangement to each
        // other is kept.
        for (qsizetype i = 0; i < before.size(); ++i)
            QCOMPARE(now[i], before[i] + QPoint(twips(1000), twips(1000)));
        QVERIFY(!child<QWidget>(&graph, "CmdBack")->isVisible());
        QVERIFY(!child<QWidget>(&graph, "CmdPrint")->isVisible());
        // The shifted chart lies wholly on the page.
        for (const QString& name : PrintedItems)
            QVERIFY(graph.rect().contains(child<QWidget>(&graph, name)->geometry()));
    };
    click(&graph, "CmdPrint");
    QVERIFY(checked);
    QCOMPARE(f.chain.printer.jobs, QList<QString>{"Yarrowby Graph"});
    // The click is handled before it returns, so the positions, the size and the buttons must
    // already be back here.
    QCOMPARE(positions(&graph), before);
    QCOMPARE(graph.size(), size);
    QVERIFY(child<QWidget>(&graph, "CmdBack")->isVisible());
    QVERIFY(child<QWidget>(&graph, "CmdPrint")->isVisible());
    QVERIFY(f.chain.dialogs.shown.isEmpty());
}

void TstFrmGraph::failedPrintRestores() {
    GraphFixture f;
    FrmGraph& graph = f.load();
    const QList<QPoint> before = positions(&graph);
    const QSize size = graph.size();
    // The fake printer now reports an error. The message has to reach the user once, and the
    // layout has to be restored on this path too.
    f.chain.printer.fail = true;
    click(&graph, "CmdPrint");
    QCOMPARE(f.chain.dialogs.shown.size(), 1);
    QCOMPARE(f.chain.dialogs.lastText(), QStringLiteral("The printer is out of paper."));
    QCOMPARE(positions(&graph), before);
    QCOMPARE(graph.size(), size);
    QVERIFY(child<QWidget>(&graph, "CmdBack")->isVisible());
    QVERIFY(child<QWidget>(&graph, "CmdPrint")->isVisible());
}

// The page is drawn as recorded drawing commands, as a printer receives them; the
// legend above the plot keeps its colour key there, as on the screen.
void TstFrmGraph::printedPageShowsTheLegendKey() {
    GraphFixture f;
    FrmGraph& graph = f.load();
    QPicture picture;
    {
        // The painter's block ends before the picture is used, because the recording is complete
        // only once its painter is finished.
        QPainter recorder(&picture);
        paintWindow(&graph, recorder);
    }
    // The page has the size of the window, so one rectangle covers the same area in both images.
    QImage page(graph.size(), QImage::Format_ARGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        painter.drawPicture(0, 0, picture);
    }
    const QImage screen = graph.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    auto* view = child<QChartView>(&graph, "ChrtCosts");
    QBarSet* costs = qobject_cast<QBarSeries*>(view->chart()->series().first())->barSets().first();
    // The band above the plot area holds the legend only.
    const QRect whole(view->mapTo(&graph, QPoint(0, 0)), view->size());
    // The band stops two pixels short of the plot area, so a bar reaching to the top cannot be
    // counted as part of the legend.
    const QRect legend(whole.topLeft(),
                       QSize(whole.width(), int(view->chart()->plotArea().top()) - 2));
    // Counts pixels of exactly the bar colour, so blended edge pixels do not count. The last row
    // and column of the area are left out, in both images alike.
    auto pixels = [&](const QImage& image, const QRect& area) {
        int n = 0;
        for (int y = area.top(); y < area.bottom(); ++y)
            for (int x = area.left(); x < area.right(); ++x)
                n += image.pixelColor(x, y) == costs->color() ? 1 : 0;
        return n;
    };
    // Makes sure that the key is visible on the screen first; with no such pixels there, the next
    // check would hold for an empty page as well.
    QVERIFY(pixels(screen, legend) > 9);
    // Half is enough because the replayed drawing may differ from the screen at the edges of so
    // small a key. The much larger bars are held to nine tenths.
    QVERIFY2(pixels(page, legend) >= pixels(screen, legend) / 2,
             qPrintable(QString::number(pixels(page, legend))));
    // The bars are on the page as well.
    QVERIFY(pixels(page, whole) >= pixels(screen, whole) * 9 / 10);
}

// The graph is made of widgets and is grabbed as an image, so this test needs the full application
// object.
QTEST_MAIN(TstFrmGraph)
#include "tst_frmgraph.moc"
