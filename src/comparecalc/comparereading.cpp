// The records of every system and process read at once for a comparison: one selection
// a table, grouped in memory, instead of the screens' few selections for each system.
#include "comparecalc/comparecalc.h"
#include "comparecalc/comparekeys.h"
#include "comparecalc/production.h"
#include "data/connection.h"
#include "data/recordbinding.h"
#include "figures/numbers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstring>

namespace yb::comparecalc {
namespace {

bool failed(const QSqlQuery& q, QString* error) {
    if (error)
        *error = q.lastError().text();
    return false;
}

// A text bound as the upper end of a range; past every text, a blob.
QVariant upper(const TextRange& range) {
    return range.high ? QVariant(*range.high) : QVariant(QByteArray("\xff"));
}

// A stored value as valueText writes it; the texts of numbers are kept, since the same
// figures recur in many machines.
class ValueTexts {
public:
    QString of(const QVariant& value) {
        if (value.metaType().id() != QMetaType::Double)
            return data::valueText(value);
        const double number = value.toDouble();
        quint64 bits;
        std::memcpy(&bits, &number, sizeof bits);
        auto it = texts_.constFind(bits);
        if (it == texts_.constEnd())
            it = texts_.insert(bits, figures::generalNumber(number));
        return *it;
    }

private:
    QHash<quint64, QString> texts_;
};

// The same few distance and size texts recur in every system: their keys are worked
// out once.
class Keys {
public:
    const QString& distance(const QString& text) {
        auto it = distances_.constFind(text);
        if (it == distances_.constEnd())
            it = distances_.insert(text, distanceKey(text).key());
        return *it;
    }
    const QString& size(const QString& text) {
        auto it = sizes_.constFind(text);
        if (it == sizes_.constEnd())
            it = sizes_.insert(text, folded(text));
        return *it;
    }

private:
    QHash<QString, QString> distances_, sizes_;
};

} // namespace

bool CompareSource::readPairKeys(QHash<qint64, QString>* out, QString* error) {
    if (reading_ && pairKeys_) {
        *out = *pairKeys_;
        return true;
    }
    out->clear();
    QSqlQuery q(connection_->database());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT SysMethId, Name, Description FROM SysMeth")))
        return failed(q, error);
    while (q.next())
        out->insert(q.value(0).toLongLong(),
                    pairKey(data::valueText(q.value(1)), data::valueText(q.value(2))));
    if (reading_)
        pairKeys_ = *out;
    return true;
}

namespace {

// Each system's records at the distances that can match, sought in the index of
// distances by system; of them, the ones whose distance and size match, by system.
bool matchingProduction(QSqlDatabase db, const QList<TextRange>& distances, const QString& distance,
                        const QString& size, const QHash<qint64, QString>& pairs,
                        QHash<QString, QList<ProductionRecord>>* matching, QString* error) {
    const QString wantedDistance = distanceKey(distance).key();
    const QString wantedSize = folded(size);
    const Condition sizes = sizeCondition(QStringLiteral("p.LogSize"), sizePrefix(wantedSize));
    QStringList rows;
    for (qsizetype i = 0; i < distances.size(); ++i)
        rows << QStringLiteral("(?, ?)");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString sql =
        QStringLiteral("WITH r(lo, hi) AS (VALUES %1) "
                       "SELECT s.SysMethId, p.YardDist, p.LogSize, p.Loads, p.BdFtPrDay "
                       "FROM SysMeth s CROSS JOIN r CROSS JOIN Production p "
                       "WHERE p.SysMethId = s.SysMethId AND p.YardDist >= r.lo AND "
                       "p.YardDist < r.hi AND (%2)")
            .arg(rows.join(QStringLiteral(", ")), sizes.sql);
    if (!q.prepare(sql))
        return failed(q, error);
    int n = 0;
    for (const TextRange& r : distances) {
        q.bindValue(n++, r.low);
        q.bindValue(n++, upper(r));
    }
    for (const QString& value : sizes.values)
        q.bindValue(n++, value);
    if (!q.exec())
        return failed(q, error);
    Keys keys;
    while (q.next()) {
        ProductionRecord p{data::valueText(q.value(1)), data::valueText(q.value(2)),
                           data::valueText(q.value(3)), data::valueText(q.value(4))};
        if (keys.distance(p.distance) != wantedDistance || keys.size(p.size) != wantedSize)
            continue;
        (*matching)[pairs.value(q.value(0).toLongLong())] << p;
    }
    return true;
}

} // namespace

bool CompareSource::productionAtEach(const QString& distance, const QString& size,
                                     QHash<QString, std::optional<ProductionRecord>>* out,
                                     QString* error) {
    out->clear();
    if (!ready(error))
        return false;
    const std::optional<QList<TextRange>> distances =
        utf8_ ? distanceRanges(distance) : std::nullopt;
    if (!distances)
        return productionOneByOne(distance, size, out, error);
    QHash<qint64, QString> pairs;
    if (!readPairKeys(&pairs, error))
        return false;
    QHash<QString, QList<ProductionRecord>> matching;
    if (!matchingProduction(connection_->database(), *distances, distance, size, pairs, &matching,
                            error))
        return false;
    for (const SystemProcess& sp : systems_) {
        const QString key = pairKey(sp.system, sp.process);
        const QList<ProductionRecord> found = matching.value(key);
        if (found.size() <= 1) {
            out->insert(key, found.isEmpty() ? std::nullopt : std::optional(found.first()));
            continue;
        }
        // More than one record matches: which one counts depends on the order of the
        // pickers' lists, so they are asked.
        std::optional<ProductionRecord> chosen;
        if (!productionAt(sp.system, sp.process, distance, size, &chosen, error))
            return false;
        out->insert(key, chosen);
    }
    return true;
}

// A distance without a leading number can be written in too many ways to be looked up:
// each system's distances are read as the picker reads them.
bool CompareSource::productionOneByOne(const QString& distance, const QString& size,
                                       QHash<QString, std::optional<ProductionRecord>>* out,
                                       QString* error) {
    for (const SystemProcess& sp : systems_) {
        std::optional<ProductionRecord> found;
        if (!productionAt(sp.system, sp.process, distance, size, &found, error))
            return false;
        out->insert(pairKey(sp.system, sp.process), found);
    }
    return true;
}

bool CompareSource::machinesOfEach(QHash<QString, QList<MachineRecord>>* out, QString* error) {
    out->clear();
    if (!ready(error))
        return false;
    QHash<qint64, QString> pairs;
    if (!readPairKeys(&pairs, error))
        return false;
    // The machine rate writes every calculated field before it reads it, except the
    // undercarriage of the types it does not compute: those need not be read.
    QStringList fields = {QStringLiteral("SysMethId"), QStringLiteral("MachName")};
    std::array<int, figures::CostFieldCount> columns{};
    for (const figures::CostField& f : figures::CostFields) {
        columns[size_t(f.index)] = -1;
        if (f.role == figures::FieldRole::Input || f.index == 34) {
            columns[size_t(f.index)] = int(fields.size());
            fields << QString::fromLatin1(f.recordField);
        }
    }
    // In the order of their row keys, which is the order the cost sheet's selection of
    // one system gives them.
    QSqlQuery q(connection_->database());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT %1 FROM MachineCost ORDER BY RowKey")
                    .arg(fields.join(QStringLiteral(", ")))))
        return failed(q, error);
    ValueTexts texts;
    while (q.next()) {
        const auto pair = pairs.constFind(q.value(0).toLongLong());
        if (pair == pairs.constEnd())
            continue; // not in the view of machines, which joins each to its system
        QList<MachineRecord>& list = (*out)[*pair];
        if (list.size() >= MaxMachines)
            continue;
        MachineRecord m;
        m.name = data::valueText(q.value(1));
        for (int i = 0; i < figures::CostFieldCount; ++i)
            if (columns[size_t(i)] >= 0)
                m.fields[size_t(i)] = texts.of(q.value(columns[size_t(i)]));
        list << m;
    }
    return true;
}

bool CompareSource::sitesOfEach(QHash<QString, SiteRecord>* out, QString* error) {
    out->clear();
    if (!ready(error))
        return false;
    QHash<qint64, QString> pairs;
    if (!readPairKeys(&pairs, error))
        return false;
    // The first record of each system, as the site cost screen's selection finds it.
    QSqlQuery q(connection_->database());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT SysMethId, ChainSaw, Chasers, RigChoke, IndirSiteCost "
                               "FROM SiteCost ORDER BY SiteCostId")))
        return failed(q, error);
    while (q.next()) {
        const auto pair = pairs.constFind(q.value(0).toLongLong());
        if (pair != pairs.constEnd() && !out->contains(*pair))
            out->insert(*pair,
                        SiteRecord{data::valueText(q.value(1)), data::valueText(q.value(2)),
                                   data::valueText(q.value(3)), data::valueText(q.value(4))});
    }
    return true;
}

bool CompareSource::productionOfEach(QHash<QString, QList<ProductionRecord>>* out, QString* error) {
    out->clear();
    if (!ready(error))
        return false;
    QHash<qint64, QString> pairs;
    if (!readPairKeys(&pairs, error))
        return false;
    QSqlQuery q(connection_->database());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT SysMethId, YardDist, LogSize, Loads, BdFtPrDay "
                               "FROM Production ORDER BY ProductionId")))
        return failed(q, error);
    ValueTexts texts;
    while (q.next()) {
        const auto pair = pairs.constFind(q.value(0).toLongLong());
        if (pair != pairs.constEnd())
            (*out)[*pair] << ProductionRecord{data::valueText(q.value(1)),
                                              data::valueText(q.value(2)), texts.of(q.value(3)),
                                              texts.of(q.value(4))};
    }
    return true;
}

bool CompareSource::storedDistances(QStringList* out, QString* error) {
    out->clear();
    if (!ready(error))
        return false;
    QSqlQuery q(connection_->database());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT DISTINCT YardDist FROM Production")))
        return failed(q, error);
    while (q.next())
        *out << data::valueText(q.value(0));
    return true;
}

bool CompareSource::productionOfEachSized(const QString& size,
                                          QHash<QString, QList<ProductionRecord>>* out,
                                          QString* error) {
    out->clear();
    if (!ready(error))
        return false;
    QSqlQuery sizes(connection_->database());
    sizes.setForwardOnly(true);
    if (!sizes.exec(QStringLiteral("SELECT DISTINCT LogSize FROM Production")))
        return failed(sizes, error);
    QVariantList wanted;
    while (sizes.next())
        if (sizeCanMatch(data::valueText(sizes.value(0)), size))
            wanted << sizes.value(0);
    if (wanted.isEmpty())
        return true;
    QHash<qint64, QString> pairs;
    if (!readPairKeys(&pairs, error))
        return false;
    QSqlQuery q(connection_->database());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT p.SysMethId, p.YardDist, p.LogSize, p.Loads, p.BdFtPrDay "
                             "FROM Production p WHERE p.LogSize IN (SELECT value FROM "
                             "json_each(?)) ORDER BY p.ProductionId"));
    QStringList texts;
    for (const QVariant& v : wanted)
        texts << v.toString();
    q.bindValue(
        0, QString::fromUtf8(
               QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact)));
    if (!q.exec())
        return failed(q, error);
    ValueTexts numbers;
    while (q.next()) {
        const auto pair = pairs.constFind(q.value(0).toLongLong());
        if (pair != pairs.constEnd())
            (*out)[*pair] << ProductionRecord{data::valueText(q.value(1)),
                                              data::valueText(q.value(2)), numbers.of(q.value(3)),
                                              numbers.of(q.value(4))};
    }
    return true;
}

} // namespace yb::comparecalc
