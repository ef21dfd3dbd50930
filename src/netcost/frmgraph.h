#pragma once
// The cost graph: the net cost screen's four costs against their load levels, taken
// once when the window is loaded, and printed with a margin around the chart.

#include <QWidget>
#include <array>

class QLabel;
class QPushButton;

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
QT_END_NAMESPACE

namespace yb {

class ChoiceView;
class CommandButton;
class ElidedLabel;
class Dialogs;
class NetCostView;
class Printer;

class FrmGraph : public QWidget {
    Q_OBJECT
public:
    FrmGraph(const ChoiceView& choice, const NetCostView& netCost, Printer& printer,
             Dialogs& dialogs, QWidget* parent = nullptr);

    // Title, value axis title and the chart rows, from the net cost screen as it stands.
    void Form_Load();

signals:
    void backRequested();

private:
    // Steps of the screen and handlers of its controls.
    void CmdBack_Click();
    void CmdPrint_Click();

    void placeControls();
    std::array<QWidget*, 4> printedItems() const;

    const ChoiceView& choice_;
    const NetCostView& netCost_;
    Printer& printer_;
    Dialogs& dialogs_;

    ElidedLabel* lblTitle_ = nullptr;
    QChartView* chrtCosts_ = nullptr;
    QLabel* lblAmount_ = nullptr;
    QLabel* lblLoads_ = nullptr;
    CommandButton* cmdBack_ = nullptr;
    CommandButton* cmdPrint_ = nullptr;
};

} // namespace yb
