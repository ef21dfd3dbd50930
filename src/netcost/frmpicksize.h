#pragma once
// The size picker: the tree sizes stored for the chosen system, process and distance,
// and the loads per day and board feet per load of the production record picked. The
// net cost screen reads the two figures as they stand, overwrites included.

#include "pickerviews.h"

#include <QString>
#include <QWidget>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace yb {

class ChoiceView;
class CommandButton;
class Connection;
class RecordBinding;

class FrmPickSize : public QWidget, public SizeView {
    Q_OBJECT
public:
    FrmPickSize(const ChoiceView& choice, const DistanceView& distance, QString databasePath,
                QWidget* parent = nullptr);
    ~FrmPickSize() override;

    void Form_Load();
    // The helicopter note, shown whenever the screen is activated for that system.
    void Form_Activate();

    QString sizeText() const override;
    QString loadsText() const override;
    QString boardFeetText() const override;
    // Closes the connection of Data1 to Data3.
    void closeConnections();

signals:
    void calculateRequested();
    void backRequested();

private:
    // Steps of the screen and handlers of its controls.
    void DBListSize_Click();
    void CmdCalculate_Click();
    void CmdBack_Click();

    const ChoiceView& choice_;
    const DistanceView& distance_;
    std::unique_ptr<Connection> connection_;
    std::unique_ptr<RecordBinding> data1_;
    std::unique_ptr<RecordBinding> data2_;
    std::unique_ptr<RecordBinding> data3_;
    QGroupBox* sizeBox_ = nullptr;
    QListWidget* dbListSize_ = nullptr;
    QLabel* lblHeli_ = nullptr;
    QLabel* lblLoadsDay_ = nullptr;
    QLineEdit* txLoadsDay_ = nullptr;
    QLabel* lblBdFtDay_ = nullptr;
    QLineEdit* txBdFtDay_ = nullptr;
    QLabel* lblProblem_ = nullptr; // what could not be read from the database
    CommandButton* cmdBack_ = nullptr;
    CommandButton* cmdCalculate_ = nullptr;
};

} // namespace yb
