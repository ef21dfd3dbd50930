/*
 * Drives the administration program from one window to the next. start() warns about a master file
 * that cannot be written and runs the splash, whose signals first build and then show the
 * selection screen; that screen's requests open the cost sheet, the price update, the change
 * record or the about box. The optional server_ decides throughout whether the windows work on the
 * master file or on a server connection, so useServer() has to come before start(). The windows
 * depend on main_ and on server_, which fixes the order in which they are torn down.
 */
#include "admin/adminnavigator.h"

#include "adminselection/frmmainadmin.h"
#include "costsheet/frmcosts.h"
#include "data/connection.h"
#include "data/dbfiles.h"
#include "data/writecheck.h"
#include "platform/dialogs.h"
#include "platform/widgets.h"
#include "servermaster/serveradmin.h"
#include "shell/frmabout.h"
#include "shell/frmsplash.h"
#include "shell/screens.h"
#include "upkeep/changelog.h"
#include "upkeepscreens/frmchanges.h"
#include "upkeepscreens/frmpriceupdate.h"

#include <QFileInfo>

namespace yb::admin {
namespace {

// Each figure a cost sheet save changes gets a row in the master's change record.
bool recordSave(QSqlDatabase db, const QString& system, const QString& process,
                const QString& machine, const QList<costsheet::SavedFigure>& figures,
                QString* error) {
    // The record must exist before rows can be appended; if it cannot be made, nothing is added
    // and the error text goes back to the caller.
    if (!upkeep::ensureChangeLog(db, error))
        return false;
    // Time and user are read once, so all rows of one save carry the same stamp and can be
    // recognised as belonging together. The time is UTC.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString who = upkeep::currentUserName();
    QList<upkeep::ChangeEntry> entries;
    for (const costsheet::SavedFigure& f : figures)
        entries.append({now, who, system, process, machine, f.caption, f.oldText, f.newText,
                        upkeep::ChangeCommand::CostSheetSave});
    return upkeep::appendChanges(db, entries, error);
}

// Why no save can change the master file, in a message; empty when saves can write.
// A master that is missing or not a file is reported when the lists are loaded.
QString masterWriteWarning() {
    const QString master = data::resolveFile(QString::fromLatin1(data::MasterFileName));
    if (!QFileInfo(master).isFile())
        return {};
    QString problem;
    if (data::fileWritable(master, &problem))
        return {};
    // This compares the exact wording that fileWritable produces. If that wording changes, the
    // hint about the journal silently disappears.
    if (problem == QLatin1String("the folder is not writable"))
        problem += QStringLiteral(" (a save keeps its journal there)");
    // Both values go into a single arg() call, so a path that happens to contain "%2" is not taken
    // for a placeholder.
    return QStringLiteral("The master database %1 cannot be changed: %2. Every save of default "
                          "values will be refused.\n\nKeldmoor starts all the same, so that you "
                          "can look at the defaults.")
        .arg(data::describeFile(master), problem);
}

} // namespace

// The guide's heading that F1 opens at on each window.
QHash<QString, QString> AdminNavigator::guideSections() {
    return {
        {QStringLiteral("FrmMain"), QStringLiteral("Starting and signing in")},
        {QStringLiteral("FrmCosts"), QStringLiteral("Changing defaults")},
        {QStringLiteral("FrmPriceUpdate"), QStringLiteral("Updating prices: Update Prices\u2026")},
        {QStringLiteral("FrmChanges"), QStringLiteral("The change record: Changes\u2026")},
        {QStringLiteral("FrmAbout"), QStringLiteral("The about box")},
    };
}

AdminNavigator::AdminNavigator(const password::PasswordSetting& password,
                               platform::Dialogs& dialogs, platform::ProgramEnd& end, int splashMs)
    : NavigatorBase(dialogs, end, splashMs), password_(password) {}

AdminNavigator::~AdminNavigator() {
    // Users go before what they use. The sheet was built on *main_ and the upkeep windows were
    // given main_ as well, so main_ outlives them. server_ goes last because main_ holds a pointer
    // to it. A window that is not open is a null pointer, which delete ignores.
    costs_.reset();
    delete priceUpdate_.data();
    delete changes_.data();
    delete about_.data();
    main_.reset();
    splash_.reset();
    server_.reset();
}

void AdminNavigator::useServer(const QString& conninfo) {
    // Call this before start(): the write warning is skipped only if server_ is set by then, and
    // loadMain() hands its raw pointer to the selection screen. Replacing it later would leave
    // that screen with a dangling pointer.
    server_ = std::make_unique<servermaster::AdminServer>(conninfo);
}

void AdminNavigator::start() {
    // Said before the password is asked for: the administrator may only want to look.
    // A master on a server is not the file.
    const QString cannotWrite = server_ ? QString() : masterWriteWarning();
    if (!cannotWrite.isEmpty())
        dialogs_.message(nullptr, cannotWrite, QStringLiteral("Keldmoor"),
                         platform::MessageIcon::Information);
    startGuide(guideSections());
    splash_ = std::make_unique<shell::frmSplash>(splashMs_, QStringLiteral("Administration"));
    // Both signals are connected before Form_Load() so that none is missed. The load signal has to
    // arrive before the show signal, because the lambda below uses main_, which loadMain()
    // creates.
    connect(splash_.get(), &shell::frmSplash::loadSelectionScreen, this, &AdminNavigator::loadMain);
    connect(splash_.get(), &shell::frmSplash::showSelectionScreen, this, [this] {
        platform::centerOnScreen(main_.get());
        shell::present(main_.get());
    });
    splash_->Form_Load();
}

void AdminNavigator::loadMain() {
    // server_.get() is null when the master is a file. The screen is only built and loaded here;
    // showing it is left to the splash's second signal.
    main_ = std::make_unique<adminselection::FrmMain>(password_, server_.get(), dialogs_, end_);
    connect(main_.get(), &adminselection::FrmMain::viewMachineryCostsRequested, this,
            &AdminNavigator::viewMachineryCosts);
    connect(main_.get(), &adminselection::FrmMain::aboutRequested, this,
            &AdminNavigator::showAbout);
    connect(main_.get(), &adminselection::FrmMain::updatePricesRequested, this,
            &AdminNavigator::showPriceUpdate);
    connect(main_.get(), &adminselection::FrmMain::changesRequested, this,
            &AdminNavigator::showChanges);
    main_->Form_Load();
}

void AdminNavigator::showAbout() {
    shell::showAboutBox(about_, false);
}

void AdminNavigator::viewMachineryCosts() {
    costsheet::CostSheetVariant variant{QString::fromLatin1(data::MasterFileName), false,
                                        recordSave};
    // Without a server the variant keeps the master file's name. With one it also gets the
    // connection and its own row writer; recordSave stays in place either way, so saves are
    // recorded in both cases.
    if (server_) {
        variant.server = server_->connection();
        variant.writeRow = servermaster::saveMachineRow;
    }
    costs_ = std::make_unique<costsheet::FrmCosts>(*main_, dialogs_, std::move(variant));
    // A sheet that cannot load is dropped before it was shown. The selection screen is still
    // visible then, since it is hidden only at the very end.
    if (!costs_->Form_Load()) {
        costs_.reset();
        return;
    }
    connect(costs_.get(), &costsheet::FrmCosts::backRequested, this, &AdminNavigator::costsBack);
    shell::present(costs_.get(), true);
    costs_->Form_Activate();
    main_->hide();
}

// The upkeep windows are modal over the selection screen, one of each; closing one
// deletes it, so the next opening reads the master afresh.
void AdminNavigator::showPriceUpdate() {
    if (server_) {
        // Its undo puts back a dated copy of the master file.
        dialogs_.message(
            main_.get(),
            QStringLiteral("Update Prices\u2026 works on the master file only. With the "
                           "master on a server, change the figures on the cost "
                           "sheet."),
            QStringLiteral("Keldmoor"), platform::MessageIcon::Information);
        return;
    }
    // A window that is still open is brought forward again instead of being built twice.
    if (!priceUpdate_) {
        auto* window = new upkeepscreens::FrmPriceUpdate(QString::fromLatin1(data::MasterFileName),
                                                         dialogs_, main_.get());
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowModality(Qt::WindowModal);
        // The window has not been shown yet, so no close will delete it and it is deleted by hand.
        // priceUpdate_ is set only after a successful load, so the next request tries again.
        if (!window->load()) {
            delete window;
            return;
        }
        priceUpdate_ = window;
    }
    shell::present(priceUpdate_.data());
}

void AdminNavigator::showChanges() {
    if (!changes_) {
        // With a server the window owns a Connection object of its own, made from the server's;
        // otherwise it is given the master file's name.
        auto* window =
            server_ ? new upkeepscreens::FrmChanges(
                          std::make_unique<data::Connection>(server_->connection()), dialogs_,
                          main_.get())
                    : new upkeepscreens::FrmChanges(QString::fromLatin1(data::MasterFileName),
                                                    dialogs_, main_.get());
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowModality(Qt::WindowModal);
        // As with the price update, a window whose first reading fails is deleted and changes_
        // stays null.
        if (!window->refresh()) {
            delete window;
            return;
        }
        changes_ = window;
    }
    shell::present(changes_.data());
}

void AdminNavigator::costsBack() {
    // The sheet's own signal leads here, so a plain reset() would destroy it while it is still
    // emitting; shell::unload takes it over instead. The selection screen, hidden when the sheet
    // opened, is then shown again.
    shell::unload(costs_, this);
    shell::present(main_.get());
}

} // namespace yb::admin
