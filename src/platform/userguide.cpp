#include "platform/userguide.h"

#include "platform/dialogs.h"
#include "platform/windowfit.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QUrl>

namespace yb::platform {

UserGuide::UserGuide(Dialogs& dialogs, QStringList folders, QObject* parent)
    : QObject(parent), dialogs_(dialogs), folders_(std::move(folders)),
      openExternal_([](const QUrl& url) { QDesktopServices::openUrl(url); }) {}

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

QString UserGuide::anchorOf(const QString& heading) {
    QString anchor;
    for (const QChar c : heading.trimmed().toLower()) {
        if (c == QLatin1Char(' '))
            anchor += QLatin1Char('-');
        else if (c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('-') ||
                 c.category() == QChar::Punctuation_Connector)
            anchor += c;
    }
    return anchor;
}

bool UserGuide::open(QWidget* over) {
    if (window_)
        return true;
    const QString file = guideFile();
    if (file.isEmpty()) {
        dialogs_.message(over,
                         QStringLiteral("The user guide is not installed. It is looked for "
                                        "in %1.")
                             .arg(folders_.join(QStringLiteral(" and "))),
                         QString(), MessageIcon::Information);
        return false;
    }
    auto* browser = new QTextBrowser;
    browser->setObjectName(QStringLiteral("UserGuide"));
    browser->setAttribute(Qt::WA_DeleteOnClose);
    browser->setWindowTitle(QApplication::applicationName() + QStringLiteral(" User Guide"));
    // Every link comes to follow(): the guide's own move to their section, and nothing
    // else is loaded into the window or handed to the desktop unchecked.
    browser->setOpenLinks(false);
    browser->setOpenExternalLinks(false);
    connect(browser, &QTextBrowser::anchorClicked, this, &UserGuide::follow);
    // The pictures sit beside the guide; its relative names are resolved there.
    browser->setSearchPaths({QFileInfo(file).absolutePath()});
    browser->setSource(QUrl::fromLocalFile(file), QTextDocument::MarkdownResource);
    browser->resize(860, 680);
    fitToScreen(browser);
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = new QShortcut(keys, browser);
        connect(shortcut, &QShortcut::activated, browser, &QWidget::close);
    }
    window_ = browser;
    nameHeadings();
    return true;
}

// Gives every heading of the rendered guide the name its links use, a repeated
// heading a "-1", "-2"… after it, so that the window can move to it.
void UserGuide::nameHeadings() {
    anchors_.clear();
    headings_.clear();
    QHash<QString, int> seen;
    QTextDocument* document = window_->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0 || block.length() <= 1)
            continue;
        const QString base = anchorOf(block.text());
        const int repeats = seen[base]++;
        const QString name = repeats == 0 ? base : base + QStringLiteral("-%1").arg(repeats);
        anchors_ << name;
        headings_ << block.blockNumber();
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setAnchor(true);
        format.setAnchorNames({name});
        cursor.mergeCharFormat(format);
    }
}

void UserGuide::follow(const QUrl& link) {
    const QUrl guide = window_ ? window_->source() : QUrl();
    const bool inGuide = link.isRelative() ? link.path().isEmpty()
                                           : link.adjusted(QUrl::RemoveFragment) ==
                                                 guide.adjusted(QUrl::RemoveFragment);
    if (inGuide) {
        moveTo(anchors_.indexOf(link.fragment()));
        return;
    }
    const QString scheme = link.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        openExternal_(link);
}

QString UserGuide::sectionOf(QWidget* over) const {
    for (QWidget* w = over ? over->window() : nullptr; w;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        const auto it = sections_.constFind(w->objectName());
        if (it != sections_.constEnd())
            return *it;
    }
    return {};
}

bool UserGuide::showAt(QWidget* over, const QString& heading) {
    if (!open(over))
        return false;
    window_->show();
    window_->raise();
    window_->activateWindow();
    if (heading.isEmpty())
        return true;
    return moveTo(anchors_.indexOf(anchorOf(heading)));
}

// Shows the heading `at` (of anchors_) at the top of the window.
bool UserGuide::moveTo(qsizetype at) {
    if (!window_ || at < 0 || at >= anchors_.size())
        return false;
    // The keyboard goes on from the section: Tab reaches its first link.
    window_->setTextCursor(QTextCursor(window_->document()->findBlockByNumber(headings_[at])));
    window_->scrollToAnchor(anchors_[at]);
    return true;
}

void UserGuide::show(QWidget* over) {
    // F1 in the guide itself leaves it where it is.
    const bool inGuide = over && window_ && over->window() == window_.data();
    showAt(over, inGuide ? QString() : sectionOf(over));
}

void UserGuide::watchApplication() {
    qApp->installEventFilter(this);
}

bool UserGuide::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
        return false;
    // A message box or a dialog would block the guide's window; a window that is modal
    // over its parent only (Keldmoor's upkeep windows) does not.
    if (QWidget* modal = QApplication::activeModalWidget();
        modal && (qobject_cast<QDialog*>(modal) || modal->windowModality() == Qt::ApplicationModal))
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    show(widget->window());
    return true;
}

} // namespace yb::platform
