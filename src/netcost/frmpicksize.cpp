/*
 * Lists the tree sizes recorded for the chosen system, process and distance, and shows the
 * production figures of the size picked in two boxes the user may overtype. Form_Load fills the
 * list through Data2; a pick then runs DBListSize_Click, which points Data3 at the matching
 * record, binds the boxes to it, reveals them and enables the calculate command. The size and both
 * texts leave through choice and come back through restore. Calculating and going back are left to
 * whoever receives the signals.
 */
#include "netcost/frmpicksize.h"

#include "data/connection.h"
#include "data/recordbinding.h"
#include "data/storedqueries.h"
#include "platform/screenparts.h"
#include "platform/widgets.h"
#include "views/choiceview.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace yb::netcost {
namespace {
const QString SizeField = QStringLiteral("LogSize");

// Hidden production controls keep their place, so the window does not jump at a pick.
void hideKeepingPlace(QWidget* widget) {
    platform::keepPlaceWhenHidden(widget);
    widget->hide();
}

// The caption must exist before its box, since its text becomes the box's accessible name. Box and
// caption both start hidden, and DBListSize_Click shows them at a pick.
QLineEdit* makeBox(QWidget* parent, const QString& name, const QString& text, QLabel* caption) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setFixedWidth(110);
    box->setAccessibleName(caption->text());
    caption->setBuddy(box);
    hideKeepingPlace(box);
    hideKeepingPlace(caption);
    return box;
}
} // namespace

FrmPickSize::FrmPickSize(const views::ChoiceView& choice, const views::DistanceView& distance,
                         QString databasePath, QWidget* parent)
    : QWidget(parent), choice_(choice), distance_(distance),
      connection_(std::make_unique<data::Connection>(std::move(databasePath))),
      data1_(std::make_unique<data::RecordBinding>(*connection_, QStringLiteral("Data1"))),
      data2_(std::make_unique<data::RecordBinding>(*connection_, QStringLiteral("Data2"))),
      data3_(std::make_unique<data::RecordBinding>(*connection_, QStringLiteral("Data3"))) {
    setObjectName(QStringLiteral("FrmPickSize"));
    setWindowTitle(QStringLiteral("Harvesting Regimen and Tree Size"));
    platform::makeWindowWithoutControlBox(this);
    platform::setScreenPalette(this);
    data1_->setRecordSource(data::RecordSource::stored(data::ProductionQuery));

    // Has to come first: the layout and the connections both use the widget pointers it sets.
    makeControls();
    layOutControls();
    resize(platform::twips(5400), platform::twips(5400));
    connectControls();
}

// The size list, the helicopter note, the two production boxes (hidden until a pick needs
// them), the two commands and the problem line.
void FrmPickSize::makeControls() {
    sizeBox_ = new QGroupBox(QStringLiteral("Pick a Tree Size"), this);
    sizeBox_->setObjectName(QStringLiteral("Frame1"));
    dbListSize_ = new QListWidget(sizeBox_);
    dbListSize_->setObjectName(QStringLiteral("DBListSize"));
    dbListSize_->setSelectionMode(QAbstractItemView::SingleSelection);
    dbListSize_->setAccessibleName(sizeBox_->title());
    auto* frameLayout = new QVBoxLayout(sizeBox_);
    frameLayout->addWidget(dbListSize_);

    lblHeli_ = platform::makeNamedLabel(
        this, QStringLiteral("LblHeli"),
        QStringLiteral("For Helilogging, you must also choose an efficiency rating of 50% or 75%"));
    lblHeli_->setWordWrap(true);
    hideKeepingPlace(lblHeli_);
    lblLoadsDay_ =
        platform::makeNamedLabel(this, QStringLiteral("LblLoadsDay"), QStringLiteral("Loads/Day"));
    // The text given here is what loadsText returns until a pick or a restore replaces it.
    txLoadsDay_ =
        makeBox(this, QStringLiteral("TxLoadsDay"), QStringLiteral("Text1"), lblLoadsDay_);
    lblBdFtDay_ = platform::makeNamedLabel(this, QStringLiteral("LblBdFtDay"),
                                           QStringLiteral("Board Feet/Load"));
    txBdFtDay_ = makeBox(this, QStringLiteral("TxBdFtDay"), QStringLiteral("Text2"), lblBdFtDay_);

    cmdBack_ = platform::makeCommand(this, QStringLiteral("CmdBack"), QStringLiteral("<< &Back"));
    cmdCalculate_ = platform::makeCommand(this, QStringLiteral("CmdCalculate"),
                                          QStringLiteral("&Calculate Yarrowby"));
    // Stays disabled until DBListSize_Click has a selected size to work with.
    cmdCalculate_->setEnabled(false);
    cmdCalculate_->setDefault(true);
    lblProblem_ = platform::makeProblemLabel(this);
}

void FrmPickSize::layOutControls() {
    auto* figures = new QGridLayout;
    figures->setHorizontalSpacing(12);
    figures->addWidget(lblLoadsDay_, 0, 0);
    figures->addWidget(txLoadsDay_, 0, 1);
    figures->addWidget(lblBdFtDay_, 1, 0);
    figures->addWidget(txBdFtDay_, 1, 1);
    figures->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdBack_);
    buttons->addStretch();
    buttons->addWidget(cmdCalculate_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    layout->addWidget(sizeBox_, 1);
    layout->addWidget(lblHeli_);
    layout->addWidget(lblProblem_);
    layout->addLayout(figures);
    layout->addLayout(buttons);
}

void FrmPickSize::connectControls() {
    connect(dbListSize_, &QListWidget::itemSelectionChanged, this, &FrmPickSize::DBListSize_Click);
    // Enter or a double click on a size calculates, as the default button would.
    connect(dbListSize_, &QListWidget::itemActivated, this, [this] {
        if (cmdCalculate_->isEnabled())
            cmdCalculate_->click();
    });
    connect(cmdCalculate_, &QPushButton::clicked, this, &FrmPickSize::CmdCalculate_Click);
    connect(cmdBack_, &QPushButton::clicked, this, &FrmPickSize::CmdBack_Click);
    // textEdited fires for the user's typing but not for setText, so the texts written by restore
    // are not reported as edits.
    for (QLineEdit* box : {txLoadsDay_, txBdFtDay_})
        connect(box, &QLineEdit::textEdited, this, &FrmPickSize::entriesEdited);
}

FrmPickSize::~FrmPickSize() = default;

// Needs the system, process and distance to be chosen already, because their texts are read here
// as filters. The query is distinct, so a size found in several matching records is listed once.
void FrmPickSize::Form_Load() {
    data2_->setRecordSource(
        data::RecordSource::distinct(data::ProductionQuery, SizeField,
                                     {{QStringLiteral("Name"), choice_.systemText()},
                                      {QStringLiteral("Description"), choice_.processText()},
                                      {QStringLiteral("YardDist"), distance_.distanceText()}}));
    QString error;
    platform::showProblem(lblProblem_, data2_->refresh(&error) ? QString() : error);
    dbListSize_->clear();
    dbListSize_->addItems(data2_->columnTexts(SizeField));
}

// The match is exact and case-sensitive. The note's space was reserved when it was hidden, so
// showing it does not shift the other controls.
void FrmPickSize::Form_Activate() {
    if (choice_.systemText() == QLatin1String("Helicopter"))
        lblHeli_->show();
}

QString FrmPickSize::sizeText() const {
    const QList<QListWidgetItem*> picked = dbListSize_->selectedItems();
    return picked.isEmpty() ? QString() : picked.first()->text();
}

// Returns the box as it stands, the user's changes included; nothing here checks that it reads as
// a number.
QString FrmPickSize::loadsText() const {
    return txLoadsDay_->text();
}

QString FrmPickSize::boardFeetText() const {
    return txBdFtDay_->text();
}

views::SizeChoice FrmPickSize::choice() const {
    return {sizeText(), loadsText(), boardFeetText()};
}

// The boxes are written last because a change of selection runs DBListSize_Click, which refreshes
// them from the stored record. Say the saved loads are 8 and the record holds 6: picking the size
// brings in 6, then setText puts back 8. If the size is not in the list, the result is false and
// the saved texts are not applied.
bool FrmPickSize::restore(const views::SizeChoice& choice) {
    // A size already selected is not picked again. The emptiness test matters because sizeText is
    // empty with no selection, and would otherwise equal an empty saved size and count as picked.
    const bool picked = !dbListSize_->selectedItems().isEmpty() && sizeText() == choice.size;
    if (!picked && !platform::pickListItem(dbListSize_, choice.size))
        return false;
    txLoadsDay_->setText(choice.loads);
    txBdFtDay_->setText(choice.boardFeet);
    return true;
}

void FrmPickSize::closeConnections() {
    data1_->close();
    data2_->close();
    data3_->close();
}

// Runs at each change of selection. A cleared selection returns early, leaving the boxes and the
// record source as they were. Otherwise the record is looked up by all four choices, with the size
// taken from the row just selected.
void FrmPickSize::DBListSize_Click() {
    if (dbListSize_->selectedItems().isEmpty())
        return;
    data3_->setRecordSource(data::RecordSource::where(
        data::ProductionQuery, {{QStringLiteral("Name"), choice_.systemText()},
                                {QStringLiteral("Description"), choice_.processText()},
                                {QStringLiteral("LogSize"), sizeText()},
                                {QStringLiteral("YardDist"), distance_.distanceText()}}));
    // Earlier bindings are dropped first, so each pick starts afresh with just these two. Both
    // boxes are bound before the refresh further down, which reads the record for them.
    data3_->unbindAll();
    data3_->bind(txLoadsDay_, QStringLiteral("Loads"));
    data3_->bind(txBdFtDay_, QStringLiteral("BdFtPrDay"));
    txBdFtDay_->show();
    txLoadsDay_->show();
    lblBdFtDay_->show();
    lblLoadsDay_->show();
    cmdCalculate_->setEnabled(true);
    QString error;
    platform::showProblem(lblProblem_, data3_->refresh(&error) ? QString() : error);
    // Sent last, so a listener that reads the boxes does so after the refresh. It is sent after a
    // failed refresh as well, with the error already on the problem line.
    emit sizePicked();
}

// Leaves the three bindings open, unlike CmdBack_Click.
void FrmPickSize::CmdCalculate_Click() {
    emit calculateRequested();
}

// The bindings are closed before the signal, so a directly connected receiver runs with them
// already closed.
void FrmPickSize::CmdBack_Click() {
    closeConnections();
    emit backRequested();
}

} // namespace yb::netcost
