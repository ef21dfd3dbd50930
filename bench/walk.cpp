// A whole estimate walked through the real screens, offscreen, for measuring the
// estimator's memory from outside (/usr/bin/time -v). Prints the time of each walk and
// the peak resident memory the process saw.
//
// usage: yb_walk shipped|large [WALKS]   (WALKS 0: start and stop at the selection screen)

#include "benchkit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

int main(int argc, char** argv) {
    const QByteArray which = argc > 1 ? QByteArray(argv[1]) : QByteArray("shipped");
    const int walks = argc > 2 ? std::max(0, std::atoi(argv[2])) : 1;
    if (which != "shipped" && which != "large") {
        std::fprintf(stderr, "usage: yb_walk shipped|large [WALKS]\n");
        return 2;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    yb::bench::quietPlatformNotices();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Yarrowby"));

    QString error;
    const QString master =
        which == "large" ? yb::bench::largeMaster(&error) : yb::bench::shippedMaster();
    if (master.isEmpty()) {
        std::fprintf(stderr, "yb_walk: %s\n", qPrintable(error));
        return 1;
    }
    const yb::bench::Estimate estimate =
        which == "large" ? yb::bench::largeEstimate(master) : yb::bench::shippedEstimate();

    yb::bench::EstimatorSession session(master, 500);
    if (!session.error().isEmpty()) {
        std::fprintf(stderr, "yb_walk: %s\n", qPrintable(session.error()));
        return 1;
    }
    for (int i = 0; i < walks; ++i) {
        QElapsedTimer timer;
        timer.start();
        const QString failed = yb::bench::walkEstimate(session, estimate);
        if (!failed.isEmpty()) {
            std::fprintf(stderr, "yb_walk: the walk failed at %s\n", qPrintable(failed));
            return 1;
        }
        std::printf("walk %d: %.1f ms (%s | %s | %s | %s)\n", i + 1, timer.nsecsElapsed() / 1e6,
                    qPrintable(estimate.system), qPrintable(estimate.process),
                    qPrintable(estimate.distance), qPrintable(estimate.size));
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory: %.1f MB\n", double(usage.ru_maxrss) / 1024.0);
    return 0;
}
