/*
 * Costs a list of stands on a worker thread and shows the results in a table, with running totals
 * and a choice of system for the selected stand. A list goes from openList to startWorker, which
 * clears the window and starts costCsvFile or costSavedList on the thread. Those hand back batches
 * through postBatch and one end through postEnd, which the window's event loop turns into calls of
 * takeBatch and finished. The thread shares coster_ and the atomic cancel_ with the window, while
 * the rows, totals and controls are changed on the window's thread. Form_Load has to prepare
 * coster_ before a list is opened.
 */
#include "compare/frmstands.h"

#include "compare/standfile.h"
#include "comparecalc/standrun.h"
#include "comparecalc/standspdf.h"
#include "data/outputfile.h"
#include "figures/numbers.h"
#include "platform/dialogs.h"
#include "platform/screenparts.h"
#include "platform/widgets.h"

#include <QAbstractTableModel>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

namespace yb::compare {

using comparecalc::StandItem;
using comparecalc::StandOption;
using comparecalc::StandResult;

// The costed stands as the table shows them; read on demand, so a long list costs
// nothing until its rows are seen.
class StandsModel : public QAbstractTableModel {
public:
    explicit StandsModel(QObject* parent) : QAbstractTableModel(parent) {}
    // Holds costed stands only, because takeBatch sends the others to the box of rows left out.
    // The code that reads a row counts on this when it takes options.first() without a test.
    std::vector<comparecalc::StandResult> rows;
    // One extra column per entry, in this order, starting at FirstSystem.
    QList<comparecalc::SystemProcess> systems;

    // A valid parent means a child of a cell, and a flat table has none, so the answer is 0.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : FrmStands::FirstSystem + int(systems.size());
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, o, role);
        // Indexed by FrmStands::Column, so the ten names must keep the order of that enum up to
        // ChosenCost.
        static const char* const names[] = {
            "Stand",          "Volume",        "Distance", "Size",         "Cheapest",
            "Cheapest $/MBF", "Cheapest Cost", "Chosen",   "Chosen $/MBF", "Chosen Cost"};
        if (section < FrmStands::FirstSystem)
            return QString::fromLatin1(names[section]);
        // value() gives an empty entry for a section past the list, and binding it to a const
        // reference keeps that temporary alive to the end of the function.
        const comparecalc::SystemProcess& sp = systems.value(section - FrmStands::FirstSystem);
        return sp.system + QLatin1Char('\n') + sp.process;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || size_t(index.row()) >= rows.size())
            return {};
        const comparecalc::StandResult& r = rows[size_t(index.row())];
        // Volume and the money columns, the systems' own included, line up on the right. Stand,
        // Distance, Size and the two columns of system names stay on the left.
        if (role == Qt::TextAlignmentRole)
            return index.column() == FrmStands::Volume ||
                           (index.column() != FrmStands::Cheapest &&
                            index.column() != FrmStands::Chosen && index.column() > FrmStands::Size)
                       ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                       : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
            return {};
        // The first option is taken as the cheapest one. An index in r.chosen that is outside the
        // list falls back to it as well.
        const comparecalc::StandOption& cheapest = r.options.first();
        const comparecalc::StandOption& chosen = r.options.value(r.chosen, cheapest);
        // The trailing asterisk marks a cost that was interpolated, here and in the columns of the
        // systems.
        const auto pair = [](const comparecalc::StandOption& o) {
            return o.system + QStringLiteral(" / ") + o.process +
                   (o.interpolated ? QStringLiteral(" *") : QString());
        };
        // The tooltip is the same in each column of the row: the note of the chosen option, or
        // none when the note is empty.
        if (role == Qt::ToolTipRole)
            return chosen.note.isEmpty() ? QVariant() : QVariant(chosen.note);
        switch (index.column()) {
        case FrmStands::Stand:
            return r.stand.id;
        case FrmStands::Volume:
            return r.stand.volume + (r.stand.ccf ? QStringLiteral(" CCF") : QString());
        case FrmStands::Distance:
            return r.stand.distance;
        case FrmStands::Size:
            return r.stand.size;
        case FrmStands::Cheapest:
            return pair(cheapest);
        case FrmStands::CheapestMbf:
            return figures::currencyText(cheapest.costMbf);
        case FrmStands::CheapestCost:
            return figures::currencyText(cheapest.standCost);
        case FrmStands::Chosen:
            return pair(chosen);
        case FrmStands::ChosenMbf:
            return figures::currencyText(chosen.costMbf);
        case FrmStands::ChosenCost:
            return figures::currencyText(chosen.standCost);
        default:
            break;
        }
        // Past the fixed columns, the option is looked up by system and process names, since a
        // stand's options need not follow the order of the columns. A system that has no option
        // for this stand leaves its cell empty.
        const comparecalc::SystemProcess& sp =
            systems.value(index.column() - FrmStands::FirstSystem);
        for (const comparecalc::StandOption& o : r.options)
            if (o.system == sp.system && o.process == sp.process)
                return figures::currencyText(o.costMbf) +
                       (o.interpolated ? QStringLiteral(" *") : QString());
        return QString();
    }
    void append(std::vector<comparecalc::StandResult>&& more) {
        // Without this return an empty batch would announce a last row that lies before the first.
        if (more.empty())
            return;
        // The last row is inclusive: with 100 rows held and 2048 more arriving, rows 100 to 2147
        // are announced. The call must come before the vector grows, and endInsertRows after it,
        // or the view's idea of the rows would not match the model.
        beginInsertRows({}, int(rows.size()), int(rows.size() + more.size()) - 1);
        for (comparecalc::StandResult& r : more)
            rows.push_back(std::move(r));
        endInsertRows();
    }
    void setSystems(const QList<comparecalc::SystemProcess>& list) {
        // The number of columns changes with the list, so the whole model is reset rather than
        // single cells reported.
        beginResetModel();
        systems = list;
        endResetModel();
    }
    void clear() {
        beginResetModel();
        rows.clear();
        endResetModel();
    }
    // Reports the whole row, as a new choice alters the name, the cost per MBF, the stand's cost
    // and the tooltip together.
    void changed(int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); }
};

namespace {

QLabel* figure(QWidget* parent, const char* name, const QString& description) {
    auto* l = platform::makeNamedLabel(parent, QString::fromLatin1(name), QString());
    // Plain text keeps characters such as < in a text from being read as markup.
    l->setTextFormat(Qt::PlainText);
    l->setAccessibleDescription(description);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for a large total, so the figures do not move the layout as they grow.
    l->setMinimumWidth(
        l->fontMetrics().horizontalAdvance(QStringLiteral("9,999,999 costed, 9,999,999 left out")));
    return l;
}

// Sets the database path alone and leaves the rest of the context at its defaults, which is what
// the base class receives for this window.
CompareContext inDatabase(QString databasePath) {
    CompareContext context;
    context.databasePath = std::move(databasePath);
    return context;
}

} // namespace

FrmStands::FrmStands(QString databasePath, platform::Dialogs& dialogs, QWidget* parent)
    : CompareWindow(inDatabase(std::move(databasePath)), dialogs, QStringLiteral("FrmStands"),
                    QStringLiteral("Stands"), parent) {
    // The order matters: the layout places controls that createControls has made, the connections
    // need the table's selection model, and setBusy and showTotals write to controls from both
    // earlier steps.
    QLabel* lblChoose = createControls();
    layOutControls(lblChoose);
    connectCommands();
    setBusy(false);
    showTotals();
    resize(980, 640);
}

// The table, the commands, the choice of system, the progress and the rows left out, in
// the order of their tab stops. Gives the label of the choice's box.
QLabel* FrmStands::createControls() {
    model_ = new StandsModel(this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("GrdStands"));
    // Setting the model also creates the selection model that connectCommands connects to, so it
    // has to happen before that.
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // One fixed height, taken from the font, serves the rows, so none has to be measured by its
    // contents.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->verticalHeader()->hide();
    table_->setWordWrap(false);
    table_->setAccessibleName(QStringLiteral("Stands"));

    cmdOpen_ =
        platform::makeCommand(this, QStringLiteral("CmdOpen"), QStringLiteral("&Open\u2026"));
    cmdSave_ =
        platform::makeCommand(this, QStringLiteral("CmdSave"), QStringLiteral("&Save\u2026"));
    cmdExport_ = platform::makeCommand(this, QStringLiteral("CmdExport"),
                                       QStringLiteral("Export &CSV\u2026"));
    cmdPdf_ =
        platform::makeCommand(this, QStringLiteral("CmdPdf"), QStringLiteral("&PDF Report\u2026"));
    cmdCancel_ = platform::makeCommand(this, QStringLiteral("CmdCancel"), QStringLiteral("Cancel"));
    cmdClose_ = platform::makeCommand(this, QStringLiteral("CmdClose"), QStringLiteral("C&lose"));
    chkAllSystems_ = new QCheckBox(QStringLiteral("Every &system"), this);
    chkAllSystems_->setObjectName(QStringLiteral("ChkAllSystems"));
    cboChosen_ = new QComboBox(this);
    cboChosen_->setObjectName(QStringLiteral("CboChosen"));
    cboChosen_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* lblChoose = new QLabel(QStringLiteral("System for the &selected stand:"), this);
    lblChoose->setBuddy(cboChosen_);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("PrgStands"));
    // Progress is counted in thousandths; takeBatch turns the fraction done into this range.
    progress_->setRange(0, 1000);
    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName(QStringLiteral("LblStatus"));
    lblStatus_->setTextFormat(Qt::PlainText);
    leftOut_ = new QPlainTextEdit(this);
    leftOut_->setObjectName(QStringLiteral("TxLeftOut"));
    leftOut_->setReadOnly(true);
    leftOut_->setMaximumHeight(90);
    leftOut_->setAccessibleName(QStringLiteral("Rows left out"));
    return lblChoose;
}

void FrmStands::layOutControls(QLabel* lblChoose) {
    lblStands_ = figure(this, "LblStands", QStringLiteral("Stands costed and rows left out"));
    lblVolume_ = figure(this, "LblVolume", QStringLiteral("Total volume in MBF"));
    lblCheapest_ = figure(this, "LblCheapestCost", QStringLiteral("Total cost, cheapest systems"));
    lblChosen_ = figure(this, "LblChosenCost", QStringLiteral("Total cost, chosen systems"));
    lblWeighted_ = figure(this, "LblWeighted", QStringLiteral("Weighted cost per MBF"));
    auto* totals = new QFormLayout;
    totals->addRow(QStringLiteral("Stands:"), lblStands_);
    totals->addRow(QStringLiteral("Total volume:"), lblVolume_);
    totals->addRow(QStringLiteral("Total cost, cheapest systems:"), lblCheapest_);
    totals->addRow(QStringLiteral("Total cost, chosen systems:"), lblChosen_);
    totals->addRow(QStringLiteral("Weighted cost per MBF:"), lblWeighted_);

    auto* top = new QHBoxLayout;
    top->addWidget(cmdOpen_);
    top->addWidget(progress_, 1);
    top->addWidget(cmdCancel_);
    auto* choose = new QHBoxLayout;
    choose->addWidget(lblChoose);
    choose->addWidget(cboChosen_, 1);
    choose->addWidget(chkAllSystems_);
    auto* lower = new QHBoxLayout;
    auto* leftBox = new QVBoxLayout;
    auto* lblLeft = new QLabel(QStringLiteral("Rows &left out:"), this);
    // The buddy lets the label's access key move the focus to the box, which has no caption of its
    // own.
    lblLeft->setBuddy(leftOut_);
    leftBox->addWidget(lblLeft);
    leftBox->addWidget(leftOut_);
    lower->addLayout(leftBox, 1);
    lower->addLayout(totals);
    auto* commands = new QHBoxLayout;
    commands->addStretch(1);
    for (platform::CommandButton* b : {cmdSave_, cmdExport_, cmdPdf_, cmdClose_})
        commands->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lblStatus_);
    layout->addWidget(table_, 1);
    layout->addLayout(choose);
    layout->addLayout(lower);
    layout->addLayout(commands);
}

void FrmStands::connectCommands() {
    connect(cmdOpen_, &QPushButton::clicked, this, &FrmStands::CmdOpen_Click);
    connect(cmdSave_, &QPushButton::clicked, this, &FrmStands::CmdSave_Click);
    connect(cmdExport_, &QPushButton::clicked, this, &FrmStands::CmdExport_Click);
    connect(cmdPdf_, &QPushButton::clicked, this, &FrmStands::CmdPdf_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &FrmStands::CmdCancel_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &CompareWindow::closeRequested);
    connect(chkAllSystems_, &QCheckBox::toggled, this, &FrmStands::ChkAllSystems_Click);
    // The activated signal comes from the user's choice and not from setCurrentIndex, so refilling
    // the box in currentRowChanged does not call choose.
    connect(cboChosen_, &QComboBox::activated, this, &FrmStands::CboChosen_Activated);
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &FrmStands::currentRowChanged);
}

FrmStands::~FrmStands() {
    // The worker uses coster_ and cancel_, so it has to end before the members are destroyed.
    // Destroying a std::thread that is still joinable would also end the program.
    stopWorker();
}

const std::vector<comparecalc::StandResult>& FrmStands::stands() const {
    return model_->rows;
}

void FrmStands::Form_Load() {
    comparecalc::CompareSource source(context_.databasePath);
    loadError_.clear();
    // prepare runs only if the source has loaded. Either failure leaves its reason in loadError_,
    // and openList refuses to start while that is not empty.
    if (!source.load(&loadError_) || !coster_.prepare(source, &loadError_))
        lblStatus_->setText(QStringLiteral("The figures cannot be read: ") + loadError_);
    else
        lblStatus_->setText(QStringLiteral("Open a stand list (CSV) or a saved stand list."));
    model_->setSystems(coster_.systems());
    // The columns for the systems have just been created, so their visibility must be brought in
    // line with the check box.
    ChkAllSystems_Click();
}

void FrmStands::setBusy(bool busy) {
    progress_->setVisible(busy);
    cmdCancel_->setVisible(busy);
    cmdCancel_->setEnabled(busy);
    cmdOpen_->setEnabled(!busy);
    // Saving and exporting need at least one costed stand and no costing under way, so the rows
    // and totals cannot change between the click and the writing.
    const bool any = !busy && !model_->rows.empty();
    for (platform::CommandButton* b : {cmdSave_, cmdExport_, cmdPdf_})
        b->setEnabled(any);
    cboChosen_->setEnabled(any);
}

void FrmStands::stopWorker() {
    // The flag must be raised before the join; otherwise the window would wait for the whole list
    // to be costed. The worker notices it between stands or batches, so the join may still take a
    // moment. With no worker running this does nothing but set the flag.
    cancel_ = true;
    if (worker_.joinable())
        worker_.join();
}

void FrmStands::startWorker(std::function<void()> work) {
    // The earlier worker is joined before cancel_ is lowered, or it could miss its cancellation
    // and carry on. Assigning to worker_ while it is still joinable would end the program.
    stopWorker();
    cancel_ = false;
    model_->clear();
    leftOut_->clear();
    totals_ = {};
    progress_->setValue(0);
    // Called after the model is cleared, although a busy window disables the save and export
    // commands whatever rows it holds.
    setBusy(true);
    showTotals();
    worker_ = std::thread(std::move(work));
}

void FrmStands::openList(const QString& path) {
    // The coster has no usable figures after a failed load, so nothing is started and the rows
    // already shown stay as they are.
    if (!loadError_.isEmpty()) {
        dialogs_.message(this, QStringLiteral("The figures cannot be read: ") + loadError_,
                         QString(), platform::MessageIcon::Critical);
        return;
    }
    listName_ = QFileInfo(path).fileName();
    lblStatus_->setText(QStringLiteral("Costing %1\u2026").arg(listName_));
    // The extension alone decides the reader, in either case of letters: .csv and .CSV are read as
    // a stand CSV and any other name as a saved list. The path is captured by value because the
    // thread outlives this call.
    if (path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        startWorker([this, path] { costCsvFile(path); });
    else
        startWorker([this, path] { costSavedList(path); });
}

// Batches and the end go to the window through its event loop; once the window is gone
// they are dropped with it.
void FrmStands::postBatch(std::vector<comparecalc::StandItem>& items, double done) {
    // Moving the items out leaves the worker's vector empty for the next batch. The shared pointer
    // lets the queued call be copied without copying the stands, and from here on the worker no
    // longer touches them.
    auto batch = std::make_shared<std::vector<comparecalc::StandItem>>(std::move(items));
    QMetaObject::invokeMethod(
        this, [this, batch, done] { takeBatch(batch, done); }, Qt::QueuedConnection);
}

void FrmStands::postEnd(const QString& error, bool cancelled) {
    // Queued behind the batches posted earlier by the same worker, so finished runs after the last
    // takeBatch. The error and the flag are copied into the call.
    QMetaObject::invokeMethod(
        this, [this, error, cancelled] { finished(error, cancelled); }, Qt::QueuedConnection);
}

void FrmStands::costCsvFile(const QString& path) {
    QFile file(path);
    // The path is tested before it is opened, so something other than a regular file is refused
    // with its own reason. When that test gives none, the failure came from opening and the file's
    // error text is used.
    if (QString why; !data::isRegularFile(path, &why) || !file.open(QIODevice::ReadOnly))
        return postEnd(why.isEmpty() ? file.errorString() : why, false);
    // An empty file counts as one byte, which keeps the progress from being divided by zero.
    const double size = std::max<qint64>(1, file.size());
    comparecalc::StandRunOptions options;
    options.cancel = &cancel_;
    options.batch = 2048;
    QString error;
    const bool done = comparecalc::costStandList(
        file, coster_, options,
        [&](std::vector<comparecalc::StandItem>& items) {
            // Progress is the share of the file's bytes read so far, as the number of stands is
            // not known in advance. Returning false asks the run to stop.
            postBatch(items, double(file.pos()) / size);
            return !cancel_;
        },
        &error);
    // A run that stopped without an error text is reported as cancelled; one with a text is
    // reported as failed.
    postEnd(done ? QString() : error, !done && error.isEmpty());
}

void FrmStands::costSavedList(const QString& path) {
    QList<SavedStand> stands;
    QString error;
    if (!readStandFile(path, &stands, &error))
        return postEnd(error, false);
    // One memo is passed along for the whole list. It is local to this call, so no other thread
    // uses it.
    comparecalc::StandMemo memo;
    std::vector<comparecalc::StandItem> items;
    for (qsizetype i = 0; i < stands.size(); ++i) {
        if (cancel_)
            return postEnd(QString(), true);
        comparecalc::StandItem item;
        item.result = coster_.cost(stands[i].stand, &memo);
        // The saved choice is found by its names, not by a position, because the list is costed
        // afresh and the options may stand in another order. If the system is no longer among
        // them, the choice made by the coster stays.
        for (int o = 0; o < item.result.options.size(); ++o)
            if (item.result.options[o].system == stands[i].chosenSystem &&
                item.result.options[o].process == stands[i].chosenProcess)
                item.result.chosen = o;
        items.push_back(std::move(item));
        // The last stand also closes a batch, so a short remainder is not lost. With 5000 stands
        // the batches hold 2048, 2048 and 904, and the progress goes to 0.4096, 0.8192 and 1. An
        // empty list posts no batch, just the end.
        if (items.size() == 2048 || i + 1 == stands.size()) {
            postBatch(items, double(i + 1) / double(stands.size()));
            items.clear();
        }
    }
    postEnd(QString(), false);
}

void FrmStands::takeBatch(std::shared_ptr<std::vector<comparecalc::StandItem>> items, double done) {
    std::vector<comparecalc::StandResult> costed;
    QStringList left;
    for (comparecalc::StandItem& item : *items) {
        // Added before the result is moved from, and for rows left out too, since the totals count
        // both kinds.
        totals_.add(item.result);
        if (item.result.costed())
            costed.push_back(std::move(item.result));
        else
            left << QStringLiteral("Line %1: %2")
                        .arg(item.result.stand.line)
                        .arg(item.result.problem);
    }
    if (!left.isEmpty())
        leftOut_->appendPlainText(left.join(QLatin1Char('\n')));
    // Noted before the rows are added. A batch in which no stand could be costed leaves the table
    // empty, so the next one still counts as the first.
    const bool first = model_->rows.empty();
    model_->append(std::move(costed));
    if (first && !model_->rows.empty()) {
        // Done for the first rows only, so the columns do not change width with each batch.
        // Selecting row 0 also fills the box of systems through currentRowChanged.
        table_->resizeColumnsToContents();
        ChkAllSystems_Click();
        table_->selectRow(0);
    }
    // The fraction is cut to whole thousandths: 0.4096 shows as 409 of 1000.
    progress_->setValue(int(done * 1000));
    showTotals();
}

void FrmStands::finished(const QString& error, bool cancelled) {
    // Posting the end is the worker's last step, so this join is short. It also makes busy() false
    // again.
    if (worker_.joinable())
        worker_.join();
    setBusy(false);
    if (cancelled)
        lblStatus_->setText(QStringLiteral("Cancelled: the stands costed so far are shown."));
    else if (!error.isEmpty())
        lblStatus_->setText(QStringLiteral("%1 cannot be costed: %2").arg(listName_, error));
    else
        lblStatus_->setText(QStringLiteral("%1: %2 stands costed, %3 rows left out.")
                                .arg(listName_)
                                .arg(totals_.stands)
                                .arg(totals_.leftOut));
    // The status line is already set when the message opens, so the window shows the outcome
    // behind it. Stands received before the error stay in the table.
    if (!error.isEmpty())
        dialogs_.message(this, QStringLiteral("%1 cannot be opened: %2.").arg(listName_, error),
                         QString(), platform::MessageIcon::Critical);
    currentRowChanged();
    // Sent last, after a failure as well as after a complete or cancelled run, so a receiver finds
    // the window idle and the totals final.
    emit listCosted();
}

void FrmStands::showTotals() {
    lblStands_->setText(
        QStringLiteral("%1 costed, %2 left out").arg(totals_.stands).arg(totals_.leftOut));
    // A fixed locale gives the same separators on any machine: 12345.678 is shown as 12,345.678
    // MBF.
    lblVolume_->setText(QStringLiteral("%1 MBF").arg(
        QLocale(QLocale::English, QLocale::UnitedStates).toString(totals_.volumeMbf, 'f', 3)));
    lblCheapest_->setText(figures::currencyText(totals_.cheapestCost()));
    lblChosen_->setText(figures::currencyText(totals_.chosenCost()));
    const std::optional<double> w = totals_.weightedMbf();
    // Without a weighted cost the label is left empty instead of showing a zero amount.
    lblWeighted_->setText(w ? figures::currencyText(*w) : QString());
}

void FrmStands::currentRowChanged() {
    // Cleared before the row is checked, so the box is empty when no stand is selected.
    cboChosen_->clear();
    const int row = table_->currentIndex().row();
    if (row < 0 || size_t(row) >= model_->rows.size())
        return;
    const comparecalc::StandResult& r = model_->rows[size_t(row)];
    // The entries follow the order of r.options, so an index in the box is also the option's
    // index, which CboChosen_Activated passes on to choose.
    for (const comparecalc::StandOption& o : r.options)
        cboChosen_->addItem(
            QStringLiteral("%1 / %2: %3 per MBF, %4%5")
                .arg(o.system, o.process, figures::currencyText(o.costMbf),
                     figures::currencyText(o.standCost),
                     o.interpolated ? QStringLiteral(" (interpolated)") : QString()));
    cboChosen_->setCurrentIndex(r.chosen);
}

void FrmStands::choose(int row, int option) {
    if (row < 0 || size_t(row) >= model_->rows.size())
        return;
    comparecalc::StandResult& r = model_->rows[size_t(row)];
    // Choosing the present option again changes nothing, so the totals and the table are left
    // alone.
    if (option < 0 || option >= r.options.size() || option == r.chosen)
        return;
    // The old cost is taken off and the new one added, which avoids summing the list again. Going
    // from 1,250.40 to 1,300.25 takes off 125040 cents and adds 130025, so the total rises by
    // 4985. r.chosen must change between the two steps, as both read it.
    totals_.chosenCents -= std::llround(r.options[r.chosen].standCost * 100.0);
    r.chosen = option;
    totals_.chosenCents += std::llround(r.options[r.chosen].standCost * 100.0);
    model_->changed(row);
    showTotals();
    // Keeps the box in step when the choice came through this public method and not from the box
    // itself.
    if (table_->currentIndex().row() == row)
        cboChosen_->setCurrentIndex(option);
}

void FrmStands::CboChosen_Activated(int index) {
    choose(table_->currentIndex().row(), index);
}

void FrmStands::ChkAllSystems_Click() {
    // The fixed columns before FirstSystem are never touched. With three systems, columns 10 to 12
    // are shown or hidden.
    for (int c = FirstSystem; c < model_->columnCount(); ++c)
        table_->setColumnHidden(c, !chkAllSystems_->isChecked());
}

void FrmStands::closeEvent(QCloseEvent* event) {
    // Raises the flag without waiting, so closing is not held up; the join is left to finished or
    // to the destructor.
    cancel_ = true;
    QWidget::closeEvent(event);
}

void FrmStands::CmdCancel_Click() {
    cancel_ = true;
    // The window stays busy until the worker's end arrives, and the disabled button shows that the
    // request has been taken.
    cmdCancel_->setEnabled(false);
}

void FrmStands::CmdOpen_Click() {
    const QString path = dialogs_.askOpenFile(
        this, QStringLiteral("Open Stand List"),
        QStringLiteral("Stand lists (*.csv *.stands);;CSV files (*.csv);;Saved stand lists "
                       "(*.stands)"),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // An empty path means that no file was chosen, and the list on show is kept.
    if (!path.isEmpty())
        openList(path);
}

bool FrmStands::saveList(const QString& path, QString* error) const {
    QList<SavedStand> saved;
    saved.reserve(qsizetype(model_->rows.size()));
    for (const comparecalc::StandResult& r : model_->rows) {
        // What is kept is the stand and the names of its chosen system and process, not the costs,
        // which costSavedList works out again on opening. Rows left out are not in the model and
        // so are not saved.
        const comparecalc::StandOption& o = r.options.value(r.chosen, r.options.first());
        saved.append({r.stand, o.system, o.process});
    }
    return writeStandFile(path, saved, error);
}

bool FrmStands::exportCsv(const QString& path, QString* error) const {
    // The header and the lines take the same list of systems, which keeps their columns aligned.
    // The systems are written whether or not the check box shows them in the table.
    QString text = comparecalc::standsCsvHeader(coster_.systems());
    for (const comparecalc::StandResult& r : model_->rows)
        text += comparecalc::standCsvLine(r, coster_.systems());
    text += comparecalc::standTotalsCsv(totals_);
    return data::writeWholeFile(path, text.toUtf8(), data::SpecialFiles::Refuse, error);
}

bool FrmStands::exportPdf(const QString& path, QString* error) const {
    // The report is drawn in memory first, so a failure in drawing returns before the file at path
    // is touched.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        comparecalc::StandsPdf pdf(buffer, listName_, totals_);
        for (const comparecalc::StandResult& r : model_->rows)
            pdf.add(comparecalc::StandItem{r, QString()});
        // The report must be finished, and its object gone at the end of this block, before the
        // buffer's bytes are written out.
        if (!pdf.finish()) {
            *error = QStringLiteral("the report could not be drawn");
            return false;
        }
    }
    return data::writeWholeFile(path, buffer.data(), data::SpecialFiles::Refuse, error);
}

void FrmStands::CmdSave_Click() {
    const QString path = dialogs_.askSaveFile(
        this, QStringLiteral("Save Stand List"),
        documentsFile(QFileInfo(listName_).completeBaseName() + QStringLiteral(".stands")),
        QStringLiteral("Saved stand lists (*.stands)"));
    if (QString error; !path.isEmpty() && !saveList(path, &error))
        tellNotSaved(QStringLiteral("stand list"), path, error);
}

void FrmStands::CmdExport_Click() {
    const QString path =
        askCsvFile(QFileInfo(listName_).completeBaseName() + QStringLiteral(" costs.csv"));
    if (QString error; !path.isEmpty() && !exportCsv(path, &error))
        tellNotSaved(QStringLiteral("stand costs"), path, error);
}

void FrmStands::CmdPdf_Click() {
    const QString path = dialogs_.askPdfFile(
        this, documentsFile(QFileInfo(listName_).completeBaseName() + QStringLiteral(".pdf")));
    // The error is filled in by exportPdf when it returns false, and an empty path skips the
    // export altogether.
    if (QString error; !path.isEmpty() && !exportPdf(path, &error))
        tellNotSaved(QStringLiteral("stand report"), path, error);
}

} // namespace yb::compare
