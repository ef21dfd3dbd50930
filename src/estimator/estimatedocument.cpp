/*
 * Holds the unsaved-changes flag in memory, and the recent list and last folder in the user's INI
 * settings. The settings are opened afresh for each use, so no copy of them is held here. keptIn
 * is where a finished save or open meets the flag: it clears it, and maySetAside reads it after
 * calling `save`.
 */
#include "estimator/estimatedocument.h"

#include "platform/dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace yb::estimator {
namespace {

const QString RecentKey = QStringLiteral("estimates/recent");
const QString FolderKey = QStringLiteral("estimates/folder");

// The user's own settings file of the estimator.
class Settings : public QSettings {
public:
    Settings()
        : QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Yarrowby"),
                    QStringLiteral("Yarrowby")) {}
};

} // namespace

EstimateDocument::EstimateDocument(platform::Dialogs& dialogs) : dialogs_(dialogs) {}

void EstimateDocument::setModified(bool modified) {
    modified_ = modified;
}

bool EstimateDocument::maySetAside(QWidget* parent, const std::function<void()>& save) {
    if (!modified_)
        return true;
    switch (dialogs_.askSaveChanges(
        parent, QStringLiteral("The estimate has changes that are not saved. Save them first?"),
        QStringLiteral("Yarrowby"))) {
    case platform::SaveChoice::Discard:
        return true;
    case platform::SaveChoice::Save:
        save();
        // The callback returns nothing, so the flag tells whether it saved. A save that was
        // cancelled or failed leaves it set, and the step must not go on.
        return !modified_;
    case platform::SaveChoice::Cancel:
        break;
    }
    return false;
}

void EstimateDocument::keptIn(const QString& path) {
    modified_ = false;
    const QString full = QFileInfo(path).absoluteFilePath();
    Settings s;
    QStringList recent = s.value(RecentKey).toStringList();
    // Removing before prepending moves a known file to the front instead of listing it twice: a,
    // b, c becomes b, a, c when b is kept.
    recent.removeAll(full);
    recent.prepend(full);
    while (recent.size() > RecentFileCount)
        recent.removeLast();
    s.setValue(RecentKey, recent);
    s.setValue(FolderKey, QFileInfo(full).absolutePath());
    emit recentFilesChanged();
}

QStringList EstimateDocument::recentFiles() const {
    QStringList recent;
    // Missing files are only left out of the answer; they stay in the settings and show again if
    // the file comes back.
    for (const QString& path : Settings().value(RecentKey).toStringList())
        if (QFileInfo(path).isFile())
            recent << path;
    return recent;
}

QString EstimateDocument::lastFolder() const {
    const QString folder = Settings().value(FolderKey).toString();
    // A remembered folder that no longer exists gives way to the documents folder, then to the
    // home folder.
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

void EstimateDocument::useFolder(const QString& anyFileThere) {
    if (!anyFileThere.isEmpty())
        Settings().setValue(FolderKey, QFileInfo(anyFileThere).absolutePath());
}

} // namespace yb::estimator
