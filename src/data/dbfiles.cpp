/*
 * Finds database files whatever the letter case of their names, and words those files for
 * messages. The functions keep no state and look at the disk afresh at each call; databaseKind
 * goes by the name alone, so it also serves for a file that is missing.
 */
#include "data/dbfiles.h"

#include <QDir>
#include <QFileInfo>

namespace yb::data {

QString resolveFile(const QString& fileName) {
    QFileInfo direct(fileName);
    // An exact match wins; the folder is listed only when there is none.
    if (direct.exists())
        return fileName;
    QDir dir = direct.dir();
    const QString name = direct.fileName();
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    // With no match the name comes back unchanged, so a result does not mean that the file exists.
    return fileName;
}

QString describeFile(const QString& path) {
    QFileInfo info(path);
    return QStringLiteral("\"%1\" in the folder %2")
        .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()));
}

QString databaseKind(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    if (name.compare(QLatin1String(MasterFileName), Qt::CaseInsensitive) == 0)
        return QStringLiteral("The master database");
    if (name.compare(QLatin1String(WorkingFileName), Qt::CaseInsensitive) == 0)
        return QStringLiteral("The working database");
    // Keldmoor's copies of the master before a price update: "MainNvo-<time>.mdb".
    const QString master = QFileInfo(QLatin1String(MasterFileName)).completeBaseName();
    // "MainNvo-1.mdb" passes both tests; "MainNvo-1.mdb.old" fails the second and is just a
    // database file.
    if (name.startsWith(master + QLatin1Char('-'), Qt::CaseInsensitive) &&
        name.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive))
        return QStringLiteral("The backup of the master database");
    return QStringLiteral("The database file");
}

} // namespace yb::data
