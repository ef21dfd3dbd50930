#pragma once
// Printing a window's client area: its controls are drawn onto the page (texts stay
// texts, lines stay lines), behind an interface so that tests can capture the page.

#include <QDate>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

namespace yb::platform {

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

// The system's printer queues and the print dialog that picks one of them (or a PDF
// file), behind an interface so that a test can say which queues there are and answer
// the dialog.
class PrintQueues {
public:
    virtual ~PrintQueues() = default;
    // The default queue's name; empty when none is the default.
    virtual QString defaultQueue() const = 0;
    virtual QStringList queueNames() const = 0;
    // Shows the print dialog over `parent` for `printer`, which it sets up as chosen (a
    // queue, or a PDF file); false when the user cancelled.
    virtual bool pick(QWidget* parent, QPrinter& printer) = 0;
};

// The queues CUPS knows and Qt's print dialog.
class SystemQueues final : public PrintQueues {
public:
    QString defaultQueue() const override;
    QStringList queueNames() const override;
    bool pick(QWidget* parent, QPrinter& printer) override;
};

// The default printer of the system (CUPS on Linux), or the queue named (the printing
// test's PDF queue). Where queues are installed but none is the default, the print
// dialog picks one (or a PDF file); where no printer is installed it offers to save the
// page as a PDF file instead.
class SystemPrinter final : public Printer {
public:
    explicit SystemPrinter(Dialogs& dialogs, const QString& queue = QString(),
                           PrintQueues* queues = nullptr)
        : dialogs_(dialogs), queue_(queue), queues_(queues ? queues : &systemQueues_) {}
    SystemPrinter(const SystemPrinter&) = delete;
    SystemPrinter& operator=(const SystemPrinter&) = delete;
    PrintOutcome printWindow(QWidget* window, const QString& jobName,
                             const QString& pdfName = {}) override;

private:
    PrintOutcome printPicked(QWidget* window, const QString& jobName);
    PrintOutcome offerPdf(QWidget* window, const QString& jobName, const QString& pdfName);

    Dialogs& dialogs_;
    QString queue_; // empty: the default printer
    SystemQueues systemQueues_;
    PrintQueues* queues_;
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

} // namespace yb::platform
