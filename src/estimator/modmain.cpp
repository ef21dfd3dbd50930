/*
 * Brings the estimator up in a fixed order: lock, fresh working database, then screens. start()
 * drives it and calls refreshed() either directly, before a navigator exists, or through a
 * callback handed to the navigator, when the splash may already be showing. Each failing step ends
 * in false, which makes start() fail as well. The lock is taken first because the refresh replaces
 * the database that it guards.
 */
#include "estimator/modmain.h"

#include "data/dbfiles.h"
#include "estimator/navigator.h"
#include "platform/dialogs.h"
#include "servermaster/masterrefresh.h"
#include "servermaster/serversetting.h"
#include "shell/frmsplash.h"

#include <QDateTime>
#include <QFileInfo>

namespace yb::estimator {

ModMain::ModMain(platform::Dialogs& dialogs, platform::Printer& printer, platform::ProgramEnd& end,
                 int splashMs)
    : dialogs_(dialogs), printer_(printer), end_(end), splashMs_(splashMs),
      lock_(QString::fromLatin1(data::WorkingFileName)) {}

// Defined here because the unique_ptr needs the complete EstimatorNavigator to delete it, and the
// header only declares that class.
ModMain::~ModMain() = default;

// Two answers are needed before a lock is taken over: the offer beside the error, then a question
// naming the other computer. Declining either returns false with no further message.
bool ModMain::takeOverLock(const QString& error) {
    const std::optional<data::LockHolder> holder = lock_.holder();
    if (!holder || !holder->otherComputer) {
        dialogs_.message(nullptr, error, QStringLiteral("Yarrowby"),
                         platform::MessageIcon::Critical);
        return false;
    }
    if (!dialogs_.messageWithOffer(nullptr, error, QStringLiteral("Yarrowby"),
                                   platform::MessageIcon::Critical,
                                   QStringLiteral("Take Over Lock\u2026")))
        return false;
    const QString question =
        QStringLiteral(
            "Take over the lock of the estimator on \"%1\"?\n\n"
            "If that estimator is still running, both then work on the same working "
            "database: this start replaces the figures it has stored, its next reset or "
            "start replaces yours, and when it ends it removes this one's lock. Take the lock "
            "over only if no estimator runs on \"%1\" in this folder.")
            .arg(holder->host);
    if (!dialogs_.askYesNo(nullptr, question, QStringLiteral("Yarrowby"),
                           platform::MessageIcon::Critical))
        return false;
    QString why;
    // Passes on the holder that was read before the questions, so the request names the lock the
    // user was asked about.
    if (!lock_.takeOver(*holder, &why)) {
        dialogs_.message(nullptr, why, QStringLiteral("Yarrowby"), platform::MessageIcon::Critical);
        return false;
    }
    return true;
}

bool ModMain::start() {
    QString error;
    if (!lock_.acquire(&error) && !takeOverLock(error))
        return false;
    // A master on a server may ask for a password and offer the copy of an earlier start:
    // both before any screen. A master file is copied behind the splash, within its
    // 500 ms; a failed copy hides the splash before it is told.
    std::optional<servermaster::ServerSetting> server;
    // True for a configured server and also when the setting cannot be read; only a setting that
    // reads well and names no server takes the splash path. The read has to stay on the left of
    // the ||, since it fills `server`.
    const bool onServer = !servermaster::readServerSetting(
                              QString::fromLatin1(servermaster::EstimatorSettingsFile), &server) ||
                          server.has_value();
    if (onServer && !refreshed())
        return false;
    // Stored in the member before its start() runs, so that refreshed(), called back from there,
    // can find the splash and hide it.
    navigator_ = std::make_unique<EstimatorNavigator>(dialogs_, printer_, end_, splashMs_);
    if (onServer) {
        navigator_->start();
        return true;
    }
    if (navigator_->start([this] { return refreshed(); }))
        return true;
    navigator_.reset();
    return false;
}

// On failure the lock has been released and the user told or asked, so callers only need to pass
// the false on.
bool ModMain::refreshed() {
    const auto askPassword = [this] {
        return dialogs_.askPassword(nullptr, QStringLiteral("Yarrowby"),
                                    QString::fromLatin1(servermaster::ServerPasswordLabel));
    };
    QString error;
    bool serverUnavailable = false;
    if (servermaster::refreshFromMaster(QString::fromLatin1(servermaster::EstimatorSettingsFile),
                                        QString::fromLatin1(data::MasterFileName),
                                        QString::fromLatin1(data::WorkingFileName), askPassword,
                                        &error, &serverUnavailable))
        return true;
    // With a server master there is no navigator yet, hence the null test.
    if (navigator_ && navigator_->splash())
        navigator_->splash()->hide();
    // A server master that cannot be reached leaves the choice of going on with the
    // working copy of an earlier start, if there is one.
    const QFileInfo earlier(data::resolveFile(QString::fromLatin1(data::WorkingFileName)));
    // The question already contains the error text. If the server is out of reach and an earlier
    // copy exists, answering No therefore ends the start without a second message; in the other
    // failures the message below tells the error.
    const bool goOn =
        serverUnavailable && earlier.isFile() &&
        dialogs_.askYesNo(
            nullptr,
            error + QStringLiteral("\n\nThe working copy from %1 is on this computer. "
                                   "Go on with it? (No ends Yarrowby.)")
                        .arg(earlier.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm"))),
            QStringLiteral("Yarrowby"), platform::MessageIcon::Critical);
    if (goOn)
        return true;
    // Released before the message, so the lock is not held while the message waits to be closed.
    lock_.release();
    if (!serverUnavailable || !earlier.isFile())
        dialogs_.message(nullptr, error + QStringLiteral("\n\nYarrowby cannot start."),
                         QStringLiteral("Yarrowby"), platform::MessageIcon::Critical);
    return false;
}

} // namespace yb::estimator
