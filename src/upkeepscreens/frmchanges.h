#pragma once
// Keldmoor's change record window: every logged change, newest first, filtered by
// machine and date, exported as CSV.

#include "changelog.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QTableWidget;

namespace yb {

class Connection;
class Dialogs;

namespace admin {

class FrmChanges : public QWidget {
    Q_OBJECT
public:
    FrmChanges(const QString& masterPath, Dialogs& dialogs, QWidget* parent = nullptr);
    // The record on a master reached through `master` (a server's login).
    FrmChanges(std::unique_ptr<Connection> master, Dialogs& dialogs, QWidget* parent = nullptr);
    ~FrmChanges() override;

    // Reads the record again with the current filter; false (after telling the user)
    // when the master cannot be read.
    bool refresh();
    bool exportCsv();
    const QList<ChangeEntry>& entries() const { return entries_; }

private:
    ChangeFilter filter() const;

    Dialogs& dialogs_;
    std::unique_ptr<Connection> master_;
    QComboBox* machine_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* count_ = nullptr;
    QList<ChangeEntry> entries_;
};

} // namespace admin
} // namespace yb
