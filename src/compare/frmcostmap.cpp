/*
 * Maps one system's cost over tree size and yarding distance, as a table, a heat grid and a chart
 * with one line per size. Form_Load asks for the map with the context's direction and unit and the
 * state of the finer-grid box, stores it in map_ and hands it to all three views. Ticking the box
 * runs Form_Load again, so the views and the CSV export keep to the same grid. Cells are addressed
 * by size first and then distance throughout.
 */
#include "compare/frmcostmap.h"

#include "compare/heatgrid.h"
#include "figures/numbers.h"
#include "platform/screenparts.h"
#include "platform/widgets.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QScatterSeries>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

namespace yb::compare {
namespace {

// The pale yellow of the cell being estimated.
const QColor PickedCell(0xff, 0xf3, 0xb0);

} // namespace

FrmCostMap::FrmCostMap(CompareContext context, platform::Printer& printer,
                       platform::Dialogs& dialogs, QWidget* parent)
    : CompareWindow(std::move(context), printer, dialogs, QStringLiteral("FrmCostMap"),
                    QStringLiteral("Cost Map"), QStringLiteral("LblNote"), parent) {
    tblCostMap_ = new QTableWidget(this);
    tblCostMap_->setObjectName(QStringLiteral("TblCostMap"));
    tblCostMap_->setAccessibleName(
        QStringLiteral("Cost per MBF by tree size and yarding distance"));
    tblCostMap_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    heatGrid_ = new HeatGrid(this);

    chrtLines_ = makeCompareChart(this, QStringLiteral("ChrtLines"),
                                  QStringLiteral("Cost per MBF against yarding distance"));
    // Beside the lines, one size a line, so that no size is cut short.
    chrtLines_->chart()->legend()->setAlignment(Qt::AlignRight);
    chrtLines_->chart()->legend()->setShowToolTips(true);
    chrtLines_->setMinimumSize(320, 240);

    chkFiner_ = new QCheckBox(QStringLiteral("&Every 50 ft between the stored distances"), this);
    chkFiner_->setObjectName(QStringLiteral("ChkFiner"));
    // A change of grid needs new interpolated figures, so the whole load is repeated, including
    // the reading of the database.
    connect(chkFiner_, &QCheckBox::toggled, this, &FrmCostMap::Form_Load);
    makePrintCommand();
    cmdExport_ =
        platform::makeCommand(this, QStringLiteral("CmdExport"), QStringLiteral("&Export CSV…"));
    cmdExport_->setMinimumWidth(120);
    makeCloseCommand();
    // The printed map is the map: its export and its grid choice stay off the page.
    hiddenInPrint_ << cmdExport_ << chkFiner_;
    connect(cmdExport_, &QPushButton::clicked, this, &FrmCostMap::CmdExport_Click);

    auto* pictures = new QSplitter(Qt::Horizontal, this);
    pictures->setChildrenCollapsible(false);
    pictures->addWidget(heatGrid_);
    pictures->addWidget(chrtLines_);
    pictures->setSizes({530, 530});
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setChildrenCollapsible(false);
    split->addWidget(tblCostMap_);
    split->addWidget(pictures);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrint_);
    buttons->addWidget(cmdExport_);
    buttons->addWidget(chkFiner_);
    buttons->addStretch();
    buttons->addWidget(cmdClose_);
    layOut(split, buttons, QSize(1060, 780));
}

FrmCostMap::~FrmCostMap() = default;

// The note, the heat grid, the chart's axis and the CSV all take the unit from here, so they can't
// disagree.
QString FrmCostMap::unitText() const {
    return context_.perCcf ? QStringLiteral("$/CCF") : QStringLiteral("$/MBF");
}

QString FrmCostMap::directionText() const {
    return context_.downhill ? QStringLiteral("downhill") : QStringLiteral("uphill");
}

void FrmCostMap::Form_Load() {
    lblTitle_->setText(QStringLiteral("Cost map: %1 | %2").arg(context_.system, context_.process));
    lblNote_->setText(QStringLiteral("Net cost in %1 on the truck at each production record's "
                                     "own loads per day, %2. Framed: %3, %4. Italic: "
                                     "interpolated between stored distances. Blank: no "
                                     "production figures.")
                          .arg(unitText(), directionText(), context_.distance, context_.size));
    comparecalc::CostMapRequest request;
    request.slope =
        context_.downhill ? figures::netcost::SlopeDownhill : figures::netcost::SlopeUphill;
    // The conversion matters only for costs per CCF. Text that is not a number is passed on as
    // NaN, so it can't stand in for a real factor.
    if (context_.perCcf)
        request.conversion = float(figures::strictNumber(context_.conversion).value_or(qQNaN()));
    request.finer = chkFiner_->isChecked();
    comparecalc::CompareSource source(context_.databasePath);
    // After a failed read an empty map goes to all three views, which drops the figures of an
    // earlier load.
    if (!readRecords(source)) {
        map_ = {};
    } else {
        map_ = comparecalc::costMap(source, context_.system, context_.process, context_.siteCost,
                                    context_.distance, context_.size, request);
        platform::showProblem(lblProblem_, map_.problem);
    }
    fillTable();
    heatGrid_->setMap(map_, unitText());
    fillChart();
}

void FrmCostMap::fillTable() {
    // Clearing removes the headers as well as the cells, so both are set again once the new row
    // and column counts are known.
    tblCostMap_->clear();
    tblCostMap_->setRowCount(int(map_.sizes.size()));
    tblCostMap_->setColumnCount(int(map_.distances.size()));
    tblCostMap_->setHorizontalHeaderLabels(map_.distances);
    tblCostMap_->setVerticalHeaderLabels(map_.sizes);
    for (int s = 0; s < map_.sizes.size(); ++s) {
        for (int d = 0; d < map_.distances.size(); ++d) {
            const std::optional<double> cost = map_.at(s, d);
            auto* item = new QTableWidgetItem(cost ? figures::currencyText(*cost) : QString());
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The flags lie in one flat list, size by size: with 8 distances, size 2 and distance
            // 3 are at 2 * 8 + 3 = 19. An index beyond the list reads as false.
            if (map_.interpolated.value(s * map_.distances.size() + d)) {
                QFont italic = item->font();
                italic.setItalic(true);
                item->setFont(italic);
                item->setToolTip(
                    QStringLiteral("Interpolated between the stored distances either side"));
            }
            // This comes after the interpolation step on purpose. The font is taken from the item,
            // so an interpolated cell stays italic and turns bold too, while its tool tip is
            // replaced by this one.
            if (s == map_.currentSize && d == map_.currentDistance) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
                item->setBackground(PickedCell);
                // The background is fixed, so the ink is chosen to go with it instead of coming
                // from the desktop's colours.
                item->setForeground(platform::inkFor(PickedCell));
                item->setToolTip(QStringLiteral("The distance and tree size being estimated"));
            }
            tblCostMap_->setItem(s, d, item);
        }
    }
    tblCostMap_->resizeColumnsToContents();
}

void FrmCostMap::fillChart() {
    QChart* chart = chrtLines_->chart();
    clearChart(chart);
    // Distances without a leading number are placed by their order instead.
    bool numbered = !map_.distances.isEmpty();
    // A single distance without a number switches the whole axis to order: 100, 200 and an
    // unnumbered one are then placed at 1, 2 and 3, since feet and positions can't share a scale.
    for (const auto& v : map_.distanceValues)
        numbered = numbered && v.has_value();
    // Reading the value without a check is allowed only because numbered is true when every
    // distance has one.
    auto x = [&](int d) { return numbered ? *map_.distanceValues[d] : double(d + 1); };

    auto* distances = makeValueAxis(numbered ? QStringLiteral("Yarding distance, ft")
                                             : QStringLiteral("Yarding distance (in order)"));
    auto* amounts = makeValueAxis(unitText() + QStringLiteral(", ") + directionText());
    chart->addAxis(distances, Qt::AlignBottom);
    chart->addAxis(amounts, Qt::AlignLeft);

    double xLow = 0.0, xHigh = 1.0;
    if (!map_.distances.isEmpty()) {
        // The first and last distances stand for the lowest and highest, so the list has to be in
        // ascending order.
        xLow = x(0);
        xHigh = x(int(map_.distances.size()) - 1);
    }
    for (int s = 0; s < map_.sizes.size(); ++s) {
        // A missing combination is no point: the line goes on to the next distance.
        auto* line = new QLineSeries;
        line->setName(map_.sizes[s]);
        line->setPointsVisible(true);
        for (int d = 0; d < map_.distances.size(); ++d)
            if (const std::optional<double> cost = map_.at(s, d))
                line->append(x(d), *cost);
        chart->addSeries(line);
        line->attachAxis(distances);
        line->attachAxis(amounts);
        // On the stored grid the line's own points are enough, and no second series is added.
        if (!chkFiner_->isChecked())
            continue;
        // On the finer grid the stored points are marked on their line.
        line->setPointsVisible(false);
        auto* points = new QScatterSeries;
        points->setName(map_.sizes[s] + QStringLiteral(", stored"));
        points->setMarkerSize(8.0);
        // The chart's theme gives the line its colour when it is added, so the colour can be
        // copied only after that.
        points->setColor(line->color());
        // A point is marked only when its distance is stored, its cost is not interpolated for
        // this size and a cost exists. A stored distance can still hold an interpolated cell.
        for (int d = 0; d < map_.distances.size(); ++d)
            if (map_.storedDistance.value(d) &&
                !map_.interpolated.value(s * map_.distances.size() + d))
                if (const std::optional<double> cost = map_.at(s, d))
                    points->append(x(d), *cost);
        chart->addSeries(points);
        points->attachAxis(distances);
        points->attachAxis(amounts);
    }
    // A single distance would give a range of no width, so 400 alone is shown from 400 to 401.
    distances->setRange(xLow, xHigh > xLow ? xHigh : xLow + 1.0);
    // A map without costs counts as a highest cost of 1, and a highest cost of zero or less also
    // gets a top of 1, so the axis keeps a height.
    const double high = map_.highest().value_or(1.0);
    amounts->setRange(0.0, high > 0.0 ? high * 1.1 : 1.0);
    amounts->applyNiceNumbers();
}

void FrmCostMap::CmdExport_Click() {
    const QString file = askCsvFile(QStringLiteral("Cost Map.csv"));
    // The export writes the map now on screen, with the interpolated distances if the finer grid
    // is ticked. An empty name means the question was cancelled, and nothing is written.
    if (!file.isEmpty())
        writeExport(file, comparecalc::costMapCsv(map_, unitText(), directionText()).toUtf8(),
                    QStringLiteral("cost map"));
}

} // namespace yb::compare
