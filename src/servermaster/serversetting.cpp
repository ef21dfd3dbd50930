#include "servermaster/serversetting.h"

#include "data/dbfiles.h"

#include <QFile>
#include <libpq-fe.h>
#include <memory>

namespace yb::servermaster {
namespace {

const QByteArray SettingKey("MasterServer");

// The connection string after "MasterServer", blanks allowed around the equals sign;
// no value for a line that sets something else.
std::optional<QByteArray> settingValue(const QByteArray& line) {
    const qsizetype equals = line.indexOf('=');
    if (equals < 0 || line.left(equals).trimmed() != SettingKey)
        return std::nullopt;
    return line.mid(equals + 1).trimmed();
}

QString unusable(const QString& settingsPath, const QString& fault) {
    return QStringLiteral("The master server setting in %1 is not usable: %2")
        .arg(data::describeFile(settingsPath), fault);
}

// The fault of a connection string as libpq reads it: a syntax error, or a password in
// any of its spellings; empty when it can be used.
QString conninfoFault(const QByteArray& conninfo) {
    char* error = nullptr;
    const std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(
        PQconninfoParse(conninfo.constData(), &error), &PQconninfoFree);
    if (!options) {
        // libpq's sentence quotes the words around the fault; near a password those
        // words may be the password itself, which is never shown.
        const bool nearPassword = conninfo.toLower().contains("password");
        const QString why = !error || nearPassword ? QStringLiteral("libpq cannot read it")
                                                   : QString::fromUtf8(error).trimmed();
        PQfreemem(error);
        return QStringLiteral("its connection string has a syntax error (%1).").arg(why);
    }
    for (const PQconninfoOption* o = options.get(); o->keyword; ++o)
        if (qstrcmp(o->keyword, "password") == 0 && o->val)
            return QStringLiteral("it holds a password. Give it as key=value words without a "
                                  "password (the password belongs in ~/.pgpass).");
    return {};
}

} // namespace

bool readServerSetting(const QString& settingsPath, std::optional<ServerSetting>* setting,
                       QString* error) {
    setting->reset();
    if (error)
        error->clear();
    QFile in(data::resolveFile(settingsPath));
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return true;
    // Read by hand: a connection string holds equals signs and spaces that an INI
    // reader would take apart.
    while (!in.atEnd()) {
        const std::optional<QByteArray> value = settingValue(in.readLine().trimmed());
        if (!value)
            continue;
        if (value->isEmpty())
            return true;
        QString fault;
        if (value->contains(';') || value->contains("://"))
            fault = QStringLiteral("give it as key=value words without a password (the "
                                   "password belongs in ~/.pgpass), not as a URI or with "
                                   "semicolons.");
        else
            fault = conninfoFault(*value);
        if (!fault.isEmpty()) {
            if (error)
                *error = unusable(settingsPath, fault);
            return false;
        }
        *setting = ServerSetting{QString::fromUtf8(*value)};
        return true;
    }
    return true;
}

} // namespace yb::servermaster
