#pragma once
// The two database files, found by fixed names in the current directory.

#include <QString>

namespace yb::data {

inline constexpr const char* MasterFileName = "MainNvo.mdb";
inline constexpr const char* WorkingFileName = "TavNvo.mdb";

// The path of a file in the current directory, matched without regard to letter
// case: an existing file whose name differs only in case is used as it is.
QString resolveFile(const QString& fileName);

// How messages name a file: its name and the folder it is (or should be) in.
QString describeFile(const QString& path);

// How messages begin with a database file: "The master database", "The working
// database", "The backup of the master database" (a copy named "MainNvo-….mdb") or, for
// any other name, "The database file".
QString databaseKind(const QString& path);

} // namespace yb::data
