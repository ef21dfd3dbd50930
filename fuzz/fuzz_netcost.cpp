// Fuzz target: the net cost calculation with arbitrary inputs.
#include "checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    yb::fuzz::enforce(yb::fuzz::Target::NetCost, data, size);
    return 0;
}
