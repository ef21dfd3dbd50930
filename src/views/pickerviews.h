#pragma once
// What later screens read from the two pickers: the distance picked, and the tree size
// with the production record's figures as they stand (overwrites included); and the
// pickers' choices as the estimate keeper reads and restores them.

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

// The distance picker's state door; its choice is read through DistanceView.
class DistanceDoor {
public:
    virtual ~DistanceDoor() = default;
    // Picks `distance` as a click on the list would; false when it is not listed.
    virtual bool restore(const QString& distance) = 0;
};

// The size picker's choice: the size picked and the two figures as they stand, typed
// over or the production record's.
struct SizeChoice {
    QString size;      // DBListSize
    QString loads;     // TxLoadsDay
    QString boardFeet; // TxBdFtDay
    bool operator==(const SizeChoice&) const = default;
};

// The size picker's state door: its choice read and restored as a whole.
class SizeDoor {
public:
    virtual ~SizeDoor() = default;
    virtual SizeChoice choice() const = 0;
    // Picks the size as a click on the list would (unless it is the one picked), which
    // fills in the production record's figures, then the two boxes take the choice's.
    // False, with nothing changed, when the size is not listed.
    virtual bool restore(const SizeChoice& choice) = 0;
};

} // namespace yb::views
