#pragma once
// The estimate file (.yarrowby): an SQLite file with its own small, versioned schema,
// written whole through a temporary file and a rename, and read with every part checked.

#include "estimate/estimate.h"

#include <optional>

namespace yb::estimate {

// Version 2 keeps the master's figures of each machine at the save; version 1 files
// are read as well.
inline constexpr int FileVersion = 2;
inline constexpr const char* FileSuffix = "yarrowby";

struct ReadOutcome {
    std::optional<Estimate> estimate;
    QString error;   // why the file cannot be used; empty when it was read
    int version = 0; // the file's format version, when it was read
    // For the user, when the estimate was read with something in place of what the file
    // lacks (the figures of fields added since it was saved); empty otherwise.
    QString notice;
};

// Writes the estimate to `path`, replacing an existing file only once the new one is
// complete. False on error, with the reason in `error`; `path` is then left as it was.
bool writeEstimate(const QString& path, const Estimate& estimate, QString* error = nullptr);

// Reads an estimate. A missing, damaged, truncated or foreign file, or one written by a
// newer version, gives the reason and no estimate. A cost field the file has no column
// for is read as its `missingText`, and the notice says so.
ReadOutcome readEstimate(const QString& path);

// The checksum of a master's machine and site cost tables (hex SHA-256); empty with
// `error` set when the master cannot be read.
QString masterChecksum(const QString& masterPath, QString* error = nullptr);

// The message that names the file and the reason an estimate cannot be opened.
QString cannotOpenMessage(const QString& path, const QString& reason);

} // namespace yb::estimate
