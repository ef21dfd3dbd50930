#include "estimate/estimatecheck.h"

#include "figures/machinerate.h"
#include "figures/numbers.h"

#include <QSqlQuery>
#include <QVariant>
#include <cmath>

namespace yb::estimate {
namespace {

QString damaged(const QString& why) {
    return QStringLiteral("the file is damaged: %1.").arg(why);
}

// Longer texts are named by their start only.
QString shown(const QString& text) {
    return text.size() <= 40 ? text : text.left(40) + QStringLiteral("…");
}

QString tooLong(const QString& what, int limit) {
    return QStringLiteral("%1 is longer than %2 characters").arg(what).arg(limit);
}

struct NamedEntry {
    QString name;
    const QString* text;
    bool strict; // the box refuses a text that is not a number (an empty box stays)
};

QList<NamedEntry> entriesOf(const Estimate& e) {
    QList<NamedEntry> list;
    const auto add = [&list](const QString& name, const QString& text, bool strict) {
        list.append({name, &text, strict});
    };
    for (int i = 0; i < RowCount; ++i) {
        const size_t k = size_t(i);
        add(QStringLiteral("TxNumUnit(%1)").arg(i), e.site.numUnit[k], false);
        add(QStringLiteral("NumOf(%1)").arg(i), e.site.numOf[k], true);
        add(QStringLiteral("DirCost(%1)").arg(i), e.site.dirCost[k], true);
    }
    add(QStringLiteral("TxIndCost"), e.site.indCost, false);
    add(QStringLiteral("Costs(17)"), e.site.opDays, false);
    if (e.reachedNetCost) {
        add(QStringLiteral("TxLoadsDay"), e.production.loads, false);
        add(QStringLiteral("TxBdFtDay"), e.production.boardFeet, false);
        add(QStringLiteral("TxConvCub"), e.net.conversion, false);
    }
    // The defaults the entries had, where the file keeps them: numbers of a record.
    const EntryDefaults& d = e.entryDefaults;
    for (const QString* text :
         {&d.numOf[0], &d.numOf[1], &d.numOf[2], &d.indCost, &d.loads, &d.boardFeet})
        if (!text->isEmpty())
            list.append({QStringLiteral("default"), text, true});
    return list;
}

} // namespace

QString lengthFault(const Estimate& e) {
    const QList<QPair<const char*, const QString*>> texts = {
        {"the logging system", &e.system},
        {"the process", &e.process},
        {"the date", &e.date},
        {"the program version", &e.programVersion},
        {"the master's file name", &e.masterFile},
        {"the master's checksum", &e.masterChecksum},
        {"the yarding distance", &e.production.distance},
        {"the tree size", &e.production.size},
        {"the sale", &e.sale},
        {"the unit", &e.unit},
        {"the preparer", &e.preparer}};
    for (const auto& [what, text] : texts)
        if (text->size() > MaxTextLength)
            return tooLong(QLatin1String(what), MaxTextLength);
    if (e.note.size() > MaxNoteLength)
        return tooLong(QStringLiteral("the note"), MaxNoteLength);
    for (qsizetype m = 0; m < e.machines.size(); ++m) {
        if (e.machines[m].name.size() > MaxTextLength)
            return tooLong(QStringLiteral("the name of machine %1").arg(m + 1), MaxTextLength);
        for (const QString& figure : e.machines[m].figures)
            if (figure.size() > MaxTextLength)
                return tooLong(QStringLiteral("a figure of machine %1").arg(m + 1), MaxTextLength);
    }
    for (const NamedEntry& entry : entriesOf(e))
        if (entry.text->size() > MaxTextLength)
            return tooLong(QStringLiteral("the entry %1").arg(entry.name), MaxTextLength);
    return {};
}

namespace {

QString entriesFault(const Estimate& e) {
    for (const NamedEntry& entry : entriesOf(e)) {
        const QString& text = *entry.text;
        const bool refused = spellsNonFinite(text) ||
                             !std::isfinite(figures::leadingNumber(text)) ||
                             (entry.strict && !text.isEmpty() && !figures::strictNumber(text));
        if (refused)
            return damaged(QStringLiteral("the entry %1 holds \"%2\", which is not a number "
                                          "the screens compute with")
                               .arg(entry.name, shown(text)));
    }
    return {};
}

QString machinesFault(const Estimate& e) {
    for (const MachineRecord& m : e.machines) {
        figures::CostTexts texts = m.figures;
        const figures::MachineRateReport report = figures::reCalc(texts, m.name);
        if (!report.ok())
            return damaged(QStringLiteral("the figures of the machine \"%1\" cannot be "
                                          "computed (%2)")
                               .arg(shown(m.name), report.summary()));
    }
    return {};
}

} // namespace

QString schemaFault(const QSqlDatabase& db, const QStringList& tables) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT type, name, coalesce(sql, '') FROM sqlite_master")))
        return {};
    while (q.next()) {
        const QString type = q.value(0).toString();
        const QString name = shown(q.value(1).toString());
        const bool isVirtual = q.value(2).toString().simplified().startsWith(
            QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive);
        if (type == QLatin1String("view") || type == QLatin1String("trigger"))
            return damaged(QStringLiteral("it holds the %1 \"%2\"").arg(type, name));
        if (isVirtual)
            return damaged(QStringLiteral("it holds the virtual table \"%1\"").arg(name));
        if (type != QLatin1String("table") &&
            tables.contains(q.value(1).toString(), Qt::CaseInsensitive))
            return damaged(QStringLiteral("\"%1\" is not a table").arg(name));
    }
    // A computed column runs an expression at every reading; an estimate has none.
    for (const QString& table : tables) {
        q.prepare(QStringLiteral("SELECT count(*) FROM pragma_table_xinfo(?) WHERE hidden <> 0"));
        q.addBindValue(table);
        if (q.exec() && q.next() && q.value(0).toInt() > 0)
            return damaged(QStringLiteral("the table \"%1\" has computed columns").arg(table));
    }
    return {};
}

QString contentFault(const Estimate& e) {
    QString fault = lengthFault(e);
    if (!fault.isEmpty())
        return damaged(fault);
    if (fault.isEmpty())
        fault = entriesFault(e);
    if (fault.isEmpty())
        fault = machinesFault(e);
    return fault;
}

bool spellsNonFinite(const QString& text) {
    QString t = text.simplified().toLower();
    if (t.startsWith(u'+') || t.startsWith(u'-'))
        t.remove(0, 1);
    t = t.trimmed();
    if (t == QLatin1String("nan") || t == QLatin1String("inf") || t == QLatin1String("infinity"))
        return true;
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && !std::isfinite(v);
}

void recomputeResults(Estimate& e) {
    for (MachineRecord& m : e.machines) {
        figures::CostTexts texts = m.figures;
        figures::reCalc(texts, m.name);
        for (int i = 0; i < figures::CostFieldCount; ++i)
            if (figures::isCalculatedField(i) && !texts[size_t(i)].isEmpty())
                m.figures[size_t(i)] = figures::savedText(i, texts[size_t(i)]);
    }
}

} // namespace yb::estimate
