/*
 * Scales the default cost figures stored in a master database and can put back the copy kept
 * before the last update. The constructor builds the inputs, the preview and the buttons, and
 * load() then fills the system list. preview() turns the boxes into four factors and has a plan
 * worked out, which it shows without writing; apply() writes that same plan after keeping a copy
 * of the file. plan_ and planned_ carry the result between the two, and clearPlan() resets both
 * when the user edits an input. undoLast() works on file paths and closes the connection first, so
 * preview() and apply() open it again themselves.
 */
#include "upkeepscreens/frmpriceupdate.h"

#include "data/connection.h"
#include "data/dbfiles.h"
#include "data/storedqueries.h"
#include "figures/fieldtable.h"
#include "figures/numbers.h"
#include "platform/dialogs.h"
#include "platform/tablecolumns.h"
#include "upkeep/masterbackup.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace yb::upkeepscreens {
namespace {

const QString Title = QStringLiteral("Update Prices");
const QString AllSystems = QStringLiteral("All logging systems");

// Makes one number box, starting at "1", the factor that leaves a figure as it is. The caption is
// kept only as the accessible name, and layOutInputs() and the error messages read it back from
// there, so label and message use the same words.
QLineEdit* factorBox(QWidget* parent, const QString& name, const QString& caption,
                     const QString& tip) {
    auto* box = new QLineEdit(QStringLiteral("1"), parent);
    box->setObjectName(name);
    box->setAccessibleName(caption);
    box->setToolTip(tip);
    box->setMaximumWidth(120);
    return box;
}

// "old → new" where a figure changes, the figure alone where it stays.
QString change(const QString& before, const QString& after, figures::DisplayFormat format) {
    // The formatted texts are compared, not the stored ones, so a difference too small for the
    // display format shows as one figure without an arrow. The row is still listed, since the plan
    // and not this text decides what changes.
    const QString a = figures::formatText(before, format);
    const QString b = formatText(after, format);
    return a == b ? a : QStringLiteral("%1 \u2192 %2").arg(a, b);
}

// Makes an empty, read-only table with one column for each heading. The order of the headings is a
// contract with showPlan(), which fills cells by position.
QTableWidget* table(QWidget* parent, const QString& name, const QStringList& headers) {
    auto* t = new QTableWidget(0, int(headers.size()), parent);
    t->setObjectName(name);
    t->setHorizontalHeaderLabels(headers);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->verticalHeader()->hide();
    platform::shareTableWidth(t, {QStringLiteral("Logging System"), QStringLiteral("Process"),
                                  QStringLiteral("Machine")});
    return t;
}

// The row must exist already, because setItem() does nothing useful outside the table; showPlan()
// therefore sets the row count first. The table takes ownership of each new item and deletes the
// one it replaces.
void setRow(QTableWidget* t, int row, const QStringList& cells) {
    for (int c = 0; c < cells.size(); ++c)
        t->setItem(row, c, new QTableWidgetItem(cells[c]));
}

// Headings come from the same CostFields table that gives showPlan() its formats, so a field
// number picks the matching caption and format.
QString caption(int field) {
    return QString::fromLatin1(figures::CostFields[size_t(field)].caption);
}

} // namespace

FrmPriceUpdate::FrmPriceUpdate(const QString& masterPath, platform::Dialogs& dialogs,
                               QWidget* parent)
    : QWidget(parent, Qt::Window), masterPath_(masterPath), dialogs_(dialogs),
      master_(std::make_unique<data::Connection>(masterPath)) {
    setObjectName(QStringLiteral("FrmPriceUpdate"));
    setWindowTitle(Title);
    auto* layout = new QVBoxLayout(this);
    // The order of these three calls matters. buildInputs() ends in a clearPlan() while machines_
    // is still null, which makes clearPlan() leave the widgets alone. Once buildPreview() has set
    // machines_, clearPlan() also uses apply_, so nothing may trigger it until buildCommands() has
    // made that button.
    layout->addWidget(buildInputs());
    layout->addWidget(buildPreview(), 1);
    layout->addLayout(buildCommands());
    resize(940, 640);
}

// Defined here because the header only forward-declares data::Connection, and unique_ptr needs the
// complete type to delete it.
FrmPriceUpdate::~FrmPriceUpdate() = default;

QWidget* FrmPriceUpdate::buildInputs() {
    auto* box = new QGroupBox(QStringLiteral("Change the defaults"), this);
    // Both radio buttons have the group box as parent, which makes Qt treat them as exclusive:
    // checking one unchecks the other. The checked state is set before any signal is connected, so
    // connectInputs() has to bring the boxes into line itself.
    byFactors_ = new QRadioButton(QStringLiteral("By &factors, one for each kind of figure"), box);
    byFactors_->setObjectName(QStringLiteral("ByFactors"));
    byFactors_->setChecked(true);
    byIndex_ =
        new QRadioButton(QStringLiteral("By &index values, one factor for every figure"), box);
    byIndex_->setObjectName(QStringLiteral("ByIndex"));

    prices_ =
        factorBox(box, QStringLiteral("FactorPrices"), QStringLiteral("Machine purchase prices"),
                  QStringLiteral("Factor on each machine's purchase price, accessories, "
                                 "harvesting head, tires and carriage price"));
    fuel_ = factorBox(box, QStringLiteral("FactorFuel"), QStringLiteral("Fuel cost per gallon"),
                      QStringLiteral("Factor on each machine's fuel cost in $ per US gallon"));
    wages_ = factorBox(box, QStringLiteral("FactorWages"), QStringLiteral("Wages, levels A and B"),
                       QStringLiteral("Factor on the machine operator's wage (A) and other "
                                      "labor's wage (B), in $ per hour"));
    sites_ = factorBox(box, QStringLiteral("FactorSites"),
                       QStringLiteral("Site cost items and indirect cost"),
                       QStringLiteral("Factor on the chain saw, chaser and rigger/choker costs "
                                      "and the indirect site cost"));
    baseIndex_ =
        factorBox(box, QStringLiteral("IndexBase"), QStringLiteral("Index of the figures' year"),
                  QStringLiteral("A price index (e.g. a producer price index) for the year "
                                 "the stored figures are from"));
    targetIndex_ =
        factorBox(box, QStringLiteral("IndexTarget"), QStringLiteral("Index of the target year"),
                  QStringLiteral("The same index for the year the figures should be "
                                 "brought to; every figure is multiplied by "
                                 "target / base"));
    // Equal indexes give target / base = 1, so the starting values change nothing, just as the "1"
    // in the factor boxes does. Replacing the target with 125 would give 1.25.
    baseIndex_->setText(QStringLiteral("100"));
    targetIndex_->setText(QStringLiteral("100"));
    systems_ = new QComboBox(box);
    systems_->setObjectName(QStringLiteral("UpdateSystems"));
    systems_->setAccessibleName(QStringLiteral("Apply to"));
    systems_->setMinimumContentsLength(24);

    layOutInputs(box);
    connectInputs();
    return box;
}

// Places widgets that buildInputs() has already made, so it must run after all of them exist. The
// two ways stand side by side under their radio buttons, and the system list spans both columns
// below because it applies to either way.
void FrmPriceUpdate::layOutInputs(QGroupBox* box) {
    auto* factors = new QFormLayout;
    for (QLineEdit* e : {prices_, fuel_, wages_, sites_})
        factors->addRow(e->accessibleName() + QLatin1Char(':'), e);
    auto* index = new QFormLayout;
    for (QLineEdit* e : {baseIndex_, targetIndex_})
        index->addRow(e->accessibleName() + QLatin1Char(':'), e);
    auto* columns = new QGridLayout;
    columns->addWidget(byFactors_, 0, 0);
    columns->addWidget(byIndex_, 0, 1);
    columns->addLayout(factors, 1, 0, Qt::AlignTop);
    columns->addLayout(index, 1, 1, Qt::AlignTop);
    auto* scope = new QFormLayout;
    scope->addRow(QStringLiteral("&Apply to:"), systems_);
    columns->addLayout(scope, 2, 0, 1, 2);
    box->setLayout(columns);
}

// A change of way, factor or scope empties the preview.
void FrmPriceUpdate::connectInputs() {
    // Leaves enabled only the boxes of the chosen way and drops the plan, which was worked out the
    // other way. Listening to byFactors_ alone is enough, since it toggles whichever of the two
    // buttons is clicked.
    auto enable = [this] {
        const bool f = byFactors_->isChecked();
        for (QLineEdit* e : {prices_, fuel_, wages_, sites_})
            e->setEnabled(f);
        baseIndex_->setEnabled(!f);
        targetIndex_->setEnabled(!f);
        clearPlan();
    };
    connect(byFactors_, &QRadioButton::toggled, this, enable);
    // textEdited reports typing by the user but not setText(), so code that fills a box must call
    // clearPlan() itself. The list below differs: currentIndexChanged also fires when load()
    // refills it.
    for (QLineEdit* e : {prices_, fuel_, wages_, sites_, baseIndex_, targetIndex_})
        connect(e, &QLineEdit::textEdited, this, [this] { clearPlan(); });
    connect(systems_, &QComboBox::currentIndexChanged, this, [this] { clearPlan(); });
    // Run once by hand to set the initial enabled state, as no toggle has happened yet.
    enable();
}

QWidget* FrmPriceUpdate::buildPreview() {
    auto* box = new QGroupBox(QStringLiteral("Preview"), this);
    machines_ =
        table(box, QStringLiteral("PreviewMachines"),
              {QStringLiteral("Logging System"), QStringLiteral("Process"),
               QStringLiteral("Machine"), caption(figures::Field::PurchasePrice),
               caption(figures::Field::FuelCost), caption(figures::Field::WageA),
               caption(figures::Field::WageB), caption(figures::Field::TotalCostPerOpHour)});
    // The four cost columns stand in the order of the column names listed in showPlan(); moving a
    // heading means moving the name there too.
    sitesTable_ =
        table(box, QStringLiteral("PreviewSites"),
              {QStringLiteral("Logging System"), QStringLiteral("Process"),
               QStringLiteral("Chain Saws"), QStringLiteral("Chaser"),
               QStringLiteral("Rigger / Choker"), QStringLiteral("Total Indirect Costs")});
    summary_ = new QLabel(box);
    summary_->setObjectName(QStringLiteral("PreviewSummary"));
    summary_->setTextFormat(Qt::PlainText);
    summary_->setWordWrap(true);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(summary_);
    layout->addWidget(machines_, 3);
    layout->addWidget(sitesTable_, 1);
    return box;
}

QLayout* FrmPriceUpdate::buildCommands() {
    auto* previewButton = new QPushButton(QStringLiteral("&Preview"), this);
    previewButton->setObjectName(QStringLiteral("CmdPreview"));
    apply_ = new QPushButton(QStringLiteral("Appl&y"), this);
    apply_->setObjectName(QStringLiteral("CmdApply"));
    undo_ = new QPushButton(QStringLiteral("&Undo Last Update\u2026"), this);
    undo_->setObjectName(QStringLiteral("CmdUndo"));
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("CmdCloseUpdate"));
    connect(previewButton, &QPushButton::clicked, this, [this] { preview(); });
    connect(apply_, &QPushButton::clicked, this, [this] { apply(); });
    connect(undo_, &QPushButton::clicked, this, [this] { undoLast(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* row = new QHBoxLayout;
    row->addWidget(undo_);
    row->addStretch(1);
    row->addWidget(previewButton);
    row->addWidget(apply_);
    row->addWidget(close);
    return row;
}

// Can be called again to refill the list. The old entries are cleared only after the query has
// succeeded, so a master that cannot be read leaves the list as it was.
bool FrmPriceUpdate::load() {
    QString error;
    if (!master_->open(&error)) {
        tell(error, true);
        return false;
    }
    QSqlQuery q(master_->database());
    if (!q.exec(
            QStringLiteral("SELECT DISTINCT Name FROM %1 ORDER BY Name").arg(data::MachineQuery))) {
        tell(QStringLiteral("The logging systems cannot be read from the master database."), true);
        return false;
    }
    systems_->clear();
    // This entry must stay at index 0: preview() tells "all systems" from a named one by position,
    // not by text.
    systems_->addItem(AllSystems);
    while (q.next())
        systems_->addItem(q.value(0).toString());
    clearPlan();
    return true;
}

// Reads the boxes of the chosen way and stops at the first bad one, so the user gets a single
// message with that box focused and selected. On false, some members of factors may already be
// set, so the caller must discard them.
bool FrmPriceUpdate::readFactors(upkeep::PriceFactors* factors) {
    auto read = [this](QLineEdit* box, double* value) {
        const QString text = box->text().trimmed();
        // A factor is a plain number: "1,050" and "5%" say too little of what is meant.
        const bool marked = text.contains(u',') || text.contains(u'%');
        const std::optional<double> v = marked ? std::nullopt : figures::strictNumber(text);
        // Written as !(v > 0) so that NaN, which fails every comparison, is refused along with 0
        // and negative numbers. Infinity would pass that test, hence isfinite().
        if (!v || !(*v > 0) || !std::isfinite(*v)) {
            tell(marked ? QStringLiteral("\"%1\" must be a number greater than 0, without "
                                         "thousands separators or a percent sign (5 percent "
                                         "more is 1.05).")
                              .arg(box->accessibleName())
                        : QStringLiteral("\"%1\" must be a number greater than 0.")
                              .arg(box->accessibleName()),
                 true);
            box->setFocus();
            box->selectAll();
            return false;
        }
        *value = *v;
        return true;
    };
    if (byFactors_->isChecked())
        return read(prices_, &factors->machinePrices) && read(fuel_, &factors->fuel) &&
               read(wages_, &factors->wages) && read(sites_, &factors->siteCosts);
    double base = 0, target = 0, factor = 0;
    if (!read(baseIndex_, &base) || !read(targetIndex_, &target))
        return false;
    // Two valid indexes can still have a quotient outside the range of a double, as 1e300 / 1e-300
    // has, so the result needs its own check. The message names both boxes because neither is
    // wrong alone.
    if (!upkeep::indexFactor(base, target, &factor)) {
        tell(QStringLiteral("\"%1\" and \"%2\" do not give a usable factor.")
                 .arg(baseIndex_->accessibleName(), targetIndex_->accessibleName()),
             true);
        return false;
    }
    *factors = {factor, factor, factor, factor};
    return true;
}

bool FrmPriceUpdate::preview() {
    // Cleared before anything can fail, so after an early return no older plan is left for apply()
    // to write.
    clearPlan();
    upkeep::PriceFactors factors;
    if (!readFactors(&factors))
        return false;
    QString error;
    if (!master_->open(&error)) {
        tell(error, true);
        return false;
    }
    // An empty system name stands for all systems. Index 0 is the "all" entry, and -1, an empty
    // list, is treated the same way.
    const QString system = systems_->currentIndex() > 0 ? systems_->currentText() : QString();
    upkeep::FactorKind fault = upkeep::FactorKind::None;
    if (!upkeep::planPriceUpdate(master_->database(), factors, system, &plan_, &error, &fault)) {
        // Finds the box to blame for a factor the plan could not use. With index values all four
        // factors are the same quotient, so the kind at fault says nothing and the target box is
        // named; a failure tied to no kind leaves box null and shows the plain error.
        QLineEdit* box = byIndex_->isChecked()                        ? targetIndex_
                         : fault == upkeep::FactorKind::Fuel          ? fuel_
                         : fault == upkeep::FactorKind::Wages         ? wages_
                         : fault == upkeep::FactorKind::SiteCosts     ? sites_
                         : fault == upkeep::FactorKind::MachinePrices ? prices_
                                                                      : nullptr;
        tell(box ? QStringLiteral("The factor in \"%1\" cannot be used: %2")
                       .arg(box->accessibleName(), error)
                 : error,
             true);
        if (box)
            box->setFocus();
        return false;
    }
    // The detail describes the way the factors were given: the two indexes, or the four factors.
    // The index texts already passed readFactors() in this call, so the value_or(0) fallbacks are
    // not reached.
    plan_.detail =
        byIndex_->isChecked()
            ? upkeep::priceUpdateDetail(
                  figures::strictNumber(baseIndex_->text().trimmed()).value_or(0),
                  figures::strictNumber(targetIndex_->text().trimmed()).value_or(0), system)
            : priceUpdateDetail(factors, system);
    // Set only after planning succeeded. apply() checks this flag, so whatever a failed attempt
    // left in plan_ cannot be written.
    planned_ = true;
    showPlan();
    return true;
}

void FrmPriceUpdate::showPlan() {
    machines_->setRowCount(int(plan_.machines.size()));
    int row = 0;
    for (const upkeep::MachineUpdate& m : plan_.machines) {
        // Turns a field number into a cell text. The before and after lists and CostFields share
        // the same numbering, so one index serves all three.
        auto cell = [&m](int field) {
            return change(m.before[size_t(field)], m.after[size_t(field)],
                          figures::CostFields[size_t(field)].format);
        };
        setRow(machines_, row++,
               {m.system, m.process, m.machine, cell(figures::Field::PurchasePrice),
                cell(figures::Field::FuelCost), cell(figures::Field::WageA),
                cell(figures::Field::WageB), cell(figures::Field::TotalCostPerOpHour)});
    }
    sitesTable_->setRowCount(int(plan_.sites.size()));
    row = 0;
    for (const upkeep::SiteUpdate& s : plan_.sites) {
        // Two names and four blanks, one for each cost column. Only changed figures are filled in,
        // so a blank means no change, whereas the machine table shows an unchanged figure by
        // itself.
        QStringList cells = {s.system, s.process, {}, {}, {}, {}};
        for (const upkeep::FigureChange& c : s.changes) {
            // The place in this list, plus the two name columns, gives the table column: "Chasers"
            // is at 1, so its figure goes to cells[3], under "Chaser".
            const int column =
                int(QStringList{QStringLiteral("ChainSaw"), QStringLiteral("Chasers"),
                                QStringLiteral("RigChoke"), QStringLiteral("IndirSiteCost")}
                        .indexOf(c.column));
            cells[2 + column] = change(c.oldText, c.newText, figures::DisplayFormat::Currency);
        }
        setRow(sitesTable_, row++, cells);
    }
    summary_->setText(plan_.isEmpty()
                          ? QStringLiteral("Nothing would change.")
                          : QStringLiteral("%1 figures would change: %2 machines and %3 site cost "
                                           "records. Nothing is written before \"Apply\".")
                                .arg(plan_.figureCount())
                                .arg(plan_.machines.size())
                                .arg(plan_.sites.size()));
    apply_->setEnabled(!plan_.isEmpty());
}

void FrmPriceUpdate::clearPlan() {
    plan_ = {};
    planned_ = false;
    // machines_ stands for all the preview widgets and the Apply button here; it is null during
    // buildInputs(), when only the plan itself can be reset.
    if (machines_) {
        machines_->setRowCount(0);
        sitesTable_->setRowCount(0);
        summary_->setText(QStringLiteral("Give the factors and press \"Preview\" to see every "
                                         "figure that changes."));
        apply_->setEnabled(false);
    }
}

bool FrmPriceUpdate::apply() {
    if (!planned_ || plan_.isEmpty())
        return false;
    const QFileInfo file(data::resolveFile(masterPath_));
    // A file without any write permission is write-protected, even for a user (root)
    // whom the system would let write it.
    const auto anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    // Checked before the question, so the user is not asked to confirm a change that cannot be
    // written. The folder has to be writable as well as the file.
    if (!file.isWritable() || !(file.permissions() & anyWrite) ||
        !QFileInfo(file.absolutePath()).isWritable()) {
        tell(QStringLiteral("The master database %1 is write-protected; nothing was changed.")
                 .arg(data::describeFile(masterPath_)),
             true);
        return false;
    }
    // Asked before the copy is made, so answering no leaves nothing on disk. The plan is kept, and
    // Apply can be pressed again.
    if (!dialogs_.askYesNo(this,
                           QStringLiteral("Change %1 figures of %2 machines and %3 site cost "
                                          "records in the master database? A copy of the master "
                                          "as it is now is kept first.")
                               .arg(plan_.figureCount())
                               .arg(plan_.machines.size())
                               .arg(plan_.sites.size()),
                           Title, platform::MessageIcon::Information))
        return false;
    QString error;
    // The copy must exist before the first write, since undoLast() depends on it; an empty path
    // means it failed and ends the update here.
    const QString copy = upkeep::backupMaster(file.filePath(), &error);
    if (copy.isEmpty()) {
        tell(QStringLiteral("No copy of the master could be kept, so nothing was changed: %1")
                 .arg(error),
             true);
        return false;
    }
    if (!master_->open(&error) ||
        !upkeep::applyPriceUpdate(master_->database(), plan_, upkeep::currentUserName(),
                                  upkeep::ChangeCommand::PriceUpdate, &error)) {
        // The update did not take place, so its copy is removed rather than left among the kept
        // ones as if an update had followed it.
        QFile::remove(copy);
        tell(QStringLiteral("Nothing was changed: %1").arg(error), true);
        return false;
    }
    // Counted first, because clearPlan() empties plan_ and the message still needs the number.
    // Clearing also means one preview can be applied only once.
    const int figures = plan_.figureCount();
    clearPlan();
    tell(QStringLiteral("%1 figures were changed. The master as it was is kept as %2; "
                        "\"Undo Last Update\" puts it back.")
             .arg(figures)
             .arg(QFileInfo(copy).fileName()),
         false);
    return true;
}

// The question names the update it takes back, as the change record tells it; a copy
// the record says nothing of is named by its file.
QString FrmPriceUpdate::undoQuestion(const QString& master, const QString& copy) const {
    upkeep::RecordedUpdate update;
    if (!upkeep::updateAfterBackup(master, copy, &update))
        return QStringLiteral("Put back the master as it was before the last price update "
                              "(%1)? Every change made to the defaults since then is lost.")
            .arg(QFileInfo(copy).fileName());
    // The detail brings its own separator, so an empty one leaves no stray comma: "by" and the
    // name are then followed directly by the number of figures.
    const QString what = update.detail.isEmpty() ? QString() : update.detail + QStringLiteral(", ");
    // The first arg() call fills %1 to %3 together; the later ones each fill the lowest marker
    // left, %4 with the count and then %5 with the file name, so their order must be kept.
    return QStringLiteral("Put back the master as it was before the last price update (made %1 "
                          "by %2: %3%4 figures, kept as %5)? Every change made to the defaults "
                          "since then is lost.")
        .arg(update.when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), update.who,
             what)
        .arg(update.figures)
        .arg(QFileInfo(copy).fileName());
}

bool FrmPriceUpdate::undoLast() {
    const QString master = data::resolveFile(masterPath_);
    const QString copy = upkeep::latestBackup(master);
    if (copy.isEmpty()) {
        tell(QStringLiteral("There is no kept copy of the master to put back."), false);
        return false;
    }
    if (!dialogs_.askYesNo(this, undoQuestion(master, copy), Title,
                           platform::MessageIcon::Information))
        return false;
    // Closed only once the user has agreed, and before the file is replaced, so that no open
    // connection holds on to the old master. It stays closed afterwards until the next step opens
    // it.
    master_->close();
    QString error;
    if (!upkeep::undoLastUpdate(master, copy, upkeep::currentUserName(), &error)) {
        tell(QStringLiteral("The master could not be put back: %1").arg(error), true);
        return false;
    }
    // Any plan on show was worked out from the figures just replaced, so it must not be applied to
    // the master put back.
    clearPlan();
    tell(QStringLiteral("The master is as it was before the last price update."), false);
    return true;
}

void FrmPriceUpdate::tell(const QString& text, bool critical) {
    dialogs_.message(this, text, Title,
                     critical ? platform::MessageIcon::Critical
                              : platform::MessageIcon::Information);
}

} // namespace yb::upkeepscreens
