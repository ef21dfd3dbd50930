#pragma once
// The distance picker: the yarding distances stored for the chosen logging system and
// process; the one picked is read by the size picker and the net cost screen.

#include "views/pickerviews.h"

#include <QString>
#include <QWidget>
#include <memory>

class QGroupBox;
class QLabel;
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

class FrmPickDist : public QWidget, public views::DistanceView, public views::DistanceDoor {
    Q_OBJECT
public:
    FrmPickDist(const views::ChoiceView& choice, QString databasePath, bool shortcut,
                QWidget* parent = nullptr);
    ~FrmPickDist() override;

    void Form_Load();
    // Whether the picker was opened by the selection screen's shortcut, as recorded at load.
    bool shortcut() const { return shortcut_; }
    QString distanceText() const override;
    bool restore(const QString& distance) override;
    // Closes the connection of Data1 and Data2.
    void closeConnections();

signals:
    void nextRequested();
    void backRequested();

private:
    // Steps of the screen and handlers of its controls.
    void DBListDist_Click();
    void CmdNext_Click();
    void CmdBack_Click();

    const views::ChoiceView& choice_;
    bool openedByShortcut_;
    bool shortcut_ = false;
    std::unique_ptr<data::Connection> connection_;
    std::unique_ptr<data::RecordBinding> data1_;
    std::unique_ptr<data::RecordBinding> data2_;
    QGroupBox* distanceBox_ = nullptr;
    QListWidget* dbListDist_ = nullptr;
    QLabel* lblProblem_ = nullptr; // what could not be read from the database
    platform::CommandButton* cmdBack_ = nullptr;
    platform::CommandButton* cmdNext_ = nullptr;
};

} // namespace yb::netcost
