#pragma once
// The two choice boxes of the selection screen (system and process) with their three
// bindings, shared by both programs' selection screens.

#include "views/choiceview.h"

#include <QFrame>
#include <functional>
#include <memory>

class QComboBox;

namespace yb::data {
class Connection;
struct SharedConnection;
class RecordBinding;
} // namespace yb::data

namespace yb::platform {
class Dialogs;
class ProgramEnd;
} // namespace yb::platform

namespace yb::shell {

class ChoiceFrame : public QFrame, public views::ChoiceView {
    Q_OBJECT
public:
    ChoiceFrame(const QString& databasePath, QWidget* parent = nullptr);
    // The lists of a server master, read through a login made elsewhere.
    ChoiceFrame(const data::SharedConnection& server, QWidget* parent = nullptr);
    ~ChoiceFrame() override;

    QString systemText() const override;
    QString processText() const override;

    // Fills the system list and runs the system change step. A database problem is
    // told in a message; the lists then stay empty.
    void load(platform::Dialogs& dialogs, QWidget* parent);
    // Re-reads the system list from the database, keeping the texts of both boxes. False:
    // the systems cannot be read, and `error` says why.
    bool requerySystems(QString* error = nullptr);
    // Chooses a system and a process as a pick from the lists would.
    void choose(const QString& system, const QString& process);

    // The validation of the two commands that lead on: false after a message when a
    // prompt is still in a box.
    bool validate(platform::Dialogs& dialogs, QWidget* parent) const;

    // "&Close": asks first; on Yes closes Data1's connection and ends the program at once.
    void closeProgram(platform::Dialogs& dialogs, platform::ProgramEnd& end, QWidget* parent);

    void closeConnection(int binding); // 1, 2 or 3
    void closeConnections();

    QComboBox* systemBox() const { return dbSystem_; }
    QComboBox* processBox() const { return dbProcess_; }

    void DBSystem_Change();
    void DBSystem_Click();

protected:
    // Typing over a prompt replaces it; the wheel over a closed box without the focus
    // leaves its choice alone.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ChoiceFrame(QWidget* parent,
                const std::function<std::unique_ptr<data::Connection>()>& connection);

    std::unique_ptr<data::Connection> connections_[3];
    data::RecordBinding* data_[3];
    QComboBox* dbSystem_;
    QComboBox* dbProcess_;
    QString lastError_;
};

inline constexpr const char* SystemPrompt = "Select a Logging System";
inline constexpr const char* ProcessPrompt = "Select a Process";

} // namespace yb::shell
