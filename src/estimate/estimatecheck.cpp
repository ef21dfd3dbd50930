/*
 * Decides whether an estimate read from a file may be used, and words the reason when it may not.
 * The schema check works on the open database before its rows are read; the content checks work on
 * the filled Estimate, lengths first, then the entries as numbers, then the machines. The saving
 * side shares the length check, so both directions keep the same limits. A failing check sets the
 * error text and returns false, and its callers pass that result on. Only the recomputation of
 * machine results at the end changes an estimate.
 */
#include "estimate/estimatecheck.h"

#include "figures/machinerate.h"
#include "figures/numbers.h"

#include <QSqlQuery>
#include <QVariant>
#include <cmath>

namespace yb::estimate {
namespace {

// Returns false in every case, so that a check can refuse in one return statement. A null `error`
// means that the caller wants the verdict alone.
bool fail(QString* error, const QString& why) {
    if (error)
        *error = why;
    return false;
}

// Adds the closing full stop itself, so `why` comes without one.
QString damaged(const QString& why) {
    return QStringLiteral("the file is damaged: %1.").arg(why);
}

// Longer texts are named by their start only.
QString shown(const QString& text) {
    return text.size() <= 40 ? text : text.left(40) + QStringLiteral("…");
}

// The result has no full stop, because its users end it differently: damaged() adds one, and a
// save goes on with "; shorten it and save again."
QString tooLong(const QString& what, int limit) {
    return QStringLiteral("%1 is longer than %2 characters").arg(what).arg(limit);
}

// `text` points into the estimate the list was made from, so the list must not outlive that
// estimate or be used after it changes.
struct NamedEntry {
    QString name;
    const QString* text;
    bool strict; // the box refuses a text that is not a number (an empty box stays)
};

// The one list of boxes behind both the length check and the number check. The net cost boxes are
// in it only when the estimate got that far.
QList<NamedEntry> entriesOf(const Estimate& e) {
    QList<NamedEntry> list;
    // Takes the text by reference and keeps its address, so it must be given a member of the
    // estimate and not a temporary.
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
    // An empty default means that none was kept, so it is left out. The others must be whole
    // numbers, like the strict boxes.
    for (const QString* text :
         {&d.numOf[0], &d.numOf[1], &d.numOf[2], &d.indCost, &d.loads, &d.boardFeet})
        if (!text->isEmpty())
            list.append({QStringLiteral("default"), text, true});
    return list;
}

} // namespace

bool textsFit(const Estimate& e, QString* error) {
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
    // The limit itself still fits: 255 characters pass and 256 are refused.
    for (const auto& [what, text] : texts)
        if (text->size() > MaxTextLength)
            return fail(error, tooLong(QLatin1String(what), MaxTextLength));
    if (e.note.size() > MaxNoteLength)
        return fail(error, tooLong(QStringLiteral("the note"), MaxNoteLength));
    // Messages count machines from 1, so index 0 is "machine 1". The number stands in for the name
    // because the name may be the text that is too long.
    for (qsizetype m = 0; m < e.machines.size(); ++m) {
        if (e.machines[m].name.size() > MaxTextLength)
            return fail(
                error, tooLong(QStringLiteral("the name of machine %1").arg(m + 1), MaxTextLength));
        for (const QString& figure : e.machines[m].figures)
            if (figure.size() > MaxTextLength)
                return fail(error, tooLong(QStringLiteral("a figure of machine %1").arg(m + 1),
                                           MaxTextLength));
    }
    for (const NamedEntry& entry : entriesOf(e))
        if (entry.text->size() > MaxTextLength)
            return fail(error,
                        tooLong(QStringLiteral("the entry %1").arg(entry.name), MaxTextLength));
    return true;
}

namespace {

bool entriesSound(const Estimate& e, QString* error) {
    for (const NamedEntry& entry : entriesOf(e)) {
        const QString& text = *entry.text;
        // Refused are a spelled-out non-finite value, a leading number that is not finite and, in
        // a strict box, a text that is no number. An empty text is exempt from the last test only.
        const bool refused = spellsNonFinite(text) ||
                             !std::isfinite(figures::leadingNumber(text)) ||
                             (entry.strict && !text.isEmpty() && !figures::strictNumber(text));
        if (refused)
            return fail(error,
                        damaged(QStringLiteral("the entry %1 holds \"%2\", which is not a number "
                                               "the screens compute with")
                                    .arg(entry.name, shown(text))));
    }
    return true;
}

bool machinesSound(const Estimate& e, QString* error) {
    for (const MachineRecord& m : e.machines) {
        // The computation writes its results into the texts it is given, so it gets a copy and the
        // estimate stays as it was read.
        figures::CostTexts texts = m.figures;
        const figures::MachineRateReport report = figures::reCalc(texts, m.name);
        if (!report.ok())
            return fail(error, damaged(QStringLiteral("the figures of the machine \"%1\" cannot be "
                                                      "computed (%2)")
                                           .arg(shown(m.name), report.summary())));
    }
    return true;
}

} // namespace

bool plainSchema(const QSqlDatabase& db, const QStringList& tables, QString* error) {
    QSqlQuery q(db);
    // SQLite keeps NULL as the SQL of the indexes it makes by itself; coalesce turns that into an
    // empty text.
    if (!q.exec(QStringLiteral("SELECT type, name, coalesce(sql, '') FROM sqlite_master")))
        return true;
    while (q.next()) {
        const QString type = q.value(0).toString();
        const QString name = shown(q.value(1).toString());
        // sqlite_master lists a virtual table with the type "table", so only its SQL text tells it
        // apart from a plain one.
        const bool isVirtual = q.value(2).toString().simplified().startsWith(
            QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive);
        if (type == QLatin1String("view") || type == QLatin1String("trigger"))
            return fail(error, damaged(QStringLiteral("it holds the %1 \"%2\"").arg(type, name)));
        if (isVirtual)
            return fail(error,
                        damaged(QStringLiteral("it holds the virtual table \"%1\"").arg(name)));
        // Catches, for example, an index that bears the name of an expected table. The full name
        // is compared, not the shortened one made for messages, and without regard to case, as
        // SQLite compares names.
        if (type != QLatin1String("table") &&
            tables.contains(q.value(1).toString(), Qt::CaseInsensitive))
            return fail(error, damaged(QStringLiteral("\"%1\" is not a table").arg(name)));
    }
    // A computed column runs an expression at every reading; an estimate has none.
    for (const QString& table : tables) {
        // The xinfo form is needed because the plain table_info leaves generated columns out;
        // `hidden` is 0 for an ordinary column.
        q.prepare(QStringLiteral("SELECT count(*) FROM pragma_table_xinfo(?) WHERE hidden <> 0"));
        q.addBindValue(table);
        if (q.exec() && q.next() && q.value(0).toInt() > 0)
            return fail(
                error, damaged(QStringLiteral("the table \"%1\" has computed columns").arg(table)));
    }
    return true;
}

bool soundContents(const Estimate& e, QString* error) {
    // textsFit() gives a bare reason, so it is caught in a local text and framed as damage here.
    // The two later checks frame their own.
    if (QString tooLong; !textsFit(e, &tooLong))
        return fail(error, damaged(tooLong));
    return entriesSound(e, error) && machinesSound(e, error);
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

// Computes on a copy and takes over the calculated fields only, so the inputs keep their texts.
// The report of the computation is not looked at here; soundContents() is the check that refuses a
// machine that cannot be computed.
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
