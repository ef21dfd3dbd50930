#pragma once
// The names of the three stored queries (views) of the machine database that the
// screens and the calculations read.

#include <QLatin1String>

namespace yb::data {

// Every machine of a system and process with its cost figures.
inline constexpr QLatin1String MachineQuery("QrySysMethAvgJoin");
// The site cost items of a system and process.
inline constexpr QLatin1String SiteQuery("QryIndSiteCost");
// The production records (distance, size, loads, board feet) of a system and process.
inline constexpr QLatin1String ProductionQuery("QrySystemWithLoads");

} // namespace yb::data
