#pragma once
// The pages of a printed document, laid out block by block: each text is wrapped once and
// placed line by line (so the work grows with the length of the text), headings stay with
// what follows them, a table repeats its title and column captions on every page it
// continues on, and every page gets the footer "page N of M".

#include <QFont>
#include <QList>
#include <QRectF>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QPaintDevice;
class QPainter;
class QTextLayout;

namespace yb::report {

struct TableColumn {
    QString caption;
    double width = 0.25; // a fraction of the text width
    bool right = false;  // figures are set flush right
};

enum class RowKind { Plain, Group, Total };

struct TableRow {
    QStringList cells;
    RowKind kind = RowKind::Plain; // a group row spans the table and stays with the next row
    bool marked = false;           // drawn in bold: a figure changed from its default
};

struct Table {
    QString title; // above the table; repeated, "(continued)", on each further page
    QList<TableColumn> columns;
    QList<TableRow> rows;
    bool captions = true; // a row of column captions under the title
};

class PageFlow {
public:
    // `device` gives the fonts' metrics; `page` is the printable area in its pixels.
    PageFlow(const QPaintDevice* device, const QSizeF& page);
    ~PageFlow();
    PageFlow(const PageFlow&) = delete;
    PageFlow& operator=(const PageFlow&) = delete;

    void heading(const QString& text, int level); // 1 is the largest
    void paragraph(const QString& text, bool bold = false);
    void table(const Table& table);
    // A picture of `height` pixels, drawn into its rectangle on the page.
    void drawing(double height, std::function<void(QPainter&, const QRectF&)> draw);
    void newPage();

    int pageCount() const { return int(pages_.size()); }
    double width() const { return page_.width(); }
    QFont font(double points, bool bold = false) const;
    // Draws page `index` (from 0) with a footer: `footer` on the left, "page N of M" on
    // the right.
    void paint(QPainter& painter, int index, const QString& footer) const;

private:
    using Op = std::function<void(QPainter&)>;
    struct Text {
        std::shared_ptr<QTextLayout> layout;
        double height = 0;
    };
    Text lay(const QString& text, const QFont& font, double width, bool right = false) const;
    void place(const Text& text, double x, double y);
    void placeLines(const Text& text, double x);
    void ensure(double height); // a new page unless `height` (and the pending headings) fit
    void flushPending();
    double bottom() const;
    void tableTop(const Table& table, const QList<Text>& captions, bool continued);
    double rowHeight(const Table& table, const TableRow& row, QList<Text>& cells) const;
    void placeRow(const Table& table, const TableRow& row, const QList<Text>& cells, double height);

    const QPaintDevice* device_;
    QSizeF page_;
    double footer_;
    double pad_;
    double y_ = 0;
    std::vector<std::vector<Op>> pages_;
    struct Pending {
        Text text;
        double before = 0;
    };
    std::vector<Pending> pending_;
};

} // namespace yb::report
