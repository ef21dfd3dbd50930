// Fuzz target: the number readings and display formats.
#include "checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    yb::fuzz::enforce(yb::fuzz::Target::Numbers, data, size);
    return 0;
}
