#include "costsheet/frmcosts.h"

#include "costsheet/figurefont.h"
#include "costsheet/sheetparts.h"

#include "data/connection.h"
#include "data/recordbinding.h"
#include "data/storedqueries.h"
#include "platform/dialogs.h"
#include "platform/screenparts.h"
#include "platform/widgets.h"
#include "platform/windowfit.h"
#include "views/choiceview.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QVBoxLayout>

namespace yb::costsheet {
namespace {

// The widest a machine name is drawn before it is elided, in pixels.
constexpr int MachineNameRoom = 200;

QString caption(int index) {
    return QString::fromLatin1(figures::CostFields[size_t(index)].caption);
}

} // namespace

FrmCosts::FrmCosts(const views::ChoiceView& choice, platform::Dialogs& dialogs,
                   CostSheetVariant variant, QWidget* parent)
    : QWidget(parent), choice_(choice), dialogs_(dialogs), variant_(std::move(variant)),
      connection_(variant_.server.name.isEmpty()
                      ? std::make_unique<data::Connection>(variant_.databasePath)
                      : std::make_unique<data::Connection>(variant_.server)) {
    setObjectName(QStringLiteral("FrmCosts"));
    setWindowTitle(QStringLiteral("Yarrowby"));
    platform::makeWindowWithoutControlBox(this);
    buildScreen();

    data1_ = new data::RecordBinding(*connection_, QStringLiteral("Data1"), this);
    if (variant_.writeRow)
        data1_->setRowWriter(variant_.writeRow);
    if (variant_.recordChanges) {
        data1_->setSaveHook(
            [this](QSqlDatabase db, const QList<data::FieldChange>& changes, QString* error) {
                QList<SavedFigure> figures;
                for (const data::FieldChange& c : changes)
                    for (const figures::CostField& f : figures::CostFields)
                        if (c.field == QLatin1String(f.recordField))
                            figures.append({QString::fromLatin1(f.caption), c.oldText, c.newText});
                if (figures.isEmpty())
                    return true;
                return variant_.recordChanges(db, data1_->fieldText(QStringLiteral("Name")),
                                              data1_->fieldText(QStringLiteral("Description")),
                                              data1_->fieldText(QStringLiteral("MachName")),
                                              figures, error);
            });
    }
    const char* nameBindings[4] = {"Data5", "Data2", "Data3", "Data4"};
    for (int i = 0; i < 4; ++i) {
        names_[size_t(i)] =
            new data::RecordBinding(*connection_, QString::fromLatin1(nameBindings[i]), this);
        names_[size_t(i)]->setRecordSource(data::RecordSource::stored(data::MachineQuery));
    }
    data1_->setRecordSource(data::RecordSource::stored(data::MachineQuery));
}

FrmCosts::~FrmCosts() = default;

void FrmCosts::buildScreen() {
    platform::setScreenPalette(this, QColor(0xC9, 0xD6, 0xCC));
    QFont bold = font();
    bold.setBold(true);

    buildFields();
    QLayout* machines = machineRow(bold);
    buildTypeHeading();
    QLayout* leftColumn = fieldColumns(bold);
    QLayout* panels = panelColumn();
    auto* body = new QHBoxLayout;
    body->setSpacing(16);
    body->addLayout(leftColumn, 0);
    body->addLayout(panels, 1);

    QLayout* buttons = commandRow();
    setTabOrderAsRead();
    QScrollArea* scroll = scrollingSheet(machines, body);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);
}

// Every field with its caption, each caption the buddy of its field.
void FrmCosts::buildFields() {
    for (int i = 0; i < figures::CostFieldCount; ++i) {
        const figures::CostField& field = figures::CostFields[size_t(i)];
        auto* label = new QLabel(caption(i), this);
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(platform::indexedName("LblCosts", i));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setMinimumWidth(104);
        label->setMaximumWidth(170);
        auto* edit = new platform::FieldEdit(this);
        edit->setObjectName(platform::indexedName("Costs", i));
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->setMinimumWidth(104);
        edit->setMaximumWidth(150);
        edit->setAccessibleName(caption(i));
        label->setBuddy(edit);
        if (field.role == figures::FieldRole::Calculated) {
            edit->setStyleSheet(calculatedStyle(i));
            edit->setAccessibleDescription(QStringLiteral("Calculated: %1").arg(caption(i)));
        }
        // Hidden figures keep their place, so the sheet does not jump between machines.
        platform::keepPlaceWhenHidden(label);
        keepPlaceWhenHidden(edit);
        lblCosts_[size_t(i)] = label;
        costs_[size_t(i)] = edit;
        connect(edit, &platform::FieldEdit::focusLost, this, [this, i] {
            if (!ownSteps_)
                Costs_LostFocus(i);
        });
        connect(edit, &QLineEdit::textEdited, this, &FrmCosts::entriesEdited);
        shown_[size_t(i)] = edit->text();
        connect(edit, &QLineEdit::textChanged, this, [this, i, edit](const QString& text) {
            shown_[size_t(i)] = text;
            fonts_[size_t(i)].follow(edit, text);
        });
    }
}

// Machine names across the top, after the prompt to pick a process.
QLayout* FrmCosts::machineRow(const QFont& bold) {
    auto* label4 = new QLabel(QStringLiteral("Select Logging Process    ---->"), this);
    label4->setTextFormat(Qt::PlainText);
    label4->setObjectName(QStringLiteral("Label4"));
    platform::setTextColour(label4, platform::TextBlue);
    label4->setFont(bold);
    auto* machines = new QHBoxLayout;
    machines->addWidget(label4);
    machines->addSpacing(12);
    for (int i = 0; i < 4; ++i) {
        auto* name = new platform::ClickLabel(this);
        name->setObjectName(platform::indexedName("LblMach", i));
        name->setAlignment(Qt::AlignCenter);
        name->setCursor(Qt::PointingHandCursor);
        name->setFocusPolicy(Qt::TabFocus);
        name->setFont(bold);
        name->setFrameShape(QFrame::StyledPanel);
        name->setMargin(4);
        // A long name is elided; the four names and the caption before them fit the sheet.
        name->setPreferredTextWidth(MachineNameRoom);
        name->setAccessibleDescription(
            QStringLiteral("Machine %1: click to show its figures").arg(i + 1));
        setTextColour(name, platform::TextBlack);
        lblMach_[size_t(i)] = name;
        machines->addWidget(name);
        connect(name, &platform::ClickLabel::clicked, this, [this, i] { LblMach_Click(i); });
    }
    machines->addStretch(1);
    return machines;
}

// The machine type heading under the names.
void FrmCosts::buildTypeHeading() {
    lblType_ = new platform::ElidedLabel(QStringLiteral("Label4"), this);
    lblType_->setPreferredTextWidth(MachineNameRoom);
    lblType_->setObjectName(QStringLiteral("LblType"));
    QFont typeFont = headingFont(lblType_->font());
    typeFont.setItalic(true);
    lblType_->setFont(typeFont);
    platform::setTextColour(lblType_, platform::TypeColour);
    lblType_->setAccessibleDescription(QStringLiteral("Machine type"));
}

// The two left columns, without heading, and the lines under them.
QLayout* FrmCosts::fieldColumns(const QFont& bold) {
    auto* left = new QGridLayout;
    left->setHorizontalSpacing(8);
    left->setVerticalSpacing(6);
    int leftRow = 0, middleRow = 0;
    for (const figures::CostField& f : figures::CostFields) {
        if (f.panel == figures::Panel::LeftColumn) {
            left->addWidget(lblCosts_[size_t(f.index)], leftRow, 0);
            left->addWidget(costs_[size_t(f.index)], leftRow++, 1);
        } else if (f.panel == figures::Panel::MiddleColumn) {
            left->addWidget(lblCosts_[size_t(f.index)], middleRow, 3);
            left->addWidget(costs_[size_t(f.index)], middleRow++, 4);
        }
    }
    left->setColumnMinimumWidth(2, 24);
    left->setRowStretch(std::max(leftRow, middleRow), 1);

    auto* line1 = new QFrame(this);
    line1->setObjectName(QStringLiteral("Line1"));
    line1->setFrameShape(QFrame::HLine);
    line1->setStyleSheet(QStringLiteral("color: white; background: white;"));
    line1->setFixedHeight(2);
    auto* label5 = new QLabel(QStringLiteral("Costs Appearing  in Green are Calculated"), this);
    label5->setTextFormat(Qt::PlainText);
    label5->setObjectName(QStringLiteral("Label5"));
    platform::setTextColour(label5, platform::CalculatedColour);
    label5->setFont(bold);
    lblProblem_ = new QLabel(this);
    lblProblem_->setTextFormat(Qt::PlainText);
    lblProblem_->setObjectName(QStringLiteral("LblProblem"));
    lblProblem_->setWordWrap(true);
    platform::setTextColour(lblProblem_, platform::ProblemRed);
    lblProblem_->setFont(bold);
    lblProblem_->setAccessibleDescription(QStringLiteral("Figures that cannot be computed"));

    auto* leftColumn = new QVBoxLayout;
    leftColumn->addLayout(left);
    leftColumn->addWidget(line1);
    leftColumn->addWidget(label5);
    leftColumn->addWidget(lblProblem_);
    leftColumn->addStretch(1);
    return leftColumn;
}

// The three framed panels at the right.
QLayout* FrmCosts::panelColumn() {
    auto* panels = new QVBoxLayout;
    panels->setSpacing(10);
    QGridLayout* working = addPanel(panels, QStringLiteral("Shape3"),
                                    QStringLiteral("Working Time"), QStringLiteral("Label2"), this);
    QGridLayout* ownership =
        addPanel(panels, QStringLiteral("Shape2"), QStringLiteral("Ownership Costs per Month"),
                 QStringLiteral("Label3"), this, true);
    QGridLayout* operational =
        addPanel(panels, QStringLiteral("Shape1"), QStringLiteral("Operational Costs per Month"),
                 QStringLiteral("Label1"), this);
    panels->addStretch(1);
    int counts[3] = {0, 0, 0};
    for (const figures::CostField& f : figures::CostFields) {
        QGridLayout* grid = f.panel == figures::Panel::WorkingTime   ? working
                            : f.panel == figures::Panel::Ownership   ? ownership
                            : f.panel == figures::Panel::Operational ? operational
                                                                     : nullptr;
        if (!grid)
            continue;
        int& n = counts[grid == working ? 0 : grid == ownership ? 1 : 2];
        // Two pairs of caption and field per row keep the operational panel compact.
        const int row = n / 2, column = (n % 2) * 2;
        grid->addWidget(lblCosts_[size_t(f.index)], row, column);
        grid->addWidget(costs_[size_t(f.index)], row, column + 1);
        ++n;
    }
    return panels;
}

QLayout* FrmCosts::commandRow() {
    cmdBack_ = new platform::CommandButton(QStringLiteral("<< &Back"), this);
    cmdBack_->setObjectName(QStringLiteral("CmdBack"));
    cmdBack_->setAccessibleName(QStringLiteral("<< Back"));
    connect(cmdBack_, &QPushButton::clicked, this, &FrmCosts::CmdBack_Click);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdBack_);
    if (variant_.viewSiteCosts) {
        cmdViewSiteCosts_ = new platform::CommandButton(QStringLiteral("&View Site Costs"), this);
        cmdViewSiteCosts_->setObjectName(QStringLiteral("CmdViewSiteCosts"));
        cmdViewSiteCosts_->setAccessibleName(QStringLiteral("View Site Costs"));
        connect(cmdViewSiteCosts_, &QPushButton::clicked, this, &FrmCosts::CmdViewSiteCosts_Click);
        buttons->addSpacing(20);
        buttons->addWidget(cmdViewSiteCosts_);
    }
    buttons->addStretch(1);
    for (QPushButton* b : {cmdBack_, cmdViewSiteCosts_}) {
        if (b)
            b->setMinimumSize(150, 32);
    }
    return buttons;
}

// Tab goes as the sheet reads: down the left column, down the middle column, the
// three panels row by row, the commands, and round to the machine names above the
// fields. The sheet opens with the focus in the first field.
void FrmCosts::setTabOrderAsRead() {
    QList<QWidget*> order;
    for (figures::Panel panel :
         {figures::Panel::LeftColumn, figures::Panel::MiddleColumn, figures::Panel::WorkingTime,
          figures::Panel::Ownership, figures::Panel::Operational})
        for (const figures::CostField& f : figures::CostFields)
            if (f.panel == panel)
                order << costs_[size_t(f.index)];
    order << cmdBack_;
    if (cmdViewSiteCosts_)
        order << cmdViewSiteCosts_;
    order << lblMach_[0] << lblMach_[1] << lblMach_[2] << lblMach_[3];
    for (qsizetype k = 1; k < order.size(); ++k)
        setTabOrder(order[k - 1], order[k]);
}

// The sheet opens whole where the screen has room for it, and scrolls where the screen
// is smaller (1024 x 768, or a large text scale); the commands stay in view below it.
QScrollArea* FrmCosts::scrollingSheet(QLayout* machines, QLayout* body) {
    auto* sheet = new QWidget(this);
    sheet->setObjectName(QStringLiteral("Sheet"));
    auto* sheetLayout = new QVBoxLayout(sheet);
    sheetLayout->setContentsMargins(18, 12, 18, 6);
    sheetLayout->addLayout(machines);
    sheetLayout->addWidget(lblType_);
    sheetLayout->addSpacing(6);
    sheetLayout->addLayout(body, 1);
    auto* scroll = new platform::WholeScrollArea(this);
    scroll->setObjectName(QStringLiteral("SheetScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // A click on a machine name or the sheet's background leaves the focus where it is.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(sheet);
    // The sheet's own colour shows through.
    sheet->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    // Whatever moves the focus (Tab, a caption's Alt key, a message box's return), the
    // field that takes it is scrolled into view.
    connect(qApp, &QApplication::focusChanged, scroll, [scroll](QWidget*, QWidget* now) {
        if (!now || !scroll->widget()->isAncestorOf(now))
            return;
        // The whole box, not only its text cursor.
        const QPoint centre = now->mapTo(scroll->widget(), now->rect().center());
        scroll->ensureVisible(centre.x(), centre.y(), now->width() / 2 + 8, now->height() / 2 + 8);
    });
    return scroll;
}

bool FrmCosts::Form_Load() {
    InitializeData();
    if (!loadError_.isEmpty()) {
        closeConnection();
        tell(loadError_, platform::MessageIcon::Critical);
        return false;
    }
    if (!data1_->hasRecord()) {
        closeConnection();
        tell(QStringLiteral("No machines are stored for the logging system \"%1\" and the "
                            "process \"%2\".")
                 .arg(choice_.systemText(), choice_.processText()),
             platform::MessageIcon::Information);
        return false;
    }
    const QScopedValueRollback<bool> own(ownSteps_, true);
    HideNoValues();
    Form_Activate();
    drawChosen(0);
    return true;
}

void FrmCosts::InitializeData() {
    loadError_.clear();
    if (!connection_->open(&loadError_))
        return;
    const data::RecordSource machines = data::RecordSource::where(
        data::MachineQuery, {{QStringLiteral("Name"), choice_.systemText()},
                             {QStringLiteral("Description"), choice_.processText()}});
    for (data::RecordBinding* b : {data1_, names_[0], names_[1], names_[2], names_[3]}) {
        b->setRecordSource(machines);
        if (QString error; !b->refresh(&error) && loadError_.isEmpty())
            loadError_ = error;
    }
    if (!loadError_.isEmpty())
        return;
    names_[1]->moveNext();
    // The third and fourth names: stop at the end of the selection.
    for (int i = 0; i < 2 && !names_[2]->eof(); ++i)
        names_[2]->moveNext();
    for (int i = 0; i < 3 && !names_[3]->eof(); ++i)
        names_[3]->moveNext();
    for (int i = 0; i < 4; ++i) {
        names_[size_t(i)]->bind(lblMach_[size_t(i)], QStringLiteral("MachName"));
        lblMach_[size_t(i)]->describeWholeText();
    }
    for (const figures::CostField& f : figures::CostFields)
        data1_->bind(costs_[size_t(f.index)], QString::fromLatin1(f.recordField));
    LabelVisible();
}

// Brings the sheet to the state of the first machine. It also raises ownSteps_ itself, so it can
// be called alone; when Form_Load() calls it, the rollback restores the value true that was set
// there, not false.
void FrmCosts::Form_Activate() {
    const QScopedValueRollback<bool> own(ownSteps_, true);
    FormatBack();
    ReCalc();
    formatAll();
    setCaption(0);
    setType(lblMach_[0]->text());
    SetCTTLabel(0);
    if (choice_.systemText() == QLatin1String("Helicopter"))
        costs_[18]->setText(QStringLiteral("8.5"));
    update();
}

void FrmCosts::closeConnection() {
    data1_->close();
}

QString FrmCosts::costText(int index) const {
    return index >= 0 && index < figures::CostFieldCount ? costs_[size_t(index)]->text()
                                                         : QString();
}

// After a successful load this is true when the selection holds fewer than four machines: with
// three, the third step of the fourth name's binding passes the end.
bool FrmCosts::fourthMachinePastEnd() const {
    return names_[3]->eof();
}

figures::CostTexts FrmCosts::texts() const {
    return shown_;
}

void FrmCosts::setTexts(const figures::CostTexts& t) {
    for (int i = 0; i < figures::CostFieldCount; ++i) {
        if (costs_[size_t(i)]->text() != t[size_t(i)])
            costs_[size_t(i)]->setText(t[size_t(i)]);
    }
}

void FrmCosts::ReCalc() {
    figures::CostTexts t = texts();
    report_ = figures::reCalc(t, lblType_->text(), &rateMemo_);
    setTexts(t);
    showProblems();
}

void FrmCosts::showProblems() {
    // A figure that cannot be computed says why first, then what it is. A tip is made
    // again only when its caption or its problem changed: most recalculations change
    // neither, and making 78 tips each time cost more than the calculation. The captions
    // are read only after one was set.
    for (int i = 0; i < figures::CostFieldCount; ++i) {
        const size_t k = size_t(i);
        TipSource& made = tips_[k];
        const QString& problem = report_.problems[k];
        if (made.set && made.captions == captionsSet_ && made.problem == problem)
            continue;
        const QString caption = lblCosts_[k]->text();
        const bool captionChanged = !made.set || made.caption != caption;
        made.captions = captionsSet_;
        if (!captionChanged && made.problem == problem)
            continue;
        const QString help = figures::fieldHelp(i, caption);
        costs_[k]->setToolTip(platform::plainToolTip(
            problem.isEmpty() ? help : problem + QStringLiteral("\n\n") + help));
        if (captionChanged)
            lblCosts_[k]->setToolTip(platform::plainToolTip(help));
        made = {caption, problem, captionsSet_, true};
    }
    const QString line = problemText();
    if (line != lblProblem_->text())
        lblProblem_->setText(line);
}

int FrmCosts::firstProblem() const {
    // A figure the user can see is named before one that this machine hides.
    int hidden = -1;
    for (int i = 0; i < figures::CostFieldCount; ++i) {
        if (report_.problems[size_t(i)].isEmpty())
            continue;
        if (!costs_[size_t(i)]->isHidden())
            return i;
        if (hidden < 0)
            hidden = i;
    }
    return hidden;
}

QString FrmCosts::problemText() const {
    // The report's summary, naming the field by the caption the sheet shows (field 34
    // may read "Tire" or "Track").
    const int i = firstProblem();
    if (i < 0)
        return {};
    return QStringLiteral("%1 cannot be computed: %2.")
        .arg(lblCosts_[size_t(i)]->text(), report_.problems[size_t(i)]);
}

void FrmCosts::FormatTo(int index) {
    if (index < 0 || index >= figures::CostFieldCount)
        return;
    platform::FieldEdit* edit = costs_[size_t(index)];
    QString shown = edit->text();
    formats_.toShown(index, shown);
    if (shown != edit->text())
        edit->setText(shown);
}

void FrmCosts::formatAll() {
    for (int i = 0; i < figures::CostFieldCount; ++i)
        FormatTo(i);
}

void FrmCosts::FormatBack() {
    for (int i = 0; i < figures::CostFieldCount; ++i) {
        platform::FieldEdit* edit = costs_[size_t(i)];
        QString plain = edit->text();
        formats_.toPlain(i, plain);
        if (plain != edit->text())
            edit->setText(plain);
    }
}

void FrmCosts::LabelVisible() {
    for (platform::ClickLabel* name : lblMach_)
        name->setVisible(!name->text().isEmpty());
}

void FrmCosts::HideNoValues() {
    const QScopedValueRollback<bool> own(ownSteps_, true);
    for (int i = 0; i < figures::CostFieldCount; ++i) {
        const std::optional<double> value = figures::strictNumber(costs_[size_t(i)]->text());
        const bool shown = !(value && *value < 0);
        costs_[size_t(i)]->setVisible(shown);
        lblCosts_[size_t(i)]->setVisible(shown);
    }
}

void FrmCosts::SetCTTLabel(int index) {
    const QString caption34 = figures::field34Caption(lblMach_[size_t(index)]->text());
    if (!caption34.isEmpty()) {
        lblCosts_[34]->setText(caption34);
        ++captionsSet_;
        costs_[34]->setAccessibleName(caption34);
        costs_[34]->setAccessibleDescription(QStringLiteral("Calculated: %1").arg(caption34));
    }
}

void FrmCosts::setCaption(int machine) {
    setWindowTitle(
        QStringLiteral("Yarrowby - %1 | %2 | %3")
            .arg(choice_.systemText(), choice_.processText(), lblMach_[size_t(machine)]->text()));
}

void FrmCosts::setType(const QString& type) {
    lblType_->setText(type);
    lblType_->describeWholeText();
}

void FrmCosts::drawChosen(int index) {
    chosen_ = index;
    for (int i = 0; i < 4; ++i)
        platform::setTextColour(lblMach_[size_t(i)],
                                i == index ? platform::PickedRed : platform::TextBlack);
}

// FormatBack, ReCalc and FormatTo on the texts, and only the boxes whose text ends
// different are set: a box is not set to its plain form and back.
void FrmCosts::Costs_LostFocus(int) {
    figures::CostTexts t = texts();
    // A text the steps leave alone keeps its storage: only the others are compared.
    std::array<const QChar*, figures::CostFieldCount> read{};
    for (int i = 0; i < figures::CostFieldCount; ++i)
        read[size_t(i)] = t[size_t(i)].constData();
    // The results the run writes anyway are not read back from their display forms but
    // written in them at once; a field left as it was is neither read back nor formatted.
    report_ = leaving_.leave(t, lblType_->text());
    for (int i = 0; i < figures::CostFieldCount; ++i) {
        const size_t k = size_t(i);
        if (t[k].constData() != read[k] && shown_[k] != t[k])
            costs_[k]->setText(t[k]);
    }
    showProblems();
}

void FrmCosts::tell(const QString& text, platform::MessageIcon icon) {
    // Before the sheet is shown (at load, or loaded hidden) the box stands on its own.
    dialogs_.message(isVisible() ? this : nullptr, text, QString(), icon);
}

bool FrmCosts::figuresSavable(QString* error) const {
    if (!data1_->hasRecord())
        return true;
    // A box that holds something other than a number is named first: it is what the user
    // typed (or what is stored), and the figures computed from it fail only because of it.
    for (int i = 0; i < figures::CostFieldCount; ++i) {
        const QString text = costs_[size_t(i)]->text();
        if (text.isEmpty() || figures::strictNumber(text))
            continue;
        const QString caption = lblCosts_[size_t(i)]->text();
        // A binary value would be quoted only up to its first NUL character.
        // A number too large to compute with is described as on the sheet's red line.
        *error =
            text.contains(QChar::Null)
                ? QStringLiteral("\"%1\" holds a binary value, which is not a number. Correct "
                                 "it before leaving this machine.")
                      .arg(caption)
            : figures::isTooLarge(text)
                ? QStringLiteral("%1. Correct it before leaving this machine.")
                      .arg(figures::tooLargeText(QStringLiteral("\"%1\"").arg(caption), text))
                : QStringLiteral("\"%1\" holds \"%2\", which is not a number. Correct it before "
                                 "leaving this machine.")
                      .arg(caption, text);
        return false;
    }
    // An empty figure the user can see is named before one that this machine hides.
    int empty = -1;
    for (int i = 0; i < figures::CostFieldCount; ++i) {
        if (!costs_[size_t(i)]->text().isEmpty())
            continue;
        if (empty < 0 || (costs_[size_t(empty)]->isHidden() && !costs_[size_t(i)]->isHidden()))
            empty = i;
    }
    if (empty >= 0) {
        const size_t i = size_t(empty);
        const QString caption = lblCosts_[i]->text();
        const QString problem = report_.problems[size_t(i)];
        *error =
            problem.isEmpty()
                ? QStringLiteral("\"%1\" is empty. Enter a number before leaving this machine.")
                      .arg(caption)
                : QStringLiteral("\"%1\" cannot be computed: %2. Correct the figures before "
                                 "leaving this machine.")
                      .arg(caption, problem);
        return false;
    }
    return true;
}

bool FrmCosts::saveMachine(QString* error) {
    if (!data1_->hasRecord())
        return true;
    const QScopedValueRollback<bool> own(ownSteps_, true);
    const figures::CostTexts shown = texts();
    FormatBack();
    QString saveError;
    if (data1_->save(&saveError))
        return true;
    *error = QStringLiteral("The figures of \"%1\" were not saved. %2")
                 .arg(data1_->fieldText(QStringLiteral("MachName")), saveError);
    if (data1_->conflict()) {
        // The binding stands on the record as stored now: it is shown as a machine is.
        ReCalc();
        HideNoValues();
        formatAll();
    } else {
        setTexts(shown);
    }
    return false;
}

bool FrmCosts::saveOrLeave(const std::function<void()>& beforeSave,
                           const std::function<void()>& afterRefusal) {
    QString refusal;
    bool conflict = false;
    if (figuresSavable(&refusal)) {
        if (beforeSave)
            beforeSave();
        if (saveMachine(&refusal))
            return true;
        conflict = data1_->conflict();
        if (afterRefusal)
            afterRefusal();
    }
    QWidget* parent = isVisible() ? this : nullptr;
    if (conflict) {
        // Nothing on the sheet is left to lose: it shows the stored record now.
        tell(refusal, platform::MessageIcon::Critical);
        return false;
    }
    // Nothing else happens unless the user chooses to leave: the focus, the caption and
    // every text stay as they are.
    if (!dialogs_.messageWithOffer(parent, refusal, QString(), platform::MessageIcon::Critical,
                                   QStringLiteral("&Leave Without Saving")))
        return false;
    if (!dialogs_.askYesNo(parent, unsavedChangesQuestion(), QString(),
                           platform::MessageIcon::Information))
        return false;
    const QScopedValueRollback<bool> own(ownSteps_, true);
    data1_->revert();
    return true;
}

QString FrmCosts::unsavedChangesQuestion() const {
    QStringList typed;
    int computed = 0;
    for (const figures::CostField& f : figures::CostFields) {
        const size_t i = size_t(f.index);
        const QString sheet = figures::plainText(costs_[i]->text());
        const QString stored = data1_->fieldText(QString::fromLatin1(f.recordField));
        const std::optional<double> a = figures::strictNumber(sheet),
                                    b = figures::strictNumber(stored);
        if (a && b ? *a == *b : sheet == stored)
            continue;
        if (f.role == figures::FieldRole::Calculated) {
            ++computed;
            continue;
        }
        const QString now =
            a ? figures::formatField(f.index, sheet) : QStringLiteral("\"%1\"").arg(sheet);
        typed << QStringLiteral("%1 %2 (stored: %3)")
                     .arg(lblCosts_[i]->text(), now,
                          b ? figures::formatField(f.index, stored) : stored);
    }
    const QString machine = data1_->fieldText(QStringLiteral("MachName"));
    QString lost;
    if (typed.isEmpty() && computed == 0)
        lost = QStringLiteral("No figure on the sheet differs from what is stored.");
    else if (typed.isEmpty())
        lost = QStringLiteral("Nothing typed is lost; %1 computed %2 go back to the stored %3.")
                   .arg(computed)
                   .arg(computed == 1 ? QStringLiteral("figure") : QStringLiteral("figures"),
                        computed == 1 ? QStringLiteral("value") : QStringLiteral("values"));
    else
        lost =
            QStringLiteral("These changes are lost: %1%2.")
                .arg(typed.join(QStringLiteral("; ")),
                     computed ? QStringLiteral("; and the figures computed from them") : QString());
    return QStringLiteral("Leave \"%1\" without saving?\n\nThe sheet goes back to the figures "
                          "stored for it. %2")
        .arg(machine, lost);
}

void FrmCosts::LblMach_Click(int index) {
    if (index < 0 || index > 3)
        return;
    // Copied before the save, because the caption and the type heading already change to the new
    // machine while the old one is being saved. If the save fails, the second function puts these
    // copies back.
    const QString title = windowTitle(), type = lblType_->text();
    // The machine left is saved as it stands: no recalculation runs first.
    const bool go = saveOrLeave(
        [&] {
            setCaption(index);
            setType(lblMach_[size_t(index)]->text());
        },
        [&] {
            setWindowTitle(title);
            setType(type);
        });
    if (go)
        showMachine(index);
}

void FrmCosts::showMachine(int index) {
    if (index < 0 || index > 3)
        return;
    const QScopedValueRollback<bool> own(ownSteps_, true);
    setCaption(index);
    lblType_->setText(lblMach_[size_t(index)]->text());
    drawChosen(index);
    data1_->setRecordSource(data::RecordSource::where(
        data::MachineQuery, {{QStringLiteral("Name"), choice_.systemText()},
                             {QStringLiteral("Description"), choice_.processText()},
                             {QStringLiteral("MachName"), lblMach_[size_t(index)]->text()}}));
    if (QString error; !data1_->refresh(&error))
        tell(error, platform::MessageIcon::Critical);
    ReCalc();
    HideNoValues();
    formatAll();
    SetCTTLabel(index);
    update();
}

// If the machine may not be left, nothing is closed and no signal goes out. Otherwise the record
// is closed before the signal, so its receivers find this sheet finished with its data.
void FrmCosts::CmdBack_Click() {
    if (!saveOrLeave())
        return;
    closeConnection();
    emit backRequested();
}

// The figures are saved or given up before the signal is sent. Unlike CmdBack_Click(), this leaves
// the record open, so the sheet can still be used afterwards.
void FrmCosts::CmdViewSiteCosts_Click() {
    if (!saveOrLeave())
        return;
    emit viewSiteCostsRequested();
}

} // namespace yb::costsheet
