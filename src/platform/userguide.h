#pragma once
// The user guide inside the programs: F1 on any screen opens it in a window of its own,
// rendered from the same Markdown file as the printed guide, with its pictures, at the
// section about that screen. Links inside the guide move to their section.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTextBrowser>
#include <functional>

class QUrl;
class QWidget;

namespace yb::platform {

class Dialogs;

class UserGuide : public QObject {
    Q_OBJECT
public:
    // `folders`: where to look for user-guide.md, in order.
    explicit UserGuide(Dialogs& dialogs, QStringList folders = defaultFolders(),
                       QObject* parent = nullptr);
    ~UserGuide() override;

    // The installed documentation, then the source tree the program was built from.
    static QStringList defaultFolders();
    // The guide's file, or empty when none of the folders holds one.
    QString guideFile() const;

    // The heading (its text as the guide writes it) that F1 opens at, by the window's
    // objectName. A window without one opens the guide where it was, or at the top.
    void setSections(QHash<QString, QString> sections) { sections_ = std::move(sections); }
    const QHash<QString, QString>& sections() const { return sections_; }

    // The name a link gives a heading ("#7-the-site-cost"): lower case, punctuation
    // dropped, spaces as hyphens, as Markdown renderers name them.
    static QString anchorOf(const QString& heading);

    // Brings up the guide's window (one for the program) at the section of `over`'s
    // window, or says that no guide is installed.
    void show(QWidget* over);
    // The same at a heading of the guide (empty: where the window was). False when the
    // guide has no such heading.
    bool showAt(QWidget* over, const QString& heading);
    QTextBrowser* window() const { return window_.data(); }
    // The names of the open guide's headings, in its order.
    const QStringList& anchors() const { return anchors_; }

    // Where a link to outside the guide (http and https only) is opened; the desktop's
    // browser unless a test puts its own.
    void setExternalOpener(std::function<void(const QUrl&)> opener) {
        openExternal_ = std::move(opener);
    }

    // Catches F1 in every window of the application, message boxes excepted.
    void watchApplication();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool open(QWidget* over);
    void nameHeadings();
    void follow(const QUrl& link);
    bool moveTo(qsizetype at);
    QString sectionOf(QWidget* over) const;

    Dialogs& dialogs_;
    QStringList folders_;
    QHash<QString, QString> sections_;
    QStringList anchors_; // every heading's name, in the guide's order
    QList<int> headings_; // and its block's number
    std::function<void(const QUrl&)> openExternal_;
    QPointer<QTextBrowser> window_;
};

} // namespace yb::platform
