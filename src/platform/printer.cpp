/*
 * Draws a window onto one page and decides where that page goes. printWindow tries the named or
 * default queue first, then the print dialog, then a PDF file, and each route sets up a QPrinter
 * and hands it to renderWindowToPage. A cancelled dialog comes back as an outcome that is neither
 * printed nor has a message, so callers can tell it from a failure.
 */
#include "platform/printer.h"

#include "platform/dialogs.h"

#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QWidget>

namespace yb::platform {

void paintWindow(QWidget* window, QPainter& painter) {
    window->render(&painter, QPoint(), QRegion(),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);
    // A graphics view (the cost chart) rendered through its widget loses items on any
    // device but the screen (the legend's colour key): each visible one is drawn again
    // from its scene, over its own background.
    for (QGraphicsView* view : window->findChildren<QGraphicsView*>()) {
        // Visibility is asked relative to the window, so a view counts even while the window
        // itself is not on screen.
        if (!view->scene() || !view->isVisibleTo(window))
            continue;
        QWidget* viewport = view->viewport();
        // The painter works in window coordinates, so the viewport's rectangle is mapped into
        // them.
        const QRect target(viewport->mapTo(window, QPoint()), viewport->size());
        painter.save();
        // Clipped to the part inside the window, and undone by restore, so that one view's clip
        // does not limit the next.
        painter.setClipRect(target & window->rect());
        painter.fillRect(target, viewport->palette().brush(viewport->backgroundRole()));
        // The source is the part of the scene now scrolled into view, so the page shows the same
        // section and zoom as the screen.
        view->scene()->render(&painter, target, view->mapToScene(viewport->rect()).boundingRect(),
                              Qt::IgnoreAspectRatio);
        painter.restore();
    }
}

bool renderWindowToPage(QWidget* window, QPagedPaintDevice& device) {
    // The window is recorded as drawing commands and played onto the page, so the
    // printer receives text and lines rather than one picture of the screen.
    QPicture picture;
    {
        // The inner scope ends the recorder before the picture is played; a QPicture is complete
        // only once its painter has finished.
        QPainter recorder(&picture);
        paintWindow(window, recorder);
    }
    QPainter painter;
    // Fails when the device cannot be opened, such as a PDF path that cannot be written.
    if (!painter.begin(&device))
        return false;
    const QRect page = painter.viewport();
    const QSize size = window->size();
    // Fit the window onto the page without distortion.
    const double scale =
        std::min(double(page.width()) / size.width(), double(page.height()) / size.height());
    // The smaller ratio wins so that both sides fit: a 400 by 300 window on an 800 by 1100 page
    // has ratios 2 and 3.67 and is drawn at 2. The drawing starts at the top left corner and is
    // not centred.
    painter.scale(scale, scale);
    painter.drawPicture(0, 0, picture);
    return painter.end();
}

// Joins the parts and the ISO date with " - ", then replaces slashes, backslashes and control
// characters: "A/B" and "C" on 21 December 2026 become "A-B - C - 2026-12-21". The extension is
// added by offerPdf.
QString pdfFileName(const QStringList& parts, QDate date) {
    QString name = (QStringList(parts) << date.toString(Qt::ISODate)).join(QStringLiteral(" - "));
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('-');
    return name;
}

QString SystemQueues::defaultQueue() const {
    return QPrinterInfo::defaultPrinterName();
}

QStringList SystemQueues::queueNames() const {
    return QPrinterInfo::availablePrinterNames();
}

bool SystemQueues::pick(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print"));
    // One page of the window: no page range, no selection.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    return dialog.exec() == QDialog::Accepted;
}

namespace {

// Has to run before painting begins, because the page's size in renderWindowToPage follows from
// the orientation. A square window is printed upright.
void setUpPage(QPrinter& printer, QWidget* window, const QString& jobName) {
    printer.setDocName(jobName);
    printer.setPageOrientation(window->width() > window->height() ? QPageLayout::Landscape
                                                                  : QPageLayout::Portrait);
}

} // namespace

PrintOutcome SystemPrinter::printWindow(QWidget* window, const QString& jobName,
                                        const QString& pdfName) {
    PrintOutcome outcome;
    const QString queue = queue_.isEmpty() ? queues_->defaultQueue() : queue_;
    // An empty or unknown queue name gives a null info, which leads on to the fallbacks below.
    const QPrinterInfo info = queue.isEmpty() ? QPrinterInfo() : QPrinterInfo::printerInfo(queue);
    if (!info.isNull()) {
        QPrinter printer(info, QPrinter::ScreenResolution);
        setUpPage(printer, window, jobName);
        if (renderWindowToPage(window, printer)) {
            outcome.printed = true;
            return outcome;
        }
        // A queue that exists but fails is reported, without trying another route.
        outcome.message = QStringLiteral("The page could not be sent to the printer \"%1\".")
                              .arg(info.printerName());
        return outcome;
    }
    // The dialog is only for callers that named no queue; a named one that is not found goes on to
    // the PDF offer.
    if (queue_.isEmpty() && !queues_->queueNames().isEmpty())
        return printPicked(window, jobName);
    return offerPdf(window, jobName, pdfName);
}

PrintOutcome SystemPrinter::printPicked(QWidget* window, const QString& jobName) {
    PrintOutcome outcome;
    QPrinter printer(QPrinter::ScreenResolution);
    setUpPage(printer, window, jobName);
    // Cancelled: the outcome stays empty, so no error is shown.
    if (!queues_->pick(window, printer))
        return outcome;
    if (renderWindowToPage(window, printer)) {
        outcome.printed = true;
        return outcome;
    }
    // The dialog may have switched the printer to PDF output, so the message names whichever
    // target was chosen.
    outcome.message = printer.outputFormat() == QPrinter::PdfFormat
                          ? QStringLiteral("The PDF file \"%1\" could not be written.")
                                .arg(printer.outputFileName())
                          : QStringLiteral("The page could not be sent to the printer \"%1\".")
                                .arg(printer.printerName());
    return outcome;
}

PrintOutcome SystemPrinter::offerPdf(QWidget* window, const QString& jobName,
                                     const QString& pdfName) {
    PrintOutcome outcome;
    if (!dialogs_.askYesNo(
            window, QStringLiteral("No printer is installed. Save the page as a PDF file instead?"),
            QString(), MessageIcon::Information))
        return outcome;
    // Offered in the user's documents folder, not the program's hidden working folder.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The home folder stands in when the system reports no documents folder.
    if (folder.isEmpty())
        folder = QDir::homePath();
    // The suggested name falls back to the job's name, which is not cleaned here as pdfFileName
    // does for its parts.
    QString file =
        dialogs_.askPdfFile(window, QDir(folder).filePath((pdfName.isEmpty() ? jobName : pdfName) +
                                                          QStringLiteral(".pdf")));
    if (file.isEmpty())
        return outcome;
    QPrinter pdf(QPrinter::ScreenResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(file);
    setUpPage(pdf, window, jobName);
    if (renderWindowToPage(window, pdf)) {
        outcome.printed = true;
        return outcome;
    }
    outcome.message = QStringLiteral("The PDF file \"%1\" could not be written.").arg(file);
    return outcome;
}

} // namespace yb::platform
