#pragma once
// One connection to a database file, opened when first needed and again after it
// was closed. Shared and read-write; several may be open on one file at once.

#include <QSqlDatabase>
#include <QString>

namespace yb {

class Connection {
public:
    explicit Connection(QString path);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QString& path() const { return path_; }
    // Opens the connection if it is not open. A missing file is an error (it is never
    // created), and so is a file that is not a database.
    bool open(QString* error);
    bool isOpen() const;
    void close();
    QSqlDatabase database() const;

private:
    QString path_;
    QString name_;
};

} // namespace yb
