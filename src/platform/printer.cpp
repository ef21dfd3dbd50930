#include "printer.h"

#include "dialogs.h"

#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QWidget>

namespace yb {

void paintWindow(QWidget* window, QPainter& painter) {
    window->render(&painter, QPoint(), QRegion(),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);
    // A graphics view (the cost chart) rendered through its widget loses items on any
    // device but the screen (the legend's colour key): each visible one is drawn again
    // from its scene, over its own background.
    for (QGraphicsView* view : window->findChildren<QGraphicsView*>()) {
        if (!view->scene() || !view->isVisibleTo(window))
            continue;
        QWidget* viewport = view->viewport();
        const QRect target(viewport->mapTo(window, QPoint()), viewport->size());
        painter.save();
        painter.setClipRect(target & window->rect());
        painter.fillRect(target, viewport->palette().brush(viewport->backgroundRole()));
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
        QPainter recorder(&picture);
        paintWindow(window, recorder);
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

QString pdfFileName(const QStringList& parts, QDate date) {
    QString name = (QStringList(parts) << date.toString(Qt::ISODate)).join(QStringLiteral(" - "));
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('-');
    return name;
}

PrintOutcome SystemPrinter::printWindow(QWidget* window, const QString& jobName,
                                        const QString& pdfName) {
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
    if (!dialogs_.askYesNo(
            window, QStringLiteral("No printer is installed. Save the page as a PDF file instead?"),
            QString(), MessageIcon::Information))
        return outcome;
    // Offered in the user's documents folder, not the program's hidden working folder.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    QString file =
        dialogs_.askPdfFile(window, QDir(folder).filePath((pdfName.isEmpty() ? jobName : pdfName) +
                                                          QStringLiteral(".pdf")));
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
