#pragma once
// The logging system and process chosen on the selection screen, read live by every
// later screen. Both programs' selection screens implement it.

#include <QString>

namespace yb::views {

class ChoiceView {
public:
    virtual ~ChoiceView() = default;
    virtual QString systemText() const = 0;
    virtual QString processText() const = 0;
};

// The estimator's selection screen's state door; its choice is read through ChoiceView.
class ChoiceDoor {
public:
    virtual ~ChoiceDoor() = default;
    // Reads the system list again (an opened estimate may have added its system), then
    // chooses the system and the process as picks from the lists would.
    virtual void restore(const QString& system, const QString& process) = 0;
};

} // namespace yb::views
