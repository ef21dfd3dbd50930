#pragma once
// The defaults an estimate keeps: the master's figures of its machines when it was saved.
// On opening they tell the planner's own figures (those that differ from the default
// they had) from the defaults that the administrator has changed since.

#include "estimate/estimate.h"

namespace yb::estimate {

// Whether a figure of the named machine comes from its record rather than from the
// calculation: every input, and the one calculated field that the calculation leaves
// as the record has it for some machines.
bool isRecordFigure(int field, const MachineRecord& machine);

// Keeps with each machine of the estimate the master's figures of the same machine
// (matched by position and name); a machine the master lacks keeps none.
void attachDefaults(Estimate& e, const QList<MachineRecord>& master);

// A default of the master that differs from the one the estimate was saved with, on a
// figure that the planner left at its default then.
struct DefaultChange {
    int machine = 0; // position in the estimate
    int field = 0;   // cost field index
    QString estimateText;
    QString todayText;
};

// The administrator's changes between the defaults the estimate keeps and `today`'s
// records of its selection. Figures the planner changed, results and machines without
// kept defaults are never among them.
QList<DefaultChange> administratorChanges(const Estimate& e, const QList<MachineRecord>& today);

// Puts today's defaults into the figures and computes the results of each machine that
// took one afresh, as the cost sheet stores them.
void takeDefaults(Estimate& e, const QList<DefaultChange>& taken);

} // namespace yb::estimate
