#pragma once
// Saved estimates in the estimator: gathers an estimate from the loaded screens and
// saves it, opens one into the working copy and the screens, and writes its report.

#include "estimate/estimate.h"

#include <QObject>
#include <QStringList>
#include <optional>

class QWidget;

namespace yb::platform {
class Dialogs;
} // namespace yb::platform

namespace yb::estimator {

class EstimateDocument;
class EstimatorNavigator;

class EstimateKeeper : public QObject {
    Q_OBJECT
public:
    EstimateKeeper(EstimatorNavigator& navigator, platform::Dialogs& dialogs,
                   EstimateDocument& document);

    // The estimate as the loaded screens stand: up to the site cost screen, or up to the
    // net cost screen when `netCost` is set. No value, with `error` set, when the working
    // copy cannot be read.
    std::optional<estimate::Estimate> collect(bool netCost, QString* error) const;

    // The commands. Each asks its questions through the dialogs and tells its failures.
    void saveEstimate(bool netCost);
    void openEstimate();
    void writeReport();
    void exportCsv();

    // Opens the estimate in `path` without asking for a file; false after a message when
    // it cannot be opened (the working copy is then unchanged).
    bool openFile(const QString& path);

private:
    enum class ReportForm { Pdf, Csv };
    // The report of the estimate as the screens stand, asked for and written as a PDF
    // or a CSV file; a failure is told under the command's title.
    void writeReportAs(ReportForm form);
    QWidget* activeScreen() const;
    QString suggestedPath(const QString& suffix) const;
    void restoreScreens(const estimate::Estimate& e);
    // A file that keeps the defaults of its save: the administrator's changes since are
    // offered figure by figure; false when the user cancelled the opening.
    bool offerTodaysDefaults(estimate::Estimate& e);
    // A file that keeps none: every figure that differs from today's default is offered.
    bool takeTodaysDefaults(estimate::Estimate& e);

    EstimatorNavigator& nav_;
    platform::Dialogs& dialogs_;
    EstimateDocument& document_;
    QString note_; // the note of the estimate last opened or saved
    QString sale_; // its sale, unit and preparer
    QString unit_;
    QString preparer_;
    QString lastPath_;  // the file it came from or went to
    QString savedDate_; // when that file was saved
    // The sale, unit, preparer and note, and the file, the save question was last answered
    // with when that save did not happen: the next save question starts from them.
    std::optional<QStringList> typed_;
    QString typedPath_;
};

// The estimate file's name for the open and save questions.
inline constexpr const char* EstimateFilter = "Yarrowby estimates (*.yarrowby)";

} // namespace yb::estimator
