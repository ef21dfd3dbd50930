#pragma once
// The cost sheet: the 39 figures of one machine of the chosen system and process, its
// machine rate recalculated whenever a field is left, the machines of the selection to
// switch between, and the saves of each machine left.

#include "costsheet/figurefont.h"
#include "data/connection.h"
#include "data/recordbinding.h"
#include "figures/fieldtable.h"
#include "figures/machinerate.h"
#include "figures/shownrecalc.h"
#include "platform/dialogs.h"
#include "views/costsheetview.h"

#include <QList>
#include <QSqlDatabase>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QFont;
class QLabel;
class QLayout;
class QPushButton;
class QScrollArea;

namespace yb::platform {
class ClickLabel;
class ElidedLabel;
class FieldEdit;
} // namespace yb::platform

namespace yb::views {
class ChoiceView;
} // namespace yb::views

namespace yb::costsheet {

// What differs between the estimator's cost sheet and the defaults editor's.
// One figure a save changed, named by its caption; texts in the plain form.
struct SavedFigure {
    QString caption;
    QString oldText;
    QString newText;
};

// Keeps a record of a save's changes in the database being saved to, inside the save's
// transaction; false (with the reason) undoes the save.
using ChangeRecorder =
    std::function<bool(QSqlDatabase db, const QString& system, const QString& process,
                       const QString& machine, const QList<SavedFigure>& figures, QString* error)>;

struct CostSheetVariant {
    QString databasePath;              // the working database, or the master in the defaults editor
    bool viewSiteCosts;                // whether "&View Site Costs" exists
    ChangeRecorder recordChanges = {}; // the defaults editor's change record
    // A master on a server: its login (instead of the file) and the save that checks
    // the machine's row version.
    data::SharedConnection server = {};
    data::RowWriter writeRow = {};
};

class FrmCosts : public QWidget, public views::CostSheetView, public views::CostSheetDoor {
    Q_OBJECT
public:
    FrmCosts(const views::ChoiceView& choice, platform::Dialogs& dialogs, CostSheetVariant variant,
             QWidget* parent = nullptr);
    ~FrmCosts() override;

    // Load steps. False (after telling the user) when the sheet cannot open: the
    // database cannot be read, or the selection holds no machine.
    bool Form_Load();
    // Activation steps, run when the sheet is shown or returned to.
    void Form_Activate();
    // Closes Data1's database connection (the five bindings share it).
    void closeConnection();

    QString costText(int index) const override;
    bool fourthMachinePastEnd() const override;
    int machineOnSheet() const override { return chosen_; }
    void showMachine(int index) override;

    // The steps the benchmarks time on their own. InitializeData opens the database and
    // stands the five bindings on their machines; on failure loadError() says why.
    void InitializeData();
    void LblMach_Click(int index);
    void Costs_LostFocus(int index);

    const QString& loadError() const { return loadError_; }
    // The line under the panels: the first figure that could not be computed and why.
    QString problemText() const;

signals:
    void backRequested();          // after FormatBack, save and closing the connection
    void viewSiteCostsRequested(); // after FormatBack and save
    void entriesEdited();          // the user typed in one of the fields

private:
    // Steps of the screen and handlers of its controls.
    void ReCalc();
    void FormatTo(int index);
    void FormatBack();
    void LabelVisible();
    void HideNoValues();
    void SetCTTLabel(int index);
    void CmdBack_Click();
    void CmdViewSiteCosts_Click();

    void buildScreen();
    void buildFields();
    QLayout* machineRow(const QFont& bold);
    void buildTypeHeading();
    QLayout* fieldColumns(const QFont& bold);
    QLayout* panelColumn();
    QLayout* commandRow();
    void setTabOrderAsRead();
    QScrollArea* scrollingSheet(QLayout* machines, QLayout* body);
    void setCaption(int machine);
    void setType(const QString& type);
    void drawChosen(int index);
    void formatAll();
    void showProblems();
    // The figure the red line names: the first shown one that cannot be computed, or a
    // hidden one when no shown figure fails; -1 when every figure is computed.
    int firstProblem() const;
    // Whether every field holds a number the sheet can save; false with why in `error` (the
    // first box that is not a number, else the first empty one).
    bool figuresSavable(QString* error) const;
    // FormatBack and the save of Data1. On failure `error` says why and the sheet is left
    // exactly as it was, unless someone else changed a figure meanwhile: the sheet then
    // shows the record as stored now.
    bool saveMachine(QString* error);
    // Saves the machine on the sheet for a command that leaves it; `beforeSave` and
    // `afterRefusal` set and take back the command's first steps. A refusal is told in a
    // message that offers to leave without saving; after a question that says what is
    // lost, the sheet's figures go back to what is stored. True when the command goes on.
    bool saveOrLeave(const std::function<void()>& beforeSave = {},
                     const std::function<void()>& afterRefusal = {});
    QString unsavedChangesQuestion() const;
    figures::CostTexts texts() const;
    void setTexts(const figures::CostTexts& texts);
    void tell(const QString& text, platform::MessageIcon icon);

    const views::ChoiceView& choice_;
    platform::Dialogs& dialogs_;
    CostSheetVariant variant_;
    std::unique_ptr<data::Connection> connection_;
    // Data1 (the machine on the sheet) and Data5, Data2, Data3, Data4 (the names).
    data::RecordBinding* data1_ = nullptr;
    std::array<data::RecordBinding*, 4> names_{};
    std::array<platform::FieldEdit*, figures::CostFieldCount> costs_{};
    // Each box's text, kept as it changes (every change of a box's text, typed or set,
    // signals it): reading the 39 boxes at each leaving cost more than the calculation.
    figures::CostTexts shown_{};
    std::array<FigureFont, figures::CostFieldCount> fonts_{}; // each box's way of drawing
    std::array<QLabel*, figures::CostFieldCount> lblCosts_{};
    std::array<platform::ClickLabel*, 4> lblMach_{};
    platform::ElidedLabel* lblType_ = nullptr;
    QLabel* lblProblem_ = nullptr;
    QPushButton* cmdBack_ = nullptr;
    QPushButton* cmdViewSiteCosts_ = nullptr;
    figures::MachineRateReport report_;
    // What each field's tool tips were last made from, and the count of captions set
    // when its caption was last compared.
    struct TipSource {
        QString caption, problem;
        int captions = 0;
        bool set = false;
    };
    std::array<TipSource, figures::CostFieldCount> tips_{};
    int captionsSet_ = 0;           // captions set since the sheet was made
    figures::FieldFormats formats_; // FormatTo and FormatBack, with each field's last conversion
    figures::MachineRateMemo rateMemo_; // each input's last reading and each result's last text
    figures::ShownRecalc leaving_;      // leaving a field, with what it keeps between leavings
    QString loadError_;
    // Set while the sheet's own steps run: a box that loses the focus because the sheet
    // hides it is not the user leaving a field.
    bool ownSteps_ = false;
    int chosen_ = 0;
};

} // namespace yb::costsheet
