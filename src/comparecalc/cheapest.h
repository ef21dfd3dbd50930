#pragma once
// For one tree size, the cheapest system and its cost at every 50 ft from the smallest
// to the largest stored distance of any system: where ground systems give way to cable
// systems, and cable systems to the helicopter.

#include "comparecalc/comparecalc.h"

namespace yb::comparecalc {

struct CheapestAt {
    double distance = 0.0; // in feet
    QString system, process;
    std::optional<double> cost; // uphill, per MBF; none where no system has figures
    bool interpolated = false;
    QString sizeUsed;
};

struct CheapestResult {
    QList<CheapestAt> points;
    QString problem;
};

// Only costs that count every figure compete. The system being estimated takes the site
// cost as its screen shows it (`currentSiteCost`, when not empty).
CheapestResult cheapestByDistance(CompareSource& source, const QString& size,
                                  const QString& currentSystem = {},
                                  const QString& currentProcess = {},
                                  const QString& currentSiteCost = {});

} // namespace yb::comparecalc
