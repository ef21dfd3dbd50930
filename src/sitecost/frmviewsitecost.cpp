/*
 * Builds the site cost screen and keeps its figures up to date. The values live as text in the
 * widgets: texts() gathers them, a figures::sitecost function works on that copy, and setTexts()
 * writes the results back. Form_Load has to run first, since it reads the records and fills in the
 * starting values; Form_Activate then calculates, formats and hides the rows that do not apply.
 * Leaving an entry box runs FormatBack, MachChange and Calculate again. Load errors and
 * calculation problems end up together in one line near the foot of the screen.
 */
#include "sitecost/frmviewsitecost.h"

#include "data/connection.h"
#include "data/recordbinding.h"
#include "data/storedqueries.h"
#include "figures/fieldtable.h"
#include "figures/numbers.h"
#include "platform/dialogs.h"
#include "platform/screenparts.h"
#include "platform/widgets.h"
#include "views/choiceview.h"
#include "views/costsheetview.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <functional>

namespace yb::sitecost {
namespace {

// showProblems puts this in place of the separate problems of the first three item rows.
const char* const NoSiteRecordText =
    "No site cost record is stored for this logging system and process; the crew items and the "
    "indirect cost are not counted.";
const char* const NotUpdatableText =
    "These fields are not updatable.  Make adjustments on 'Logging System Form'";

// How the refusal messages name the number and cost-per-day boxes of each item row.
constexpr std::array<const char*, figures::sitecost::RowCount> NumberNames = {
    "The number of Chain Saws", "The number of Chasers", "The number of Riggers / Chokers",
    "The number of helicopter hours per day"};
constexpr std::array<const char*, figures::sitecost::RowCount> CostNames = {
    "The cost per day of a Chain Saw", "The cost per day of a Chaser",
    "The cost per day of a Rigger / Choker", "The cost per hour of the Helicopter"};
// Site cost record fields shown in NumOf(0) to NumOf(2).
constexpr std::array<const char*, 3> ItemFields = {"ChainSaw", "Chasers", "RigChoke"};

// The widest a machine name is drawn before it is elided, in pixels.
constexpr int MachineNameRoom = 180;

// Plain text is forced, so markup characters in a text are shown as written and not interpreted.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(name);
    label->setAlignment(align);
    return label;
}

// A figure of the screen: right-aligned in the calculated colour.
template <typename Label>
Label* makeSiteFigure(QWidget* parent, const QString& name, const QString& description) {
    auto* label = platform::makeFigure<Label>(parent, name, description);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    platform::setTextColour(label, platform::CalculatedColour);
    return label;
}

// A text box wide enough for `sample` in the box's font.
platform::FieldEdit* makeEdit(QWidget* parent, const QString& name, const char* sample) {
    auto* edit = new platform::FieldEdit(parent);
    edit->setObjectName(name);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The width is worked out once from the font the box has now; a font set later would not widen
    // it.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QLatin1String(sample)) + 14);
    return edit;
}

// `index` counts from 1 and serves only for the object name: lines_[0] is "Line1".
QFrame* makeLine(QWidget* parent, int index, QFrame::Shape shape, int width) {
    auto* line = new QFrame(parent);
    line->setObjectName(QStringLiteral("Line%1").arg(index));
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(width);
    return line;
}

} // namespace

// The bindings have to exist before buildWidgets, which ties labels and boxes to them, and the
// widgets before buildLayout, which places them. The three connections are opened on the same
// database path.
FrmViewSiteCost::FrmViewSiteCost(const views::ChoiceView& choice,
                                 const views::CostSheetView& costSheet, platform::Dialogs& dialogs,
                                 QString databasePath, QWidget* parent)
    : QWidget(parent), choice_(choice), costSheet_(costSheet), dialogs_(dialogs),
      machineConnection_(std::make_unique<data::Connection>(databasePath)),
      indirectConnection_(std::make_unique<data::Connection>(databasePath)),
      itemConnection_(std::make_unique<data::Connection>(databasePath)) {
    setObjectName(QStringLiteral("FrmViewSiteCost"));
    setWindowTitle(QStringLiteral("Site Costs"));
    platform::makeWindowWithoutControlBox(this);
    platform::setScreenPalette(this);
    for (int k = 0; k < 6; ++k) {
        // Bindings 0 to 3 share the machine connection, 4 has the indirect one and 5 the item one.
        // The names run one ahead of the index, so data_[4] is "Data5".
        data::Connection& c = k < 4    ? *machineConnection_
                              : k == 4 ? *indirectConnection_
                                       : *itemConnection_;
        data_[size_t(k)] =
            std::make_unique<data::RecordBinding>(c, QStringLiteral("Data%1").arg(k + 1));
    }
    // The four machine rows read the same query through separate bindings, because each keeps its
    // own position in the records.
    for (int r = 0; r < 4; ++r)
        data_[size_t(r)]->setRecordSource(data::RecordSource::stored(data::MachineQuery));
    // These sources are not yet narrowed to a logging system; SetData replaces them, and those of
    // the machine rows, with selections for the chosen system and process.
    data_[4]->setRecordSource(data::RecordSource::stored(data::SiteQuery));
    data_[5]->setRecordSource(data::RecordSource::stored(data::SiteQuery));
    buildWidgets();
    buildLayout();
    resize(platform::twips(9375), platform::twips(5880));
}

FrmViewSiteCost::~FrmViewSiteCost() = default;

// The signals are connected last because the loop needs the boxes the four steps make. textEdited
// is emitted for the user's typing and not for setText, so loading and recalculating do not raise
// entriesEdited.
void FrmViewSiteCost::buildWidgets() {
    // Qt's default tab order follows the order of creation, so the order of these calls, and of
    // the boxes within them, also matters to keyboard users.
    buildMachineRows();
    buildItemRows();
    buildTotals();
    buildCommands();
    for (size_t k = 0; k < size_t(Rows); ++k)
        for (platform::FieldEdit* box : {txNumUnit_[k], numOf_[k], dirCost_[k]})
            connect(box, &QLineEdit::textEdited, this, &FrmViewSiteCost::entriesEdited);
    connect(txIndCost_, &QLineEdit::textEdited, this, &FrmViewSiteCost::entriesEdited);
}

// The machine rows: units, name, row machine cost and its unit caption.
void FrmViewSiteCost::buildMachineRows() {
    machineUnitsHeading_ =
        makeLabel(this, QStringLiteral("Label3"), QStringLiteral("# of Units"), Qt::AlignCenter);
    for (int r = 0; r < Rows; ++r) {
        const size_t k = size_t(r);
        txNumUnit_[k] = makeEdit(this, platform::indexedName("TxNumUnit", r), "0000");
        // The machine's name, elided when long; not the units box's buddy, so an
        // ampersand in a name is shown as written and takes no shortcut.
        lblMachLbl_[k] = new platform::ElidedLabel(this);
        lblMachLbl_[k]->setObjectName(platform::indexedName("LblMachLbl", r));
        lblMachLbl_[k]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        lblMachLbl_[k]->setPreferredTextWidth(MachineNameRoom);
        // The description stays empty here, as the machine's name is not known until the records
        // are read; Form_Load fills it in.
        lblMachCost2_[k] = makeSiteFigure<platform::ClickLabel>(
            this, platform::indexedName("LblMachCost2", r), {});
        lblMachCost2_[k]->setCursor(Qt::PointingHandCursor);
        perMonth_[k] =
            makeLabel(this, platform::indexedName("PerMonth", r), QStringLiteral("/month"));
        // This hidden label holds the cost as the record gives it. texts() reads it but setTexts()
        // never writes it, so recalculating starts again from the stored cost and does not
        // multiply an earlier result; the result goes to lblMachCost2_.
        lblMachCost_[k] = makeLabel(this, platform::indexedName("LblMachCost", r), {});
        lblMachCost_[k]->hide();
        data_[k]->bind(lblMachLbl_[k], QStringLiteral("MachName"));
        data_[k]->bind(lblMachCost_[k], QStringLiteral("TtlCostPrMnth"));
        connect(txNumUnit_[k], &platform::FieldEdit::focusLost, this,
                [this, r] { TxNumUnit_LostFocus(r); });
        connect(lblMachCost2_[k], &platform::ClickLabel::clicked, this,
                [this, r] { LblMachCost2_Click(r); });
    }
}

// The crew item rows, and the helicopter's captions beside them.
void FrmViewSiteCost::buildItemRows() {
    itemUnitsHeading_ =
        makeLabel(this, QStringLiteral("Label4"), QStringLiteral("# of Units"), Qt::AlignCenter);
    costsPerDayHeading_ =
        makeLabel(this, QStringLiteral("Label5"), QStringLiteral("Costs / Day"), Qt::AlignCenter);
    // Rows 0 to 2 take their number from the site cost record. Row 3, the helicopter, has no field
    // there and gets its number and cost from SetData.
    for (int i = 0; i < Rows; ++i) {
        const size_t k = size_t(i);
        const QString caption = QString::fromLatin1(figures::sitecost::ItemCaptions[k]);
        itemLbl_[k] = makeLabel(this, platform::indexedName("ItemLbl", i), caption);
        numOf_[k] = makeEdit(this, platform::indexedName("NumOf", i), "0000");
        numOf_[k]->setAccessibleName(QStringLiteral("# of Units: ") + caption);
        itemLbl_[k]->setBuddy(numOf_[k]);
        dirCost_[k] = makeEdit(this, platform::indexedName("DirCost", i), "$0,000.00");
        // Row 3 is priced by the hour, the others by the day.
        dirCost_[k]->setAccessibleName(
            (i == 3 ? QStringLiteral("Costs / Hr.: ") : QStringLiteral("Costs / Day: ")) + caption);
        // Chasers and riggers are coloured as calculated because SetData fills them with hours
        // times wage, though the boxes can still be edited.
        if (i == 1 || i == 2)
            platform::setTextColour(dirCost_[k], platform::CalculatedColour);
        itemCost_[k] = makeSiteFigure<QLabel>(this, platform::indexedName("ItemCost", i),
                                              QStringLiteral("Item cost of ") + caption);
        inPerMo_[k] =
            makeLabel(this, platform::indexedName("InPerMo", i), QStringLiteral("/month"));
        // ItemFields has three entries, so without this test row 3 would read past its end.
        if (i < 3)
            data_[5]->bind(numOf_[k], QString::fromLatin1(ItemFields[k]));
        connect(numOf_[k], &platform::FieldEdit::focusLost, this,
                [this, i] { NumOf_LostFocus(i); });
        connect(dirCost_[k], &platform::FieldEdit::focusLost, this,
                [this, i] { DirCost_LostFocus(i); });
    }
    // The helicopter's captions start hidden; SetData shows both of them when the chosen system is
    // the helicopter.
    lblHr_ = makeLabel(this, QStringLiteral("LblHr"), QStringLiteral("/ Hr."));
    lblHr_->hide();
    heli_ = makeLabel(this, QStringLiteral("Heli"), QStringLiteral("BV 107/Sikorsky 61"));
    heli_->hide();
}

// The direct, indirect and site totals, the indirect cost note and the problem line.
void FrmViewSiteCost::buildTotals() {
    lblTotDirCost_ =
        makeLabel(this, QStringLiteral("LblTotDirCost"), QStringLiteral("Total Direct Costs:"),
                  Qt::AlignRight | Qt::AlignVCenter);
    lblDirCost_ = makeSiteFigure<QLabel>(this, QStringLiteral("LblDirCost"),
                                         QStringLiteral("Total Direct Costs"));
    indirectCaption_ =
        makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Total Indirect Costs:"),
                  Qt::AlignRight | Qt::AlignVCenter);
    txIndCost_ = makeEdit(this, QStringLiteral("TxIndCost"), "$000,000.00");
    txIndCost_->setAccessibleName(QStringLiteral("Total Indirect Costs"));
    indirectCaption_->setBuddy(txIndCost_);
    // The same binding also tells SetData whether a site cost record exists at all.
    data_[4]->bind(txIndCost_, QStringLiteral("IndirSiteCost"));
    connect(txIndCost_, &platform::FieldEdit::focusLost, this,
            &FrmViewSiteCost::TxIndCost_LostFocus);

    indirectFrame_ = new QFrame(this);
    indirectFrame_->setObjectName(QStringLiteral("Frame1"));
    indirectFrame_->setFrameShape(QFrame::StyledPanel);
    indirectNote_ =
        makeLabel(indirectFrame_, QStringLiteral("Label6"),
                  QStringLiteral("Mobilization, Maintenance of Auxiliary Equip, Fire Truck, "
                                 "Security, Administration, etc"));
    indirectNote_->setWordWrap(true);
    platform::setTextColour(indirectNote_, platform::TextBlue);

    totalCaption_ = makeLabel(this, QStringLiteral("Label2"), QStringLiteral("Total Site Costs:"),
                              Qt::AlignRight | Qt::AlignVCenter);
    lblTotSiteCost_ = makeSiteFigure<QLabel>(this, QStringLiteral("LblTotSiteCost"),
                                             QStringLiteral("Total Site Costs"));
    // The bold font is taken from the figure and given to its caption too, so that the two match.
    QFont bold = lblTotSiteCost_->font();
    bold.setBold(true);
    totalCaption_->setFont(bold);
    lblTotSiteCost_->setFont(bold);
    lblHeliMo_ = makeSiteFigure<QLabel>(this, QStringLiteral("LblHeliMo"),
                                        QStringLiteral("Total Site Costs per month"));
    // The monthly figure and its caption stay hidden until Calculate finds that the system is the
    // helicopter, whose other totals are per day.
    lblHeliMo_->hide();
    perMo_ = makeLabel(this, QStringLiteral("PerMo"), QStringLiteral("/Mo."));
    perMo_->hide();

    // The line starts empty and hidden; showProblems shows it as soon as there is something to
    // tell.
    lblProblem_ = makeLabel(this, QStringLiteral("LblProblem"), {});
    lblProblem_->setWordWrap(true);
    lblProblem_->setAccessibleDescription(QStringLiteral("What the total leaves out"));
    platform::setTextColour(lblProblem_, platform::PickedRed);
    lblProblem_->hide();
}

// The rules between the parts and the commands.
void FrmViewSiteCost::buildCommands() {
    // By index: 0 stands between the machine and item grids, 1 lies under them, 2 and 3 form the
    // double rule above the site total, and 4 lies above the commands.
    lines_[0] = makeLine(this, 1, QFrame::VLine, 1);
    lines_[1] = makeLine(this, 2, QFrame::HLine, 3);
    lines_[2] = makeLine(this, 3, QFrame::HLine, 1);
    lines_[3] = makeLine(this, 4, QFrame::HLine, 1);
    lines_[4] = makeLine(this, 5, QFrame::HLine, 1);

    cmdBack_ = new platform::CommandButton(QStringLiteral("<< &Back"), this);
    cmdBack_->setObjectName(QStringLiteral("CmdBack"));
    cmdBack_->setAccessibleName(QStringLiteral("<< Back"));
    cmdBreakDown_ = new platform::CommandButton(QStringLiteral("&Next >>"), this);
    cmdBreakDown_->setObjectName(QStringLiteral("CmdBreakDown"));
    cmdBreakDown_->setAccessibleName(QStringLiteral("Next >>"));
    for (platform::CommandButton* b : {cmdBack_, cmdBreakDown_})
        b->setMinimumWidth(110);
    connect(cmdBack_, &QPushButton::clicked, this, &FrmViewSiteCost::CmdBack_Click);
    connect(cmdBreakDown_, &QPushButton::clicked, this, &FrmViewSiteCost::CmdBreakDown_Click);

    cmdSaveEstimate_ = new platform::CommandButton(QStringLiteral("Save Estimate\u2026"), this);
    cmdSaveEstimate_->setObjectName(QStringLiteral("CmdSaveEstimate"));
    cmdSaveEstimate_->setAccessibleName(cmdSaveEstimate_->text());
    // The click is passed straight on as a signal; the saving itself is left to whoever is
    // connected.
    connect(cmdSaveEstimate_, &QPushButton::clicked, this, &FrmViewSiteCost::saveEstimateRequested);
}

// The helper methods return layouts that have no parent yet; addLayout takes them over, so each
// helper is to be called once for each place its layout is used.
void FrmViewSiteCost::buildLayout() {
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    // The stretch factors share the width between machines and items as 44 to 56.
    top->addLayout(machineGrid(), 44);
    top->addWidget(lines_[0]);
    top->addLayout(itemGrid(), 56);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdBack_);
    buttons->addStretch(1);
    buttons->addWidget(cmdBreakDown_);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(14, 12, 14, 12);
    main->setSpacing(8);
    main->addLayout(top);
    main->addWidget(lines_[1]);
    main->addLayout(totalsRow());
    // The spare height goes here, which keeps the problem line and the commands at the foot when
    // the window grows.
    main->addStretch(1);
    main->addWidget(lblProblem_);
    main->addWidget(lines_[4]);
    main->addLayout(buttons);

    // Commands beyond the screen's own steps, in a row of their own.
    auto* extra = new QHBoxLayout;
    extra->setObjectName(QStringLiteral("extraCommands"));
    extra->addStretch(1);
    extra->addWidget(cmdSaveEstimate_);
    main->addLayout(extra);
}

// Machine rows: units, machine name, row machine cost, unit caption.
QLayout* FrmViewSiteCost::machineGrid() {
    auto* machines = new QGridLayout;
    machines->setHorizontalSpacing(8);
    machines->setVerticalSpacing(6);
    machines->addWidget(machineUnitsHeading_, 0, 0);
    // Grid row 0 holds the heading, so machine row r sits in grid row r + 1.
    for (int r = 0; r < Rows; ++r) {
        const size_t k = size_t(r);
        machines->addWidget(txNumUnit_[k], r + 1, 0);
        machines->addWidget(lblMachLbl_[k], r + 1, 1);
        machines->addWidget(lblMachCost2_[k], r + 1, 2);
        machines->addWidget(perMonth_[k], r + 1, 3);
    }
    // Extra width goes to the machine names, which are the part that may be elided.
    machines->setColumnStretch(1, 1);
    // The empty row below the last machine takes the spare height, so the rows stay together at
    // the top instead of spreading out.
    machines->setRowStretch(Rows + 1, 1);
    return machines;
}

// Item rows: caption, number, cost per day (with "/ Hr." for the helicopter), item
// cost, unit caption; the helicopter's model under its caption.
QLayout* FrmViewSiteCost::itemGrid() {
    auto* items = new QGridLayout;
    items->setHorizontalSpacing(6);
    items->setVerticalSpacing(6);
    items->addWidget(itemUnitsHeading_, 0, 1);
    items->addWidget(costsPerDayHeading_, 0, 2);
    // Column 3 is skipped here, as it is kept for the "/ Hr." caption, which just one row has.
    for (int i = 0; i < Rows; ++i) {
        const size_t k = size_t(i);
        items->addWidget(itemLbl_[k], i + 1, 0);
        items->addWidget(numOf_[k], i + 1, 1);
        items->addWidget(dirCost_[k], i + 1, 2);
        items->addWidget(itemCost_[k], i + 1, 4);
        items->addWidget(inPerMo_[k], i + 1, 5);
    }
    // With the heading in row 0, the last item row, the helicopter's, is grid row Rows. Its model
    // goes one row below and spans the first three columns.
    items->addWidget(lblHr_, Rows, 3);
    items->addWidget(heli_, Rows + 1, 0, 1, 3);
    // The item cost column is kept wide enough for a large amount, so it does not jump in width as
    // the figures change.
    items->setColumnMinimumWidth(4, fontMetrics().horizontalAdvance(QStringLiteral("$000,000.00")) +
                                        12);
    items->setColumnStretch(4, 1);
    items->setRowStretch(Rows + 2, 1);
    return items;
}

// Totals in the middle, the double rule above the total site cost, the note beside.
QLayout* FrmViewSiteCost::totalsRow() {
    auto* totals = new QGridLayout;
    totals->setHorizontalSpacing(10);
    totals->setVerticalSpacing(4);
    totals->addWidget(lblTotDirCost_, 0, 0);
    totals->addWidget(lblDirCost_, 0, 1);
    totals->addWidget(indirectCaption_, 1, 0);
    // The box has a fixed width; aligned right, it ends at the same edge as the figures above and
    // below it.
    totals->addWidget(txIndCost_, 1, 1, Qt::AlignRight);
    auto* rule = new QVBoxLayout;
    rule->setSpacing(2);
    rule->setContentsMargins(0, 2, 0, 2);
    rule->addWidget(lines_[2]);
    rule->addWidget(lines_[3]);
    totals->addLayout(rule, 2, 1);
    totals->addWidget(totalCaption_, 3, 0);
    totals->addWidget(lblTotSiteCost_, 3, 1);
    totals->addWidget(lblHeliMo_, 4, 1);
    totals->addWidget(perMo_, 4, 2);
    // The column keeps some width even while the "/Mo." caption is hidden.
    totals->setColumnMinimumWidth(2, 36);

    auto* frameLayout = new QVBoxLayout(indirectFrame_);
    frameLayout->setContentsMargins(10, 8, 10, 8);
    frameLayout->addWidget(indirectNote_);
    indirectFrame_->setFixedWidth(210);

    auto* middle = new QHBoxLayout;
    middle->addStretch(1);
    middle->addLayout(totals);
    middle->addSpacing(20);
    middle->addWidget(indirectFrame_, 0, Qt::AlignVCenter);
    middle->addStretch(1);
    return middle;
}

// The comparison is exact, case included. It decides whether the screen speaks of days or months
// and whether the helicopter's captions are shown.
bool FrmViewSiteCost::helicopter() const {
    return choice_.systemText() == QLatin1String("Helicopter");
}

// Takes the texts just as they stand in the widgets, formatted or not, without checking them. The
// operational days are asked of the cost sheet at each call and not kept here.
figures::sitecost::SiteCostTexts FrmViewSiteCost::texts() const {
    figures::sitecost::SiteCostTexts t;
    for (size_t k = 0; k < size_t(Rows); ++k) {
        t.machName[k] = lblMachLbl_[k]->text();
        t.numUnit[k] = txNumUnit_[k]->text();
        // The stored cost from the hidden label; the next line takes the result that is shown.
        t.machCost[k] = lblMachCost_[k]->text();
        t.machCost2[k] = lblMachCost2_[k]->text();
        t.numOf[k] = numOf_[k]->text();
        t.dirCost[k] = dirCost_[k]->text();
        t.itemCost[k] = itemCost_[k]->text();
    }
    t.dirCostTotal = lblDirCost_->text();
    t.indCost = txIndCost_->text();
    t.totSiteCost = lblTotSiteCost_->text();
    t.heliMo = lblHeliMo_->text();
    t.helicopter = helicopter();
    t.opDays = costSheet_.costText(figures::Field::OpDaysPerYear);
    return t;
}

// Writes back just what a calculation may change. The machine names and stored costs belong to the
// record bindings, and the helicopter flag and operational days are worked out afresh by texts(),
// so changes to those in `t` are dropped.
void FrmViewSiteCost::setTexts(const figures::sitecost::SiteCostTexts& t) {
    for (size_t k = 0; k < size_t(Rows); ++k) {
        txNumUnit_[k]->setText(t.numUnit[k]);
        lblMachCost2_[k]->setText(t.machCost2[k]);
        numOf_[k]->setText(t.numOf[k]);
        dirCost_[k]->setText(t.dirCost[k]);
        itemCost_[k]->setText(t.itemCost[k]);
    }
    lblDirCost_->setText(t.dirCostTotal);
    txIndCost_->setText(t.indCost);
    lblTotSiteCost_->setText(t.totSiteCost);
    lblHeliMo_->setText(t.heliMo);
}

// Fills the screen for the chosen system and process. SetData has to come before the loop, because
// the default units and the descriptions depend on the machine names that the bindings put into
// the labels. The unit boxes are overwritten, so saved entries must be restored after this, not
// before.
void FrmViewSiteCost::Form_Load() {
    const QString system = choice_.systemText();
    setWindowTitle(QStringLiteral("Site Costs: ") + system + QStringLiteral(" | ") +
                   choice_.processText());
    SetData();
    for (size_t k = 0; k < size_t(Rows); ++k) {
        const QString name = lblMachLbl_[k]->text();
        txNumUnit_[k]->setText(QString::number(figures::sitecost::defaultUnits(name, system)));
        txNumUnit_[k]->setAccessibleName(QStringLiteral("# of Units: ") + name);
        lblMachLbl_[k]->describeWholeText();
        lblMachCost2_[k]->setAccessibleDescription(QStringLiteral("Machine cost of ") + name);
    }
    // From here on a refused entry has a text to fall back to, even before the first calculation.
    rememberEntries();
    setToolTips();
    platform::centerOnScreen(this);
}

// Needs the machine names in their labels, so it runs after SetData.
void FrmViewSiteCost::setToolTips() {
    // Helicopter logging counts per day, the others per month.
    const QString per = helicopter() ? QStringLiteral("$ per day") : QStringLiteral("$ per month");
    const QString span = helicopter() ? QStringLiteral("a day") : QStringLiteral("a month");
    auto tip = [](QWidget* w, const QString& text) { w->setToolTip(platform::plainToolTip(text)); };
    constexpr std::array<const char*, Rows> counted = {"saws", "persons", "persons",
                                                       "hours per day"};
    constexpr std::array<const char*, Rows> paid = {"$ per day", "$ per day", "$ per day",
                                                    "$ per hour"};
    for (size_t k = 0; k < size_t(Rows); ++k) {
        const QString name = lblMachLbl_[k]->text();
        const QString item = QString::fromLatin1(figures::sitecost::ItemCaptions[k]);
        tip(txNumUnit_[k], QStringLiteral("# of Units of %1 (machines)\nHow many of this machine "
                                          "work on the site; its cost counts that many times.")
                               .arg(name));
        // The two-argument arg() replaces both markers in one pass, so a "%2" inside a machine's
        // name would be left as it is.
        tip(lblMachCost2_[k], QStringLiteral("Machine cost of %1 (%2)\nThe machine's total costs "
                                             "from the cost sheet times its number of units.")
                                  .arg(name, per));
        tip(numOf_[k], QStringLiteral("# of Units: %1 (%2)\nHow many the site has.")
                           .arg(item, QLatin1String(counted[k])));
        tip(dirCost_[k],
            QStringLiteral("Costs of one %1 (%2)\n%3")
                .arg(item, QLatin1String(paid[k]),
                     k == 1 || k == 2 ? QStringLiteral("Scheduled hours per day times the wage B "
                                                       "of the cost sheet.")
                                      : QStringLiteral("What one costs.")));
        tip(itemCost_[k], QStringLiteral("Item cost of %1 (%2)\nNumber times cost, for %3 of "
                                         "work.")
                              .arg(item, per, span));
    }
    tip(lblDirCost_, QStringLiteral("Total Direct Costs (%1)\nThe machines and the crew items "
                                    "together.")
                         .arg(per));
    tip(txIndCost_, QStringLiteral("Total Indirect Costs (%1)\nMobilization, maintenance of "
                                   "auxiliary equipment, fire truck, security, administration.")
                        .arg(per));
    tip(lblTotSiteCost_, QStringLiteral("Total Site Costs (%1)\nDirect and indirect costs "
                                        "together; the net cost divides it by the production.")
                             .arg(per));
    tip(lblHeliMo_, QStringLiteral("Total Site Costs per month ($ per month)\nThe daily total "
                                   "over a month of operational days."));
}

// Reads the machines and the site cost record and puts in the starting values that come from no
// record. loadError_ keeps the first error met: later ones do not replace it, and loading goes on
// after a failure so that the screen is filled as far as possible.
void FrmViewSiteCost::SetData() {
    loadError_.clear();
    // The connection's own message is preferred; the general sentence serves when opening fails
    // without one.
    if (!machineConnection_->open(&loadError_) && loadError_.isEmpty())
        loadError_ = QStringLiteral("The database cannot be opened.");
    // Set for every system. Where there is no helicopter, the row is hidden because of its number,
    // not its cost.
    dirCost_[3]->setText(QStringLiteral("2300"));

    // The same two conditions select both the machines and the site cost record.
    const QList<QPair<QString, QString>> chosen = {
        {QStringLiteral("Name"), choice_.systemText()},
        {QStringLiteral("Description"), choice_.processText()}};
    const data::RecordSource machines = data::RecordSource::where(data::MachineQuery, chosen);
    for (int r = 0; r < 4; ++r) {
        data_[size_t(r)]->setRecordSource(machines);
        if (QString error; !data_[size_t(r)]->refresh(&error) && loadError_.isEmpty())
            loadError_ = error;
    }
    const data::RecordSource site = data::RecordSource::where(data::SiteQuery, chosen);
    data_[4]->setRecordSource(site);
    QString siteError;
    const bool siteRead = data_[4]->refresh(&siteError);
    if (!siteRead && loadError_.isEmpty())
        loadError_ = siteError;
    // The four rows hold the same selection, and row r has to show the machine r places after the
    // first: row 1 moves on once, row 2 up to twice and row 3 up to three times.
    data_[1]->moveNext();

    // The rows further down are positioned as far as the selection reaches.
    for (int move = 0; move < 2 && !data_[2]->eof(); ++move)
        data_[2]->moveNext();
    // The test for the end stops the moves early: with two machines, the second move goes past the
    // last record and the third is not made.
    for (int move = 0; move < 3 && !data_[3]->eof(); ++move)
        data_[3]->moveNext();
    data_[5]->setRecordSource(site);
    data_[5]->refresh();
    // The record counts as missing only if the read itself succeeded. A failed read is reported
    // through loadError_, and the user is not told in addition that nothing is stored.
    siteRecordMissing_ = siteRead && !data_[4]->hasRecord();

    if (helicopter()) {
        heli_->show();
        lblHr_->show();
        numOf_[3]->setText(QStringLiteral("8"));
    } else {
        // A number below zero is the sign by which MakeInvis hides an item row; 0 would leave the
        // helicopter's row on the screen.
        numOf_[3]->setText(QStringLiteral("-1"));
    }
    dirCost_[0]->setText(QStringLiteral("300"));
    const std::optional<double> hours =
        figures::strictNumber(costSheet_.costText(figures::Field::SchedHoursPerDay));
    const std::optional<double> wageB =
        figures::strictNumber(costSheet_.costText(figures::Field::WageB));
    // A day of a chaser or rigger costs the scheduled hours times wage B: 8 hours at 12.5 give
    // 100. If either text is not a number, the two boxes keep what they had.
    if (hours && wageB) {
        const QString crew = figures::generalNumber(*hours * *wageB);
        dirCost_[1]->setText(crew);
        dirCost_[2]->setText(crew);
    }
}

// The order matters: MachChange works out the machine rows and starts a new report, Calculate
// builds the totals on both, FormatNum comes after the arithmetic, and MakeInvis decides last from
// the finished texts which rows to show.
void FrmViewSiteCost::Form_Activate() {
    MachChange();
    Calculate();
    FormatNum();
    MakeInvis();
}

// report_ is replaced here, so problems from an earlier round are gone before Calculate is handed
// the report. Calling Calculate without this step would work with the old one.
void FrmViewSiteCost::MachChange() {
    figures::sitecost::SiteCostTexts t = texts();
    report_ = figures::sitecost::machChange(t);
    setTexts(t);
    showProblems();
}

// Relies on the row costs and on the report_ that MachChange has just left.
void FrmViewSiteCost::Calculate() {
    figures::sitecost::SiteCostTexts t = texts();
    figures::sitecost::calculate(t, report_);
    setTexts(t);
    if (helicopter()) {
        heli_->show();
        lblHeliMo_->show();
        perMo_->show();
    }
    // What was just calculated with becomes the text that a later refused entry goes back to.
    rememberEntries();
    showProblems();
}

void FrmViewSiteCost::FormatNum() {
    figures::sitecost::SiteCostTexts t = texts();
    figures::sitecost::formatNum(t);
    setTexts(t);
    // Remembered again because formatting may change the texts. Otherwise a box the user never
    // touched would differ from its remembered text and be checked as if it were a new entry.
    rememberEntries();
}

// Leaves the remembered texts alone; in the lost-focus steps Calculate renews them shortly after.
void FrmViewSiteCost::FormatBack() {
    figures::sitecost::SiteCostTexts t = texts();
    figures::sitecost::formatBack(t);
    setTexts(t);
}

// Takes just the boxes a user can type in. Row costs and totals are left out, since they can be
// worked out again from these.
views::SiteCostEntries FrmViewSiteCost::entries() const {
    views::SiteCostEntries e;
    for (size_t k = 0; k < size_t(Rows); ++k) {
        e.numUnit[k] = txNumUnit_[k]->text();
        e.numOf[k] = numOf_[k]->text();
        e.dirCost[k] = dirCost_[k]->text();
    }
    e.indCost = txIndCost_->text();
    return e;
}

// Puts saved entries back after Form_Load has set its defaults. Nothing is recalculated here:
// costs, totals and hidden rows follow when Form_Activate runs.
void FrmViewSiteCost::restore(const views::SiteCostEntries& entries) {
    for (size_t k = 0; k < size_t(Rows); ++k) {
        txNumUnit_[k]->setText(entries.numUnit[k]);
        numOf_[k]->setText(entries.numOf[k]);
        dirCost_[k]->setText(entries.dirCost[k]);
    }
    txIndCost_->setText(entries.indCost);
    FormatBack();
}

// Sets the unit captions and hides the rows that do not apply. The lost-focus steps do not call
// it, so a row does not vanish while the user is working in it.
void FrmViewSiteCost::MakeInvis() {
    const QString unit = helicopter() ? QStringLiteral("/day") : QStringLiteral("/month");
    for (size_t k = 0; k < size_t(Rows); ++k) {
        perMonth_[k]->setText(unit);
        inPerMo_[k]->setText(unit);
    }
    const figures::sitecost::SiteCostTexts t = texts();
    for (int r = 0; r < Rows; ++r) {
        const size_t k = size_t(r);
        const bool shown = figures::sitecost::rowHasMachine(t, r);
        for (QWidget* w : std::initializer_list<QWidget*>{lblMachCost2_[k], lblMachLbl_[k],
                                                          txNumUnit_[k], perMonth_[k]})
            w->setVisible(shown);
    }
    for (int i = 0; i < Rows; ++i) {
        const size_t k = size_t(i);
        const std::optional<double> n = figures::strictNumber(numOf_[k]->text());
        // A number of 0 keeps the row visible, so it can still be raised. An empty box, a text
        // that is no number, or a negative number such as -1 hides the whole row.
        const bool shown = n && *n >= 0.0;
        for (QWidget* w : std::initializer_list<QWidget*>{numOf_[k], dirCost_[k], itemLbl_[k],
                                                          itemCost_[k], inPerMo_[k]})
            w->setVisible(shown);
    }
}

// Covers the two kinds of box that refuseIfNotNumber guards; the machine units and the indirect
// cost are not refused, so they need no remembered text.
void FrmViewSiteCost::rememberEntries() {
    for (size_t k = 0; k < size_t(Rows); ++k) {
        goodNumOf_[k] = numOf_[k]->text();
        goodDirCost_[k] = dirCost_[k]->text();
    }
}

// Takes back an entry that is not a number and says why. With "3" remembered and "abc" typed for
// the chasers, the box returns to 3 and the message reads: The number of Chasers must be a number;
// "abc" is not one. The box shows 3 again.
void FrmViewSiteCost::refuseIfNotNumber(platform::FieldEdit* edit, const QString& good,
                                        const QString& what) {
    const QString text = edit->text();
    // An unchanged text passes even if it is not a number, so merely stepping through a box that
    // was empty from the start raises no message.
    if (text == good || figures::strictNumber(text))
        return;
    const QString entered = text.trimmed().isEmpty()
                                ? QStringLiteral("the box was left empty.")
                                : QStringLiteral("\"%1\" is not one.").arg(text);
    const QString restored = good.isEmpty() ? QStringLiteral("The box is left empty as before.")
                                            : QStringLiteral("The box shows %1 again.").arg(good);
    // The text is put back before the message opens. Should the box's step run again while the
    // message is up, it finds the remembered text and does not ask a second time.
    edit->setText(good);
    dialogs_.message(this,
                     QStringLiteral("%1 must be a number; %2 %3").arg(what, entered, restored),
                     QString(), platform::MessageIcon::Critical);
}

// The row number is not needed, because the whole screen is recalculated. The entry is not refused
// here; judging it is left to the calculation.
void FrmViewSiteCost::TxNumUnit_LostFocus(int) {
    FormatBack();
    MachChange();
    Calculate();
}

// The check comes first, so the calculation sees either a number or the earlier text. The
// recalculation runs in both cases; an index out of range skips just the check.
void FrmViewSiteCost::NumOf_LostFocus(int index) {
    if (index >= 0 && index < Rows)
        refuseIfNotNumber(numOf_[size_t(index)], goodNumOf_[size_t(index)],
                          QString::fromLatin1(NumberNames[size_t(index)]));
    FormatBack();
    MachChange();
    Calculate();
}

// Works as NumOf_LostFocus does, with the remembered costs and their own wording.
void FrmViewSiteCost::DirCost_LostFocus(int index) {
    if (index >= 0 && index < Rows)
        refuseIfNotNumber(dirCost_[size_t(index)], goodDirCost_[size_t(index)],
                          QString::fromLatin1(CostNames[size_t(index)]));
    FormatBack();
    MachChange();
    Calculate();
}

// The machine rows do not depend on this box, but MachChange still has to run so that Calculate
// gets a new report.
void FrmViewSiteCost::TxIndCost_LostFocus() {
    FormatBack();
    MachChange();
    Calculate();
}

// The machine costs are results and cannot be typed over; a click on any row gives the same
// explanation.
void FrmViewSiteCost::LblMachCost2_Click(int) {
    dialogs_.message(this, QString::fromLatin1(NotUpdatableText), QStringLiteral("Yarrowby"),
                     platform::MessageIcon::Critical);
}

// The records are closed before the signal goes out, since a listener may unload this screen in
// answer to it.
void FrmViewSiteCost::CmdBack_Click() {
    closeConnections();
    emit backRequested();
}

// A pending entry is checked and counted first, so that whoever handles the signal finds a total
// that includes it.
void FrmViewSiteCost::CmdBreakDown_Click() {
    leaveEditedBox();
    emit nextRequested();
}

void FrmViewSiteCost::leaveEditedBox() {
    // A mouse click or Alt+N takes the focus first, and the box's lost-focus step has
    // run; a press through the accessibility interface leaves the focus where it is.
    auto* edit = qobject_cast<platform::FieldEdit*>(focusWidget());
    // With the focus on something other than an entry box, no entry is waiting to be counted.
    if (!edit)
        return;
    // Stays empty if the focused box is none of this screen's entry boxes; the method then leaves
    // the focus alone.
    std::function<void()> lostFocus;
    for (int k = 0; k < Rows; ++k) {
        if (edit == txNumUnit_[size_t(k)])
            lostFocus = [this, k] { TxNumUnit_LostFocus(k); };
        else if (edit == numOf_[size_t(k)])
            lostFocus = [this, k] { NumOf_LostFocus(k); };
        else if (edit == dirCost_[size_t(k)])
            lostFocus = [this, k] { DirCost_LostFocus(k); };
    }
    if (edit == txIndCost_)
        lostFocus = [this] { TxIndCost_LostFocus(); };
    if (!lostFocus)
        return;
    {
        // The box gives up the focus quietly, and its step runs once, here.
        const QSignalBlocker quiet(edit);
        // The focus has to move, or the box would run its step once more when it lost the focus
        // later. While its signals are blocked, focusLost does not reach the handler.
        cmdBreakDown_->setFocus(Qt::OtherFocusReason);
    }
    // Called after the block has ended, so the box sends its signals again while the step checks
    // it and writes to it.
    lostFocus();
}

// Closes one binding from each of the three connections: 0 from the machine one, 4 from the
// indirect one and 5 from the item one.
void FrmViewSiteCost::closeConnections() {
    data_[0]->close();
    data_[4]->close();
    data_[5]->close();
}

// The text as the screen shows it, which may carry formatting; a caller that needs a number has to
// convert it.
QString FrmViewSiteCost::totalSiteCostText() const {
    return lblTotSiteCost_->text();
}

// Empty when there is nothing to report.
QString FrmViewSiteCost::problemText() const {
    return lblProblem_->text();
}

// Joins the problems in a fixed order: the load error, the missing site cost record, then what the
// calculations reported. It works on a copy, so dropping entries for display leaves report_ whole
// for Calculate.
void FrmViewSiteCost::showProblems() {
    figures::sitecost::SiteCostReport report = report_;
    QStringList lines;
    if (!loadError_.isEmpty())
        lines << loadError_;
    if (siteRecordMissing_) {
        lines << QString::fromLatin1(NoSiteRecordText);
        // The one sentence about the missing record explains these three rows, whose numbers come
        // from it. Row 3 keeps its own problems, because its number does not.
        for (int i = 0; i < 3; ++i)
            report.items[size_t(i)].clear();
    }
    lines << report.lines();
    lblProblem_->setText(lines.join(QLatin1Char(' ')));
    // With no problems the label is hidden and takes up no room in the layout.
    lblProblem_->setVisible(!lines.isEmpty());
}

} // namespace yb::sitecost
