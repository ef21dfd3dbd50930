#pragma once
// The estimator's selection screen: the logging system and process, the two commands
// that lead on, resetting the defaults, the about box and closing the program.

#include "views/choiceview.h"

#include <QWidget>
#include <functional>

class QMenu;
class QPushButton;

namespace yb::platform {
class ClickLabel;
class Dialogs;
class ProgramEnd;
} // namespace yb::platform

namespace yb::shell {
class ChoiceFrame;
} // namespace yb::shell

namespace yb::selection {

class FrmMain : public QWidget, public views::ChoiceView, public views::ChoiceDoor {
    Q_OBJECT
public:
    FrmMain(platform::Dialogs& dialogs, platform::ProgramEnd& end, QWidget* parent = nullptr);

    // Load step: the system list and the system change step. Reports a database
    // problem in a message; the screen then works with empty lists.
    void Form_Load();

    QString systemText() const override;
    QString processText() const override;
    void restore(const QString& system, const QString& process) override;
    shell::ChoiceFrame* choices() const { return choices_; }

    // Asked before "&Close", "&Reset Default Values" and opening an estimate: false
    // keeps the estimate as it is (the user cancelled, or saving failed).
    void setDiscardCheck(std::function<bool()> check) { mayDiscard_ = std::move(check); }
    // The estimates "Recent Estimates" offers, the latest first.
    void setRecentFiles(const QStringList& paths);

signals:
    void viewMachineryCostsRequested();
    void calculateSiteCostRequested();
    void aboutRequested();
    void standsRequested();
    void openEstimateRequested();
    // A file dropped on the screen or picked from the recent estimates.
    void openFileRequested(const QString& path);
    // "&Reset Default Values" replaced the working database.
    void defaultsRestored();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct Controls;
    Controls createControls();
    void layOut(const Controls& c);
    void connectCommands(const Controls& c);
    // Steps of the screen and handlers of its controls.
    void CmdClose_Click();
    void CmdNext_Click();
    void CmdReset_Click();
    void CmdSiteCost_Click();

    bool mayDiscard() const { return !mayDiscard_ || mayDiscard_(); }

    platform::Dialogs& dialogs_;
    platform::ProgramEnd& end_;
    shell::ChoiceFrame* choices_;
    QPushButton* recent_;
    QMenu* recentMenu_;
    std::function<bool()> mayDiscard_;
};

} // namespace yb::selection
