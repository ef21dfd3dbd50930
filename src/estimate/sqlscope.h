#pragma once
// A Qt SQL connection of its own for one piece of work on a file, removed again when
// the work is done.

#include <QSqlDatabase>
#include <QString>

namespace yb::estimate {

class SqlScope {
public:
    enum class Access { ReadWrite, ReadOnly, Immutable };

    // A connection to `path`; read-only when asked (a missing file then fails to open
    // instead of being made).
    SqlScope(const QString& path, bool readOnly);
    // A connection to `path` as asked. Immutable: read-only, and the file is taken never
    // to change while it is open, so nothing is written beside it (no lock, no -shm or
    // -wal file).
    SqlScope(const QString& path, Access access);
    ~SqlScope();
    SqlScope(const SqlScope&) = delete;
    SqlScope& operator=(const SqlScope&) = delete;

    // Opens the file. False: it cannot be opened, and `error` says why.
    bool open(QString* error);
    QSqlDatabase db() const;

    // Bounds every later statement on this connection: no text or blob longer than
    // `maxBytes`, and no statement running past `maxSteps` virtual machine steps in all
    // (it then fails as interrupted). False when the driver gives no handle to bound.
    bool bound(int maxBytes, long long maxSteps);

private:
    static int progress(void* scope);

    QString name_;
    long long stepsLeft_ = 0;
};

} // namespace yb::estimate
