#include "modmain.h"

#include "dbfiles.h"
#include "dialogs.h"
#include "navigator.h"

namespace yb {

ModMain::ModMain(Dialogs& dialogs, Printer& printer, ProgramEnd& end, int splashMs)
    : dialogs_(dialogs), printer_(printer), end_(end), splashMs_(splashMs),
      lock_(QString::fromLatin1(WorkingFileName)) {}

ModMain::~ModMain() = default;

bool ModMain::start() {
    QString error;
    if (!lock_.acquire(&error)) {
        dialogs_.message(nullptr, error, QStringLiteral("Yarrowby"), MessageIcon::Critical);
        return false;
    }
    if (auto failure = refreshWorkingCopy(QString::fromLatin1(MasterFileName),
                                          QString::fromLatin1(WorkingFileName))) {
        lock_.release();
        dialogs_.message(nullptr, *failure + QStringLiteral("\n\nYarrowby cannot start."),
                         QStringLiteral("Yarrowby"), MessageIcon::Critical);
        return false;
    }
    navigator_ = std::make_unique<EstimatorNavigator>(dialogs_, printer_, end_, splashMs_);
    navigator_->start();
    return true;
}

} // namespace yb
