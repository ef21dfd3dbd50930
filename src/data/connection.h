#pragma once
// One connection to a database file, opened when first needed and again after it
// was closed. Shared and read-write; several may be open on one file at once.
// Or a connection to a server master that another part of the program logged in and
// owns: used as it is, never closed or opened again here.

#include <QSqlDatabase>
#include <QString>

namespace yb::data {

// A server connection opened elsewhere, by its Qt connection name; `description` names
// the server in messages.
struct SharedConnection {
    QString name;
    QString description;
};

class Connection {
public:
    explicit Connection(QString path);
    explicit Connection(const SharedConnection& shared);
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
    // A server's connection: names are folded to lower case there, as the server does
    // with names written without quotes.
    bool isShared() const { return shared_; }

private:
    QString path_;
    QString name_;
    bool shared_ = false;
};

} // namespace yb::data
