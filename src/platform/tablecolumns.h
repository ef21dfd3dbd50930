#pragma once
// How a table of names and figures shares its width among its columns.

#include <QStringList>

class QTableView;

namespace yb::platform {

// Every figure column is as wide as its contents; the named text columns (by their
// headings) share what is left, each first getting its contents' width where there is
// room, and grow and shrink with the window, so that the figures beside them stay in
// view. Each row is one line; a text cut short shows whole in its tool tip.
void shareTableWidth(QTableView* table, const QStringList& textColumns);

// The width a table needs to show every column whole.
int wholeTableWidth(const QTableView* table);

} // namespace yb::platform
