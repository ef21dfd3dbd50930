#pragma once
// A saved estimate: the chosen system and process, the machine records of that
// selection as texts, every screen's entries, and where the estimate was made from.

#include "figures/fieldtable.h"
#include "views/netcostview.h"
#include "views/sitecostview.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace yb::estimate {

inline constexpr int RowCount = views::SiteCostEntries::Rows;

// One machine record of the selection, its 39 figures as the working copy holds them,
// and in an estimate the master's figures of the same machine when it was saved (none
// when the master lacked the machine, or the file was saved before they were kept).
struct MachineRecord {
    QString name;
    std::array<QString, figures::CostFieldCount> figures;
    std::optional<std::array<QString, figures::CostFieldCount>> defaults;
    bool operator==(const MachineRecord&) const = default;
};

// The site cost screen's entries, as the boxes show them, and what the site cost
// figures were computed from besides.
struct SiteEntries : views::SiteCostEntries {
    QString opDays;         // Costs(17) of the machine on the cost sheet
    bool siteRecord = true; // a site cost record was stored for the selection
    bool operator==(const SiteEntries&) const = default;
};

// The pickers' choices and the production figures shown with them.
struct ProductionEntries {
    QString distance;  // DBListDist
    QString size;      // DBListSize
    QString loads;     // TxLoadsDay
    QString boardFeet; // TxBdFtDay
    bool operator==(const ProductionEntries&) const = default;
};

// The net cost screen's conversion factor, unit and direction.
using NetCostEntries = views::NetCostModes;

// The defaults of the screens' entries when the estimate was saved: the site cost
// record's crew numbers and indirect cost, the production record's loads per day and
// board feet per load. Empty where not known (files saved before they were kept).
struct EntryDefaults {
    std::array<QString, 3> numOf; // ChainSaw, Chasers, RigChoke
    QString indCost;              // IndirSiteCost
    QString loads;                // Loads
    QString boardFeet;            // BdFtPrDay
    bool operator==(const EntryDefaults&) const = default;
};

struct Estimate {
    QString system;
    QString process;
    QList<MachineRecord> machines;
    int sheetMachine = 0; // the machine shown on the cost sheet
    SiteEntries site;
    bool reachedNetCost = false; // production and net cost entries are present
    ProductionEntries production;
    NetCostEntries net;
    QString date;           // ISO 8601, local time of the save
    QString programVersion; // the program that saved it
    QString masterFile;     // the master's file name
    QString masterChecksum; // of the master's machine and site cost tables
    QString note;           // the planner's own words
    QString sale;           // the timber sale the estimate is for (may be empty)
    QString unit;           // the cutting unit of that sale (may be empty)
    QString preparer;       // who prepared the estimate (may be empty)
    EntryDefaults entryDefaults;
    bool operator==(const Estimate&) const = default;
};

} // namespace yb::estimate
