#include "figures/shownrecalc.h"

#include <bit>

namespace yb::figures {
namespace {

// The same string, not merely the same characters.
bool sameString(const QString& a, const QString& b) {
    return a.constData() == b.constData() && a.size() == b.size();
}

constexpr unsigned long long bit(int i) {
    return 1ull << i;
}

// The fields of a given kind, one bit each.
template <typename Kind> constexpr unsigned long long fields(Kind kind) {
    unsigned long long m = 0;
    for (int i = 0; i < CostFieldCount; ++i)
        if (kind(i))
            m |= bit(i);
    return m;
}

// The results every run writes, the fields it reads, and among those the fields that
// are calculated for some machine types only: the run may write them, so their
// conversions are made on every leaving.
constexpr unsigned long long Always = fields([](int i) { return writtenBeforeRead(i); });
constexpr unsigned long long Read = fields([](int i) { return !writtenBeforeRead(i); });
constexpr unsigned long long SometimesWritten = fields([](int i) {
    return CostFields[size_t(i)].role == FieldRole::Calculated && !writtenBeforeRead(i);
});

// Calls step(index) for each field of the mask, lowest first.
template <typename Step> void forEach(unsigned long long mask, Step step) {
    for (; mask != 0; mask &= mask - 1)
        step(std::countr_zero(mask));
}

} // namespace

MachineRateReport ShownRecalc::leave(CostTexts& shown, const QString& machineType) {
    // FormatBack of the fields the run reads, where they are not as they were left.
    unsigned long long readBack = Read & ~settled_;
    forEach(Read & settled_, [&](int i) {
        if (!sameString(shown[size_t(i)], left_[size_t(i)]))
            readBack |= bit(i);
    });
    forEach(readBack, [&](int i) {
        plain_[size_t(i)] = shown[size_t(i)];
        formats_.toPlain(i, plain_[size_t(i)]);
    });
    // The results the run always writes are written over the shown texts themselves, as
    // the run on the shown texts would write them (in their own storage where no one else
    // holds it).
    forEach(Always, [&](int i) { plain_[size_t(i)].swap(shown[size_t(i)]); });
    MachineRateReport report = reCalcShown(plain_, machineType, &memo_);
    forEach(Always, [&](int i) { shown[size_t(i)].swap(plain_[size_t(i)]); });
    // FormatTo. A field whose display form is the text it held keeps its string, and is
    // settled: the same text would be read back and formatted to itself again.
    forEach(readBack | SometimesWritten, [&](int i) {
        const size_t k = size_t(i);
        QString s = plain_[k];
        formats_.toShown(i, s);
        const bool same = sameString(s, shown[k]) || s == shown[k];
        const bool settled = same && (SometimesWritten & bit(i)) == 0;
        settled_ = settled ? settled_ | bit(i) : settled_ & ~bit(i);
        if (!same)
            shown[k] = s;
        left_[k] = shown[k];
    });
    return report;
}

} // namespace yb::figures
