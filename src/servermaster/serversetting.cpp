#include "serversetting.h"

#include "dbfiles.h"

#include <QFile>
#include <QRegularExpression>

namespace yb {

std::optional<ServerSetting> readServerSetting(const QString& settingsPath, QString* problem) {
    if (problem)
        problem->clear();
    QFile in(resolveFile(settingsPath));
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    // Read by hand: a connection string holds equals signs and spaces that an INI
    // reader would take apart.
    static const QByteArray key("MasterServer=");
    while (!in.atEnd()) {
        const QByteArray line = in.readLine().trimmed();
        if (!line.startsWith(key))
            continue;
        const QString conninfo = QString::fromUtf8(line.mid(key.size())).trimmed();
        if (conninfo.isEmpty())
            return std::nullopt;
        static const QRegularExpression password(QStringLiteral("(^|\\s)password\\s*="),
                                                 QRegularExpression::CaseInsensitiveOption);
        if (conninfo.contains(password) || conninfo.contains(u';') ||
            conninfo.contains(QLatin1String("://"))) {
            if (problem)
                *problem = QStringLiteral("The master server setting in %1 is not usable: give "
                                          "it as key=value words without a password (the "
                                          "password belongs in ~/.pgpass).")
                               .arg(describeFile(settingsPath));
            return std::nullopt;
        }
        return ServerSetting{conninfo};
    }
    return std::nullopt;
}

} // namespace yb
