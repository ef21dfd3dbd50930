/*
 * Runs the caller's hook, then flushes stdio by hand because _exit does not.
 */
#include "platform/programend.h"

#include <cstdio>
#include <unistd.h>

namespace yb::platform {

void ProcessEnd::endNow(int exitCode) {
    if (beforeEnd_)
        beforeEnd_();
    std::fflush(nullptr);
    ::_exit(exitCode);
}

} // namespace yb::platform
