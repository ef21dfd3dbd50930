#include "printer.h"

#include "dialogs.h"

#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

namespace yb {

bool renderWindowToPage(QWidget* window, QPagedPaintDevice& device) {
    // The window is recorded as drawing commands and played onto the page, so the
    // printer receives text and lines rather than one picture of the screen.
    QPicture picture;
    {
        QPainter recorder(&picture);
        window->render(&recorder, QPoint(), QRegion(),
                       QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRect page = painter.viewport();
    const QSize size = window->size();
    // Fit the window onto the page without distortion.
    const double scale =
        std::min(double(page.width()) / size.width(), double(page.height()) / size.height());
    painter.scale(scale, scale);
    painter.drawPicture(0, 0, picture);
    return painter.end();
}

PrintOutcome SystemPrinter::printWindow(QWidget* window, const QString& jobName) {
    PrintOutcome outcome;
    const QPrinterInfo info =
        queue_.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(queue_);
    if (!info.isNull()) {
        QPrinter printer(info, QPrinter::ScreenResolution);
        printer.setDocName(jobName);
        printer.setPageOrientation(window->width() > window->height() ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait);
        if (renderWindowToPage(window, printer)) {
            outcome.printed = true;
            return outcome;
        }
        outcome.message = QStringLiteral("The page could not be sent to the printer \"%1\".")
                              .arg(info.printerName());
        return outcome;
    }
    if (!dialogs_.askYesNo(window,
                           QStringLiteral("No printer is installed. Save the page as a PDF file instead?"),
                           QString(), MessageIcon::Information))
        return outcome;
    QString file = dialogs_.askPdfFile(window, jobName + QStringLiteral(".pdf"));
    if (file.isEmpty())
        return outcome;
    QPrinter pdf(QPrinter::ScreenResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(file);
    pdf.setDocName(jobName);
    pdf.setPageOrientation(window->width() > window->height() ? QPageLayout::Landscape
                                                               : QPageLayout::Portrait);
    if (renderWindowToPage(window, pdf)) {
        outcome.printed = true;
        return outcome;
    }
    outcome.message = QStringLiteral("The PDF file \"%1\" could not be written.").arg(file);
    return outcome;
}

} // namespace yb
