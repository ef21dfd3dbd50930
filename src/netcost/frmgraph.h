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

namespace yb::platform {
class CommandButton;
class ElidedLabel;
class Dialogs;
class Printer;
} // namespace yb::platform

namespace yb::views {
class ChoiceView;
class NetCostView;
} // namespace yb::views

namespace yb::netcost {

class FrmGraph : public QWidget {
    Q_OBJECT
public:
    FrmGraph(const views::ChoiceView& choice, const views::NetCostView& netCost,
             platform::Printer& printer, platform::Dialogs& dialogs, QWidget* parent = nullptr);

    // Title, value axis title and the chart rows, from the net cost screen as it stands.
    void Form_Load();
    // The command the estimator gives the Print keys.
    platform::CommandButton* printCommand() const { return cmdPrint_; }

signals:
    void backRequested();

private:
    // Steps of the screen and handlers of its controls.
    void CmdBack_Click();
    void CmdPrint_Click();

    void placeControls();
    std::array<QWidget*, 4> printedItems() const;

    const views::ChoiceView& choice_;
    const views::NetCostView& netCost_;
    platform::Printer& printer_;
    platform::Dialogs& dialogs_;

    platform::ElidedLabel* lblTitle_ = nullptr;
    QChartView* chrtCosts_ = nullptr;
    QLabel* lblAmount_ = nullptr;
    QLabel* lblLoads_ = nullptr;
    platform::CommandButton* cmdBack_ = nullptr;
    platform::CommandButton* cmdPrint_ = nullptr;
};

} // namespace yb::netcost
