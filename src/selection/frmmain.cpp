/*
 * Runs the selection window, where a system and a process are picked and the next step is started.
 * The choice itself lives in a ChoiceFrame; the window has it validated, then emits a signal and
 * leaves the work to whoever is connected. Resetting, closing and opening an estimate, whether by
 * button, recent menu or drop, first go through mayDiscard, and a refusal ends them there. The
 * constructor makes the controls, lays them out and connects them in that order, since the later
 * steps use the pointers made by the first.
 */
#include "selection/frmmain.h"

#include "data/dbfiles.h"
#include "data/workingcopy.h"
#include "platform/dialogs.h"
#include "platform/programend.h"
#include "platform/widgets.h"
#include "servermaster/masterrefresh.h"
#include "servermaster/serversetting.h"
#include "shell/choiceframe.h"
#include "shell/pictures.h"
#include "shell/selectionscreen.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QShortcut>
#include <QVBoxLayout>

namespace yb::selection {
namespace {

// The one local estimate file among dropped URLs, or an empty text.
QString droppedEstimate(const QMimeData* data) {
    // Judges by the name only; the file is not opened here. "PLAN.YARROWBY" passes because case is
    // ignored, "plan.yarrowby.bak" fails because only the last suffix counts, and two files
    // dropped together give an empty text.
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().first();
    if (!url.isLocalFile())
        return {};
    const QString path = url.toLocalFile();
    return QFileInfo(path).suffix().compare(QLatin1String("yarrowby"), Qt::CaseInsensitive) == 0
               ? path
               : QString();
}

} // namespace

// The screen's controls, in the order they are made.
struct FrmMain::Controls {
    // These pointers are needed only while the constructor runs. The widgets outlive the struct;
    // what later methods use (choices_, recent_, recentMenu_) is kept in members instead.
    platform::ClickLabel* logo = nullptr;
    platform::CommandButton* reset = nullptr;
    platform::CommandButton* next = nullptr;
    platform::CommandButton* siteCost = nullptr;
    platform::CommandButton* close = nullptr;
    platform::CommandButton* openEstimate = nullptr;
    platform::CommandButton* stands = nullptr;
    QLabel* picture = nullptr;
};

FrmMain::FrmMain(platform::Dialogs& dialogs, platform::ProgramEnd& end, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs), end_(end) {
    // The window manager's close asks the same question as "&Close".
    shell::makeSelectionWindow(this, [this] { CmdClose_Click(); });

    const Controls c = createControls();
    layOut(c);
    connectCommands(c);
}

FrmMain::Controls FrmMain::createControls() {
    Controls c;
    // The frame is given the same working file that CmdReset_Click replaces, which is why its
    // connections are closed there first.
    choices_ = new shell::ChoiceFrame(QString::fromLatin1(data::WorkingFileName), this);

    c.logo = shell::makeLogo(QStringLiteral("About Yarrowby"), this);

    c.reset = shell::makeSelectionCommand(QStringLiteral("CmdReset"),
                                          QStringLiteral("&Reset Default Values"), this);
    c.next = shell::makeSelectionCommand(QStringLiteral("CmdNext"),
                                         QStringLiteral("&View Machinery Costs"), this);
    c.siteCost = shell::makeSelectionCommand(QStringLiteral("CmdSiteCost"),
                                             QStringLiteral("&Calculate Site Cost"), this);
    c.close = shell::makeSelectionClose(this);
    c.close->setMinimumWidth(120);

    c.openEstimate = shell::makeSelectionCommand(QStringLiteral("CmdOpenEstimate"),
                                                 QStringLiteral("Open Estimate\u2026"), this);
    recent_ = shell::makeSelectionCommand(QStringLiteral("CmdRecentEstimates"),
                                          QStringLiteral("Recent"), this);
    c.stands = shell::makeSelectionCommand(QStringLiteral("CmdStands"),
                                           QStringLiteral("Stands\u2026"), this);
    c.stands->setToolTip(QStringLiteral("Cost a list of stands with every system"));
    recent_->setToolTip(QStringLiteral("The estimates opened or saved last"));
    recentMenu_ = new QMenu(recent_);
    recentMenu_->setObjectName(QStringLiteral("MnuRecentEstimates"));
    recent_->setMenu(recentMenu_);
    // Has to come after the button and its menu are made, as it uses both. The empty list leaves
    // the button disabled until files are set.
    setRecentFiles({});
    // Without this the window would get no drag or drop events, and the two handlers below would
    // never run.
    setAcceptDrops(true);

    c.picture = new QLabel(this);
    c.picture->setObjectName(QStringLiteral("imgSplash"));
    c.picture->setPixmap(shell::svgPixmap(QStringLiteral(":/yb/splash.svg"), QSize(130, 103)));
    c.picture->setFrameShape(QFrame::Box);
    c.picture->setAccessibleName(QStringLiteral("Forest landscape"));
    return c;
}

void FrmMain::layOut(const Controls& c) {
    // The choice frame is centred in the window; the logo stands in the same row at
    // its right without pushing it off centre.
    auto* top = new QGridLayout;
    top->addWidget(choices_, 0, 0, Qt::AlignHCenter | Qt::AlignTop);
    top->addWidget(c.logo, 0, 0, Qt::AlignRight | Qt::AlignTop);

    auto* buttons = new QGridLayout;
    buttons->setHorizontalSpacing(14);
    buttons->addWidget(c.reset, 0, 0);
    buttons->addWidget(c.next, 0, 1);
    buttons->addWidget(c.siteCost, 0, 2);
    buttons->addWidget(c.picture, 1, 1, Qt::AlignHCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The stretch takes up spare height, so the foot's row stays at the bottom when the window
    // grows.
    layout->addStretch(1);
    // Commands beyond the screen's own steps share the foot's row with "&Close", which
    // keeps its place at the centre: the estimate files at its right, the stand list at
    // its left.
    auto* extra = new QHBoxLayout;
    extra->setObjectName(QStringLiteral("extraCommands"));
    extra->addWidget(c.stands);
    // The stretch pushes the stand list to the left edge and the estimate commands to the right
    // one.
    extra->addStretch(1);
    extra->addWidget(c.openEstimate);
    extra->addWidget(recent_);
    auto* bottom = new QGridLayout;
    bottom->addWidget(c.close, 0, 0, Qt::AlignHCenter);
    bottom->addLayout(extra, 0, 0);
    layout->addLayout(bottom);
}

void FrmMain::connectCommands(const Controls& c) {
    // Each call puts its second widget right after its first, so the calls form one chain and have
    // to stay in this order. A new control needs both of its neighbours' links changed. The stand
    // list comes last although it stands leftmost in the foot's row.
    setTabOrder(choices_->systemBox(), choices_->processBox());
    setTabOrder(choices_->processBox(), c.logo);
    setTabOrder(c.logo, c.reset);
    setTabOrder(c.reset, c.next);
    setTabOrder(c.next, c.siteCost);
    setTabOrder(c.siteCost, c.close);
    setTabOrder(c.close, c.openEstimate);
    setTabOrder(c.openEstimate, recent_);
    setTabOrder(recent_, c.stands);

    connect(c.next, &QPushButton::clicked, this, &FrmMain::CmdNext_Click);
    connect(c.siteCost, &QPushButton::clicked, this, &FrmMain::CmdSiteCost_Click);
    connect(c.reset, &QPushButton::clicked, this, &FrmMain::CmdReset_Click);
    connect(c.close, &QPushButton::clicked, this, &FrmMain::CmdClose_Click);
    connect(c.logo, &platform::ClickLabel::clicked, this, &FrmMain::aboutRequested);
    connect(c.stands, &QPushButton::clicked, this, &FrmMain::standsRequested);
    // Unlike the plain forwards above, opening an estimate asks first; nothing is emitted when the
    // answer is no.
    connect(c.openEstimate, &QPushButton::clicked, this, [this] {
        if (mayDiscard())
            emit openEstimateRequested();
    });
    auto* open = new QShortcut(QKeySequence::Open, this);
    // The shortcut clicks the button instead of emitting the signal itself, so it passes through
    // the same question.
    connect(open, &QShortcut::activated, c.openEstimate, &QPushButton::click);
}

void FrmMain::setRecentFiles(const QStringList& paths) {
    // Clearing deletes the menu's old actions and with them their connections, so repeated calls
    // do not pile up entries or handlers.
    recentMenu_->clear();
    for (const QString& path : paths) {
        QAction* action = recentMenu_->addAction(QFileInfo(path).fileName());
        action->setToolTip(path);
        action->setData(path);
        // The path is captured by value, as the loop variable is gone by the time the action is
        // chosen. It also tells apart two files of the same name in different folders, which look
        // alike in the menu.
        connect(action, &QAction::triggered, this, [this, path] {
            if (mayDiscard())
                emit openFileRequested(path);
        });
    }
    recent_->setEnabled(!paths.isEmpty());
}

void FrmMain::dragEnterEvent(QDragEnterEvent* event) {
    // A drag that is not accepted here brings no drop, so unsuitable files are turned away while
    // still being dragged.
    if (!droppedEstimate(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void FrmMain::dropEvent(QDropEvent* event) {
    const QString path = droppedEstimate(event->mimeData());
    if (path.isEmpty())
        return;
    // The drop is accepted before the question is asked; the answer decides only whether the file
    // gets opened.
    event->acceptProposedAction();
    if (mayDiscard())
        emit openFileRequested(path);
}

void FrmMain::Form_Load() {
    // The constructor does not call this, so whoever makes the window has to. The dialogs and the
    // window are passed along for any message the loading needs to show.
    choices_->load(dialogs_, this);
}

QString FrmMain::systemText() const {
    return choices_->systemText();
}
QString FrmMain::processText() const {
    return choices_->processText();
}

void FrmMain::restore(const QString& system, const QString& process) {
    // The systems are queried again before choosing, so the saved pair is looked up in the current
    // list and not in an older one.
    choices_->requerySystems();
    choices_->choose(system, process);
}

void FrmMain::CmdNext_Click() {
    // An incomplete or unsuitable choice stops here: no signal is sent unless validate returns
    // true. CmdSiteCost_Click follows the same rule.
    if (choices_->validate(dialogs_, this))
        emit viewMachineryCostsRequested();
}

void FrmMain::CmdSiteCost_Click() {
    if (choices_->validate(dialogs_, this))
        emit calculateSiteCostRequested();
}

void FrmMain::CmdReset_Click() {
    // Asked before anything is touched, so a refusal leaves the connections open and the working
    // file as it is.
    if (!mayDiscard())
        return;
    // Every connection is closed first; the working file is then replaced as a whole
    // by a fresh copy of the master (the rename takes the old file's place, so the
    // working database is never missing or half-written, even when the copy fails).
    choices_->closeConnections();
    QString error;
    // Handed over as a callback, so the password dialog appears only if refreshFromMaster calls
    // for it.
    const auto askPassword = [this] {
        return dialogs_.askPassword(this, QString(),
                                    QString::fromLatin1(servermaster::ServerPasswordLabel));
    };
    if (!servermaster::refreshFromMaster(QString::fromLatin1(servermaster::EstimatorSettingsFile),
                                         QString::fromLatin1(data::MasterFileName),
                                         QString::fromLatin1(data::WorkingFileName), askPassword,
                                         &error)) {
        dialogs_.message(this,
                         QStringLiteral("The default values were not restored. %1 The working "
                                        "database keeps the figures it had.")
                             .arg(error),
                         QString(), platform::MessageIcon::Critical);
        return;
    }
    // Reached only after a successful copy. The systems are read again before defaultsRestored
    // goes out, so its receivers find the frame already showing the fresh file.
    choices_->requerySystems();
    emit defaultsRestored();
}

void FrmMain::CmdClose_Click() {
    // Both the Close button and the window manager's close come through here, so the question is
    // put in one place before closeProgram runs.
    if (!mayDiscard())
        return;
    choices_->closeProgram(dialogs_, end_, this);
}

} // namespace yb::selection
