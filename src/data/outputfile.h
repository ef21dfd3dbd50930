#pragma once
// Files the programs write whole (reports, exports, estimates): a new or regular file is
// replaced only once its new content is complete on the disk; a device or a pipe is never
// renamed over; two names of one file are recognised as one.

#include <QByteArray>
#include <QString>

namespace yb::data {

// Whether the two paths name one file: the same path once links are followed, or the
// same file on the disk (a hard link). False when either does not exist yet and the
// paths differ.
bool sameFile(const QString& a, const QString& b);

// What a write does with an existing file that is no regular file: a device (such as
// /dev/null) or a pipe is written into where it is, or refused.
enum class SpecialFiles { WriteInto, Refuse };

// The file a write of `path` replaces: the path itself, or where its symbolic links lead.
// Empty with the reason in `error` when the path is a folder, a special file that is
// refused, or cannot be looked up.
QString replacedFile(const QString& path, SpecialFiles special, QString* error);

// Writes `bytes` as the whole content of `path`. A regular (or new) file is written to a
// temporary file beside it, synced and renamed over it, so that a failure leaves the old
// file as it was; its permissions are kept. A special file is handled as `special` says.
// False with the reason in `error` ("the disk is full", "the folder is not writable", or
// the system's own words).
bool writeWholeFile(const QString& path, const QByteArray& bytes, SpecialFiles special,
                    QString* error);

// Whether `path` is a regular file to read. False: `error` says why not, in words that
// name the cause: "the file does not exist", "the link leads to no file", "it is a
// folder, not a file", "it is a device, not a file", "its folder cannot be entered
// (Permission denied)"…
bool isRegularFile(const QString& path, QString* error);

} // namespace yb::data
