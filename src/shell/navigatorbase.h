#pragma once
// What both programs' navigators share: the dialogs and the program's end they hand to
// their screens, the splash screen's time, and the splash, the about box and the user
// guide that F1 opens on every screen.

#include "platform/userguide.h"
#include "shell/frmabout.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <memory>

namespace yb::platform {
class Dialogs;
class ProgramEnd;
} // namespace yb::platform

namespace yb::shell {

class frmSplash;

class NavigatorBase : public QObject {
    Q_OBJECT
public:
    ~NavigatorBase() override;

    frmSplash* splash() const { return splash_.get(); }
    FrmAbout* about() const { return about_.data(); }
    // The user guide that F1 opens on every screen.
    platform::UserGuide* guide() const { return guide_.get(); }

protected:
    NavigatorBase(platform::Dialogs& dialogs, platform::ProgramEnd& end, int splashMs);

    // Makes the user guide and lets F1 open it, at `sections` (a heading by screen).
    void startGuide(const QHash<QString, QString>& sections);

    platform::Dialogs& dialogs_;
    platform::ProgramEnd& end_;
    int splashMs_;
    std::unique_ptr<frmSplash> splash_;
    QPointer<FrmAbout> about_;
    std::unique_ptr<platform::UserGuide> guide_;
};

} // namespace yb::shell
