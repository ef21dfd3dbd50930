// Fuzz target: the machine rate over 39 arbitrary texts and any machine name.
#include "checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    yb::fuzz::enforce(yb::fuzz::Target::ReCalc, data, size);
    return 0;
}
