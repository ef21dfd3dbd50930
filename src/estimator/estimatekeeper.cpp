/*
 * Carries an estimate between the screens, the databases and its file. Saving and reporting both
 * start with collect, which joins the screens' entries with the working copy's machine records.
 * Opening runs the other way: read the file, settle changed defaults, recompute results, write the
 * working copy, then reopen the screens. The sale, unit, preparer, note, saved date and path of
 * the estimate at hand are members that change only once a save or an open has got through, so a
 * failed one leaves them as they were.
 */
#include "estimator/estimatekeeper.h"

#include "costsheet/frmcosts.h"
#include "data/dbfiles.h"
#include "estimate/defaults.h"
#include "estimate/estimatecheck.h"
#include "estimate/estimatefile.h"
#include "estimate/selection.h"
#include "estimator/estimatedocument.h"
#include "estimator/keptentries.h"
#include "estimator/navigator.h"
#include "figures/fieldtable.h"
#include "figures/machinerate.h"
#include "netcost/frmnetcost.h"
#include "netcost/frmpickdist.h"
#include "netcost/frmpicksize.h"
#include "platform/dialogs.h"
#include "platform/filemode.h"
#include "report/report.h"
#include "report/reportpdf.h"
#include "selection/frmmain.h"
#include "sitecost/frmviewsitecost.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace yb::estimator {
namespace {

const QString SaveTitle = QStringLiteral("Save Estimate");
const QString OpenTitle = QStringLiteral("Open Estimate");
// The most differences takeTodaysDefaults lists one by one before it sums up the rest in a single
// line.
constexpr int ListedDifferences = 12;

QString working() {
    return QString::fromLatin1(data::WorkingFileName);
}
QString master() {
    return QString::fromLatin1(data::MasterFileName);
}

// An empty path stays empty, so callers can still tell that no file was chosen. Case is ignored:
// "plan.YARROWBY" is left alone, "plan" becomes "plan.yarrowby", and "plan.v2" becomes
// "plan.v2.yarrowby".
QString withSuffix(QString path, const QString& suffix) {
    if (!path.isEmpty() && QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) != 0)
        path += QLatin1Char('.') + suffix;
    return path;
}

} // namespace

EstimateKeeper::EstimateKeeper(EstimatorNavigator& navigator, platform::Dialogs& dialogs,
                               EstimateDocument& document)
    : nav_(navigator), dialogs_(dialogs), document_(document) {}

// The screens are tried from net cost back to the main one, so the furthest visible screen becomes
// the parent of the dialogs. Null when none is visible.
QWidget* EstimateKeeper::activeScreen() const {
    for (QWidget* w : std::initializer_list<QWidget*>{nav_.netCost(), nav_.siteCost(), nav_.main()})
        if (w && w->isVisible())
            return w;
    return nullptr;
}

// `netCost` asks for the production and net cost part as well, which is added only if the net
// cost, distance and size screens all exist. `error` is written without a test, so it must point
// to a string.
std::optional<estimate::Estimate> EstimateKeeper::collect(bool netCost, QString* error) const {
    sitecost::FrmViewSiteCost* site = nav_.siteCost();
    if (!nav_.main() || !nav_.costs() || !site) {
        *error = QStringLiteral("There is no estimate to save yet.");
        return std::nullopt;
    }
    estimate::Estimate e;
    e.system = nav_.main()->systemText();
    e.process = nav_.main()->processText();
    // The machines come from the working copy, which holds the figures being worked with; the
    // master supplies only the defaults to set beside them.
    const auto machines =
        estimate::readMachines(data::resolveFile(working()), e.system, e.process, error);
    if (!machines)
        return std::nullopt;
    e.machines = *machines;
    // The master's figures at this save tell, when the estimate is opened again, the
    // planner's own figures from the defaults the administrator changes afterwards.
    if (const auto defaults =
            estimate::readMachines(data::resolveFile(master()), e.system, e.process, nullptr))
        estimate::attachDefaults(e, *defaults);
    e.sheetMachine = nav_.costs()->machineOnSheet();
    // The cast assigns just the SiteCostEntries part of e.site; opDays and siteRecord are not in
    // it and are filled separately.
    static_cast<views::SiteCostEntries&>(e.site) = site->entries();
    e.site.opDays = nav_.costs()->costText(figures::Field::OpDaysPerYear);
    e.site.siteRecord = !site->siteRecordMissing();
    netcost::FrmNetCost* net = nav_.netCost();
    if (netCost && net && nav_.pickDist() && nav_.pickSize()) {
        // This and the production have to be set before readEntryDefaults is called below, which
        // looks up the production record by them.
        e.reachedNetCost = true;
        e.production =
            productionEntries(nav_.pickDist()->distanceText(), nav_.pickSize()->choice());
        e.net = net->modes();
    }
    e.date = QDateTime::currentDateTime().toString(Qt::ISODate);
    e.programVersion = QStringLiteral(YB_VERSION);
    e.masterFile = master();
    // openFile compares this with the master's checksum at that time to decide whether changed
    // defaults need a question at all.
    e.masterChecksum = estimate::masterChecksum(data::resolveFile(master()));
    e.note = note_;
    // What the site cost and production records held, for the report's "changed from
    // default"; the working copy has them as the master does.
    e.entryDefaults = estimate::readEntryDefaults(data::resolveFile(working()), e);
    e.sale = sale_;
    e.unit = unit_;
    e.preparer = preparer_;
    return e;
}

// The main screen is used without a test, so call this only after collect has succeeded, as both
// callers do.
QString EstimateKeeper::suggestedPath(const QString& suffix) const {
    const QString folder = document_.lastFolder();
    QString name = nav_.main()->systemText() + QStringLiteral(" - ") + nav_.main()->processText();
    // Characters that Windows does not allow in file names become underscores: system "Skyline
    // 1/2" with process "Uphill" and suffix "pdf" gives "Skyline 1_2 - Uphill.pdf".
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    return QDir(folder).filePath(name + QLatin1Char('.') + suffix);
}

// The estimate is collected before anything is asked, and the answers then replace its sale, unit,
// preparer and note. Cancelling either question or failing to write ends the save early, and the
// estimate at hand then stays marked as it was.
void EstimateKeeper::saveEstimate(bool netCost) {
    QWidget* parent = activeScreen();
    QString error;
    std::optional<estimate::Estimate> e = collect(netCost, &error);
    if (!e) {
        dialogs_.message(parent, error, SaveTitle, platform::MessageIcon::Critical);
        return;
    }
    // A save that did not happen leaves what was typed for the next question.
    const QStringList start = typed_.value_or(QStringList{sale_, unit_, preparer_, note_});
    const std::optional<QStringList> asked =
        dialogs_.askForm(parent, SaveTitle,
                         {{QStringLiteral("Sale:"), start[0]},
                          {QStringLiteral("Unit:"), start[1]},
                          {QStringLiteral("Prepared by:"), start[2]},
                          {QStringLiteral("Note (kept with the estimate):"), start[3], true}});
    // The answers are read by position, 0 to 3 in the order of the rows above, so any other count
    // is treated like a cancelled form.
    if (!asked || asked->size() != 4)
        return;
    typed_ = *asked;
    e->sale = (*asked)[0].trimmed();
    e->unit = (*asked)[1].trimmed();
    e->preparer = (*asked)[2].trimmed();
    e->note = (*asked)[3];
    // The path offered is the one of a write that failed, else the file the estimate was last
    // saved to or opened from, else a name made from the selection.
    const QString path = withSuffix(
        dialogs_.askSaveFile(parent, SaveTitle,
                             !typedPath_.isEmpty() ? typedPath_
                             : lastPath_.isEmpty() ? suggestedPath(QStringLiteral("yarrowby"))
                                                   : lastPath_,
                             QString::fromLatin1(EstimateFilter)),
        QString::fromLatin1(estimate::FileSuffix));
    if (path.isEmpty())
        return;
    // Taken before the write, because writeEstimate puts a new file in the old one's place; they
    // are set again once it is there.
    const QFileDevice::Permissions permissions = platform::permissionsToKeep(path);
    typedPath_ = path;
    if (QString failure; !estimate::writeEstimate(path, *e, &failure)) {
        dialogs_.message(parent, failure, SaveTitle, platform::MessageIcon::Critical);
        return;
    }
    QFile::setPermissions(path, permissions);
    // The save has succeeded from here on, so the answers held back for another try are dropped
    // and become those of the estimate at hand.
    typed_.reset();
    typedPath_.clear();
    note_ = e->note;
    sale_ = e->sale;
    unit_ = e->unit;
    preparer_ = e->preparer;
    savedDate_ = e->date;
    lastPath_ = path;
    // This also clears the unsaved mark, which is how maySetAside learns that a save it asked for
    // went through.
    document_.keptIn(path);
}

void EstimateKeeper::openEstimate() {
    const QString path = dialogs_.askOpenFile(
        nav_.main(), OpenTitle, QString::fromLatin1(EstimateFilter), document_.lastFolder());
    if (!path.isEmpty())
        openFile(path);
}

// False only when the question is cancelled, and openFile then stops before the working copy or
// the screens are touched. When the master cannot be read or no default has changed there is
// nothing to ask, and opening goes on.
bool EstimateKeeper::offerTodaysDefaults(estimate::Estimate& e) {
    const auto today =
        estimate::readMachines(data::resolveFile(master()), e.system, e.process, nullptr);
    if (!today)
        return true;
    const QList<estimate::DefaultChange> changes = estimate::administratorChanges(e, *today);
    if (changes.isEmpty())
        return true;
    QList<platform::ChoiceRow> rows;
    for (const estimate::DefaultChange& c : changes) {
        const QString name = e.machines[c.machine].name;
        // Field 34 has a caption that depends on the machine's name; when that gives none, the
        // caption from the field table is used, as for the other fields.
        QString caption = c.field == 34 ? figures::field34Caption(name) : QString();
        if (caption.isEmpty())
            caption = QString::fromLatin1(figures::CostFields[size_t(c.field)].caption);
        rows.append({{e.system, name, caption, figures::formatField(c.field, c.estimateText),
                      figures::formatField(c.field, c.todayText)},
                     false});
    }
    const std::optional<QList<bool>> taken = dialogs_.askChoices(
        nav_.main(), OpenTitle,
        QStringLiteral("The administrator has changed these defaults of \"%1\" with the process "
                       "\"%2\" since the estimate was saved. The figures you changed yourself "
                       "are kept and are not listed; the calculated figures follow from the "
                       "others.\n\nCheck each figure that is to take today's default (Check All "
                       "for every one, Check None to keep the estimate's figures), then OK.")
            .arg(e.system, e.process),
        QStringLiteral("Use today's default"),
        {QStringLiteral("System"), QStringLiteral("Machine"), QStringLiteral("Caption"),
         QStringLiteral("In the estimate"), QStringLiteral("Today")},
        rows);
    if (!taken)
        return false;
    QList<estimate::DefaultChange> chosen;
    // Rows were added in the order of `changes`, so answer i belongs to change i. Should there be
    // fewer answers than changes, the rest keep the estimate's figures.
    for (qsizetype i = 0; i < changes.size() && i < taken->size(); ++i)
        if ((*taken)[i])
            chosen.append(changes[i]);
    estimate::takeDefaults(e, chosen);
    return true;
}

// One answer covers all differences, including those not listed. False when no difference was
// found, the master could not be read, or the user keeps the estimate's figures.
bool EstimateKeeper::takeTodaysDefaults(estimate::Estimate& e) {
    QString error;
    const QList<estimate::FigureDifference> differences =
        estimate::differencesFromDefaults(data::resolveFile(master()), e, &error);
    if (differences.isEmpty())
        return false;
    QStringList lines;
    for (const estimate::FigureDifference& d : differences) {
        // With 15 differences this gives 12 lines and "and 3 more."; with exactly 12 the loop ends
        // first and no such line is added.
        if (lines.size() == ListedDifferences) {
            lines << QStringLiteral("and %1 more.").arg(differences.size() - ListedDifferences);
            break;
        }
        lines << QStringLiteral("%1, %2: %3 in the estimate, %4 today")
                     .arg(e.machines[d.machine].name,
                          QString::fromLatin1(figures::CostFields[size_t(d.field)].caption),
                          figures::formatField(d.field, d.estimateText),
                          figures::formatField(d.field, d.defaultText));
    }
    const bool today = dialogs_.askYesNo(
        nav_.main(),
        QStringLiteral("This estimate was saved by an earlier version of Yarrowby, which kept "
                       "no defaults with it: the figures you changed cannot be told from the "
                       "administrator's changes.\n\n"
                       "The master database has changed since this estimate was saved. These "
                       "figures of the estimate differ from today's defaults:\n\n%1\n\nTake "
                       "today's defaults for these figures? No keeps the estimate's figures.")
            .arg(lines.join(QLatin1Char('\n'))),
        OpenTitle, platform::MessageIcon::Information);
    // d.machine is a position in the estimate, not in the master's records, so it can index
    // e.machines directly.
    if (today)
        for (const estimate::FigureDifference& d : differences)
            e.machines[d.machine].figures[size_t(d.field)] = d.defaultText;
    return today;
}

// The steps that can fail or be cancelled come first; the members and screens change only after
// the working copy has taken the figures. True means that the estimate is open, even if
// restoreScreens could not bring back every screen.
bool EstimateKeeper::openFile(const QString& path) {
    selection::FrmMain* main = nav_.main();
    estimate::ReadOutcome read = estimate::readEstimate(path);
    if (!read.estimate) {
        dialogs_.message(main, estimate::cannotOpenMessage(path, read.error), OpenTitle,
                         platform::MessageIcon::Critical);
        return false;
    }
    if (!read.notice.isEmpty())
        dialogs_.message(main, read.notice, OpenTitle, platform::MessageIcon::Information);
    estimate::Estimate& e = *read.estimate;
    const QString masterPath = data::resolveFile(master());
    const bool inMaster = estimate::selectionInDatabase(masterPath, e.system, e.process);
    // Equal checksums mean that no default has changed, so nothing is asked. They can also differ
    // because of the site cost table or another selection alone; takeTodaysDefaults then finds no
    // differing figure and asks nothing.
    if (inMaster && estimate::masterChecksum(masterPath) != e.masterChecksum) {
        // Version 1 files hold no defaults from the time of the save, so they get one question for
        // all figures; later ones can be asked about figure by figure, and that question can stop
        // the opening.
        if (read.version < 2)
            takeTodaysDefaults(e);
        else if (!offerTodaysDefaults(e))
            return false;
    }
    // The machines' results are computed from their inputs, as the cost sheet does.
    estimate::recomputeResults(e);
    // Written only after the defaults are settled and the results recomputed, since collect reads
    // the machines back from here at the next save or report.
    if (QString failure;
        !estimate::writeIntoWorkingCopy(data::resolveFile(working()), e, &failure)) {
        dialogs_.message(
            main,
            estimate::cannotOpenMessage(
                path,
                QStringLiteral("the working database cannot take its figures (%1).").arg(failure)),
            OpenTitle, platform::MessageIcon::Critical);
        return false;
    }
    // Told only now, because the message says that the records have been restored, which is true
    // only after the write above.
    if (!inMaster)
        dialogs_.message(
            main,
            QStringLiteral("The logging system \"%1\" with the process \"%2\" is not in "
                           "the current master database. The estimate's machine "
                           "records have been restored into the working database; "
                           "\"&Reset Default Values\" removes them again.")
                .arg(e.system, e.process),
            OpenTitle, platform::MessageIcon::Information);
    note_ = e.note;
    sale_ = e.sale;
    unit_ = e.unit;
    preparer_ = e.preparer;
    savedDate_ = e.date;
    lastPath_ = path;
    // Answers left from an unfinished save belong to the estimate that was open before and must
    // not be offered for this one.
    typed_.reset();
    typedPath_.clear();
    main->restore(e.system, e.process);
    // This has to come before restoreScreens, because the net cost screen loads its entries from
    // what is kept here.
    nav_.kept()->hold(e);
    restoreScreens(e);
    // Comes last, so the estimate is marked unchanged after the screens have been filled.
    document_.keptIn(path);
    return true;
}

// Reopens the site cost, distance, size and net cost screens in that order and stops at the first
// that cannot be brought back; those already reopened stay.
void EstimateKeeper::restoreScreens(const estimate::Estimate& e) {
    // A sheet machine outside the list falls back to the first: with three machines 1 and 2 are
    // used as they are, while 3 or -1 gives 0.
    const bool sheetMachine = e.sheetMachine > 0 && e.sheetMachine < e.machines.size();
    if (!nav_.reopenSiteCost(sheetMachine ? e.sheetMachine : 0, e.site) || !e.reachedNetCost)
        return;
    if (!nav_.reopenDistance(e.production.distance)) {
        dialogs_.message(nav_.pickDist(),
                         QStringLiteral("The yarding distance \"%1\" of the estimate is not stored "
                                        "for this logging system and process.")
                             .arg(e.production.distance),
                         OpenTitle, platform::MessageIcon::Information);
        return;
    }
    if (!nav_.reopenSize(sizeChoice(e.production))) {
        dialogs_.message(nav_.pickSize(),
                         QStringLiteral("The tree size \"%1\" of the estimate is not stored for "
                                        "this logging system, process and distance.")
                             .arg(e.production.size),
                         OpenTitle, platform::MessageIcon::Information);
        return;
    }
    // The net cost screen takes the estimate's factor, unit and direction as it loads,
    // from the entries kept for the estimate.
    nav_.reopenNetCost();
}

void EstimateKeeper::writeReport() {
    writeReportAs(ReportForm::Pdf);
}

void EstimateKeeper::exportCsv() {
    writeReportAs(ReportForm::Csv);
}

// Both forms take the same path and differ in title, suffix, file filter and writer. The path
// chosen is not stored in lastPath_, so a report never changes where the estimate is saved next.
void EstimateKeeper::writeReportAs(ReportForm form) {
    const bool pdf = form == ReportForm::Pdf;
    const QString title = pdf ? QStringLiteral("Report") : QStringLiteral("Export CSV");
    const QString suffix = pdf ? QStringLiteral("pdf") : QStringLiteral("csv");
    QWidget* parent = activeScreen();
    QString error;
    // The net cost part is always asked for; collect leaves it out when its screens are not there.
    std::optional<estimate::Estimate> e = collect(true, &error);
    if (!e) {
        dialogs_.message(parent, error, title, platform::MessageIcon::Critical);
        return;
    }
    // The report's "Saved" is the save of the file the figures came from or went to.
    e->date = savedDate_;
    const QString path = withSuffix(dialogs_.askSaveFile(parent, title, suggestedPath(suffix),
                                                         pdf ? QStringLiteral("PDF files (*.pdf)")
                                                             : QStringLiteral("CSV files (*.csv)")),
                                    suffix);
    if (path.isEmpty())
        return;
    // Only the folder is remembered. keptIn would list the report among the recent estimates and
    // mark unsaved changes as saved.
    document_.useFolder(path);
    const report::EstimateReport content = report::buildReport(*e);
    QString failure;
    const bool written = pdf ? report::writeReportPdf(content, path, &failure)
                             : report::writeReportCsv(content, path, &failure);
    if (!written)
        dialogs_.message(parent, failure, title, platform::MessageIcon::Critical);
}

} // namespace yb::estimator
