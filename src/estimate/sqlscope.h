#pragma once
// A Qt SQL connection of its own for one piece of work on a file, removed again when
// the work is done.

#include <QSqlDatabase>
#include <QString>

namespace yb::estimate {

class SqlScope {
public:
    // Opens `path`; read-only when asked (a missing file then fails instead of being made).
    SqlScope(const QString& path, bool readOnly);
    ~SqlScope();
    SqlScope(const SqlScope&) = delete;
    SqlScope& operator=(const SqlScope&) = delete;

    bool isOpen() const { return open_; }
    const QString& error() const { return error_; }
    QSqlDatabase db() const;

private:
    QString name_;
    bool open_ = false;
    QString error_;
};

} // namespace yb::estimate
