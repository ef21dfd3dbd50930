// The price update of the defaults editor as a separate process, to be killed by the
// crash test: plans and applies one update of every machine price on FOLDER/MainNvo.mdb.
//
//   yb_updateonce FOLDER FACTOR
//
// Prints "planned N" before the transaction starts and "applied" at its end.
#include "data/connection.h"
#include "upkeep/changelog.h"
#include "upkeep/priceupdate.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

using namespace yb;
using namespace yb::data;
using namespace yb::upkeep;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: yb_updateonce FOLDER FACTOR\n");
        return 2;
    }
    const double factor = QString::fromLocal8Bit(argv[2]).toDouble();
    Connection master(QStringLiteral("MainNvo.mdb"));
    QString error;
    upkeep::PriceUpdatePlan plan;
    if (!master.open(&error) ||
        !upkeep::planPriceUpdate(master.database(), {factor, factor, factor, factor}, {}, &plan,
                                 &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("planned %d\n", plan.figureCount());
    std::fflush(stdout);
    if (!upkeep::applyPriceUpdate(master.database(), plan, QStringLiteral("crash test"),
                                  upkeep::ChangeCommand::PriceUpdate, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("applied\n");
    return 0;
}
