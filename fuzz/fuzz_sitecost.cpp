// Fuzz target: the site cost calculation with arbitrary texts in every box.
#include "checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    yb::fuzz::enforce(yb::fuzz::Target::SiteCost, data, size);
    return 0;
}
