#pragma once
// The defaults editor's navigator: splash, selection screen, cost sheet on the master
// database, about box.

#include "frmabout.h"
#include "frmchanges.h"
#include "frmpriceupdate.h"
#include "userguide.h"

#include <QObject>
#include <QPointer>
#include <memory>

namespace yb {

class AdminServer;
class Dialogs;
class FrmCosts;
class PasswordSetting;
class ProgramEnd;
class frmSplash;

namespace admin {
class FrmMain;

class AdminNavigator : public QObject {
    Q_OBJECT
public:
    AdminNavigator(const PasswordSetting& password, Dialogs& dialogs, ProgramEnd& end,
                   int splashMs = 2500);
    ~AdminNavigator() override;

    // Edits the master on the server named by the libpq connection string instead of
    // the master file; the password gate is the administrator's login there. Before start().
    void useServer(const QString& conninfo);
    AdminServer* server() const { return server_.get(); }

    // Loads the splash screen, which loads the selection screen behind it.
    void start();

    frmSplash* splash() const { return splash_.get(); }
    FrmMain* main() const { return main_.get(); }
    FrmCosts* costs() const { return costs_.get(); }
    FrmAbout* about() const { return about_.data(); }
    // The user guide that F1 opens on every screen.
    UserGuide* guide() const { return guide_.get(); }
    // The guide's heading for each screen, by its objectName.
    static QHash<QString, QString> guideSections();
    FrmPriceUpdate* priceUpdate() const { return priceUpdate_.data(); }
    FrmChanges* changes() const { return changes_.data(); }

private:
    void loadMain();
    void showAbout();
    void viewMachineryCosts();
    void costsBack();
    void showPriceUpdate();
    void showChanges();

    const PasswordSetting& password_;
    Dialogs& dialogs_;
    ProgramEnd& end_;
    int splashMs_;
    std::unique_ptr<AdminServer> server_;
    std::unique_ptr<frmSplash> splash_;
    std::unique_ptr<FrmMain> main_;
    std::unique_ptr<FrmCosts> costs_;
    QPointer<FrmAbout> about_;
    std::unique_ptr<UserGuide> guide_;
    QPointer<FrmPriceUpdate> priceUpdate_;
    QPointer<FrmChanges> changes_;
};

} // namespace admin
} // namespace yb
