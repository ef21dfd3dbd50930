// The master schemas against the field table: every cost field is a column of
// MachineCost, of the view the programs read and save through, and of what a save
// through that view may write (SQLite's update trigger, PostgreSQL's column grant),
// in the table's order.
#include "figures/fieldtable.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace yb;

namespace {

QString schemaText(const QString& name) {
    QFile file(QStringLiteral(YB_DATABASE_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The text from `start` to the first `end` after it; empty when either is missing.
QString section(const QString& sql, const QString& start, const QString& end) {
    const qsizetype from = sql.indexOf(start);
    if (from < 0)
        return {};
    const qsizetype to = sql.indexOf(end, from + start.size());
    return to < 0 ? QString() : sql.mid(from + start.size(), to - from - start.size());
}

// Every first capture of `pattern` in `text`, in order.
QStringList captures(const QString& text, const QString& pattern) {
    QStringList names;
    const QRegularExpression re(pattern, QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch& m : re.globalMatch(text))
        names << m.captured(1);
    return names;
}

QStringList costColumns() {
    QStringList names;
    for (const figures::CostField& f : figures::CostFields)
        names << QString::fromLatin1(f.recordField);
    return names;
}

// The columns that are no cost field: keys, the machine's name and the bookkeeping of
// the PostgreSQL master.
const QStringList NoCostField = {"RowKey",     "SysMethId", "MachName",
                                 "RowVersion", "ChangedBy", "ChangedAt"};

QStringList withoutBookkeeping(QStringList names) {
    names.removeIf([](const QString& n) { return NoCostField.contains(n); });
    return names;
}

} // namespace

class TestFieldSchema : public QObject {
    Q_OBJECT
private slots:
    void columnsFollowTheFieldTable_data();
    void columnsFollowTheFieldTable();
    void triggerSetsEachColumnFromItself();
};

void TestFieldSchema::columnsFollowTheFieldTable_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("column"); // captures one column name a line
    const QString tableColumn = QStringLiteral("^\\s+(\\w+)\\s+(?:INTEGER|REAL|TEXT|DOUBLE|BIGINT|"
                                               "TIMESTAMPTZ)\\b");
    const QString viewColumn = QStringLiteral("^\\s+m\\.(\\w+),?\\s*$");
    for (const char* file : {"schema.sql", "schema-postgres.sql"}) {
        QTest::addRow("%s: table MachineCost", file) << file << "CREATE TABLE MachineCost ("
                                                     << "\n);" << tableColumn;
        QTest::addRow("%s: view QrySysMethAvgJoin", file)
            << file << "CREATE VIEW QrySysMethAvgJoin AS"
            << "FROM MachineCost" << viewColumn;
    }
    QTest::addRow("schema.sql: update trigger's SET list") << "schema.sql"
                                                           << "UPDATE MachineCost SET"
                                                           << "WHERE RowKey"
                                                           << "^\\s+(\\w+)\\s*=\\s*NEW\\.";
    QTest::addRow("schema-postgres.sql: the administrator's column grant") << "schema-postgres.sql"
                                                                           << "GRANT UPDATE ("
                                                                           << ") ON MachineCost"
                                                                           << "^\\s+(\\w+),?\\s*$";
}

void TestFieldSchema::columnsFollowTheFieldTable() {
    QFETCH(QString, file);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, column);
    const QString sql = schemaText(file);
    QVERIFY2(!sql.isEmpty(), qPrintable(file + QStringLiteral(" cannot be read")));
    const QString text = section(sql, start, end);
    QVERIFY2(!text.isEmpty(), qPrintable(start + QStringLiteral(" not found")));
    QCOMPARE(withoutBookkeeping(captures(text, column)), costColumns());
}

void TestFieldSchema::triggerSetsEachColumnFromItself() {
    const QString text =
        section(schemaText(QStringLiteral("schema.sql")), QStringLiteral("UPDATE MachineCost SET"),
                QStringLiteral("WHERE RowKey"));
    QVERIFY(!text.isEmpty());
    const QRegularExpression set(QStringLiteral("^\\s+(\\w+)\\s*=\\s*NEW\\.(\\w+)"),
                                 QRegularExpression::MultilineOption);
    int pairs = 0;
    for (const QRegularExpressionMatch& m : set.globalMatch(text)) {
        QCOMPARE(m.captured(2), m.captured(1));
        ++pairs;
    }
    QCOMPARE(pairs, figures::CostFieldCount);
}

QTEST_GUILESS_MAIN(TestFieldSchema)
#include "tst_fieldschema.moc"
