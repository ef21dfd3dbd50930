#include "shell/choiceframe.h"

#include "data/connection.h"
#include "data/recordbinding.h"
#include "data/storedqueries.h"
#include "platform/dialogs.h"
#include "platform/programend.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QSignalBlocker>
#include <limits>

namespace yb::shell {
namespace {

QComboBox* makeBox(const QString& name, const QString& accessible, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr); // the typed text is the choice, never an inline completion
    // A stored name of any length must fit whole, or choosing it would select nothing.
    box->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    box->setMaxVisibleItems(20);
    box->setMinimumWidth(300);
    box->setAccessibleName(accessible);
    return box;
}

// A box sized to its entries measures every entry when it is first shown, and again for
// its minimum size: with thousands of systems that takes longer than everything else
// the selection screen does to appear. Given its first show's event while still
// hidden, and asked for both sizes, the box measures its entries now and keeps the
// sizes; the real first show then finds them made (a later change of font or style
// measures again, as at any time).
void measureBeforeFirstShow(QComboBox* box) {
    if (box->isVisible())
        return;
    box->ensurePolished();
    QShowEvent firstShow;
    QCoreApplication::sendEvent(box, &firstShow);
    box->sizeHint();
    box->minimumSizeHint();
}

void fill(QComboBox* box, const QStringList& items, const QString& text) {
    const QSignalBlocker blocker(box);
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

} // namespace

ChoiceFrame::ChoiceFrame(const QString& databasePath, QWidget* parent)
    : ChoiceFrame(parent, [&] { return std::make_unique<data::Connection>(databasePath); }) {}

ChoiceFrame::ChoiceFrame(const data::SharedConnection& server, QWidget* parent)
    : ChoiceFrame(parent, [&] { return std::make_unique<data::Connection>(server); }) {}

ChoiceFrame::ChoiceFrame(QWidget* parent,
                         const std::function<std::unique_ptr<data::Connection>()>& connection)
    : QFrame(parent) {
    setObjectName(QStringLiteral("Frame1"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    const char* names[3] = {"Data1", "Data2", "Data3"};
    for (int i = 0; i < 3; ++i) {
        connections_[i] = connection();
        data_[i] = new data::RecordBinding(*connections_[i], QString::fromLatin1(names[i]), this);
    }
    data_[0]->setRecordSource(data::RecordSource::stored(data::MachineQuery));
    data_[1]->setRecordSource(
        data::RecordSource::distinct(data::MachineQuery, QStringLiteral("name"), {}, true));

    dbSystem_ = makeBox(QStringLiteral("DBSystem"), QStringLiteral("Logging system"), this);
    dbProcess_ = makeBox(QStringLiteral("DBProcess"), QStringLiteral("Process"), this);
    dbSystem_->setEditText(QString::fromLatin1(SystemPrompt));
    dbProcess_->setEditText(QString::fromLatin1(ProcessPrompt));

    auto* layout = new QFormLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setVerticalSpacing(10);
    auto* systemLabel = new QLabel(QStringLiteral("Logging &system:"), this);
    systemLabel->setBuddy(dbSystem_);
    auto* processLabel = new QLabel(QStringLiteral("&Process:"), this);
    processLabel->setBuddy(dbProcess_);
    layout->addRow(systemLabel, dbSystem_);
    layout->addRow(processLabel, dbProcess_);

    for (QComboBox* box : {dbSystem_, dbProcess_}) {
        // The wheel does not give a box the focus (see eventFilter).
        box->setFocusPolicy(Qt::StrongFocus);
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
    }

    connect(dbSystem_, &QComboBox::editTextChanged, this, &ChoiceFrame::DBSystem_Change);
    connect(dbSystem_, &QComboBox::activated, this, &ChoiceFrame::DBSystem_Click);
}

ChoiceFrame::~ChoiceFrame() = default;

QString ChoiceFrame::systemText() const {
    return dbSystem_->currentText();
}
QString ChoiceFrame::processText() const {
    return dbProcess_->currentText();
}

void ChoiceFrame::load(platform::Dialogs& dialogs, QWidget* parent) {
    data_[1]->refresh(&lastError_);
    fill(dbSystem_, data_[1]->columnTexts(QStringLiteral("name")), dbSystem_->currentText());
    DBSystem_Change();
    // Loaded behind the splash: the boxes are measured now rather than when the screen
    // is first shown.
    for (QComboBox* box : {dbSystem_, dbProcess_})
        measureBeforeFirstShow(box);
    if (!lastError_.isEmpty())
        dialogs.message(parent, lastError_, QString(), platform::MessageIcon::Critical);
}

bool ChoiceFrame::requerySystems(QString* error) {
    const QString process = dbProcess_->currentText();
    const bool systemsRead = data_[1]->refresh(error);
    fill(dbSystem_, data_[1]->columnTexts(QStringLiteral("name")), dbSystem_->currentText());
    if (data_[2]->refresh() || systemsRead)
        fill(dbProcess_, data_[2]->columnTexts(QStringLiteral("Description")), process);
    return systemsRead;
}

void ChoiceFrame::choose(const QString& system, const QString& process) {
    dbSystem_->setEditText(system);
    DBSystem_Click();
    dbProcess_->setEditText(process);
}

bool ChoiceFrame::eventFilter(QObject* watched, QEvent* event) {
    for (QComboBox* box : {dbSystem_, dbProcess_}) {
        if (event->type() == QEvent::Wheel && watched == box && !box->hasFocus()) {
            // Scrolling past a closed box must not change the system or process.
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress && watched == box->lineEdit()) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString prompt =
                QString::fromLatin1(box == dbSystem_ ? SystemPrompt : ProcessPrompt);
            const bool typing = !key->text().isEmpty() && key->text().at(0).isPrint() &&
                                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            // A letter typed into a box that still holds its prompt replaces the prompt.
            if (typing && box->lineEdit()->text() == prompt)
                box->lineEdit()->selectAll();
        }
    }
    return QFrame::eventFilter(watched, event);
}

void ChoiceFrame::DBSystem_Change() {
    // Steps: prompt in the process box, the processes of the new system, repaint.
    data_[2]->setRecordSource(
        data::RecordSource::distinct(data::MachineQuery, QStringLiteral("Description"),
                                     {{QStringLiteral("Name"), dbSystem_->currentText()}}));
    if (QString error; !data_[2]->refresh(&error) && lastError_.isEmpty())
        lastError_ = error;
    fill(dbProcess_, data_[2]->columnTexts(QStringLiteral("Description")),
         QString::fromLatin1(ProcessPrompt));
    update();
}

void ChoiceFrame::DBSystem_Click() {
    if (dbSystem_->currentText() == QLatin1String("Cut To Length")) {
        const QSignalBlocker blocker(dbProcess_);
        dbProcess_->setEditText(QStringLiteral("Harvester Head Delimbing"));
        dbProcess_->setEnabled(false);
    } else {
        dbProcess_->setEnabled(true);
    }
}

bool ChoiceFrame::validate(platform::Dialogs& dialogs, QWidget* parent) const {
    const QString title = QStringLiteral("Parameters Not Filled In");
    if (systemText() == QLatin1String(SystemPrompt)) {
        dialogs.message(parent, QStringLiteral("Please select a Logging System from the list"),
                        title, platform::MessageIcon::Critical);
        return false;
    }
    if (processText() == QLatin1String(ProcessPrompt)) {
        dialogs.message(parent, QStringLiteral("Please select a Process from the list"), title,
                        platform::MessageIcon::Critical);
        return false;
    }
    return true;
}

void ChoiceFrame::closeProgram(platform::Dialogs& dialogs, platform::ProgramEnd& end,
                               QWidget* parent) {
    if (!dialogs.askYesNo(parent, QStringLiteral("Are you sure you want to close the application?"),
                          QStringLiteral("Closing Yarrowby Application"),
                          platform::MessageIcon::Information))
        return;
    closeConnection(1);
    end.endNow(0);
}

void ChoiceFrame::closeConnection(int binding) {
    if (binding >= 1 && binding <= 3)
        data_[binding - 1]->close();
}

void ChoiceFrame::closeConnections() {
    for (int i = 1; i <= 3; ++i)
        closeConnection(i);
}

} // namespace yb::shell
