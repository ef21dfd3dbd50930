#pragma once
// Ending the program at once, without any screen's closing steps.

#include <functional>

namespace yb::platform {

class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;
    virtual void endNow(int exitCode) = 0;
};

// Leaves the process immediately: nothing unsaved is stored, no window closes.
// `beforeEnd` runs first (for example to release the working database's lock).
class ProcessEnd final : public ProgramEnd {
public:
    explicit ProcessEnd(std::function<void()> beforeEnd = {}) : beforeEnd_(std::move(beforeEnd)) {}
    [[noreturn]] void endNow(int exitCode) override;

private:
    std::function<void()> beforeEnd_;
};

} // namespace yb::platform
