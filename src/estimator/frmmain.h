#pragma once
// The estimator's selection screen: the logging system and process, the two commands
// that lead on, resetting the defaults, the about box and closing the program.

#include "choiceview.h"

#include <QWidget>

class QPushButton;

namespace yb {

class ChoiceFrame;
class ClickLabel;
class Dialogs;
class ProgramEnd;

class FrmMain : public QWidget, public ChoiceView {
    Q_OBJECT
public:
    FrmMain(Dialogs& dialogs, ProgramEnd& end, QWidget* parent = nullptr);

    // Load step: the system list and the system change step. Reports a database
    // problem in a message; the screen then works with empty lists.
    void Form_Load();

    QString systemText() const override;
    QString processText() const override;
    ChoiceFrame* choices() const { return choices_; }

signals:
    void viewMachineryCostsRequested();
    void calculateSiteCostRequested();
    void aboutRequested();
    void openEstimateRequested();

private:
    // Steps of the screen and handlers of its controls.
    void CmdClose_Click();
    void CmdNext_Click();
    void CmdReset_Click();
    void CmdSiteCost_Click();

    Dialogs& dialogs_;
    ProgramEnd& end_;
    ChoiceFrame* choices_;
};

} // namespace yb
