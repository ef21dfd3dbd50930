/*
 * Once watchApplication has run, the application's events pass through eventFilter, which turns an
 * F1 press into a call of show. The guide's window is built on first use from the first readable
 * file in the folders, then reused. Closing it deletes the browser and empties window_, so the
 * next call searches and builds again.
 */
#include "userguide.h"

#include "dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QUrl>

namespace yb {

UserGuide::UserGuide(Dialogs& dialogs, QStringList folders, QObject* parent)
    : QObject(parent), dialogs_(dialogs), folders_(std::move(folders)) {}

UserGuide::~UserGuide() {
    // The browser has no parent to delete it. After the user has closed and so destroyed it, the
    // pointer is null and this does nothing.
    delete window_.data();
}

QStringList UserGuide::defaultFolders() {
    return {QStringLiteral(YB_INSTALLED_DOCS), QStringLiteral(YB_SOURCE_DOCS)};
}

QString UserGuide::guideFile() const {
    for (const QString& folder : folders_) {
        const QFileInfo file(QDir(folder), QStringLiteral("user-guide.md"));
        // An unreadable file does not end the search; the next folder is tried.
        if (file.isFile() && file.isReadable())
            return file.absoluteFilePath();
    }
    return {};
}

void UserGuide::show(QWidget* over) {
    if (!window_) {
        const QString file = guideFile();
        if (file.isEmpty()) {
            dialogs_.message(over,
                             QStringLiteral("The user guide is not installed. It is looked for "
                                            "in %1.")
                                 .arg(folders_.join(QStringLiteral(" and "))),
                             QString(), MessageIcon::Information);
            return;
        }
        auto* browser = new QTextBrowser;
        browser->setObjectName(QStringLiteral("UserGuide"));
        browser->setAttribute(Qt::WA_DeleteOnClose);
        browser->setWindowTitle(QApplication::applicationName() + QStringLiteral(" User Guide"));
        browser->setOpenExternalLinks(true);
        // The pictures sit beside the guide; its relative names are resolved there.
        browser->setSearchPaths({QFileInfo(file).absolutePath()});
        browser->setSource(QUrl::fromLocalFile(file), QTextDocument::MarkdownResource);
        browser->resize(860, 680);
        window_ = browser;
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void UserGuide::watchApplication() {
    qApp->installEventFilter(this);
}

bool UserGuide::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 ||
        QApplication::activeModalWidget())
        return false;
    // Qt delivers a key press to the native window object before the widget. Passing over objects
    // that are not widgets makes one press act once.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    show(widget->window());
    return true;
}

} // namespace yb
