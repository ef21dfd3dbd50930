#pragma once
// The net cost screen: the logging cost per MBF or CCF on the truck for four load
// levels and for the production record's own loads per day, uphill or (for cable
// systems) downhill; printed as it stands, and read by the cost graph.

#include "views/netcostview.h"

#include <QString>
#include <QWidget>
#include <array>

class QFrame;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;

namespace yb::platform {
class CommandButton;
class ElidedLabel;
class Dialogs;
class Printer;
} // namespace yb::platform

namespace yb::views {
class ChoiceView;
class DistanceView;
class SiteCostView;
class SizeView;
} // namespace yb::views

namespace yb::netcost {

class FrmNetCost : public QWidget, public views::NetCostView, public views::NetCostDoor {
    Q_OBJECT
public:
    FrmNetCost(const views::ChoiceView& choice, const views::SiteCostView& siteCost,
               const views::DistanceView& distance, const views::SizeView& size,
               platform::Printer& printer, platform::Dialogs& dialogs, QWidget* parent = nullptr);

    // Captions, description labels, the direction toggle, the factor, and every figure in
    // board feet, uphill.
    void Form_Load();

    // What the cost graph reads.
    QString dimensionText() const override;
    QString numLoadText(int i) const override;
    QString costsLoadText(int i) const override;
    // The factor as the user left it, and the unit and direction shown.
    views::NetCostModes modes() const override;
    void restore(const views::NetCostModes& modes) override;

    // The commands the estimator gives the Save and Print keys.
    platform::CommandButton* saveCommand() const { return cmdSaveEstimate_; }
    platform::CommandButton* printCommand() const { return cmdPrint_; }

signals:
    void backRequested();
    void returnRequested();
    void graphRequested();
    void saveEstimateRequested();
    void reportRequested();
    void exportCsvRequested();
    void compareRequested();
    void costMapRequested();
    // The user typed in the factor box, or turned the unit or the direction.
    void entriesEdited();

private:
    // Steps of the screen and handlers of its controls.
    // Recomputes every figure with the slope factor G and conversion factor C.
    void Recalculate(double G, float C);
    void CmdCubFt_Click();
    void CmdGoDown_Click();
    void CmdPrint_Click();
    void Command1_Click();
    void CmdReturn_Click();
    void Command2_Click();

    void buildWidgets();
    void buildChoiceFrame();
    void buildModeCaptions();
    void buildCostTable();
    void buildFactor();
    void buildCommands();
    void buildExtraCommands();
    void buildLayout();
    QLayout* topRow();
    QLayout* costTable();
    QLayout* factorRow();
    QLayout* commandRow();
    void layoutExtraCommands();
    bool cableSystem() const;
    // The factor box read strictly; not a number when it does not read.
    float conversionFactor() const;
    std::array<QPushButton*, 6> commands() const;

    const views::ChoiceView& choice_;
    const views::SiteCostView& siteCost_;
    const views::DistanceView& distance_;
    const views::SizeView& size_;
    platform::Printer& printer_;
    platform::Dialogs& dialogs_;

    QGroupBox* choiceFrame_ = nullptr;
    platform::ElidedLabel* lblSys_ = nullptr;
    platform::ElidedLabel* lblProc_ = nullptr;
    platform::ElidedLabel* lblYrdDist_ = nullptr;
    platform::ElidedLabel* lblSize_ = nullptr;
    QLabel* heli_ = nullptr;
    QLabel* lblSlope_ = nullptr;
    QLabel* inCaption_ = nullptr;
    QLabel* lblDimen_ = nullptr;
    QLabel* costHeading_ = nullptr;
    QLabel* loadsHeading_ = nullptr;
    std::array<QLabel*, Levels> lblNumLoad_{};
    QFrame* headingRule_ = nullptr;
    QLabel* costsHeading_ = nullptr;
    std::array<QLabel*, Levels> lblCostsLoad_{};
    platform::ElidedLabel* lblCostLabel_ = nullptr;
    QLabel* lblActCost_ = nullptr;
    QLabel* conversionCaption_ = nullptr;
    QLineEdit* txConvCub_ = nullptr;
    QLabel* lblProblem_ = nullptr;
    platform::CommandButton* cmdCubFt_ = nullptr;
    platform::CommandButton* cmdGoDown_ = nullptr;
    platform::CommandButton* backButton_ = nullptr;
    platform::CommandButton* cmdReturn_ = nullptr;
    platform::CommandButton* graphButton_ = nullptr;
    platform::CommandButton* cmdPrint_ = nullptr;
    QWidget* extraRow_ = nullptr; // holds the extraCommands row
    platform::CommandButton* cmdSaveEstimate_ = nullptr;
    platform::CommandButton* cmdReport_ = nullptr;
    platform::CommandButton* cmdExportCsv_ = nullptr;
    platform::CommandButton* cmdCompare_ = nullptr;
    platform::CommandButton* cmdCostMap_ = nullptr;
};

} // namespace yb::netcost
