/*
 * Asks the user to tick rows of a list in a modal dialog and returns the ticks. The rows are
 * copied into a table whose first column holds the check boxes; from then on the table items are
 * the only record of the answer, changed by clicks or by the two bulk buttons and read back once
 * the dialog is accepted.
 */
#include "platform/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace yb::platform {
namespace {

QTableWidget* choiceTable(QWidget* parent, const QString& checkCaption, const QStringList& columns,
                          const QList<ChoiceRow>& rows) {
    auto* table = new QTableWidget(int(rows.size()), int(columns.size()) + 1, parent);
    table->setObjectName(QStringLiteral("ChoiceList"));
    table->setHorizontalHeaderLabels(QStringList{checkCaption} + columns);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab then moves on to the buttons instead of stepping through the cells.
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        auto* check = new QTableWidgetItem;
        check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        check->setCheckState(rows[r].checked ? Qt::Checked : Qt::Unchecked);
        table->setItem(int(r), 0, check);
        // Texts sit one column to the right of their index, since column 0 holds the check box.
        // value() gives an empty text where a row has fewer cells than there are headings, and
        // surplus cells are not shown.
        for (qsizetype c = 0; c < columns.size(); ++c) {
            // A table item shows its text as written, never as markup.
            auto* cell = new QTableWidgetItem(rows[r].cells.value(c));
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            table->setItem(int(r), int(c) + 1, cell);
        }
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    if (!rows.isEmpty())
        table->setCurrentCell(0, 0);
    return table;
}

// Needs an item in column 0 of every row, which choiceTable() provides.
void checkAll(QTableWidget* table, bool checked) {
    for (int r = 0; r < table->rowCount(); ++r)
        table->item(r, 0)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

} // namespace

std::optional<QList<bool>> QtDialogs::askChoices(QWidget* parent, const QString& title,
                                                 const QString& text, const QString& checkCaption,
                                                 const QStringList& columns,
                                                 const QList<ChoiceRow>& rows) {
    QDialog dialog(parent && parent->isVisible() ? parent : nullptr);
    dialog.setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
    auto* label = new QLabel(&dialog);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    QTableWidget* table = choiceTable(&dialog, checkCaption, columns, rows);
    label->setBuddy(table);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    // The action role emits neither accepted nor rejected, so the bulk buttons leave the dialog
    // open.
    QPushButton* all =
        buttons->addButton(QStringLiteral("Check &All"), QDialogButtonBox::ActionRole);
    QPushButton* none =
        buttons->addButton(QStringLiteral("Check &None"), QDialogButtonBox::ActionRole);
    all->setObjectName(QStringLiteral("CheckAll"));
    none->setObjectName(QStringLiteral("CheckNone"));
    QObject::connect(all, &QPushButton::clicked, table, [table] { checkAll(table, true); });
    QObject::connect(none, &QPushButton::clicked, table, [table] { checkAll(table, false); });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(table, 1);
    layout->addWidget(buttons);
    // Wide enough for the columns, within the screen; the list scrolls.
    int width = 40;
    for (int c = 0; c < table->columnCount(); ++c)
        width += table->columnWidth(c);
    // Width is held between 560 and 1000, height capped at 560: 5 rows give 260 + 130 = 390, while
    // 12 rows would give 572 and get 560.
    dialog.resize(std::min(std::max(width, 560), 1000), std::min(260 + 26 * int(rows.size()), 560));
    table->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Sorting is never switched on, so table order is still the order of `rows` and the caller can
    // match by index. Confirming an empty list gives an empty result, distinct from the no value
    // of a cancel.
    QList<bool> checks;
    for (int r = 0; r < table->rowCount(); ++r)
        checks << (table->item(r, 0)->checkState() == Qt::Checked);
    return checks;
}

} // namespace yb::platform
