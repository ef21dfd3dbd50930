#include "adminnavigator.h"

#include "dbfiles.h"
#include "frmabout.h"
#include "frmcosts.h"
#include "frmmainadmin.h"
#include "frmsplash.h"
#include "screens.h"
#include "widgets.h"

namespace yb::admin {

AdminNavigator::AdminNavigator(const PasswordSetting& password, Dialogs& dialogs, ProgramEnd& end,
                               int splashMs)
    : password_(password), dialogs_(dialogs), end_(end), splashMs_(splashMs) {}

AdminNavigator::~AdminNavigator() {
    costs_.reset();
    delete about_.data();
    main_.reset();
    splash_.reset();
}

void AdminNavigator::start() {
    splash_ = std::make_unique<frmSplash>(splashMs_, QStringLiteral("Administration"));
    connect(splash_.get(), &frmSplash::loadSelectionScreen, this, &AdminNavigator::loadMain);
    connect(splash_.get(), &frmSplash::showSelectionScreen, this, [this] {
        centerOnScreen(main_.get());
        present(main_.get());
    });
    splash_->Form_Load();
}

void AdminNavigator::loadMain() {
    main_ = std::make_unique<FrmMain>(password_, dialogs_, end_);
    connect(main_.get(), &FrmMain::viewMachineryCostsRequested, this,
            &AdminNavigator::viewMachineryCosts);
    connect(main_.get(), &FrmMain::aboutRequested, this, &AdminNavigator::showAbout);
    main_->Form_Load();
}

void AdminNavigator::showAbout() { showAboutBox(about_, false); }

void AdminNavigator::viewMachineryCosts() {
    costs_ = std::make_unique<FrmCosts>(*main_, dialogs_,
                                        CostSheetVariant{QString::fromLatin1(MasterFileName), false});
    if (!costs_->Form_Load()) {
        costs_.reset();
        return;
    }
    connect(costs_.get(), &FrmCosts::backRequested, this, &AdminNavigator::costsBack);
    present(costs_.get(), true);
    costs_->Form_Activate();
    main_->hide();
}

void AdminNavigator::costsBack() {
    unload(costs_, this);
    present(main_.get());
}

} // namespace yb::admin
