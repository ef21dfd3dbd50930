/*
 * Shows the costs of the net cost screen as a bar chart against their load levels, and prints it.
 * The constructor builds an empty chart with its labels and buttons at fixed positions; Form_Load
 * then reads the net cost screen's texts and replaces the series and both axes, so it has to run
 * before the window shows any figures. Printing works on the live window: it hides the buttons,
 * moves the chart and labels, prints, and then undoes each of these steps.
 */
#include "netcost/frmgraph.h"

#include "figures/numbers.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/screenparts.h"
#include "platform/widgets.h"
#include "views/choiceview.h"
#include "views/netcostview.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QValueAxis>
#include <algorithm>

namespace yb::netcost {
namespace {

// One distance for both directions: the print handler moves the items this far right and this far
// down, and later subtracts the same amount.
constexpr int PrintShift = platform::twips(1000);
constexpr int Margin = 16;
constexpr QSize ChartSize(500, 330);
constexpr QSize WindowSize(620, 470);

// The label class is a parameter so that the caller gets the concrete type back: the title is made
// as an ElidedLabel and its own calls need no cast.
template <typename Label = QLabel>
Label* makeAxisLabel(QWidget* parent, const QString& name, const QString& text, double points) {
    auto* label = new Label(text, parent);
    // QLabel would otherwise guess the format, and a text that looks like markup would be rendered
    // instead of shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(name);
    QFont font = label->font();
    font.setPointSizeF(points);
    font.setBold(true);
    label->setFont(font);
    platform::setBackground(label, platform::colourFromBgr(platform::White));
    return label;
}

} // namespace

// The views, printer and dialogs are kept as references, so they must outlive the window.
FrmGraph::FrmGraph(const views::ChoiceView& choice, const views::NetCostView& netCost,
                   platform::Printer& printer, platform::Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), choice_(choice), netCost_(netCost), printer_(printer), dialogs_(dialogs) {
    setObjectName(QStringLiteral("FrmGraph"));
    setWindowTitle(QStringLiteral("Yarrowby Graph"));
    platform::makeWindowWithoutControlBox(this);
    platform::setScreenPalette(this, platform::colourFromBgr(platform::White));

    // The chosen system and process: elided beyond the chart's width, whole in the tool tip.
    lblTitle_ = makeAxisLabel<platform::ElidedLabel>(this, QStringLiteral("LblTitle"), {}, 12.0);
    lblTitle_->setPreferredTextWidth(ChartSize.width());
    lblAmount_ = makeAxisLabel(this, QStringLiteral("LblAmount"), QStringLiteral("$/CCF"), 8.25);
    lblAmount_->setAlignment(Qt::AlignCenter);
    lblLoads_ = makeAxisLabel(this, QStringLiteral("LblLoads"),
                              QStringLiteral("Number of Loads / Day"), 8.25);

    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundBrush(Qt::white);
    chart->setDropShadowEnabled(false);
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->setMargins(QMargins(4, 4, 4, 4));
    // The view takes ownership of the chart, which is why no pointer to it is kept; Form_Load gets
    // it back through chart().
    chrtCosts_ = new QChartView(chart, this);
    chrtCosts_->setObjectName(QStringLiteral("ChrtCosts"));
    chrtCosts_->setRenderHint(QPainter::Antialiasing);
    chrtCosts_->setFrameShape(QFrame::NoFrame);
    chrtCosts_->setAccessibleName(QStringLiteral("Costs by number of loads per day"));

    cmdBack_ = platform::makeCommand(this, QStringLiteral("CmdBack"), QStringLiteral("<< &Back"));
    cmdPrint_ = platform::makeCommand(this, QStringLiteral("CmdPrint"), QStringLiteral("&Print"));
    connect(cmdBack_, &QPushButton::clicked, this, &FrmGraph::CmdBack_Click);
    connect(cmdPrint_, &QPushButton::clicked, this, &FrmGraph::CmdPrint_Click);

    // The size must be set first: placeControls measures the button positions from width() and
    // height().
    setFixedSize(WindowSize);
    placeControls();
}

// Places everything by arithmetic, with no layout. The chart starts at x = 16 + 60 = 76 and y =
// 52, the unit label ends at 72, just left of it, and its top at 52 + 165 - 12 = 205 centres its
// 24 pixels on the chart's height. The buttons stand at y = 470 - 16 - 30 = 424.
void FrmGraph::placeControls() {
    const int chartLeft = Margin + 60;
    const int chartTop = 52;
    chrtCosts_->setGeometry(QRect(QPoint(chartLeft, chartTop), ChartSize));
    lblAmount_->setGeometry(Margin, chartTop + ChartSize.height() / 2 - 12, 56, 24);
    lblLoads_->adjustSize();
    lblLoads_->move(chartLeft + (ChartSize.width() - lblLoads_->width()) / 2,
                    chartTop + ChartSize.height() + 4);
    lblTitle_->adjustSize();
    lblTitle_->move(chartLeft + (ChartSize.width() - lblTitle_->width()) / 2, 14);

    const int buttonTop = height() - Margin - 30;
    cmdPrint_->setGeometry(width() - Margin - 110, buttonTop, 110, 30);
    cmdBack_->setGeometry(width() - Margin - 2 * 110 - 8, buttonTop, 110, 30);
}

void FrmGraph::Form_Load() {
    lblTitle_->setText(choice_.systemText() + QStringLiteral(" | ") + choice_.processText());
    lblTitle_->describeWholeText();
    if (netCost_.dimensionText() == QLatin1String("Board Feet"))
        lblAmount_->setText(QStringLiteral("$/MBF"));

    // A cost that does not read as a number has no bar and no category.
    auto* costs = new QBarSet(QStringLiteral("Costs"));
    costs->setColor(platform::BarColour);
    costs->setBorderColor(platform::BarBorderColour);
    QStringList categories;
    // Both start at 0, so the value axis includes the zero line even when the costs are all
    // positive or all negative.
    double low = 0.0;
    double high = 0.0;
    for (int i = 0; i < views::NetCostView::Levels; ++i) {
        const std::optional<double> value = figures::strictNumber(netCost_.costsLoadText(i));
        if (!value)
            continue;
        // The bar and its category are added in the same pass because the chart pairs them by
        // position. If the second of four costs is unreadable, three bars and three categories
        // remain.
        costs->append(*value);
        categories << netCost_.numLoadText(i);
        low = std::min(low, *value);
        high = std::max(high, *value);
    }
    auto* series = new QBarSeries;
    series->append(costs);

    QChart* chart = chrtCosts_->chart();
    chart->removeAllSeries(); // deletes them
    // A removed axis is no longer the chart's: deleted here, or each load leaks two.
    const QList<QAbstractAxis*> axes = chart->axes();
    for (QAbstractAxis* axis : axes) {
        chart->removeAxis(axis);
        delete axis;
    }
    // The series and an axis must both belong to the chart before attachAxis can join them, hence
    // the order of the calls below.
    chart->addSeries(series);
    auto* rows = new QBarCategoryAxis;
    rows->append(categories);
    chart->addAxis(rows, Qt::AlignBottom);
    series->attachAxis(rows);
    auto* amounts = new QValueAxis;
    amounts->setLabelFormat(QStringLiteral("%g"));
    // Leaves 15 percent of room beyond the extremes: costs of 80 and 100 give 0 to 115 before
    // rounding to neat ticks. With no positive cost the top is 1, so the range never collapses to
    // nothing.
    amounts->setRange(low * 1.15, high > 0.0 ? high * 1.15 : 1.0);
    amounts->applyNiceNumbers();
    chart->addAxis(amounts, Qt::AlignLeft);
    series->attachAxis(amounts);

    // The title was centred in the constructor while still empty; its new width needs a new x, and
    // y stays.
    lblTitle_->adjustSize();
    lblTitle_->move(chrtCosts_->x() + (chrtCosts_->width() - lblTitle_->width()) / 2,
                    lblTitle_->y());
}

std::array<QWidget*, 4> FrmGraph::printedItems() const {
    return {chrtCosts_, lblTitle_, lblAmount_, lblLoads_};
}

void FrmGraph::CmdPrint_Click() {
    cmdBack_->hide();
    cmdPrint_->hide();
    const std::array<QWidget*, 4> items = printedItems();
    // The moves are relative, so no positions are saved; the way back depends on the same items
    // and the same distance.
    for (QWidget* item : items)
        item->move(item->pos() + QPoint(PrintShift, 0));
    for (QWidget* item : items)
        item->move(item->pos() + QPoint(0, PrintShift));

    // The page shows the whole shifted chart: the window grows for the print if needed.
    const QSize screenSize = size();
    QRect used;
    for (QWidget* item : items)
        used |= item->geometry();
    // Takes the larger value in each direction, so the window can grow but not shrink. By the
    // chart alone, whose right edge is at 575, the width grows once the shift exceeds 620 - 16 -
    // 575 = 29 pixels.
    const QSize pageSize =
        screenSize.expandedTo(QSize(used.right() + Margin, used.bottom() + Margin));
    // The window has a fixed size, so a plain resize would have no effect.
    if (pageSize != screenSize)
        setFixedSize(pageSize);
    const platform::PrintOutcome outcome =
        printer_.printWindow(this, QStringLiteral("Yarrowby Graph"));
    if (pageSize != screenSize)
        setFixedSize(screenSize);

    // Undone whatever the outcome, and before any message, so the dialog opens over the normal
    // screen.
    for (QWidget* item : items)
        item->move(item->pos() - QPoint(PrintShift, 0));
    for (QWidget* item : items)
        item->move(item->pos() - QPoint(0, PrintShift));
    cmdBack_->show();
    cmdPrint_->show();
    if (!outcome.message.isEmpty())
        dialogs_.message(this, outcome.message, QString(), platform::MessageIcon::Critical);
}

void FrmGraph::CmdBack_Click() {
    emit backRequested();
}

} // namespace yb::netcost
