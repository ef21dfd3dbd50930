// The defaults editor's save path in a loop, as a separate process: the cost sheet's
// binding on the master stands on one machine of "Cable Test" / "Skyline" and stores
// the round number in every cost field, machine after machine.
//
//   yb_saveloop FOLDER SECONDS
//
// Prints "ready" after the first save, then "saved N failed F" when the time is up or a
// file "yb_saveloop.stop" appears in the folder. Each failure is told on standard error.
#include "data/connection.h"
#include "data/dbfiles.h"
#include "data/recordbinding.h"
#include "figures/fieldtable.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <array>
#include <cstdio>
#include <memory>

using namespace yb;
using namespace yb::data;
using namespace yb::figures;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: yb_saveloop FOLDER SECONDS\n");
        return 2;
    }
    const qint64 limitMs = qint64(QString::fromLocal8Bit(argv[2]).toDouble() * 1000);
    const QString query = QStringLiteral("QrySysMethAvgJoin");
    const QList<QPair<QString, QString>> chosen = {
        {QStringLiteral("Name"), QStringLiteral("Cable Test")},
        {QStringLiteral("Description"), QStringLiteral("Skyline")}};

    Connection connection(QString::fromLatin1(MasterFileName));
    RecordBinding names(connection, QStringLiteral("Data5"));
    names.setRecordSource(RecordSource::where(query, chosen));
    if (QString error; !names.refresh(&error) || !names.hasRecord()) {
        std::fprintf(stderr, "no machines: %s\n", qPrintable(error));
        return 1;
    }
    const QStringList machines = names.columnTexts(QStringLiteral("MachName"));

    RecordBinding data1(connection, QStringLiteral("Data1"));
    std::array<std::unique_ptr<QLineEdit>, CostFieldCount> boxes;
    for (int i = 0; i < CostFieldCount; ++i) {
        boxes[size_t(i)] = std::make_unique<QLineEdit>();
        data1.bind(boxes[size_t(i)].get(), QString::fromLatin1(CostFields[size_t(i)].recordField));
    }

    QElapsedTimer clock;
    clock.start();
    long saved = 0, failed = 0;
    for (long round = 1;
         clock.elapsed() < limitMs && !QFile::exists(QStringLiteral("yb_saveloop.stop")); ++round) {
        // As a click on a machine's label does: select the machine, then save the boxes.
        auto where = chosen;
        where.append({QStringLiteral("MachName"), machines[round % machines.size()]});
        data1.setRecordSource(RecordSource::where(query, where));
        QString error;
        if (!data1.refresh(&error) || !data1.hasRecord()) {
            ++failed;
            std::fprintf(stderr, "round %ld: %s\n", round, qPrintable(error));
            continue;
        }
        for (auto& box : boxes)
            box->setText(QString::number(round));
        if (data1.save(&error)) {
            ++saved;
        } else {
            ++failed;
            std::fprintf(stderr, "round %ld: %s\n", round, qPrintable(error));
        }
        if (saved == 1) {
            std::printf("ready\n");
            std::fflush(stdout);
        }
    }
    data1.close();
    std::printf("saved %ld failed %ld\n", saved, failed);
    return failed == 0 ? 0 : 1;
}
