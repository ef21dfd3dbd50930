#pragma once
// What later screens read from the two pickers: the distance picked, and the tree size
// with the production record's figures as they stand (overwrites included).

#include <QString>

namespace yb::views {

class DistanceView {
public:
    virtual ~DistanceView() = default;
    // The text of DBListDist: the distance picked, empty before a pick.
    virtual QString distanceText() const = 0;
};

class SizeView {
public:
    virtual ~SizeView() = default;
    virtual QString sizeText() const = 0;      // text of DBListSize, empty before a pick
    virtual QString loadsText() const = 0;     // text of TxLoadsDay
    virtual QString boardFeetText() const = 0; // text of TxBdFtDay
};

} // namespace yb::views
