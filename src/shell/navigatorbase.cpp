/*
 * Holds what the derived navigators share and makes the user guide when one of them asks for it.
 */
#include "shell/navigatorbase.h"

#include "shell/frmsplash.h"

namespace yb::shell {

NavigatorBase::NavigatorBase(platform::Dialogs& dialogs, platform::ProgramEnd& end, int splashMs)
    : dialogs_(dialogs), end_(end), splashMs_(splashMs) {}

// Defined here because deleting the splash needs its complete type.
NavigatorBase::~NavigatorBase() = default;

void NavigatorBase::startGuide(const QHash<QString, QString>& sections) {
    guide_ = std::make_unique<platform::UserGuide>(dialogs_);
    guide_->setSections(sections);
    guide_->watchApplication();
}

} // namespace yb::shell
