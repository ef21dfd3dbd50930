#include "adminnavigator.h"

#include "changelog.h"
#include "connection.h"
#include "dbfiles.h"
#include "dialogs.h"
#include "frmabout.h"
#include "frmchanges.h"
#include "frmcosts.h"
#include "frmmainadmin.h"
#include "frmpriceupdate.h"
#include "frmsplash.h"
#include "screens.h"
#include "serveradmin.h"
#include "widgets.h"
#include "writecheck.h"

#include <QFileInfo>

namespace yb::admin {
namespace {

// Each figure a cost sheet save changes gets a row in the master's change record.
bool recordSave(QSqlDatabase db, const QString& system, const QString& process,
                const QString& machine, const QList<SavedFigure>& figures, QString* error) {
    if (!ensureChangeLog(db, error))
        return false;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString who = currentUserName();
    QList<ChangeEntry> entries;
    for (const SavedFigure& f : figures)
        entries.append({now, who, system, process, machine, f.caption, f.oldText, f.newText,
                        ChangeCommand::CostSheetSave});
    return appendChanges(db, entries, error);
}

// Why no save can change the master file, in a message; empty when saves can write.
// A master that is missing or not a file is reported when the lists are loaded.
QString masterWriteWarning() {
    const QString master = resolveFile(QString::fromLatin1(MasterFileName));
    if (!QFileInfo(master).isFile())
        return {};
    QString problem = fileWriteProblem(master);
    if (problem.isEmpty())
        return {};
    if (problem == QLatin1String("the folder is not writable"))
        problem += QStringLiteral(" (a save keeps its journal there)");
    return QStringLiteral("The master database %1 cannot be changed: %2. Every save of default "
                          "values will be refused.\n\nKeldmoor starts all the same, so that you "
                          "can look at the defaults.")
        .arg(describeFile(master), problem);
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

AdminNavigator::AdminNavigator(const PasswordSetting& password, Dialogs& dialogs, ProgramEnd& end,
                               int splashMs)
    : password_(password), dialogs_(dialogs), end_(end), splashMs_(splashMs) {}

AdminNavigator::~AdminNavigator() {
    costs_.reset();
    delete priceUpdate_.data();
    delete changes_.data();
    delete about_.data();
    main_.reset();
    splash_.reset();
    server_.reset();
}

void AdminNavigator::useServer(const QString& conninfo) {
    server_ = std::make_unique<AdminServer>(conninfo);
}

void AdminNavigator::start() {
    // Said before the password is asked for: the administrator may only want to look.
    // A master on a server is not the file.
    const QString cannotWrite = server_ ? QString() : masterWriteWarning();
    if (!cannotWrite.isEmpty())
        dialogs_.message(nullptr, cannotWrite, QStringLiteral("Keldmoor"),
                         MessageIcon::Information);
    guide_ = std::make_unique<UserGuide>(dialogs_);
    guide_->setSections(guideSections());
    guide_->watchApplication();
    splash_ = std::make_unique<frmSplash>(splashMs_, QStringLiteral("Administration"));
    connect(splash_.get(), &frmSplash::loadSelectionScreen, this, &AdminNavigator::loadMain);
    connect(splash_.get(), &frmSplash::showSelectionScreen, this, [this] {
        centerOnScreen(main_.get());
        present(main_.get());
    });
    splash_->Form_Load();
}

void AdminNavigator::loadMain() {
    main_ = std::make_unique<FrmMain>(password_, server_.get(), dialogs_, end_);
    connect(main_.get(), &FrmMain::viewMachineryCostsRequested, this,
            &AdminNavigator::viewMachineryCosts);
    connect(main_.get(), &FrmMain::aboutRequested, this, &AdminNavigator::showAbout);
    connect(main_.get(), &FrmMain::updatePricesRequested, this, &AdminNavigator::showPriceUpdate);
    connect(main_.get(), &FrmMain::changesRequested, this, &AdminNavigator::showChanges);
    main_->Form_Load();
}

void AdminNavigator::showAbout() {
    showAboutBox(about_, false);
}

void AdminNavigator::viewMachineryCosts() {
    CostSheetVariant variant{QString::fromLatin1(MasterFileName), false, recordSave};
    if (server_) {
        variant.server = server_->connection();
        variant.writeRow = saveMachineRow;
    }
    costs_ = std::make_unique<FrmCosts>(*main_, dialogs_, std::move(variant));
    if (!costs_->Form_Load()) {
        costs_.reset();
        return;
    }
    connect(costs_.get(), &FrmCosts::backRequested, this, &AdminNavigator::costsBack);
    present(costs_.get(), true);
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
            QStringLiteral("Keldmoor"), MessageIcon::Information);
        return;
    }
    if (!priceUpdate_) {
        auto* window =
            new FrmPriceUpdate(QString::fromLatin1(MasterFileName), dialogs_, main_.get());
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowModality(Qt::WindowModal);
        if (!window->load()) {
            delete window;
            return;
        }
        priceUpdate_ = window;
    }
    present(priceUpdate_.data());
}

void AdminNavigator::showChanges() {
    if (!changes_) {
        auto* window =
            server_ ? new FrmChanges(std::make_unique<Connection>(server_->connection()), dialogs_,
                                     main_.get())
                    : new FrmChanges(QString::fromLatin1(MasterFileName), dialogs_, main_.get());
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowModality(Qt::WindowModal);
        if (!window->refresh()) {
            delete window;
            return;
        }
        changes_ = window;
    }
    present(changes_.data());
}

void AdminNavigator::costsBack() {
    unload(costs_, this);
    present(main_.get());
}

} // namespace yb::admin
