/*
 * Turns the administrator password into an Argon2id hash string with libsodium, keeps that string
 * in a small text file and checks candidates against it. Storing hashes first and touches the file
 * only once a hash exists; checking finds the file, pulls out the hash line and lets libsodium
 * verify the candidate against it.
 */
#include "password/passwordsetting.h"

#include "data/dbfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <sodium.h>

namespace yb::password {
namespace {
// The hash line of the settings file. Read by hand: the hash holds commas and equals
// signs, which an INI reader would take apart.
QByteArray storedHash(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    while (!in.atEnd()) {
        const QByteArray line = in.readLine().trimmed();
        // The first line with this exact prefix wins; section headings are not looked at. sizeof
        // counts the closing zero, so 14 - 1 = 13 characters are cut off.
        if (line.startsWith("PasswordHash="))
            return line.mid(int(sizeof("PasswordHash=")) - 1);
    }
    return {};
}

bool sodiumReady() {
    // A repeated sodium_init() returns 1, so only a negative result means failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}
} // namespace

QString hashPassword(const QString& password) {
    if (!sodiumReady())
        return {};
    const QByteArray utf8 = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    // The string carries its own random salt and cost limits: hashing one password twice gives
    // different strings, so they cannot be compared for equality.
    if (crypto_pwhash_str(hash, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(hash);
}

PasswordSetting::Check PasswordSetting::check(const QString& candidate, QString* error) const {
    const QString file = data::resolveFile(path_);
    if (!QFileInfo(file).isFile()) {
        if (error)
            *error = QStringLiteral("The administrator password setting %1 is missing.")
                         .arg(data::describeFile(path_));
        return Check::Unavailable;
    }
    const QByteArray stored = storedHash(file);
    // An absent hash line comes back empty and fails the prefix test too. Unavailable stays apart
    // from Failed, so a broken setting is not taken for a wrong password.
    if (!stored.startsWith("$argon2") || !sodiumReady()) {
        if (error)
            *error = QStringLiteral("The administrator password setting %1 is damaged.")
                         .arg(data::describeFile(file));
        return Check::Unavailable;
    }
    const QByteArray utf8 = candidate.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0
               ? Check::Passed
               : Check::Failed;
}

bool PasswordSetting::store(const QString& password, QString* error) const {
    const auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    const QString hash = hashPassword(password);
    if (hash.isEmpty())
        return fail(QStringLiteral("The password could not be hashed."));
    // Written whole through a temporary file, so a failure never leaves half a setting.
    QSaveFile out(path_);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return fail(QStringLiteral("%1 cannot be written: %2").arg(path_, out.errorString()));
    // This text becomes the whole file, replacing whatever it held; the key must match the prefix
    // storedHash() looks for.
    const QByteArray text =
        "; Keldmoor administrator password: an Argon2id hash, never the password.\n"
        "; Change it with keldmoor-passwd.\n[Administrator]\nPasswordHash=" +
        hash.toLatin1() + "\n";
    if (out.write(text) != text.size() || !out.commit())
        return fail(QStringLiteral("%1 cannot be written: %2").arg(path_, out.errorString()));
    return true;
}

} // namespace yb::password
