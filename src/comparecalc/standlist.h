#pragma once
// A stand list read from CSV, one stand a row: the header's columns matched by their
// usual names, each row checked and turned into a stand or into the reason it is left
// out. Read as a stream, one record at a time, so a list of any length takes little
// memory. Quoted fields, embedded commas and line breaks, CRLF and a BOM are read.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class QIODevice;

namespace yb::comparecalc {

// The CSV records of a device: fields of one record, and the line it begins on.
class CsvRecords {
public:
    explicit CsvRecords(QIODevice& device);
    // The next record; false at the end of the device.
    bool next(QStringList* fields, qint64* line);

private:
    QIODevice& device_;
    qint64 line_ = 0;
    bool first_ = true;
    bool readLine(QString* out);
};

enum class StandColumn {
    Id,
    Volume,
    Ccf,
    Factor,
    Distance,
    Size,
    System,
    Process,
    Direction,
    Note
};
inline constexpr int StandColumnCount = 10;

// Which field of a record holds each column (-1: none).
struct StandHeader {
    std::array<int, StandColumnCount> columns;
    int at(StandColumn c) const { return columns[size_t(c)]; }
};

// The header's columns, or in `error` the columns found and the ones needed.
std::optional<StandHeader> standHeader(const QStringList& fields, QString* error);

struct Stand {
    qint64 line = 0;
    QString id;
    QString volume; // as written
    double volumeValue = 0.0;
    bool ccf = false;         // the volume is in CCF
    float conversion = 1.38f; // CCF per MBF
    double volumeMbf = 0.0;
    QString distance, size;
    QString system, process; // both or neither
    bool downhill = false;
    QString note;
};

// One record read as a stand, or the reason it is left out in `error`.
std::optional<Stand> standOf(const StandHeader& header, const QStringList& fields, qint64 line,
                             QString* error);

// Whether every field of the record is blank: such a line is no stand and no mistake.
bool blankRecord(const QStringList& fields);

} // namespace yb::comparecalc
