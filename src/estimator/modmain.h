#pragma once
// The estimator's start-up: the working database's lock first, then the working database
// refreshed from the master (a master file behind the shown splash, a server master
// before it), and the splash screen loading the selection screen behind it.

#include "data/workingcopy.h"

#include <memory>

namespace yb::platform {
class Dialogs;
class Printer;
class ProgramEnd;
} // namespace yb::platform

namespace yb::estimator {

class EstimatorNavigator;

class ModMain {
public:
    ModMain(platform::Dialogs& dialogs, platform::Printer& printer, platform::ProgramEnd& end,
            int splashMs = 500);
    ~ModMain();

    // Takes the working database's lock (offering to take over one that an estimator on
    // another computer left), copies the master over the working database and loads
    // the splash screen; a master file is copied behind the splash. On failure it reports
    // the file error in a message titled "Yarrowby" and returns false: no screen is left
    // (the splash is hidden before the message).
    bool start();
    EstimatorNavigator* navigator() const { return navigator_.get(); }
    // Releases the working database's lock (the program is ending).
    void releaseLock() { lock_.release(); }

private:
    // After the lock was refused with `error`: a lock left on another computer may be
    // taken over after a question; any other refusal is reported. True when the lock
    // is now held.
    bool takeOverLock(const QString& error);
    // Copies the master over the working database; a failure is told (or, for a server
    // out of reach with an earlier copy here, asked about). True when the start goes on.
    bool refreshed();

    platform::Dialogs& dialogs_;
    platform::Printer& printer_;
    platform::ProgramEnd& end_;
    int splashMs_;
    data::WorkingLock lock_;
    std::unique_ptr<EstimatorNavigator> navigator_;
};

} // namespace yb::estimator
