#pragma once
// Fixture databases for tests: a temporary folder made the current directory, and
// SQLite files built from the schema and small SQL files.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace yb::test {

// Makes a fresh temporary folder the current directory for its lifetime.
class TempWorkdir {
public:
    TempWorkdir();
    ~TempWorkdir();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QString previous_;
};

// Creates (or replaces) `path` from the schema followed by the given fixture files
// (names relative to the fixtures folder, or absolute paths).
void buildDatabase(const QString& path, const QStringList& fixtures);

// Runs SQL text against an existing database file; returns the error, if any.
QString execSql(const QString& path, const QString& sql);

// The single value of a query, as text (for checks on stored figures).
QString queryValue(const QString& path, const QString& sql);

QString fixturePath(const QString& name);

// Copies the shipped master into the current folder as MainNvo.mdb, writable by its
// owner as an installed master is; false when it could not be copied.
bool copyShippedMaster();

} // namespace yb::test
