/*
 * Shows the lowest-cost system at each grid distance for one tree size, as a table above a stepped
 * chart. The constructor builds empty widgets; Form_Load reads the database, keeps the answer in
 * result_ and then runs fillTable and fillChart, which draw from result_ alone. Form_Load can run
 * again, since both fills replace what the last load left.
 */
#include "compare/frmcheapest.h"

#include "figures/numbers.h"
#include "platform/screenparts.h"
#include "platform/widgets.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

namespace yb::compare {

FrmCheapest::FrmCheapest(CompareContext context, platform::Printer& printer,
                         platform::Dialogs& dialogs, QWidget* parent)
    : CompareWindow(std::move(context), printer, dialogs, QStringLiteral("FrmCheapest"),
                    QStringLiteral("Cheapest at Each Distance"), QStringLiteral("LblNote"),
                    parent) {
    // The columns stand in the order of the Column enum, by which fillTable picks out the distance
    // and cost cells.
    tblCheapest_ = new QTableWidget(0, 5, this);
    tblCheapest_->setObjectName(QStringLiteral("TblCheapest"));
    tblCheapest_->setAccessibleName(QStringLiteral("Cheapest system at each yarding distance"));
    tblCheapest_->setHorizontalHeaderLabels({QStringLiteral("Distance, ft"),
                                             QStringLiteral("System"), QStringLiteral("Process"),
                                             QStringLiteral("$/MBF"), QStringLiteral("Note")});
    tblCheapest_->verticalHeader()->hide();
    tblCheapest_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblCheapest_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblCheapest_->horizontalHeader()->setStretchLastSection(true);

    chrtCheapest_ = makeCompareChart(this, QStringLiteral("ChrtCheapest"),
                                     QStringLiteral("Cheapest cost per MBF against distance"));
    chrtCheapest_->chart()->legend()->setAlignment(Qt::AlignBottom);
    chrtCheapest_->setMinimumHeight(240);

    // Both commands must exist before the button row below takes them.
    makePrintCommand();
    makeCloseCommand();

    auto* split = new QSplitter(Qt::Vertical, this);
    split->setChildrenCollapsible(false);
    split->addWidget(tblCheapest_);
    split->addWidget(chrtCheapest_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrint_);
    buttons->addStretch();
    buttons->addWidget(cmdClose_);
    layOut(split, buttons, QSize(760, 640));
}

FrmCheapest::~FrmCheapest() = default;

void FrmCheapest::Form_Load() {
    lblTitle_->setText(
        QStringLiteral("Cheapest system at each distance for %1").arg(context_.size));
    lblNote_->setText(QStringLiteral(
        "Net cost in $/MBF on the truck, uphill, every 50 ft from the smallest to the largest "
        "stored distance of any system; only costs that count every figure. In italics: "
        "production interpolated between stored distances."));
    comparecalc::CompareSource source(context_.databasePath);
    // A failed read empties result_, so the table and chart go blank instead of keeping figures
    // from an earlier load; readRecords has by then put the reason on the problem line.
    if (!readRecords(source)) {
        result_ = {};
    } else {
        result_ = comparecalc::cheapestByDistance(source, context_.size, context_.system,
                                                  context_.process, context_.siteCost);
        platform::showProblem(lblProblem_, result_.problem);
    }
    fillTable();
    fillChart();
}

void FrmCheapest::fillTable() {
    tblCheapest_->setRowCount(int(result_.points.size()));
    for (int r = 0; r < result_.points.size(); ++r) {
        const comparecalc::CheapestAt& p = result_.points[r];
        QString note = p.cost ? QString() : QStringLiteral("No system has figures here.");
        if (p.interpolated)
            note = QStringLiteral("Interpolated.");
        // The size class follows any earlier sentence after a space, as in "Interpolated. Size
        // class ...", or stands alone without a leading space.
        if (!p.sizeUsed.isEmpty())
            note += (note.isEmpty() ? QString() : QStringLiteral(" ")) +
                    QStringLiteral("Size class %1.").arg(p.sizeUsed);
        // These texts must keep the order of the Column enum, since the loop below compares the
        // position in this list with Distance and Mbf.
        const QStringList texts = {figures::generalNumber(p.distance), p.system, p.process,
                                   p.cost ? figures::currencyText(*p.cost) : QString(), note};
        for (int col = 0; col < texts.size(); ++col) {
            auto* item = new QTableWidgetItem(texts[col]);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            const bool number = col == Distance || col == Mbf;
            item->setTextAlignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            if (p.interpolated && col == Mbf) {
                QFont italic = item->font();
                italic.setItalic(true);
                item->setFont(italic);
            }
            tblCheapest_->setItem(r, col, item);
        }
    }
    tblCheapest_->resizeColumnsToContents();
}

void FrmCheapest::fillChart() {
    QChart* chart = chrtCheapest_->chart();
    clearChart(chart);
    auto* distances = makeValueAxis(QStringLiteral("Yarding distance, ft"));
    auto* amounts = makeValueAxis(QStringLiteral("$/MBF, uphill"));
    chart->addAxis(distances, Qt::AlignBottom);
    chart->addAxis(amounts, Qt::AlignLeft);
    // One stepped line a run of the same system: each cost holds for the 50 ft around
    // its point.
    QLineSeries* line = nullptr;
    QString current;
    double high = 1.0;
    // With a 50 ft step this is 25, so the cost at 300 ft is drawn from 275 to 325 ft.
    const double half = comparecalc::GridStep / 2.0;
    for (const comparecalc::CheapestAt& p : result_.points) {
        // A distance without a cost breaks the line. Forgetting the current name makes the next
        // cost start a new series even for the same system, so no line is drawn across the gap.
        if (!p.cost) {
            line = nullptr;
            current.clear();
            continue;
        }
        const QString name = p.system + QStringLiteral(" | ") + p.process;
        if (!line || name != current) {
            line = new QLineSeries;
            line->setName(name);
            chart->addSeries(line);
            // Axes can be attached only once the chart holds both them and the series.
            line->attachAxis(distances);
            line->attachAxis(amounts);
            current = name;
        }
        // Two points at one height make the flat step. Within a run, $40 at 300 ft and $42 at 350
        // ft give (275, 40), (325, 40), (325, 42), (375, 42), so the rise falls midway between the
        // distances.
        line->append(p.distance - half, *p.cost);
        line->append(p.distance + half, *p.cost);
        high = std::max(high, *p.cost);
    }
    // The range is taken from the ends of the list, so the points must run from the shortest
    // distance to the longest. An empty list has no ends to read and leaves the axis alone.
    if (!result_.points.isEmpty())
        distances->setRange(result_.points.first().distance - half,
                            result_.points.last().distance + half);
    // The top gets a tenth of headroom, 55 for a highest cost of 50, before it is rounded to even
    // ticks. Since high starts at 1, the axis has a height even without costs.
    amounts->setRange(0.0, high * 1.1);
    amounts->applyNiceNumbers();
}

} // namespace yb::compare
