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

} // namespace yb::views
