#pragma once
// What the reliability tests check in a database file, read with a read-only
// connection that leaves no file behind: its integrity, its bytes, every table's
// content, the cost fields of each machine, and extra rows that make a file large.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace yb::test {

// "ok", or what PRAGMA integrity_check (or opening the file) reports.
QString integrity(const QString& path);

// SHA-256 of the whole file; empty if it cannot be read.
QByteArray fileDigest(const QString& path);

// SHA-256 over the catalogue and every table's rows in row order (but those of
// `exceptTable`): equal digests mean no table or stored query changed.
QByteArray contentDigest(const QString& path, const QString& exceptTable = QString());

// The cost fields of every machine, by row key.
QMap<qlonglong, QList<double>> machineFields(const QString& path, QString* error);

// Adds `rows` production records (about `bytesPerRow` bytes each) to system 1, so that
// the file reaches a size that takes a while to copy. `seed` changes every figure.
void addProductionRows(const QString& path, int rows, int bytesPerRow, int seed);

} // namespace yb::test
