/*
 * Offers the distinct yarding distances recorded for the chosen system and process, and keeps the
 * pick as the list's own selection, which distanceText reads on demand. The constructor builds and
 * wires the widgets but leaves the list empty; Form_Load fills it through Data2 and has to run
 * before a pick or a restore can find a distance. Next and Back report to the owner by signal, and
 * Back closes both bindings first.
 */
#include "netcost/frmpickdist.h"

#include "data/connection.h"
#include "data/recordbinding.h"
#include "data/storedqueries.h"
#include "platform/screenparts.h"
#include "platform/widgets.h"
#include "views/choiceview.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

namespace yb::netcost {
namespace {
const QString DistanceField = QStringLiteral("YardDist");
} // namespace

// Both bindings are built on *connection_, so the class declares connection_ ahead of them:
// members are constructed in declaration order and destroyed in reverse, which keeps the
// connection alive longer than its bindings.
FrmPickDist::FrmPickDist(const views::ChoiceView& choice, QString databasePath, bool shortcut,
                         QWidget* parent)
    : QWidget(parent), choice_(choice), openedByShortcut_(shortcut),
      connection_(std::make_unique<data::Connection>(std::move(databasePath))),
      data1_(std::make_unique<data::RecordBinding>(*connection_, QStringLiteral("Data1"))),
      data2_(std::make_unique<data::RecordBinding>(*connection_, QStringLiteral("Data2"))) {
    setObjectName(QStringLiteral("FrmPickDist"));
    setWindowTitle(QStringLiteral("Yarding Distance"));
    platform::makeWindowWithoutControlBox(this);
    platform::setScreenPalette(this);
    data1_->setRecordSource(data::RecordSource::stored(data::ProductionQuery));

    distanceBox_ = new QGroupBox(QStringLiteral("Select the Yarding Distance"), this);
    distanceBox_->setObjectName(QStringLiteral("Frame1"));
    dbListDist_ = new QListWidget(distanceBox_);
    dbListDist_->setObjectName(QStringLiteral("DBListDist"));
    dbListDist_->setSelectionMode(QAbstractItemView::SingleSelection);
    dbListDist_->setAccessibleName(distanceBox_->title());
    auto* frameLayout = new QVBoxLayout(distanceBox_);
    frameLayout->addWidget(dbListDist_);

    cmdBack_ = platform::makeCommand(this, QStringLiteral("CmdBack"), QStringLiteral("<<&Back"));
    cmdNext_ = platform::makeCommand(this, QStringLiteral("CmdNext"), QStringLiteral("&Next >>"));
    cmdNext_->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdBack_);
    buttons->addStretch();
    buttons->addWidget(cmdNext_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    layout->addWidget(distanceBox_, 1);
    lblProblem_ = platform::makeProblemLabel(this);
    layout->addWidget(lblProblem_);
    layout->addLayout(buttons);
    resize(platform::twips(4800), platform::twips(4200));

    // Listens for a selection change, not a mouse click, so arrow keys and a selection set from
    // code enable Next too.
    connect(dbListDist_, &QListWidget::itemSelectionChanged, this, &FrmPickDist::DBListDist_Click);
    connect(cmdNext_, &QPushButton::clicked, this, &FrmPickDist::CmdNext_Click);
    // Enter or a double click on a distance goes on, as the default button would.
    connect(dbListDist_, &QListWidget::itemActivated, this, [this] {
        if (cmdNext_->isEnabled())
            cmdNext_->click();
    });
    connect(cmdBack_, &QPushButton::clicked, this, &FrmPickDist::CmdBack_Click);
}

// Defaulted here because the class declaration sees Connection and RecordBinding just as forward
// declarations, and unique_ptr needs the complete types to delete them.
FrmPickDist::~FrmPickDist() = default;

// The filters take the system and process as they read at this moment, so a changed choice needs
// another load. The source must be set before refresh, and refresh must come before columnTexts.
void FrmPickDist::Form_Load() {
    cmdNext_->setEnabled(false);
    shortcut_ = openedByShortcut_;
    data2_->setRecordSource(
        data::RecordSource::distinct(data::ProductionQuery, DistanceField,
                                     {{QStringLiteral("Name"), choice_.systemText()},
                                      {QStringLiteral("Description"), choice_.processText()}}));
    QString error;
    platform::showProblem(lblProblem_, data2_->refresh(&error) ? QString() : error);
    dbListDist_->clear();
    dbListDist_->addItems(data2_->columnTexts(DistanceField));
}

// Gives an empty string while no row is selected; single selection means the first item is the
// only one.
QString FrmPickDist::distanceText() const {
    const QList<QListWidgetItem*> picked = dbListDist_->selectedItems();
    return picked.isEmpty() ? QString() : picked.first()->text();
}

bool FrmPickDist::restore(const QString& distance) {
    return platform::pickListItem(dbListDist_, distance);
}

void FrmPickDist::closeConnections() {
    data1_->close();
    data2_->close();
}

// An empty selection is ignored and leaves Next as it was; Form_Load is what disables it.
void FrmPickDist::DBListDist_Click() {
    if (!dbListDist_->selectedItems().isEmpty())
        cmdNext_->setEnabled(true);
}

void FrmPickDist::CmdNext_Click() {
    emit nextRequested();
}

void FrmPickDist::CmdBack_Click() {
    closeConnections();
    emit backRequested();
}

} // namespace yb::netcost
