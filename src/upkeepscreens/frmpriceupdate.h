#pragma once
// Keldmoor's price update window: factors per kind of figure or two index values, the
// systems they apply to, a preview of every figure that changes, "Apply" and undo.

#include "upkeep/priceupdate.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace yb::data {
class Connection;
} // namespace yb::data

namespace yb::platform {
class Dialogs;
} // namespace yb::platform

namespace yb::upkeepscreens {

class FrmPriceUpdate : public QWidget {
    Q_OBJECT
public:
    FrmPriceUpdate(const QString& masterPath, platform::Dialogs& dialogs,
                   QWidget* parent = nullptr);
    ~FrmPriceUpdate() override;

    // Fills the system list from the master; false (after telling the user) when the
    // master cannot be read.
    bool load();

    // The steps behind the buttons.
    bool preview();
    bool apply();
    bool undoLast();

    const upkeep::PriceUpdatePlan& plan() const { return plan_; }

private:
    QWidget* buildInputs();
    void layOutInputs(QGroupBox* box);
    void connectInputs();
    QWidget* buildPreview();
    QLayout* buildCommands();
    // The factors from the boxes; false after a message naming the box at fault.
    bool readFactors(upkeep::PriceFactors* factors);
    void showPlan();
    void clearPlan();
    void tell(const QString& text, bool critical);
    QString undoQuestion(const QString& master, const QString& copy) const;

    QString masterPath_;
    platform::Dialogs& dialogs_;
    std::unique_ptr<data::Connection> master_;
    QRadioButton* byFactors_ = nullptr;
    QRadioButton* byIndex_ = nullptr;
    QLineEdit* prices_ = nullptr;
    QLineEdit* fuel_ = nullptr;
    QLineEdit* wages_ = nullptr;
    QLineEdit* sites_ = nullptr;
    QLineEdit* baseIndex_ = nullptr;
    QLineEdit* targetIndex_ = nullptr;
    QComboBox* systems_ = nullptr;
    QTableWidget* machines_ = nullptr;
    QTableWidget* sitesTable_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* undo_ = nullptr;
    upkeep::PriceUpdatePlan plan_;
    bool planned_ = false;
};

} // namespace yb::upkeepscreens
