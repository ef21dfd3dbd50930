#pragma once
// The size picker: the tree sizes stored for the chosen system, process and distance,
// and the loads per day and board feet per load of the production record picked. The
// net cost screen reads the two figures as they stand, overwrites included.

#include "views/pickerviews.h"

#include <QString>
#include <QWidget>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace yb::data {
class Connection;
class RecordBinding;
} // namespace yb::data

namespace yb::platform {
class CommandButton;
} // namespace yb::platform

namespace yb::views {
class ChoiceView;
} // namespace yb::views

namespace yb::netcost {

class FrmPickSize : public QWidget, public views::SizeView, public views::SizeDoor {
    Q_OBJECT
public:
    FrmPickSize(const views::ChoiceView& choice, const views::DistanceView& distance,
                QString databasePath, QWidget* parent = nullptr);
    ~FrmPickSize() override;

    void Form_Load();
    // The helicopter note, shown whenever the screen is activated for that system.
    void Form_Activate();

    QString sizeText() const override;
    QString loadsText() const override;
    QString boardFeetText() const override;
    views::SizeChoice choice() const override;
    bool restore(const views::SizeChoice& choice) override;
    // Closes the connection of Data1 to Data3.
    void closeConnections();

signals:
    void calculateRequested();
    void backRequested();
    // A size was picked and the production record's figures filled in.
    void sizePicked();
    // The user typed in one of the two boxes.
    void entriesEdited();

private:
    // The constructor's steps: the controls made, laid out, connected.
    void makeControls();
    void layOutControls();
    void connectControls();
    // Steps of the screen and handlers of its controls.
    void DBListSize_Click();
    void CmdCalculate_Click();
    void CmdBack_Click();

    const views::ChoiceView& choice_;
    const views::DistanceView& distance_;
    std::unique_ptr<data::Connection> connection_;
    std::unique_ptr<data::RecordBinding> data1_;
    std::unique_ptr<data::RecordBinding> data2_;
    std::unique_ptr<data::RecordBinding> data3_;
    QGroupBox* sizeBox_ = nullptr;
    QListWidget* dbListSize_ = nullptr;
    QLabel* lblHeli_ = nullptr;
    QLabel* lblLoadsDay_ = nullptr;
    QLineEdit* txLoadsDay_ = nullptr;
    QLabel* lblBdFtDay_ = nullptr;
    QLineEdit* txBdFtDay_ = nullptr;
    QLabel* lblProblem_ = nullptr; // what could not be read from the database
    platform::CommandButton* cmdBack_ = nullptr;
    platform::CommandButton* cmdCalculate_ = nullptr;
};

} // namespace yb::netcost
