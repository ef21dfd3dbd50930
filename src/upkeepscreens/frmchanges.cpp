/*
 * Shows the master's change record in a read-only table with filters, and exports it as CSV. A
 * change in a filter box calls refresh, which reads the entries that filter() lets through into
 * entries_ and fills the table from them. exportCsv writes those same entries_ without reading the
 * record again. The constructor only builds and connects the widgets, so the table stays empty
 * until refresh first runs.
 */
#include "upkeepscreens/frmchanges.h"

#include "data/connection.h"
#include "data/outputfile.h"
#include "platform/dialogs.h"
#include "platform/tablecolumns.h"
#include "platform/widgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

namespace yb::upkeepscreens {
namespace {

const QString Title = QStringLiteral("Changes");
// The first item of the machine list. filter() knows it by its index 0 and not by this text.
const QString AllMachines = QStringLiteral("All machines");
// The date boxes show "Any" at their lowest date: no bound on that side.
const QDate NoBound(2000, 1, 1);

QDateEdit* dateBox(QWidget* parent, const QString& name, const QString& caption) {
    auto* box = new QDateEdit(NoBound, parent);
    box->setObjectName(name);
    box->setAccessibleName(caption);
    // Qt shows the special text only while a box stands at its minimum. The minimum, the starting
    // date and the date filter() tests for must therefore stay the same.
    box->setMinimumDate(NoBound);
    box->setSpecialValueText(QStringLiteral("Any"));
    box->setCalendarPopup(true);
    box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return box;
}

} // namespace

FrmChanges::FrmChanges(const QString& masterPath, platform::Dialogs& dialogs, QWidget* parent)
    : FrmChanges(std::make_unique<data::Connection>(masterPath), dialogs, parent) {}

// Takes over the connection, which is not opened until refresh needs it.
FrmChanges::FrmChanges(std::unique_ptr<data::Connection> master, platform::Dialogs& dialogs,
                       QWidget* parent)
    : QWidget(parent, Qt::Window), dialogs_(dialogs), master_(std::move(master)) {
    setObjectName(QStringLiteral("FrmChanges"));
    setWindowTitle(QStringLiteral("Changes to the Defaults"));

    machine_ = new QComboBox(this);
    machine_->setObjectName(QStringLiteral("ChangesMachine"));
    machine_->setAccessibleName(QStringLiteral("Machine"));
    // Gives the box a usable width while its list is still empty; the names arrive with the first
    // refresh.
    machine_->setMinimumContentsLength(24);
    from_ = dateBox(this, QStringLiteral("ChangesFrom"), QStringLiteral("From"));
    to_ = dateBox(this, QStringLiteral("ChangesTo"), QStringLiteral("To"));

    makeTable();
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("ChangesCount"));
    count_->setTextFormat(Qt::PlainText);

    auto* exportButton = new QPushButton(QStringLiteral("&Export CSV\u2026"), this);
    exportButton->setObjectName(QStringLiteral("CmdExportChanges"));
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("CmdCloseChanges"));

    // The filter boxes, table_ and count_ must exist by now, because layOut places them.
    layOut(exportButton, close);
    resize(980, 560);

    // Connected after the boxes are set up, so that building the window does not start a read of
    // the record.
    connect(machine_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    connect(from_, &QDateEdit::dateChanged, this, [this] { refresh(); });
    connect(to_, &QDateEdit::dateChanged, this, [this] { refresh(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { exportCsv(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

// Defined here, where data/connection.h is included, because the unique_ptr in master_ needs the
// complete type to delete the connection.
FrmChanges::~FrmChanges() = default;

// The change record's table, one row a change, read only.
void FrmChanges::makeTable() {
    table_ = new QTableWidget(0, 10, this);
    table_->setObjectName(QStringLiteral("ChangesTable"));
    // The order must match the texts of entryDisplayTexts. refresh also relies on When being
    // column 0, Old column 6 and New column 7.
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("When"), QStringLiteral("Who"), QStringLiteral("Logging System"),
         QStringLiteral("Process"), QStringLiteral("Machine"), QStringLiteral("Figure"),
         QStringLiteral("Old"), QStringLiteral("New"), QStringLiteral("Command"),
         QStringLiteral("Factors and Scope")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    platform::shareTableWidth(table_, {QStringLiteral("Logging System"), QStringLiteral("Process"),
                                       QStringLiteral("Machine"), QStringLiteral("Figure"),
                                       QStringLiteral("Factors and Scope")});
}

// The filters above the table, the count and the commands below it.
void FrmChanges::layOut(QPushButton* exportButton, QPushButton* close) {
    auto* filters = new QHBoxLayout;
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Machine:"), machine_);
    filters->addLayout(form);
    // Each date has a form of its own, so that the boxes stand side by side and not in rows.
    auto* dates = new QFormLayout;
    dates->addRow(QStringLiteral("&From:"), from_);
    auto* dates2 = new QFormLayout;
    dates2->addRow(QStringLiteral("&To:"), to_);
    filters->addLayout(dates);
    filters->addLayout(dates2);
    filters->addStretch(1);
    auto* commands = new QHBoxLayout;
    commands->addWidget(count_, 1);
    commands->addWidget(exportButton);
    commands->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    // The stretch gives the table the spare height when the window grows.
    layout->addWidget(table_, 1);
    layout->addLayout(commands);
}

upkeep::ChangeFilter FrmChanges::filter() const {
    upkeep::ChangeFilter f;
    // Marks the bounds as local dates, to go with the local times the table shows.
    f.localDates = true;
    // Index 0 stands for all machines and -1 for a list not yet filled. Both leave the machine out
    // of the filter.
    if (machine_->currentIndex() > 0)
        f.machine = machine_->currentText();
    if (from_->date() != NoBound)
        f.from = from_->date();
    if (to_->date() != NoBound)
        f.to = to_->date();
    return f;
}

// Returns false after telling the user why. The rows and the count shown before stay in place
// then, as the table is touched only after both the open and the filtered read succeed.
bool FrmChanges::refresh() {
    QString error;
    if (!master_->open(&error)) {
        dialogs_.message(this, error, Title, platform::MessageIcon::Critical);
        return false;
    }
    // The machine list follows the record; the choice is kept where it still exists.
    if (machine_->count() == 0) {
        QList<upkeep::ChangeEntry> all;
        // Read without a filter, so that the list offers the machines of the whole record and not
        // just those within the chosen dates. When this read fails the list stays empty, and the
        // next refresh tries again.
        if (upkeep::readChanges(master_->database(), {}, &all, &error)) {
            QStringList names;
            // Site cost changes are logged with an empty machine name, so they add nothing to the
            // list.
            for (const upkeep::ChangeEntry& e : all)
                if (!e.machine.isEmpty() && !names.contains(e.machine))
                    names << e.machine;
            names.sort(Qt::CaseInsensitive);
            // The first item added to an empty box becomes current and signals it. Unblocked, that
            // signal would call refresh again from inside itself.
            const QSignalBlocker block(machine_);
            machine_->addItem(AllMachines);
            machine_->addItems(names);
        }
    }
    if (!upkeep::readChanges(master_->database(), filter(), &entries_, &error)) {
        dialogs_.message(this, QStringLiteral("The change record cannot be read: %1").arg(error),
                         Title, platform::MessageIcon::Critical);
        return false;
    }
    table_->setRowCount(int(entries_.size()));
    int row = 0;
    for (const upkeep::ChangeEntry& e : entries_) {
        const QStringList cells = entryDisplayTexts(e);
        // The table owns the items it is given and deletes the ones they replace, so a repeated
        // refresh does not pile them up.
        for (int c = 0; c < cells.size(); ++c)
            table_->setItem(row, c, new QTableWidgetItem(cells[c]));
        // What the record holds, behind the local time and the formatted figures.
        table_->item(row, 0)->setToolTip(platform::plainToolTip(
            e.when.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss 'UTC'"))));
        // Needs at least eight texts from entryDisplayTexts, since item() returns null for a cell
        // that was never set.
        for (int c : {6, 7})
            table_->item(row, c)->setToolTip(platform::plainToolTip(
                QStringLiteral("Stored as %1").arg(c == 6 ? e.oldText : e.newText)));
        ++row;
    }
    count_->setText(entries_.isEmpty() ? QStringLiteral("No changes are recorded.")
                                       : QStringLiteral("%1 changes").arg(entries_.size()));
    return true;
}

bool FrmChanges::exportCsv() {
    // The ISO form of the date makes files exported on different days sort by day.
    const QString suggested =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
        QStringLiteral("/Keldmoor changes %1.csv").arg(QDate::currentDate().toString(Qt::ISODate));
    const QString path = dialogs_.askSaveFile(this, QStringLiteral("Export the Changes"), suggested,
                                              QStringLiteral("CSV files (*.csv)"));
    // An empty path means the user cancelled. That returns false as a failed write does, but
    // without a message.
    if (path.isEmpty())
        return false;
    // A window never writes into a device or a pipe: one without a reader would hang it.
    if (QString error; !data::writeWholeFile(path, upkeep::changesCsv(entries_).toUtf8(),
                                             data::SpecialFiles::Refuse, &error)) {
        dialogs_.message(this,
                         QStringLiteral("%1 could not be written: %2.")
                             .arg(QDir::toNativeSeparators(path), error),
                         Title, platform::MessageIcon::Critical);
        return false;
    }
    return true;
}

} // namespace yb::upkeepscreens
