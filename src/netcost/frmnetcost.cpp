/*
 * Builds the net cost screen, fills it from the other screens and switches it between units and
 * yarding directions. The unit and direction are not held in fields: the captions of the two
 * toggle buttons are the state, each naming what the next press leads to. Form_Load sets the texts
 * for the chosen system and runs the first calculation; a toggle changes its captions first and
 * then calls Recalculate with the slope and conversion factor that follow from them. Recalculate
 * reads the other screens' texts afresh, has netCost compute the figures and writes them into the
 * labels, from which the graph window and other readers take them as text.
 */
#include "netcost/frmnetcost.h"

#include "figures/netcostcalc.h"
#include "figures/numbers.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/screenparts.h"
#include "platform/widgets.h"
#include "views/choiceview.h"
#include "views/pickerviews.h"
#include "views/sitecostview.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <utility>

namespace yb::netcost {
namespace {

// The widest the caption of the actual cost is drawn before it is elided, in pixels.
constexpr int CostLabelRoom = 360;
// The widest a line of the "Yarrowby for:" frame is drawn before it is elided, in pixels.
constexpr int DescriptionRoom = 420;

// These texts are compared as well as shown: the click handlers, modes() and Recalculate decide by
// them. A caption set from anything but these constants would make a toggle take the wrong branch.
const QString ToCubicFeet = QStringLiteral("To Hundred Cubic Feet");
const QString ToBoardFeet = QStringLiteral("To Board Feet");
// The graph window compares the dimension text with this same wording to choose its unit label, so
// a change here must be made there too.
const QString BoardFeet = QStringLiteral("Board Feet");
const QString CubicFeet = QStringLiteral("Hundred Cubic Feet");
const QString CostsMbf = QStringLiteral("Costs/Mbf");
const QString CostsCcf = QStringLiteral("Costs/Ccf");
const QString HeadingMbf = QStringLiteral("Logging Cost US$/Mbf on Truck:");
const QString HeadingCcf = QStringLiteral("Logging Cost US$/Ccf on Truck:");
// Both texts serve in two places with opposite meaning: on the button they name the direction a
// press leads to, on the slope label the direction in force. A new screen shows "Down Hill
// Yarding" on the button and "Uphill Yarding" on the label.
const QString ToDownhill = QStringLiteral("Down Hill Yarding");
const QString ToUphill = QStringLiteral("Uphill Yarding");

// A figure of the cost table: centred and bold, on the screen's own background.
QLabel* makeCostFigure(QWidget* parent, const QString& name, const QString& description) {
    QLabel* label = platform::makeFigure(parent, name, description);
    label->setAutoFillBackground(false);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(96);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

// Leaves the figures empty until Form_Load runs. The views, printer and dialogs are held by
// reference and are used on later clicks, so they must outlive the screen.
FrmNetCost::FrmNetCost(const views::ChoiceView& choice, const views::SiteCostView& siteCost,
                       const views::DistanceView& distance, const views::SizeView& size,
                       platform::Printer& printer, platform::Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), choice_(choice), siteCost_(siteCost), distance_(distance), size_(size),
      printer_(printer), dialogs_(dialogs) {
    setObjectName(QStringLiteral("FrmNetCost"));
    setWindowTitle(QStringLiteral("Net Yarrowby"));
    platform::makeWindowWithoutControlBox(this);
    platform::setScreenPalette(this, platform::colourFromBgr(platform::LightGrey));
    // The widgets come before the layout, since the layout functions only place pointers that must
    // already be set.
    buildWidgets();
    buildLayout();
    resize(platform::twips(10200), platform::twips(6300));
}

// buildFactor has to run before buildCommands, which connects the conversion factor box. The order
// of creation is also Qt's default tab order.
void FrmNetCost::buildWidgets() {
    buildChoiceFrame();
    buildModeCaptions();
    buildCostTable();
    buildFactor();
    buildCommands();
    buildExtraCommands();
}

void FrmNetCost::buildChoiceFrame() {
    choiceFrame_ = new QGroupBox(QStringLiteral("Yarrowby for:"), this);
    choiceFrame_->setObjectName(QStringLiteral("Frame1"));
    platform::setBackground(choiceFrame_, platform::colourFromBgr(platform::LightGrey));
    // One line each; a text too long for the frame is elided, whole in its tool tip.
    const std::array<std::pair<const char*, const char*>, 4> lines = {{
        {"LblSys", "Logging system"},
        {"LblProc", "Process"},
        {"LblYrdDist", "Yarding distance"},
        {"LblSize", "Tree size"},
    }};
    // The labels are made in table order and handed to the members by index below, so reordering
    // the table means reordering those assignments too.
    std::array<platform::ElidedLabel*, 4> made{};
    for (size_t k = 0; k < lines.size(); ++k) {
        made[k] = new platform::ElidedLabel(choiceFrame_);
        made[k]->setObjectName(QString::fromLatin1(lines[k].first));
        made[k]->setAccessibleDescription(QString::fromLatin1(lines[k].second));
        made[k]->setPreferredTextWidth(DescriptionRoom);
    }
    lblSys_ = made[0];
    lblProc_ = made[1];
    lblYrdDist_ = made[2];
    lblSize_ = made[3];
}

void FrmNetCost::buildModeCaptions() {
    heli_ = platform::makeNamedLabel(this, QStringLiteral("Heli"),
                                     QStringLiteral("BV 107/ Sikorsky 61"));
    // Stays hidden until Form_Load finds that the system is exactly "Helicopter".
    heli_->hide();

    lblSlope_ = platform::makeNamedLabel(this, QStringLiteral("LblSlope"), ToUphill);
    inCaption_ = platform::makeNamedLabel(this, QStringLiteral("Label3"), QStringLiteral("In"));
    lblDimen_ = platform::makeNamedLabel(this, QStringLiteral("LblDimen"), BoardFeet);
    for (QLabel* label : {lblSlope_, inCaption_, lblDimen_}) {
        label->setAlignment(Qt::AlignCenter);
        QFont font = label->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.2);
        label->setFont(font);
    }
    // The mode column is as wide as its longest caption, so a toggle never moves the frame.
    const QFontMetrics metrics(lblDimen_->font());
    // Measured with the font already enlarged by the loop above; measuring earlier would give a
    // column too narrow for the bold text. One caption of the unit pair and one of the direction
    // pair are enough, as they are the longer ones.
    const int modeWidth =
        std::max(metrics.horizontalAdvance(CubicFeet), metrics.horizontalAdvance(ToDownhill));
    for (QLabel* label : {lblSlope_, inCaption_, lblDimen_})
        label->setMinimumWidth(modeWidth + 8);
    platform::setTextColour(lblSlope_, platform::ModeBlue);
    platform::setTextColour(lblDimen_, platform::ModeBlue);
}

// The headings start in Mbf, which matches the unit button's first caption, the offer to go to
// cubic feet. Object names count the levels from 0 and the spoken descriptions from 1, so index 0
// is described as level 1.
void FrmNetCost::buildCostTable() {
    costHeading_ = platform::makeNamedLabel(this, QStringLiteral("Label1"), HeadingMbf);
    QFont heading = costHeading_->font();
    heading.setBold(true);
    costHeading_->setFont(heading);
    loadsHeading_ =
        platform::makeNamedLabel(this, QStringLiteral("Label4"), QStringLiteral("Truck Loads/Day"));
    costsHeading_ = platform::makeNamedLabel(this, QStringLiteral("Label5"), CostsMbf);
    for (int i = 0; i < Levels; ++i) {
        lblNumLoad_[size_t(i)] =
            makeCostFigure(this, platform::indexedName("LblNumLoad", i),
                           QStringLiteral("Truck loads per day, level %1").arg(i + 1));
        lblCostsLoad_[size_t(i)] = makeCostFigure(this, platform::indexedName("LblCostsLoad", i),
                                                  QStringLiteral("Cost at level %1").arg(i + 1));
    }
    headingRule_ = new QFrame(this);
    headingRule_->setObjectName(QStringLiteral("Line1"));
    headingRule_->setFrameShape(QFrame::HLine);
    headingRule_->setFrameShadow(QFrame::Plain);

    // Quotes the loads per day as typed: a long entry is elided, not widening the screen.
    lblCostLabel_ = new platform::ElidedLabel(this);
    lblCostLabel_->setObjectName(QStringLiteral("LblCostLabel"));
    lblCostLabel_->setPreferredTextWidth(CostLabelRoom);
    lblActCost_ = makeCostFigure(this, QStringLiteral("LblActCost"), QStringLiteral("Actual cost"));
    // Overrides the centring from makeCostFigure, so the figure stands right after its caption
    // instead of in the middle of the wide cell.
    lblActCost_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// The box has no validator, so anything can be typed. The text is judged only when a toggle needs
// the factor, in conversionFactor.
void FrmNetCost::buildFactor() {
    conversionCaption_ = platform::makeNamedLabel(this, QStringLiteral("Label2"),
                                                  QStringLiteral("Conversion Factor for CCF/MBF:"));
    txConvCub_ = new QLineEdit(this);
    txConvCub_->setObjectName(QStringLiteral("TxConvCub"));
    txConvCub_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txConvCub_->setFixedWidth(72);
    txConvCub_->setAccessibleName(conversionCaption_->text());
    conversionCaption_->setBuddy(txConvCub_);

    // Starts empty; Recalculate rewrites it on each run, so a problem that has been solved
    // disappears with the next calculation.
    lblProblem_ = platform::makeNamedLabel(this, QStringLiteral("LblProblem"), {});
    lblProblem_->setAccessibleDescription(QStringLiteral("Why a cost is missing"));
    platform::setTextColour(lblProblem_, platform::NetProblemRed);
}

void FrmNetCost::buildCommands() {
    cmdCubFt_ = platform::makeCommand(this, QStringLiteral("CmdCubFt"), ToCubicFeet);
    cmdGoDown_ = platform::makeCommand(this, QStringLiteral("CmdGoDown"), ToDownhill);
    // Form_Load shows it for cable systems only.
    cmdGoDown_->hide();
    backButton_ =
        platform::makeCommand(this, QStringLiteral("Command1"), QStringLiteral("<< &Back"));
    cmdReturn_ = platform::makeCommand(this, QStringLiteral("CmdReturn"),
                                       QStringLiteral("&Return To Beginning"));
    graphButton_ =
        platform::makeCommand(this, QStringLiteral("Command2"), QStringLiteral("&Graph it!"));
    cmdPrint_ = platform::makeCommand(this, QStringLiteral("CmdPrint"), QStringLiteral("&Print"));
    // Hiding the buttons for printing must not move anything else on the page.
    for (QPushButton* button : commands()) {
        button->setMinimumWidth(120);
        // This covers the direction button too, until Form_Load decides again from the system
        // whether its place is kept.
        platform::keepPlaceWhenHidden(button, true);
    }

    connect(cmdCubFt_, &QPushButton::clicked, this, &FrmNetCost::CmdCubFt_Click);
    connect(cmdGoDown_, &QPushButton::clicked, this, &FrmNetCost::CmdGoDown_Click);
    connect(cmdPrint_, &QPushButton::clicked, this, &FrmNetCost::CmdPrint_Click);
    connect(backButton_, &QPushButton::clicked, this, &FrmNetCost::Command1_Click);
    connect(cmdReturn_, &QPushButton::clicked, this, &FrmNetCost::CmdReturn_Click);
    connect(graphButton_, &QPushButton::clicked, this, &FrmNetCost::Command2_Click);
    // textEdited reports typing only, not setText, so filling the box in Form_Load or restore does
    // not count as an edit.
    connect(txConvCub_, &QLineEdit::textEdited, this, &FrmNetCost::entriesEdited);
    // Connected after the click handlers, and Qt calls slots in the order of connection: whoever
    // hears entriesEdited finds the captions and figures already switched. restore calls the
    // handlers directly and so sends no such signal.
    for (QPushButton* turn : {cmdCubFt_, cmdGoDown_})
        connect(turn, &QPushButton::clicked, this, &FrmNetCost::entriesEdited);
}

// The buttons are children of one row widget, so printing can hide and show them with a single
// call. Their clicks are passed straight on as signals; the work is done by whoever receives them.
void FrmNetCost::buildExtraCommands() {
    extraRow_ = new QWidget(this);
    extraRow_->setObjectName(QStringLiteral("ExtraCommands"));
    platform::keepPlaceWhenHidden(extraRow_, true);
    cmdSaveEstimate_ = platform::makeCommand(extraRow_, QStringLiteral("CmdSaveEstimate"),
                                             QStringLiteral("Save Estimate\u2026"));
    cmdReport_ = platform::makeCommand(extraRow_, QStringLiteral("CmdReport"),
                                       QStringLiteral("Report\u2026"));
    cmdExportCsv_ = platform::makeCommand(extraRow_, QStringLiteral("CmdExportCsv"),
                                          QStringLiteral("Export CSV\u2026"));
    connect(cmdSaveEstimate_, &QPushButton::clicked, this, &FrmNetCost::saveEstimateRequested);
    connect(cmdReport_, &QPushButton::clicked, this, &FrmNetCost::reportRequested);
    connect(cmdExportCsv_, &QPushButton::clicked, this, &FrmNetCost::exportCsvRequested);
    cmdCompare_ = platform::makeCommand(extraRow_, QStringLiteral("CmdCompare"),
                                        QStringLiteral("&Compare Systems\u2026"));
    connect(cmdCompare_, &QPushButton::clicked, this, &FrmNetCost::compareRequested);
    cmdCostMap_ = platform::makeCommand(extraRow_, QStringLiteral("CmdCostMap"),
                                        QStringLiteral("Cost &Map\u2026"));
    connect(cmdCostMap_, &QPushButton::clicked, this, &FrmNetCost::costMapRequested);
}

// Stacks the parts from top to bottom. The helper functions return layouts without a parent, and
// addLayout takes them over, so each result must be added exactly once.
void FrmNetCost::buildLayout() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(10);
    layout->addLayout(topRow());
    layout->addSpacing(6);
    layout->addWidget(costHeading_);
    layout->addLayout(costTable());
    layout->addSpacing(6);
    auto* actual = new QHBoxLayout;
    actual->addWidget(lblCostLabel_);
    // The stretch gives the spare width to the figure, which keeps the caption no wider than it
    // needs to be.
    actual->addWidget(lblActCost_, 1);
    layout->addLayout(actual);
    layout->addWidget(lblProblem_);
    // Takes up the spare height, so the factor and command rows stay at the bottom edge when the
    // window grows.
    layout->addStretch();
    layout->addLayout(factorRow());
    layout->addSpacing(8);
    layout->addLayout(commandRow());
    layoutExtraCommands();
    layout->addWidget(extraRow_);
}

QLayout* FrmNetCost::topRow() {
    // Installed on the frame itself, unlike the mode column and the row below, which end up in the
    // screen's own layout.
    auto* frameLayout = new QVBoxLayout(choiceFrame_);
    frameLayout->setSpacing(4);
    for (QLabel* line : {lblSys_, lblProc_, lblYrdDist_, lblSize_})
        frameLayout->addWidget(line);

    auto* mode = new QVBoxLayout;
    mode->setSpacing(2);
    mode->addStretch();
    mode->addWidget(lblSlope_);
    mode->addWidget(inCaption_);
    mode->addWidget(lblDimen_);
    mode->addStretch();

    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(heli_, 0, Qt::AlignTop);
    top->addWidget(choiceFrame_, 1);
    top->addLayout(mode);
    return top;
}

// Column 0 holds the headings and column i + 1 holds level i; row 0 has the loads, row 1 the rule
// and row 2 the costs. With four levels the rule spans five columns.
QLayout* FrmNetCost::costTable() {
    auto* table = new QGridLayout;
    table->setHorizontalSpacing(12);
    table->setVerticalSpacing(8);
    table->addWidget(loadsHeading_, 0, 0);
    table->addWidget(headingRule_, 1, 0, 1, Levels + 1);
    table->addWidget(costsHeading_, 2, 0);
    for (int i = 0; i < Levels; ++i) {
        table->addWidget(lblNumLoad_[size_t(i)], 0, i + 1);
        table->addWidget(lblCostsLoad_[size_t(i)], 2, i + 1);
        // Equal stretch for the level columns and none for the headings, so spare width is shared
        // evenly among the figures.
        table->setColumnStretch(i + 1, 1);
    }
    return table;
}

QLayout* FrmNetCost::factorRow() {
    auto* factor = new QHBoxLayout;
    factor->setSpacing(8);
    factor->addWidget(conversionCaption_);
    factor->addWidget(txConvCub_);
    factor->addStretch();
    factor->addWidget(cmdCubFt_);
    factor->addWidget(cmdGoDown_);
    return factor;
}

QLayout* FrmNetCost::commandRow() {
    auto* commandsRow = new QHBoxLayout;
    commandsRow->setSpacing(8);
    commandsRow->addWidget(backButton_);
    commandsRow->addWidget(cmdReturn_);
    commandsRow->addStretch();
    commandsRow->addWidget(graphButton_);
    commandsRow->addWidget(cmdPrint_);
    return commandsRow;
}

// Commands beyond the screen's own steps, in a row of their own.
void FrmNetCost::layoutExtraCommands() {
    auto* extra = new QHBoxLayout(extraRow_);
    extra->setObjectName(QStringLiteral("extraCommands"));
    // The outer layout already has margins; none here keeps this row's edge in line with the
    // command row above.
    extra->setContentsMargins(0, 0, 0, 0);
    extra->setSpacing(8);
    extra->addStretch();
    extra->addWidget(cmdSaveEstimate_);
    extra->addWidget(cmdReport_);
    extra->addWidget(cmdExportCsv_);
    extra->addWidget(cmdCompare_);
    extra->addWidget(cmdCostMap_);
}

// The buttons that are hidden for printing. CmdPrint_Click stores their visibility by position in
// this array, so its size there must match. The extra commands are left out, as their row is
// hidden as a whole.
std::array<QPushButton*, 6> FrmNetCost::commands() const {
    return {cmdReturn_, cmdCubFt_, cmdGoDown_, cmdPrint_, backButton_, graphButton_};
}

// Matches a system text that begins with "Cable", whatever follows, and is case sensitive. A text
// shorter than five characters, or empty, simply does not match.
bool FrmNetCost::cableSystem() const {
    return choice_.systemText().left(5) == QLatin1String("Cable");
}

// Takes the chosen system, process, distance and size from the other screens and shows the first
// figures. The direction button appears only for cable systems; other systems stay with the uphill
// slope.
void FrmNetCost::Form_Load() {
    const QString system = choice_.systemText();
    const bool cable = cableSystem();
    cmdGoDown_->setVisible(cable);
    // A system without the direction toggle keeps no gap for it.
    platform::keepPlaceWhenHidden(cmdGoDown_, cable);
    setWindowTitle(QStringLiteral("Net Yarrowby: ") + system + QStringLiteral(" | ") +
                   choice_.processText());
    txConvCub_->setText(figures::generalNumber(figures::netcost::DefaultConversion));
    lblSys_->setText(system);
    if (system == QLatin1String("Helicopter"))
        heli_->show();
    lblProc_->setText(choice_.processText());
    lblYrdDist_->setText(distance_.distanceText());
    lblSize_->setText(size_.sizeText());
    // Runs after the texts are set, because the tool tip has to carry the new text in full.
    for (platform::ElidedLabel* line : {lblSys_, lblProc_, lblYrdDist_, lblSize_})
        line->describeWholeText();
    // Uphill and a factor of 1 are what a new screen's captions stand for: uphill yarding, costs
    // in board feet.
    Recalculate(figures::netcost::SlopeUphill, 1.0f);
}

// G is passed on as the slope and C as the conversion: 1 for board feet, the typed factor for
// cubic feet, NaN when that factor cannot be read. Since the site cost, loads and board feet are
// fetched on each call, a change on another screen counts from the next call.
void FrmNetCost::Recalculate(double G, float C) {
    figures::netcost::NetCostInputs in;
    in.system = choice_.systemText();
    in.totalSiteCost = siteCost_.totalSiteCostText();
    in.loadsPerDay = size_.loadsText();
    in.boardFeet = size_.boardFeetText();
    in.slope = G;
    in.conversion = C;
    const figures::netcost::NetCostFigures out = figures::netcost::netCost(in);
    for (int i = 0; i < Levels; ++i) {
        const size_t k = size_t(i);
        lblNumLoad_[k]->setText(out.levels[k]);
        lblCostsLoad_[k]->setText(out.costs[k]);
        lblCostsLoad_[k]->setAccessibleDescription(
            QStringLiteral("Cost at %1 loads per day").arg(out.levels[k]));
    }
    // Read from the label, not from C, so a toggle must set lblDimen_ before it calls Recalculate.
    // C could not tell the units apart, as a typed factor may also be 1.
    const QString unit = lblDimen_->text() == CubicFeet
                             ? QStringLiteral("$ per CCF, hundred cubic feet")
                             : QStringLiteral("$ per MBF, thousand board feet");
    // The tool tips are written anew on each run because they quote the unit and the loads of the
    // level, and both can change.
    for (int i = 0; i < Levels; ++i) {
        const size_t k = size_t(i);
        lblNumLoad_[k]->setToolTip(platform::plainToolTip(
            QStringLiteral("Truck Loads/Day (loads)\nOne of the four levels of production the "
                           "cost is shown for.")));
        lblCostsLoad_[k]->setToolTip(platform::plainToolTip(
            QStringLiteral("Cost at %1 loads per day (%2)\nThe logging cost on the truck at that "
                           "production.")
                .arg(out.levels[k], unit)));
    }
    lblActCost_->setToolTip(platform::plainToolTip(
        QStringLiteral("Actual cost (%1)\nThe logging cost at the loads per day of the chosen "
                       "distance and tree size.")
            .arg(unit)));
    txConvCub_->setToolTip(platform::plainToolTip(
        QStringLiteral("Conversion Factor for CCF/MBF (hundred cubic feet per thousand board "
                       "feet)\nTurns the board feet per load into cubic feet for the costs per "
                       "CCF; a change counts at the next press of a unit or direction button.")));
    lblActCost_->setText(out.actualCost);
    lblCostLabel_->setText(out.costLabel);
    // Must follow setText, so that the tool tip matches the caption just written.
    lblCostLabel_->describeWholeText();
    lblProblem_->setText(out.problem);
}

// Returns NaN for a text that is not a number, rather than falling back to the default, so the
// entry cannot pass for a valid factor. The value is narrowed to single precision: 2.4 goes on as
// roughly 2.4000001.
float FrmNetCost::conversionFactor() const {
    const std::optional<double> factor = figures::strictNumber(txConvCub_->text());
    return factor ? float(*factor) : std::numeric_limits<float>::quiet_NaN();
}

// The caption before the press decides the way. On "To Hundred Cubic Feet" the headings change to
// Ccf, the button offers "To Board Feet" and C is the typed factor; otherwise all of it goes back
// and C is 1.
void FrmNetCost::CmdCubFt_Click() {
    float C = 1.0f;
    if (cmdCubFt_->text() == ToCubicFeet) {
        costsHeading_->setText(CostsCcf);
        costHeading_->setText(HeadingCcf);
        platform::setCommandCaption(cmdCubFt_, ToBoardFeet);
        lblDimen_->setText(CubicFeet);
        C = conversionFactor();
    } else {
        costsHeading_->setText(CostsMbf);
        costHeading_->setText(HeadingMbf);
        platform::setCommandCaption(cmdCubFt_, ToCubicFeet);
        lblDimen_->setText(BoardFeet);
    }
    // The direction is kept across a change of unit: a button that offers uphill means the screen
    // is in downhill mode now.
    const double G = cmdGoDown_->text() == ToUphill ? figures::netcost::SlopeDownhill
                                                    : figures::netcost::SlopeUphill;
    Recalculate(G, C);
}

// Works like the unit toggle, with the roles exchanged: it flips the slope and takes the unit from
// the other button's caption.
void FrmNetCost::CmdGoDown_Click() {
    double G = figures::netcost::SlopeUphill;
    if (cmdGoDown_->text() == ToDownhill) {
        platform::setCommandCaption(cmdGoDown_, ToUphill);
        lblSlope_->setText(ToDownhill);
        G = figures::netcost::SlopeDownhill;
    } else {
        platform::setCommandCaption(cmdGoDown_, ToDownhill);
        lblSlope_->setText(ToUphill);
    }
    // "To Board Feet" on the unit button means the costs are now per Ccf. The box is read again
    // here, so a factor typed since the last press takes effect even when only the direction
    // changes.
    const float C = cmdCubFt_->text() == ToBoardFeet ? conversionFactor() : 1.0f;
    Recalculate(G, C);
}

// Turns the live window into the page: white backgrounds, no buttons, no focus in the factor box.
// The palettes and visibility are stored before anything changes, because a print that did not
// happen must leave no trace.
void FrmNetCost::CmdPrint_Click() {
    const QPalette windowPalette = palette();
    const QPalette framePalette = choiceFrame_->palette();
    std::array<bool, 6> shown{};
    const std::array<QPushButton*, 6> buttons = commands();
    // isVisibleTo asks whether a button would show if the screen itself were visible, so the
    // stored answer does not depend on the state of the window.
    for (size_t k = 0; k < buttons.size(); ++k)
        shown[k] = buttons[k]->isVisibleTo(this);

    platform::setBackground(choiceFrame_, platform::colourFromBgr(platform::White));
    for (QPushButton* button : buttons)
        button->hide();
    // The extra commands are no part of the printed page either.
    const bool extraShown = extraRow_->isVisibleTo(this);
    // Its visibility has to be read before this call; afterwards the answer would be false.
    extraRow_->hide();
    platform::setBackground(this, platform::colourFromBgr(platform::White));
    // Hiding the focused button passed the focus to the conversion factor box: the page
    // shows it unfocused, as it is when read.
    QWidget* focused = QApplication::focusWidget();
    // The widget that had the focus was noted just before, so the focus can be given back after
    // printing.
    if (txConvCub_->hasFocus())
        txConvCub_->clearFocus();
    const platform::PrintOutcome outcome =
        printer_.printWindow(this, QStringLiteral("Net Yarrowby"),
                             platform::pdfFileName({QStringLiteral("Net Yarrowby"),
                                                    choice_.systemText(), choice_.processText()},
                                                   QDate::currentDate()));

    if (!outcome.printed) {
        // A print that failed or was cancelled (no printer, and no PDF file wanted)
        // leaves the screen exactly as it was.
        setPalette(windowPalette);
        choiceFrame_->setPalette(framePalette);
        // Each button gets its stored state instead of a plain show(), which would bring up the
        // direction button for a system that has none.
        for (size_t k = 0; k < buttons.size(); ++k)
            buttons[k]->setVisible(shown[k]);
        extraRow_->setVisible(extraShown);
        if (focused && focused->isVisible())
            focused->setFocus(Qt::OtherFocusReason);
        // Comes last, so the dialog appears over the restored screen. An empty message means there
        // is nothing to tell, and no dialog opens.
        if (!outcome.message.isEmpty())
            dialogs_.message(this, outcome.message, QString(), platform::MessageIcon::Critical);
        return;
    }
    // After a successful print the colours are set afresh; the stored palettes serve only the
    // branch above.
    platform::setBackground(this, platform::buttonFaceColour());
    platform::setBackground(choiceFrame_, platform::buttonFaceColour());
    cmdReturn_->show();
    cmdCubFt_->show();
    // Follows the same rule as Form_Load, while the other five buttons are simply shown again.
    cmdGoDown_->setVisible(cableSystem());
    cmdPrint_->show();
    backButton_->show();
    graphButton_->show();
    extraRow_->setVisible(extraShown);
    if (focused && focused->isVisible())
        focused->setFocus(Qt::OtherFocusReason);
}

// The screen does not close or switch itself; this and the two handlers below only announce the
// wish.
void FrmNetCost::Command1_Click() {
    emit backRequested();
}

void FrmNetCost::CmdReturn_Click() {
    emit returnRequested();
}

void FrmNetCost::Command2_Click() {
    emit graphRequested();
}

// Yields "Board Feet" or "Hundred Cubic Feet", the unit that the costs are shown in at the moment.
QString FrmNetCost::dimensionText() const {
    return lblDimen_->text();
}

// The range is checked on the signed index, before the cast: -1 as size_t would be a huge number.
// An index outside the levels gives an empty text.
QString FrmNetCost::numLoadText(int i) const {
    return i >= 0 && i < Levels ? lblNumLoad_[size_t(i)]->text() : QString();
}

// Returns the cost as displayed. The graph window reads it strictly as a number and leaves out a
// level whose text is not one.
QString FrmNetCost::costsLoadText(int i) const {
    return i >= 0 && i < Levels ? lblCostsLoad_[size_t(i)]->text() : QString();
}

// Derives both switches from the captions: a button that offers the way back to board feet means
// cubic feet are in force, and one that offers uphill means downhill.
views::NetCostModes FrmNetCost::modes() const {
    return {txConvCub_->text(), cmdCubFt_->text() == ToBoardFeet, cmdGoDown_->text() == ToUphill};
}

// Brings the screen to stored modes by pressing the toggles in code. The factor text must be set
// first, because the handlers read it. A press flips the mode, so it is made only where the wanted
// mode differs; pressing regardless would turn a matching mode the wrong way.
void FrmNetCost::restore(const views::NetCostModes& wanted) {
    txConvCub_->setText(wanted.conversion);
    if (wanted.cubicFeet != modes().cubicFeet)
        CmdCubFt_Click();
    // From a new screen with cubic feet and downhill wanted, both presses happen; the second finds
    // the unit already switched in the button's caption and keeps it.
    if (wanted.downhill != modes().downhill)
        CmdGoDown_Click();
}

} // namespace yb::netcost
