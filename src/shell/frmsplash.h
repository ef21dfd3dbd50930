#pragma once
// The splash screen: a borderless picture shown while the selection screen loads
// behind it, handed over to that screen when its one-shot timer fires.

#include <QWidget>

class QLabel;
class QTimer;

namespace yb::shell {

class frmSplash : public QWidget {
    Q_OBJECT
public:
    // `intervalMs`: 500 in the estimator, 2500 in the defaults editor. A non-empty
    // `label` is drawn across the lower edge of the picture ("Administration").
    frmSplash(int intervalMs, const QString& label, QWidget* parent = nullptr);

    // Centres and shows the window, paints it, starts the timer and then asks for the
    // selection screen to be loaded (loadSelectionScreen), which happens before return.
    void Form_Load();
    QTimer* timer() const { return tmrSplash_; }

signals:
    void loadSelectionScreen();
    void showSelectionScreen();

private:
    void tmrSplash_Timer();
    void handOver();

    QLabel* imgSplash_;
    QLabel* startLabel_ = nullptr;
    QTimer* tmrSplash_;
    bool loading_ = false;
    bool handOverDue_ = false;
};

// The splash picture (forest landscape with the program's title) at the given size.
QPixmap splashPicture(QSize size);

} // namespace yb::shell
