/*
 * Costs every system and process for one distance and tree size and shows them as a table, a bar
 * chart and a CSV export. Form_Load turns the context's texts into a request, keeps the comparison
 * in result_ and then fills the table and the chart from it; the export writes that same result_
 * without reading the database again. The amounts written at the bars are graphics items managed
 * by a helper object that belongs to the chart, and they have to be removed before the chart is
 * refilled.
 */
#include "compare/frmcompare.h"

#include "figures/numbers.h"
#include "platform/printer.h"
#include "platform/screenparts.h"
#include "platform/tablecolumns.h"
#include "platform/widgets.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLocale>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <cmath>

namespace yb::compare {
namespace {

// The order must match the Column enum and the list of texts in fillTable; the length sets the
// table's column count.
const QStringList Headings = {QStringLiteral("System"),
                              QStringLiteral("Process"),
                              QStringLiteral("Loads/Day"),
                              QStringLiteral("$/MBF"),
                              QStringLiteral("$/CCF"),
                              QStringLiteral("More Than Cheapest"),
                              QStringLiteral("Downhill $/MBF"),
                              QStringLiteral("Downhill $/CCF"),
                              QStringLiteral("Note")};

// A missing amount becomes blank text, so it can't be mistaken for a cost of zero.
QString money(const std::optional<double>& value) {
    return value ? figures::currencyText(*value) : QString();
}

QTableWidgetItem* cell(const QString& text, bool number) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(number ? Qt::AlignRight | Qt::AlignVCenter
                                  : Qt::AlignLeft | Qt::AlignVCenter);
    return item;
}

// The amount at the end of each bar, written as the table writes it ("$1,234.50"):
// inside the bar where it fits, beyond its end where not. It follows the plot area.
class BarAmounts final : public QObject {
public:
    // The values must be in the order of the bars, because the position in the list serves as the
    // category index when an amount is placed. The chart is the parent of both this object and the
    // text items.
    BarAmounts(QChart* chart, QAbstractSeries* series, const QList<double>& values)
        : QObject(chart), chart_(chart), series_(series), values_(values) {
        // The class has no meta-object of its own, so a search by type would match other objects
        // too. The name is what lets fillChart find this one, and nothing else in the chart may
        // use it.
        setObjectName(QStringLiteral("barAmounts"));
        for (double value : values) {
            auto* item = new QGraphicsSimpleTextItem(figures::currencyText(value), chart);
            item->setZValue(10);
            items_ << item;
        }
        // The signal comes only when the plot area changes, so the amounts are also placed once
        // straight away.
        connect(chart, &QChart::plotAreaChanged, this, &BarAmounts::place);
        place();
    }
    // The chart deletes its items with itself; a refilled chart drops them here first.
    void dropItems() {
        // Deleting this object would not delete the text items, which belong to the chart.
        // Clearing the list keeps place from reaching deleted items.
        qDeleteAll(items_);
        items_.clear();
    }

    void place() {
        for (qsizetype i = 0; i < items_.size(); ++i) {
            QGraphicsSimpleTextItem* item = items_[i];
            // On a horizontal bar series the value runs along x and the category index along y, so
            // the two mapped points are the bar's end and its foot on screen.
            const QPointF end = chart_->mapToPosition(QPointF(values_[i], double(i)), series_);
            const QPointF start = chart_->mapToPosition(QPointF(0.0, double(i)), series_);
            const QRectF text = item->boundingRect();
            // The text needs 12 pixels to spare. A text 50 wide fits a bar of 100 and starts at
            // 44, ending 6 short of the bar's end; on a bar of 60 it does not fit and starts at
            // 66, in black because it then lies on the white chart.
            const bool inside = end.x() - start.x() > text.width() + 12;
            item->setBrush(inside ? Qt::white : Qt::black);
            item->setPos(inside ? end.x() - text.width() - 6 : end.x() + 6,
                         end.y() - text.height() / 2);
        }
    }

private:
    QChart* chart_;
    QAbstractSeries* series_;
    QList<double> values_;
    QList<QGraphicsSimpleTextItem*> items_;
};

} // namespace

QString moreThanCheapestText(const comparecalc::Comparison& row) {
    if (!row.moreThanCheapest)
        return {};
    const double more = *row.moreThanCheapest;
    // The exact test for zero is meant for the cheapest row itself; even a tiny difference gets a
    // sign and an amount.
    if (more == 0.0)
        return QStringLiteral("Cheapest");
    // The sign is written by hand and the amount made positive, so that it appears once: -1.5 with
    // a percentage of -2.04 gives "-$1.50 (-2.0%)". Without a percentage the brackets are left
    // out.
    QString text = (more < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
                   figures::currencyText(std::fabs(more));
    if (row.percentMore)
        text += QStringLiteral(" (%1%)").arg(QString::number(*row.percentMore, 'f', 1));
    return text;
}

FrmCompare::FrmCompare(CompareContext context, platform::Printer& printer,
                       platform::Dialogs& dialogs, QWidget* parent)
    : CompareWindow(std::move(context), printer, dialogs, QStringLiteral("FrmCompare"),
                    QStringLiteral("Compare Systems"), QStringLiteral("LblFactor"), parent) {
    tblCompare_ = new QTableWidget(0, int(Headings.size()), this);
    tblCompare_->setObjectName(QStringLiteral("TblCompare"));
    tblCompare_->setAccessibleName(QStringLiteral("Net cost of every system"));
    tblCompare_->setHorizontalHeaderLabels(Headings);
    tblCompare_->verticalHeader()->hide();
    tblCompare_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblCompare_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblCompare_->setWordWrap(false);
    platform::shareTableWidth(
        tblCompare_, {QStringLiteral("System"), QStringLiteral("Process"), QStringLiteral("Note")});

    chrtCompare_ = makeCompareChart(this, QStringLiteral("ChrtCompare"),
                                    QStringLiteral("Net cost per MBF by system"));
    chrtCompare_->chart()->legend()->hide();
    chrtCompare_->setMinimumHeight(220);

    // The commands are created in the order they stand in the button row, which keeps the focus
    // order the same as the visible one.
    makePrintCommand();
    cmdExport_ =
        platform::makeCommand(this, QStringLiteral("CmdExport"), QStringLiteral("&Export CSV…"));
    cmdExport_->setMinimumWidth(120);
    cmdCheapest_ = platform::makeCommand(this, QStringLiteral("CmdCheapest"),
                                         QStringLiteral("Cheapest at Each &Distance…"));
    hiddenInPrint_ << cmdExport_ << cmdCheapest_;
    makeCloseCommand();
    // This window only passes the request on; opening the other window is left to whoever is
    // connected to the signal.
    connect(cmdCheapest_, &QPushButton::clicked, this, &FrmCompare::cheapestRequested);
    connect(cmdExport_, &QPushButton::clicked, this, &FrmCompare::CmdExport_Click);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->setChildrenCollapsible(false);
    split->addWidget(tblCompare_);
    split->addWidget(chrtCompare_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrint_);
    buttons->addWidget(cmdExport_);
    buttons->addWidget(cmdCheapest_);
    buttons->addStretch();
    buttons->addWidget(cmdClose_);
    layOut(split, buttons, QSize(1180, 760));
}

FrmCompare::~FrmCompare() = default;

void FrmCompare::Form_Load() {
    lblTitle_->setText(QStringLiteral("Net cost on the truck of every logging system for %1 and %2")
                           .arg(context_.distance, context_.size));
    comparecalc::CompareRequest request;
    request.distance = context_.distance;
    request.size = context_.size;
    // A conversion text that is not a number leaves the request's default in place.
    if (const std::optional<double> f = figures::strictNumber(context_.conversion))
        request.conversion = float(*f);
    request.currentSystem = context_.system;
    request.currentProcess = context_.process;
    request.currentSiteCost = context_.siteCost;
    request.currentLoads = context_.loads;
    request.currentBoardFeet = context_.boardFeet;

    comparecalc::CompareSource source(context_.databasePath);
    if (!readRecords(source)) {
        result_ = {};
    } else {
        result_ = comparecalc::compareSystems(source, request);
        // The problem line is cleared of any earlier message. A problem in the comparison itself
        // goes into the note line further down, because it concerns only the CCF figures.
        platform::showProblem(lblProblem_, {});
    }
    // The heading is set after the branches because both replace result_ whole and would wipe it.
    // The fixed locale keeps the time written the same way whatever the user's regional settings.
    result_.heading = comparecalc::CompareHeading{
        context_.distance,
        context_.size,
        context_.conversion,
        QStringLiteral("Uphill; the downhill columns for cable systems"),
        QLocale(QLocale::English, QLocale::UnitedStates)
            .toString(QDateTime::currentDateTime(), QStringLiteral("yyyy-MM-dd HH:mm")),
        context_.master};
    lblNote_->setText(
        result_.problem.isEmpty()
            ? QStringLiteral("Uphill yarding; CCF with the conversion factor %1 "
                             "CCF/MBF. In bold: the system being estimated, with the estimate's "
                             "loads per day, machines and site cost. In italics: "
                             "production interpolated between stored distances.")
                  .arg(context_.conversion)
            : QStringLiteral("Uphill yarding. No CCF figures: %1").arg(result_.problem));
    fillTable();
    fillChart();
}

void FrmCompare::fillTable() {
    tblCompare_->setRowCount(int(result_.rows.size()));
    for (int r = 0; r < result_.rows.size(); ++r) {
        const comparecalc::Comparison& c = result_.rows[r];
        const QStringList texts = {c.system,
                                   c.process,
                                   c.loads,
                                   money(c.costMbf),
                                   money(c.costCcf),
                                   moreThanCheapestText(c),
                                   money(c.downhillMbf),
                                   money(c.downhillCcf),
                                   c.note};
        // System and process must both match, since one system can appear with several processes.
        // The whole row is then set in bold.
        const bool current = c.system == context_.system && c.process == context_.process;
        for (int col = 0; col < texts.size(); ++col) {
            QTableWidgetItem* item =
                cell(texts[col], col != System && col != Process && col != Note);
            QFont font = item->font();
            font.setBold(current);
            // Figures from interpolated production are set in italics.
            font.setItalic(c.interpolated && col != System && col != Process && col != Note);
            item->setFont(font);
            tblCompare_->setItem(r, col, item);
        }
        // The tool tip lists the cost at each load level, one to a line. It has to wait until the
        // row's cells are set, because item() returns null for a cell that has none.
        if (c.costMbf) {
            QStringList levels;
            for (int i = 0; i < figures::netcost::LevelCount; ++i)
                levels << QStringLiteral("%1 loads: %2")
                              .arg(c.mbf.levels[size_t(i)], c.mbf.costs[size_t(i)]);
            tblCompare_->item(r, Mbf)->setToolTip(levels.join(QLatin1Char('\n')));
        }
    }
    tblCompare_->resizeColumnsToContents();
}

void FrmCompare::fillChart() {
    QChart* chart = chrtCompare_->chart();
    // The amounts go before the chart is cleared: they hold a pointer to the old series and react
    // to plot area changes, so a late signal would make them use a deleted series.
    if (auto* amounts = chart->findChild<BarAmounts*>(QStringLiteral("barAmounts"))) {
        amounts->dropItems();
        delete amounts;
    }
    clearChart(chart);

    // Bars run from the bottom up: the cheapest is added last so it stands on top.
    auto* set = new QBarSet(QStringLiteral("$/MBF"));
    set->setColor(platform::BarColour);
    set->setBorderColor(platform::BarBorderColour);
    QStringList categories;
    QList<double> values;
    double high = 0.0;
    for (qsizetype r = result_.rows.size() - 1; r >= 0; --r) {
        const comparecalc::Comparison& c = result_.rows[r];
        // A row without a cost is skipped for the bar set, the values and the categories alike,
        // which keeps the three lists in step.
        if (!c.costMbf)
            continue;
        set->append(*c.costMbf);
        values << *c.costMbf;
        categories << c.system + QStringLiteral(" | ") + c.process;
        high = std::max(high, *c.costMbf);
    }
    auto* series = new QHorizontalBarSeries;
    series->append(set);
    chart->addSeries(series);
    auto* names = new QBarCategoryAxis;
    names->append(categories);
    chart->addAxis(names, Qt::AlignLeft);
    series->attachAxis(names);
    auto* amounts = makeValueAxis(QStringLiteral("$/MBF, uphill"));
    // Without a cost above zero the axis runs from 0 to 1, so that it never has an empty range.
    amounts->setRange(0.0, high > 0.0 ? high * 1.1 : 1.0);
    amounts->applyNiceNumbers();
    chart->addAxis(amounts, Qt::AlignBottom);
    series->attachAxis(amounts);
    // Made last, because placing the amounts needs a series that is in the chart with both axes
    // attached. The chart owns the object, and the next fill finds it by name.
    new BarAmounts(chart, series, values);
    // Each bar gets 22 pixels on top of 90 for the rest of the chart: 10 bars ask for 310, while 5
    // would ask for 200 and are held at 220.
    chrtCompare_->setMinimumHeight(std::max(220, int(categories.size()) * 22 + 90));
}

void FrmCompare::CmdExport_Click() {
    const QString file = askCsvFile(QStringLiteral("Compare Systems.csv"));
    if (!file.isEmpty())
        writeExport(file, comparecalc::comparisonCsv(result_).toUtf8(),
                    QStringLiteral("comparison"));
}

} // namespace yb::compare
