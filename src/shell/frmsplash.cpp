#include "shell/frmsplash.h"

#include "platform/widgets.h"
#include "shell/pictures.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace yb::shell {

QPixmap splashPicture(QSize size) {
    return svgPixmap(QStringLiteral(":/yb/splash.svg"), size);
}

frmSplash::frmSplash(int intervalMs, const QString& label, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QApplication::applicationName());
    setFixedSize(platform::twips(3885), platform::twips(3090));
    platform::refuseCloseRequests(this);
    platform::setScreenPalette(this);
    imgSplash_ = new QLabel(this);
    imgSplash_->setObjectName(QStringLiteral("imgSplash"));
    imgSplash_->setGeometry(0, 0, width(), height());
    imgSplash_->setPixmap(splashPicture(size()));
    imgSplash_->setAccessibleName(QApplication::applicationName());
    if (!label.isEmpty()) {
        startLabel_ = new QLabel(label, this);
        startLabel_->setObjectName(QStringLiteral("Label1"));
        startLabel_->setAlignment(Qt::AlignCenter);
        startLabel_->setAttribute(Qt::WA_TranslucentBackground);
        QFont font = startLabel_->font();
        font.setPointSizeF(8.25);
        font.setBold(true);
        startLabel_->setFont(font);
        QPalette p = startLabel_->palette();
        p.setColor(QPalette::WindowText, p.color(QPalette::HighlightedText));
        startLabel_->setPalette(p);
        startLabel_->setGeometry(0, height() - 22, width(), 18);
    }
    tmrSplash_ = new QTimer(this);
    tmrSplash_->setObjectName(QStringLiteral("tmrSplash"));
    tmrSplash_->setInterval(intervalMs);
    // A coarse timer may fire a little early; the splash must stay its whole interval.
    tmrSplash_->setTimerType(Qt::PreciseTimer);
    connect(tmrSplash_, &QTimer::timeout, this, &frmSplash::tmrSplash_Timer);
}

void frmSplash::Form_Load() {
    platform::centerOnScreen(this);
    show();
    QApplication::processEvents();
    tmrSplash_->start();
    loading_ = true;
    emit loadSelectionScreen();
    loading_ = false;
    // The timer fired while a message of the load was open: hand over now.
    if (handOverDue_)
        handOver();
}

void frmSplash::tmrSplash_Timer() {
    tmrSplash_->stop();
    // A message raised by the load runs its own event loop; the selection screen is
    // shown only after the message is answered and the load is done.
    if (loading_) {
        handOverDue_ = true;
        return;
    }
    handOver();
}

void frmSplash::handOver() {
    handOverDue_ = false;
    emit showSelectionScreen();
    hide();
}

} // namespace yb::shell
