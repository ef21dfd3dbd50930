#pragma once
// The defaults editor's navigator: splash, selection screen, cost sheet on the master
// database, about box.

#include "shell/navigatorbase.h"
#include "upkeepscreens/frmchanges.h"
#include "upkeepscreens/frmpriceupdate.h"

#include <QObject>
#include <QPointer>
#include <memory>

namespace yb::costsheet {
class FrmCosts;
} // namespace yb::costsheet

namespace yb::password {
class PasswordSetting;
} // namespace yb::password

namespace yb::servermaster {
class AdminServer;
} // namespace yb::servermaster

namespace yb::adminselection {
class FrmMain;
} // namespace yb::adminselection

namespace yb::admin {

class AdminNavigator : public shell::NavigatorBase {
    Q_OBJECT
public:
    AdminNavigator(const password::PasswordSetting& password, platform::Dialogs& dialogs,
                   platform::ProgramEnd& end, int splashMs = 2500);
    ~AdminNavigator() override;

    // Edits the master on the server named by the libpq connection string instead of
    // the master file; the password gate is the administrator's login there. Before start().
    void useServer(const QString& conninfo);
    servermaster::AdminServer* server() const { return server_.get(); }

    // Loads the splash screen, which loads the selection screen behind it.
    void start();

    adminselection::FrmMain* main() const { return main_.get(); }
    costsheet::FrmCosts* costs() const { return costs_.get(); }
    // The guide's heading for each screen, by its objectName.
    static QHash<QString, QString> guideSections();
    upkeepscreens::FrmPriceUpdate* priceUpdate() const { return priceUpdate_.data(); }
    upkeepscreens::FrmChanges* changes() const { return changes_.data(); }

private:
    void loadMain();
    void showAbout();
    void viewMachineryCosts();
    void costsBack();
    void showPriceUpdate();
    void showChanges();

    const password::PasswordSetting& password_;
    std::unique_ptr<servermaster::AdminServer> server_;
    std::unique_ptr<adminselection::FrmMain> main_;
    std::unique_ptr<costsheet::FrmCosts> costs_;
    QPointer<upkeepscreens::FrmPriceUpdate> priceUpdate_;
    QPointer<upkeepscreens::FrmChanges> changes_;
};

} // namespace yb::admin
