/*
 * Maps the list's header, then costs the rows batch by batch on worker threads and hands each
 * finished batch to the caller's callback. The calling thread alone reads the device, runs the
 * callback and looks at the cancel flag. Workers share the batch's records but write to separate
 * items, and each has its own coster and memo, so no lock is needed.
 */
#include "comparecalc/standrun.h"

#include "comparecalc/standlist.h"

#include <QIODevice>
#include <algorithm>
#include <thread>

namespace yb::comparecalc {
namespace {

struct Record {
    qint64 line = 0;
    QStringList fields;
};

// Costs every `step`-th record from `from` on: with 3 workers and 10 records, worker 1 takes 1, 4
// and 7. `items` must already be as long as `records`.
void costRange(const StandCoster& coster, const StandHeader& header, bool csv,
               const std::vector<Record>& records, std::vector<StandItem>& items, size_t from,
               size_t step, StandMemo& memo) {
    for (size_t i = from; i < records.size(); i += step) {
        StandItem& item = items[i];
        QString why;
        const std::optional<Stand> stand =
            standOf(header, records[i].fields, records[i].line, &why);
        if (!stand) {
            item.result.stand.line = records[i].line;
            // A header column of -1 becomes field 0, and a record too short gives an empty id.
            item.result.stand.id = records[i].fields.value(std::max(0, header.at(StandColumn::Id)));
            item.result.problem = why;
            continue;
        }
        // A list of ever new distances would grow the memo without end.
        if (memo.perUnit.size() > 20000) {
            memo.perUnit.clear();
            memo.problems.clear();
        }
        item.result = coster.cost(*stand, &memo);
        if (csv && item.result.costed())
            item.csv = standCsvLine(item.result, coster.systems());
    }
}

} // namespace

bool costStandList(QIODevice& in, const StandCoster& coster, const StandRunOptions& options,
                   const std::function<bool(std::vector<StandItem>&)>& batch, QString* error) {
    CsvRecords reader(in);
    QStringList fields;
    qint64 line = 0;
    std::optional<StandHeader> header;
    while (reader.next(&fields, &line))
        if (!blankRecord(fields))
            break;
    header = standHeader(blankRecord(fields) ? QStringList() : fields, error);
    if (!header)
        return false;
    // hardware_concurrency may return 0; at least one worker is kept.
    const int threads = std::max(1, options.threads > 0 ? options.threads
                                                        : int(std::thread::hardware_concurrency()));
    std::vector<StandMemo> memos(static_cast<size_t>(threads));
    std::vector<StandCoster> costers;
    for (int w = 0; w < threads; ++w)
        costers.push_back(coster.ownCopy());
    auto readBatch = [&] {
        std::vector<Record> records;
        records.reserve(size_t(options.batch));
        while (records.size() < size_t(options.batch) && reader.next(&fields, &line))
            if (!blankRecord(fields))
                records.push_back(Record{line, fields});
        return records;
    };
    // The next batch is read while the workers cost this one.
    std::vector<Record> records = readBatch();
    while (!records.empty()) {
        // Looked at once a batch, so a batch already started is still finished and handed on.
        if (options.cancel && options.cancel->load()) {
            error->clear();
            return false;
        }
        std::vector<StandItem> items(records.size());
        const size_t workers = std::min(size_t(threads), records.size());
        std::vector<std::thread> pool;
        for (size_t w = 0; w < workers; ++w)
            pool.emplace_back([&, w] {
                costRange(costers[w], *header, options.csv, records, items, w, workers, memos[w]);
            });
        // Goes into a separate vector, since the workers still read `records`.
        std::vector<Record> next = readBatch();
        // Every worker must be done before `batch` may touch the items.
        for (std::thread& t : pool)
            t.join();
        if (!batch(items))
            return false;
        records = std::move(next);
    }
    return true;
}

} // namespace yb::comparecalc
