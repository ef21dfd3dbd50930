/*
 * Tells the planner's own figures from defaults by comparing three texts of a figure: the
 * estimate's, the default kept with it and today's master. attachDefaults stores the kept texts,
 * administratorChanges lists what differs, and takeDefaults writes such a list back and
 * recalculates. takeDefaults leaves the kept defaults alone, so attachDefaults has to run again
 * before a taken figure compares with its new default.
 */
#include "estimate/defaults.h"

#include "estimate/selection.h"
#include "figures/machinerate.h"

#include <QSet>

namespace yb::estimate {

bool isRecordFigure(int field, const MachineRecord& machine) {
    if (field < 0 || field >= figures::CostFieldCount)
        return false;
    if (!figures::isCalculatedField(field))
        return true;
    if (field != 34)
        return false;
    figures::MachineValues values = figures::MachineValues::read(machine.figures);
    figures::reCalcValues(values, machine.name);
    // Bit n of the mask stands for field n; a plain int 1 could not be shifted by 34.
    return (values.written & (1ULL << field)) == 0;
}

void attachDefaults(Estimate& e, const QList<MachineRecord>& master) {
    for (qsizetype m = 0; m < e.machines.size(); ++m) {
        MachineRecord& mine = e.machines[m];
        const MachineRecord* then = matchingRecord(master, m, mine.name);
        // Cleared first, so a machine without a match does not hold on to defaults from an earlier
        // call.
        mine.defaults.reset();
        if (then)
            mine.defaults = then->figures;
    }
}

QList<DefaultChange> administratorChanges(const Estimate& e, const QList<MachineRecord>& today) {
    QList<DefaultChange> list;
    for (qsizetype m = 0; m < e.machines.size(); ++m) {
        const MachineRecord& mine = e.machines[m];
        const MachineRecord* now = matchingRecord(today, m, mine.name);
        if (!now || !mine.defaults)
            continue;
        for (int i = 0; i < figures::CostFieldCount; ++i) {
            const size_t k = size_t(i);
            const QString& figure = mine.figures[k];
            const QString& then = (*mine.defaults)[k];
            // A figure the sheet showed is stored as it showed it: one that shows as its
            // default did is the default, not the planner's.
            const bool planners = figures::savedText(i, figure) != figures::savedText(i, then);
            // With "10" kept and "12" today, an estimate's "10" is listed, but "11" is the
            // planner's and is skipped.
            if (planners || now->figures[k] == then || !isRecordFigure(i, mine))
                continue;
            list.append({int(m), i, figure, now->figures[k]});
        }
    }
    return list;
}

void takeDefaults(Estimate& e, const QList<DefaultChange>& taken) {
    // A set, so a machine with several changes is recalculated once, after all are in.
    QSet<int> changed;
    for (const DefaultChange& c : taken) {
        if (c.machine < 0 || c.machine >= e.machines.size() || c.field < 0 ||
            c.field >= figures::CostFieldCount)
            continue;
        e.machines[c.machine].figures[size_t(c.field)] = c.todayText;
        changed.insert(c.machine);
    }
    for (int m : changed) {
        MachineRecord& machine = e.machines[m];
        // Calculated on a copy: inputs keep their texts, and only results are copied back.
        figures::CostTexts texts = machine.figures;
        figures::reCalc(texts, machine.name);
        for (int i = 0; i < figures::CostFieldCount; ++i)
            if (figures::isCalculatedField(i) && !isRecordFigure(i, machine))
                machine.figures[size_t(i)] = figures::savedText(i, texts[size_t(i)]);
    }
}

} // namespace yb::estimate
