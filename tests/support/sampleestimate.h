#pragma once
// A small estimate made in code for the tests of the estimate file and of the report:
// the walk fixture's cable test selection with one machine, its site cost entries and,
// when asked, its production and net cost entries. Each test adds what it is about.

#include "estimate/estimate.h"

namespace yb::test {

// A machine record whose figures are all set: every third -1, the others a multiple of
// 1.25, the purchase price `price` and the working hours per month a long fraction.
inline estimate::MachineRecord sampleMachine(const QString& name, double price) {
    estimate::MachineRecord m;
    m.name = name;
    for (int i = 0; i < figures::CostFieldCount; ++i)
        m.figures[size_t(i)] = QString::number(i % 3 == 0 ? -1.0 : i * 1.25, 'g', 15);
    m.figures[0] = QString::number(price, 'g', 15);
    m.figures[21] = QStringLiteral("113.333333333333");
    return m;
}

// The cable test estimate with the Tire Skidder at $250,000, saved up to the site cost
// screen, or up to the net cost screen (in CCF, downhill) when `net` is set.
inline estimate::Estimate sampleEstimate(bool net) {
    estimate::Estimate e;
    e.system = QStringLiteral("Cable Test");
    e.process = QStringLiteral("Skyline");
    e.machines = {sampleMachine(QStringLiteral("Tire Skidder"), 250000)};
    e.site.numUnit = {"2", "", "", ""};
    e.site.numOf = {"0.0", "0.0", "0.0", "-1"};
    e.site.dirCost = {"$300.00", "$144.00", "$144.00", "2300"};
    e.site.indCost = QStringLiteral("7080.14");
    e.site.opDays = QStringLiteral("180");
    e.reachedNetCost = net;
    if (net) {
        e.production = {"500 ft", "10-12 in", "10", "4000"};
        e.net = {"1.5", true, true};
    }
    e.date = QStringLiteral("2026-12-21T10:00:00");
    e.programVersion = QStringLiteral("1.0.0");
    e.masterFile = QStringLiteral("MainNvo.mdb");
    e.masterChecksum = QStringLiteral("ab12");
    return e;
}

} // namespace yb::test
