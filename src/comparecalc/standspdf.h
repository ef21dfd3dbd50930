#pragma once
// The stand list as a PDF report: a summary page with the totals, then one line a stand
// (its chosen system, cost per MBF and cost). Written page by page, so its length does not
// matter; needs a GUI application for the fonts.

#include <QString>
#include <functional>

class QIODevice;

namespace yb::comparecalc {

struct StandItem;
struct StandTotals;

class StandsPdf {
public:
    StandsPdf(QIODevice& out, const QString& title, const StandTotals& totals);
    ~StandsPdf();
    StandsPdf(const StandsPdf&) = delete;
    StandsPdf& operator=(const StandsPdf&) = delete;
    void add(const StandItem& item);
    bool finish();

private:
    struct Pages;
    Pages* pages_;
};

} // namespace yb::comparecalc
