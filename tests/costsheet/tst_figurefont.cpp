// Figures drawn without the text shaper: in every installed font the sheet draws a
// figure unshaped only where it looks exactly as shaped (several fonts here kern ",-",
// ".-" or "//", which the last figure holds).

#include "costsheet/figurefont.h"

#include <QFontDatabase>
#include <QLineEdit>
#include <QtTest>

using namespace yb::costsheet;

class TstFigureFont : public QObject {
    Q_OBJECT
private slots:
    void figureLooksAsShapedInEveryFont_data() {
        QTest::addColumn<QString>("family");
        QTest::newRow("the application's font") << QFont().family();
        for (const QString& family : QFontDatabase::families())
            QTest::newRow(qPrintable(family)) << family;
    }
    void figureLooksAsShapedInEveryFont() {
        QFETCH(QString, family);
        QWidget window;
        window.setFont(QFont(family, 11));
        auto* box = new QLineEdit(&window);
        box->resize(400, 30);
        window.show();
        FigureFont way;
        const QStringList figures{"$(1,234.56)", "17-4+1%/0.75", "$10,111,747.47", "1.1 1/7",
                                  "1,-2.-3//4"};
        for (const QString& figure : figures) {
            box->setText(figure);
            way.follow(box, figure);
            const bool unshaped = box->font().styleStrategy() & QFont::PreferNoShaping;
            (void)unshaped;
            qDebug() << family << unshaped;
            const QImage drawn = box->grab().toImage();
            QFont shaped = box->font();
            shaped.setStyleStrategy(QFont::PreferDefault);
            const QFont own = box->font();
            box->setFont(shaped);
            const QImage asShaped = box->grab().toImage();
            box->setFont(own);
            QVERIFY2(drawn == asShaped, qPrintable(figure));
        }
        // Letters are always shaped.
        box->setText(QStringLiteral("AVA Wolf"));
        way.follow(box, box->text());
        QVERIFY(!(box->font().styleStrategy() & QFont::PreferNoShaping));
    }
};

QTEST_MAIN(TstFigureFont)
#include "tst_figurefont.moc"
