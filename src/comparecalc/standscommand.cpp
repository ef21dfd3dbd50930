/*
 * Runs the stand list from the command line: arguments are checked, the master is copied to a
 * temporary folder and loaded into one coster, and the list is then read once or twice. The CSV
 * pass runs even when only a PDF is asked for, because it fills the totals that the PDF prints on
 * its first page. The PDF pass then reads and costs the list again for its rows. Each failing step
 * returns its exit code at once, and a regular output file is replaced only by its final commit.
 */
#include "comparecalc/standscommand.h"

#include "comparecalc/comparecalc.h"
#include "comparecalc/standrun.h"
#include "comparecalc/standspdf.h"
#include "data/commandline.h"
#include "data/dbfiles.h"
#include "data/outputfile.h"
#include "servermaster/masterrefresh.h"
#include "servermaster/serversetting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <cstring>
#include <memory>

namespace yb::comparecalc {
namespace {

const char* const Usage = "usage: Yarrowby --stands STANDS.csv [--csv OUT.csv] [--pdf OUT.pdf]";

struct StandsArguments {
    QString stands, csv, pdf;
};

// False: `error` says what is wrong with the arguments.
bool readArguments(const QStringList& args, StandsArguments& paths, QString* error) {
    const QString usage = QString::fromLatin1(Usage);
    if (!data::readFileOptions(
            args, {{"--stands", &paths.stands}, {"--pdf", &paths.pdf}, {"--csv", &paths.csv}},
            usage, error))
        return false;
    if (paths.stands.isEmpty()) {
        *error = usage;
        return false;
    }
    return true;
}

// False when an output would replace the stand list or the program's data; `error` says so.
bool checkOutputs(const StandsArguments& paths, QString* error) {
    return data::checkOutputs(
        paths.stands, paths.pdf, paths.csv,
        QStringLiteral("%1 %2 is the stand list itself; it would be replaced. Name another file."),
        error);
}

int fail(const QString& line, int code) {
    return data::failCommand(line, code);
}

// An output file: a regular (or new) file replaced whole once complete, a device or a
// pipe written into.
class Output {
public:
    // Picks the kind of device from what the path leads to. The device is kept in `device_` before
    // it is opened, so that a failed open can still be asked for its error text.
    bool open(const QString& path, QString* error) {
        const QString target = data::replacedFile(path, data::SpecialFiles::WriteInto, error);
        if (target.isEmpty())
            return false;
        const QFileInfo info(target);
        if (!info.exists() || info.isFile()) {
            auto save = std::make_unique<QSaveFile>(target);
            // Where no temporary file can be made beside the target, the open fails instead of
            // writing straight over the old file.
            save->setDirectWriteFallback(false);
            device_ = std::move(save);
        } else {
            device_ = std::make_unique<QFile>(target);
        }
        if (device_->open(QIODevice::WriteOnly))
            return true;
        *error = QStringLiteral("%1 cannot be written: %2").arg(path, device_->errorString());
        return false;
    }
    QIODevice& device() { return *device_; }
    bool write(const QByteArray& bytes) {
        // One short write makes `ok_` false for good: later writes are skipped, and commit sees
        // the failure even if its caller ignored this result.
        ok_ = ok_ && device_->write(bytes) == bytes.size();
        return ok_;
    }
    // Call once, after the last write. For a regular file this is the step that puts the new
    // content in place; an Output destroyed without it leaves the old file as it was.
    bool commit(const QString& path, QString* error) {
        bool done = ok_;
        if (auto* save = dynamic_cast<QSaveFile*>(device_.get())) {
            // The commit does not report a failed flush of what is still buffered: flush
            // first, and on any failure keep the old file.
            done = done && save->flush();
            if (!done)
                save->cancelWriting();
            // The commit comes first in the condition so that it runs even after a failure; after
            // cancelWriting it discards the temporary file and returns false.
            done = save->commit() && done;
        } else if (auto* file = dynamic_cast<QFile*>(device_.get()))
            done = file->flush() && done;
        if (!done) {
            const auto* file = dynamic_cast<QFileDevice*>(device_.get());
            *error = QStringLiteral("%1 could not be written: %2")
                         .arg(path, file && file->error() == QFileDevice::ResourceError
                                        ? QStringLiteral("the disk is full")
                                        : device_->errorString());
        }
        return done;
    }

private:
    std::unique_ptr<QIODevice> device_;
    bool ok_ = true;
};

// Each pass opens the list anew and so starts at its first line. Only a regular file is accepted;
// a pipe could not be read a second time for the PDF.
bool openList(const QString& path, QFile* file, QString* error) {
    if (QString why; !data::isRegularFile(path, &why)) {
        *error = QStringLiteral("The stand list %1 cannot be read: %2.").arg(path, why);
        return false;
    }
    file->setFileName(path);
    if (file->open(QIODevice::ReadOnly))
        return true;
    *error = QStringLiteral("The stand list %1 cannot be read: %2.").arg(path, file->errorString());
    return false;
}

// The CSV pass: every stand costed, the CSV written where it goes, each row left out
// named on standard error, and the totals added up.
int csvPass(const StandsArguments& paths, const StandCoster& coster, StandTotals* totals) {
    QFile list;
    QString error;
    if (!openList(paths.stands, &list, &error))
        return fail(error, 1);
    // With only --pdf no CSV is made; with --csv, or with neither option, it is. The totals are
    // added up in each case.
    const bool wanted = !paths.csv.isEmpty() || paths.pdf.isEmpty();
    Output file;
    QFile stdOut;
    if (!paths.csv.isEmpty() && !file.open(paths.csv, &error))
        return fail(error, 1);
    // Destroying this QFile must not close the process's own standard output.
    if (paths.csv.isEmpty())
        stdOut.open(stdout, QIODevice::WriteOnly, QFileDevice::DontCloseHandle);
    // Once false it stays false, because each write is combined with the earlier result.
    bool written = true;
    auto write = [&](const QString& text) {
        const QByteArray bytes = text.toUtf8();
        if (!paths.csv.isEmpty())
            written = file.write(bytes) && written;
        else if (wanted)
            written = stdOut.write(bytes) == bytes.size() && written;
    };
    write(standsCsvHeader(coster.systems()));
    StandRunOptions options;
    options.csv = wanted;
    const bool read = costStandList(
        list, coster, options,
        [&](std::vector<StandItem>& items) {
            QString text;
            for (const StandItem& item : items) {
                // Added before the check below, so that rows left out reach the totals too.
                totals->add(item.result);
                if (!item.result.costed()) {
                    std::fprintf(stderr, "Yarrowby: %s line %lld: %s\n", qPrintable(paths.stands),
                                 item.result.stand.line, qPrintable(item.result.problem));
                    continue;
                }
                text += item.csv;
            }
            // One write a batch. A failed one does not stop the run; it is reported after the list
            // has been read.
            write(text);
            return true;
        },
        &error);
    if (!read)
        return fail(
            QStringLiteral("The stand list %1 cannot be costed: %2").arg(paths.stands, error), 1);
    // The totals are complete only now, so they follow the last stand.
    write(standTotalsCsv(*totals));
    // Every earlier return skips this commit, so a list that fails halfway does not replace an
    // existing regular file.
    if (!paths.csv.isEmpty() && !file.commit(paths.csv, &error))
        return fail(error, 1);
    // QFile buffers its output, so a full disk or a closed pipe may show only at this flush.
    if (paths.csv.isEmpty() && wanted && (!stdOut.flush() || !written))
        return fail(QStringLiteral("The stand list's costs could not be written: %1.")
                        .arg(stdOut.errorString()),
                    1);
    return 0;
}

// Costs the list a second time instead of keeping the results of the first pass, which would make
// memory grow with the list. `totals` must come from a finished CSV pass.
int pdfPass(const StandsArguments& paths, const StandCoster& coster, const StandTotals& totals) {
    QFile list;
    QString error;
    if (!openList(paths.stands, &list, &error))
        return fail(error, 1);
    Output file;
    if (!file.open(paths.pdf, &error))
        return fail(error, 1);
    {
        // The block ends the PDF's painter and writer before the device under them is committed.
        StandsPdf pdf(file.device(), QFileInfo(paths.stands).fileName(), totals);
        costStandList(
            list, coster, StandRunOptions{},
            [&](std::vector<StandItem>& items) {
                for (const StandItem& item : items)
                    pdf.add(item);
                return true;
            },
            &error);
        // The end of the document is written here, so it has to come before the commit.
        if (!pdf.finish())
            return fail(QStringLiteral("%1 could not be written.").arg(paths.pdf), 1);
    }
    if (!file.commit(paths.pdf, &error))
        return fail(error, 1);
    return 0;
}

} // namespace

// Works on the raw arguments and needs no application object. Both `--stands FILE` and
// `--stands=FILE` match; a longer word such as `--standsfile` does not, as the ninth character
// must be `=`.
bool asksForStands(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--stands") == 0 || std::strncmp(argv[i], "--stands=", 9) == 0)
            return true;
    return false;
}

int standsMain(int argc, char** argv) {
    QStringList args;
    // Converted by hand because QCoreApplication::arguments needs an application, and which kind
    // to create depends on these arguments.
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    StandsArguments paths;
    // The outputs are compared with the list only once the arguments have been read; either
    // failure gives exit code 2, before anything is created.
    if (QString error; !readArguments(args, paths, &error) || !checkOutputs(paths, &error))
        return fail(error, 2);
    // Qt's debug, info and warning messages are dropped, which keeps standard error for the rows
    // left out and the summary.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    });
    std::unique_ptr<QCoreApplication> app;
    if (!paths.pdf.isEmpty()) {
        // The PDF needs fonts, and so a GUI application; it never shows a window.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt chooses its platform while this object is constructed, so the variable has to be set
        // before it.
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("Yarrowby"));

    // The master as a fresh start would see it, copied under its read lock.
    QTemporaryDir folder;
    if (!folder.isValid())
        return fail(QStringLiteral("No temporary folder for the copy of the master: %1")
                        .arg(folder.errorString()),
                    1);
    // The copy lives in the temporary folder, which is deleted with its contents when this
    // function returns.
    const QString copy = folder.filePath(QString::fromLatin1(data::MasterFileName));
    if (QString error; !servermaster::refreshFromMaster(
            QString::fromLatin1(servermaster::EstimatorSettingsFile),
            data::resolveFile(QString::fromLatin1(data::MasterFileName)), copy, {}, &error))
        return fail(error, 1);
    StandCoster coster;
    {
        // The source is needed only while the coster is prepared; both passes below work from the
        // coster alone.
        CompareSource source(copy);
        QString error;
        if (!source.load(&error) || !coster.prepare(source, &error))
            return fail(QStringLiteral("The master cannot be read: ") + error, 1);
    }
    StandTotals totals;
    // Must run before the PDF pass, which takes the totals filled in here.
    if (const int code = csvPass(paths, coster, &totals))
        return code;
    if (!paths.pdf.isEmpty())
        if (const int code = pdfPass(paths, coster, totals))
            return code;
    std::fprintf(stderr, "Yarrowby: %lld stands costed, %lld rows left out.\n", totals.stands,
                 totals.leftOut);
    // Code 3 still means that the outputs were written in full, just without the rows left out.
    return totals.leftOut > 0 ? 3 : 0;
}

} // namespace yb::comparecalc
