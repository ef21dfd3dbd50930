#pragma once
// Printing a window's client area: its controls are drawn onto the page (texts stay
// texts, lines stay lines), behind an interface so that tests can capture the page.

#include <QDate>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;
class QPainter;
class QWidget;

namespace yb {

class Dialogs;

struct PrintOutcome {
    bool printed = false; // the page went to a printer or a PDF file
    QString message;      // what went wrong, empty when printed or cancelled
};

class Printer {
public:
    virtual ~Printer() = default;
    // Prints the window's client area with its visible controls.
    // `pdfName` is the file name a PDF is offered under (the job's name when empty).
    virtual PrintOutcome printWindow(QWidget* window, const QString& jobName,
                                     const QString& pdfName = {}) = 0;
};

// The default printer of the system (CUPS on Linux), or the queue named (the printing
// test's PDF queue). Where no printer is installed it offers to save the page as a PDF
// file instead.
class SystemPrinter final : public Printer {
public:
    explicit SystemPrinter(Dialogs& dialogs, const QString& queue = QString())
        : dialogs_(dialogs), queue_(queue) {}
    PrintOutcome printWindow(QWidget* window, const QString& jobName,
                             const QString& pdfName = {}) override;

private:
    Dialogs& dialogs_;
    QString queue_; // empty: the default printer
};

// Paints the window's client area with its visible controls, as the page shows it.
void paintWindow(QWidget* window, QPainter& painter);

// Renders the window onto one page of a printer or PDF writer, scaled to fit. The
// device must use the screen's resolution (QPrinter::ScreenResolution), since the
// window's fonts are replayed in points.
// A PDF file name from its parts and a date ("Net Yarrowby - Shovel - Hoe Chucking -
// 2026-12-21"), with no character that would make it a path.
QString pdfFileName(const QStringList& parts, QDate date);

bool renderWindowToPage(QWidget* window, QPagedPaintDevice& device);

} // namespace yb
