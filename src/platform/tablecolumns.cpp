/*
 * Divides a table's width among its text columns while the other columns fit their contents.
 * shareTableWidth sets the resize modes and attaches a ColumnShare, which listens to the model and
 * the viewport for as long as the table lives. Model changes are gathered into one deferred pass
 * that may widen the window and then shares the width; a resize shares at once. The table needs
 * its model before shareTableWidth is called.
 */
#include "platform/tablecolumns.h"

#include "platform/widgets.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

namespace yb::platform {
namespace {

// The narrowest a text column is made.
constexpr int LeastTextWidth = 60;

int contentWidth(const QTableView* table, int column) {
    // Called through the base class, because QTableView makes sizeHintForColumn protected.
    const QAbstractItemView* view = table;
    return std::max(view->sizeHintForColumn(column),
                    table->horizontalHeader()->sectionSizeHint(column));
}

// Keeps the text columns' share of a table's width whenever the table or its contents
// change, and shows a cut-short text in a tool tip.
class ColumnShare final : public QObject {
public:
    // The table is the parent and so deletes this object. Signals are connected to the model set
    // at this moment; a model set later is not followed.
    ColumnShare(QTableView* table, QList<int> textColumns)
        : QObject(table), table_(table), text_(std::move(textColumns)) {
        setObjectName(QStringLiteral("columnShare"));
        // Resize and tool tip events for the cells arrive at the viewport, not at the table.
        table->viewport()->installEventFilter(this);
        QAbstractItemModel* model = table->model();
        connect(model, &QAbstractItemModel::modelReset, this, &ColumnShare::later);
        connect(model, &QAbstractItemModel::layoutChanged, this, &ColumnShare::later);
        connect(model, &QAbstractItemModel::rowsInserted, this, &ColumnShare::later);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &ColumnShare::later);
        connect(model, &QAbstractItemModel::dataChanged, this, &ColumnShare::later);
    }

protected:
    // Resizes are passed on after the columns are shared; a tool tip event is stopped only when
    // the full text was shown.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            share();
        if (event->type() == QEvent::ToolTip)
            return showCutText(static_cast<QHelpEvent*>(event));
        return false;
    }

private:
    // Many cells change at once while a table is filled: the share follows once.
    void later() {
        if (pending_)
            return;
        pending_ = true;
        // A zero timer runs once control is back in the event loop, after the current batch of
        // changes. With this object as context, it is dropped if the table is deleted first.
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            // Widening comes first, so that the share is worked out from the wider table.
            widenWindow();
            share();
        });
    }

    // New contents wider than the table widen its window, as far as its screen has room.
    void widenWindow() {
        QWidget* window = table_->window();
        QScreen* screen = window->screen();
        const int more = wholeTableWidth(table_) - table_->width();
        if (!window->isVisible() || window->isMaximized() || !screen || more <= 0)
            return;
        const QRect available = screen->availableGeometry();
        QRect frame = window->frameGeometry();
        // The frame, borders included, may grow only to the screen's available width: 300 more
        // wanted for a 1800 frame on a 1920 screen gives 120.
        const int extra = std::min(more, available.width() - frame.width());
        if (extra <= 0)
            return;
        // Grows to both sides; an odd amount puts the spare pixel on the right, so 5 becomes 2
        // left and 3 right.
        frame.adjust(-extra / 2, 0, extra - extra / 2, 0);
        // Shifts the frame back inside the screen. On a screen from 0 to 1919, a frame 1000 wide
        // may start at 920 at most.
        frame.moveLeft(std::max(available.left(),
                                std::min(frame.left(), available.right() - frame.width() + 1)));
        // resize takes the size without the frame, while move takes the frame's corner, hence the
        // two different sources.
        window->resize(window->width() + extra, window->height());
        window->move(frame.topLeft());
    }

    void share() {
        QHeaderView* header = table_->horizontalHeader();
        int room = table_->viewport()->width();
        QList<int> wanted;
        int total = 0;
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c))
                continue;
            // Fixed columns take their present width off the room; only text columns are collected
            // in wanted.
            if (!text_.contains(c)) {
                room -= header->sectionSize(c);
                continue;
            }
            wanted << contentWidth(table_, c);
            total += wanted.last();
        }
        if (wanted.isEmpty() || room <= 0)
            return;
        // Where there is room, each gets its contents and an equal part of the rest;
        // where there is not, the widest give up room first, down to a common width.
        int cap = room;
        // With room 300 and wants of 50, 100 and 400, the cap goes 100, 125, 150 as the two narrow
        // columns fit and leave their surplus to the rest; the widths end as 50, 100 and 150. The
        // cap never falls below LeastTextWidth, so in a very narrow table the columns may together
        // exceed the room.
        if (total > room) {
            QList<int> sorted = wanted;
            std::sort(sorted.begin(), sorted.end());
            int used = 0;
            for (qsizetype k = 0; k < sorted.size(); ++k) {
                const int left = int(sorted.size() - k);
                cap = std::max(LeastTextWidth, (room - used) / left);
                if (sorted[k] > cap)
                    break;
                used += sorted[k];
            }
        }
        // Room 500 for a total of 300 in three columns adds 66 to each; the remainder of the
        // division stays unused.
        const int extra = total < room ? (room - total) / int(wanted.size()) : 0;
        // Steps through wanted alongside text_. This relies on text_ being in ascending column
        // order and on hidden columns being skipped in both loops.
        int i = 0;
        for (int c : text_) {
            if (header->isSectionHidden(c))
                continue;
            header->resizeSection(c, total < room ? wanted[i] + extra : std::min(wanted[i], cap));
            ++i;
        }
    }

    bool showCutText(QHelpEvent* help) {
        const QModelIndex index = table_->indexAt(help->pos());
        // A cell whose model supplies its own tool tip keeps it.
        if (!index.isValid() || index.data(Qt::ToolTipRole).isValid())
            return false;
        const QString text = index.data(Qt::DisplayRole).toString();
        // Text that fits its cell needs no tip, so the event goes on to the usual handling.
        if (table_->fontMetrics().horizontalAdvance(text) <= table_->visualRect(index).width() - 8)
            return false;
        QToolTip::showText(help->globalPos(), plainToolTip(text), table_->viewport());
        return true;
    }

    QTableView* table_;
    QList<int> text_;
    bool pending_ = false;
};

} // namespace

void shareTableWidth(QTableView* table, const QStringList& textColumns) {
    QHeaderView* header = table->horizontalHeader();
    table->setWordWrap(false);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    QList<int> text;
    const QAbstractItemModel* model = table->model();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (textColumns.contains(model->headerData(c, Qt::Horizontal).toString())) {
            // Interactive lets share set the width through resizeSection, which a column sized to
            // its contents would not keep. A width dragged by the user lasts until the next share.
            header->setSectionResizeMode(c, QHeaderView::Interactive);
            text << c;
        }
    }
    new ColumnShare(table, text);
}

int wholeTableWidth(const QTableView* table) {
    const QHeaderView* header = table->horizontalHeader();
    // Room for the vertical scroll bar is counted even while it is hidden, so its appearance does
    // not cut into the columns.
    int width = 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width();
    if (!table->verticalHeader()->isHidden())
        width += table->verticalHeader()->sizeHint().width();
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c))
            width += contentWidth(table, c);
    return width;
}

} // namespace yb::platform
