#pragma once
// The estimate as a document: whether what the screens hold has changed since it was
// started, opened or saved; the question before a step that would throw the changes
// away; the recent estimates and the folder the file questions start in (kept in the
// user's settings).

#include <QObject>
#include <QStringList>
#include <functional>

class QWidget;

namespace yb::platform {
class Dialogs;
} // namespace yb::platform

namespace yb::estimator {

class EstimateDocument : public QObject {
    Q_OBJECT
public:
    explicit EstimateDocument(platform::Dialogs& dialogs);

    bool isModified() const { return modified_; }
    void setModified(bool modified);
    // The user changed an entry on a screen (each screen's entriesEdited). Texts set by
    // the program (opening an estimate, a calculation) do not change the estimate.
    void edited() { modified_ = true; }

    // Before a step that would throw unsaved changes away: asks Save / Discard / Cancel
    // over `parent`. True when the step may go on: nothing was unsaved, the user chose
    // Discard, or chose Save and `save` left the estimate saved. The step itself marks
    // the estimate unchanged once it has thrown the changes away.
    bool maySetAside(QWidget* parent, const std::function<void()>& save);

    // An estimate was opened from or saved to `path`: it is unchanged now, first among
    // the recent estimates, and its folder is where the next file question starts.
    void keptIn(const QString& path);

    // The recent estimates that still exist, the latest first.
    QStringList recentFiles() const;
    // The folder the open and save questions start in: the one used last, at first the
    // user's documents folder.
    QString lastFolder() const;
    void useFolder(const QString& anyFileThere);

signals:
    void recentFilesChanged();

private:
    platform::Dialogs& dialogs_;
    bool modified_ = false;
};

inline constexpr int RecentFileCount = 6;

} // namespace yb::estimator
