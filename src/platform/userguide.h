#pragma once
// The user guide inside the programs: F1 on any screen opens it in a window of its own,
// rendered from the same Markdown file as the printed guide, with its pictures.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTextBrowser>

class QWidget;

namespace yb {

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

    // Brings up the guide's window (one for the program), or says that no guide is
    // installed.
    void show(QWidget* over);
    QTextBrowser* window() const { return window_.data(); }

    // Catches F1 in every window of the application, message boxes excepted.
    void watchApplication();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Dialogs& dialogs_;
    QStringList folders_;
    QPointer<QTextBrowser> window_;
};

} // namespace yb
