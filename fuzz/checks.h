#pragma once
// Properties of the number readings, the display formats and the three calculations,
// checked on arbitrary input bytes. The fuzz targets and the corpus replay test run
// exactly these checks.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace yb::fuzz {

enum class Target { Numbers, ReCalc, SiteCost, NetCost };

// The target whose corpus folder has this name ("numbers", "recalc", "sitecost",
// "netcost").
std::optional<Target> targetNamed(std::string_view name);
const char* targetName(Target target);

// Runs the checks of one target on one input. Returns the first property that does
// not hold, in one line, or an empty string when all hold.
//
// Inputs are UTF-8 text split into lines:
//   numbers:  the whole input is one text (each line is also read on its own; the
//             first eight bytes also give a double, bit for bit);
//   recalc:   line 0 the machine name, lines 1 to 39 the texts of fields 0 to 38;
//   sitecost: line 0 starting with H, h or 1 for helicopter mode, then the operational
//             days, the four machine names, units, monthly costs, row machine costs,
//             item numbers, costs per day and item costs, then the direct cost, the
//             indirect cost, the total and the monthly helicopter total;
//   netcost:  system, total site cost, loads per day, board feet per load, a line
//             starting with d for downhill, the conversion factor ("nan" for NaN).
std::string violation(Target target, const uint8_t* data, size_t size);

// As violation(), but a property that does not hold ends the process with the message
// (abort), so that a fuzzer keeps the input.
void enforce(Target target, const uint8_t* data, size_t size);

} // namespace yb::fuzz
