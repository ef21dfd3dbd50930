#pragma once
// Why a folder or a database file cannot be written, found by trying what a save or a
// copy does, and said in the words the messages use.

#include <QString>

class QSqlError;

namespace yb::data {

// The words for the error number of a failed write or file creation: "the disk is
// full" (ENOSPC, EDQUOT), "the folder is not writable" (EACCES, EPERM), "the file system
// is read-only" (EROFS), or the system's own words.
QString writeErrorText(int errnum);

// Whether something can be written in `folder`, tried by creating a small file there and
// removing it again. False: it cannot, and `error` says why.
bool folderWritable(const QString& folder, QString* error);

// Whether a save can change the database file `path`. False: the file is write-protected,
// its file system is read-only, or its folder (where the database keeps its journal during
// a save) is not writable or full; `error` says which.
bool fileWritable(const QString& path, QString* error);

// A database engine's error in the words of the messages: "the disk is full", or the
// engine's own text without the driver's step ("Unable to fetch row").
QString sqlFailureText(const QSqlError& error);

} // namespace yb::data
