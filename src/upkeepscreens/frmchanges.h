#pragma once
// Keldmoor's change record window: every logged change, newest first, filtered by
// machine and date, exported as CSV.

#include "upkeep/changelog.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;

namespace yb::data {
class Connection;
} // namespace yb::data

namespace yb::platform {
class Dialogs;
} // namespace yb::platform

namespace yb::upkeepscreens {

class FrmChanges : public QWidget {
    Q_OBJECT
public:
    FrmChanges(const QString& masterPath, platform::Dialogs& dialogs, QWidget* parent = nullptr);
    // The record on a master reached through `master` (a server's login).
    FrmChanges(std::unique_ptr<data::Connection> master, platform::Dialogs& dialogs,
               QWidget* parent = nullptr);
    ~FrmChanges() override;

    // Reads the record again with the current filter; false (after telling the user)
    // when the master cannot be read.
    bool refresh();
    bool exportCsv();
    const QList<upkeep::ChangeEntry>& entries() const { return entries_; }

private:
    // The constructor's steps.
    void makeTable();
    void layOut(QPushButton* exportButton, QPushButton* close);
    upkeep::ChangeFilter filter() const;

    platform::Dialogs& dialogs_;
    std::unique_ptr<data::Connection> master_;
    QComboBox* machine_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* count_ = nullptr;
    QList<upkeep::ChangeEntry> entries_;
};

} // namespace yb::upkeepscreens
