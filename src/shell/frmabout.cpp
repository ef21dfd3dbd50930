/*
 * Builds the about box as a fixed-size top-level window whose labels lie over a picture. The
 * constructor makes the widgets once from the texts it is given and leaves their ownership to Qt's
 * parent links, so there are no members to keep in step. paintEvent draws the picture behind the
 * labels, and both the OK button and Escape end in QWidget::close.
 */
#include "shell/frmabout.h"

#include "platform/widgets.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace yb::shell {

// The values are matched by position, so their order must follow the members of AboutTexts:
// company, phone, web, mail, sponsor, author.
AboutTexts AboutTexts::fromBuild() {
    return {QStringLiteral(YB_MAKER_NAME), QStringLiteral(YB_MAKER_PHONE),
            QStringLiteral(YB_MAKER_WEB),  QStringLiteral(YB_MAKER_MAIL),
            QStringLiteral(YB_SPONSOR),    QStringLiteral(YB_AUTHOR)};
}

FrmAbout::FrmAbout(const AboutTexts& texts, bool withWebAddress, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FrmAbout"));
    setWindowTitle(texts.company);
    setFixedSize(platform::twips(4380), platform::twips(4275));
    platform::setScreenPalette(this);

    auto* label1 = new QLabel(texts.sponsor + QStringLiteral(" Database"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setAlignment(Qt::AlignCenter);
    label1->setWordWrap(true);
    QFont f = label1->font();
    f.setPointSizeF(13.5);
    f.setItalic(true);
    label1->setFont(f);

    auto* label2 = new QLabel(texts.author, this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setAlignment(Qt::AlignCenter);

    QStringList lines{texts.company, texts.phone};
    // Without the web address the line is left out, not left blank: the label then has three lines
    // instead of four.
    if (withWebAddress)
        lines << texts.web;
    lines << texts.mail;
    auto* label3 = new QLabel(lines.join(QLatin1Char('\n')), this);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setAlignment(Qt::AlignCenter);
    label3->setWordWrap(true);
    label3->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* command1 = new QPushButton(QStringLiteral("&OK"), this);
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setAccessibleName(QStringLiteral("OK"));
    command1->setDefault(true);
    command1->setAutoDefault(true);
    command1->setMinimumWidth(90);
    connect(command1, &QPushButton::clicked, this, &QWidget::close);
    // A plain QWidget does not close on Escape by itself as a QDialog does, so the shortcut
    // supplies it.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    for (QLabel* l : {label1, label2, label3}) {
        l->setAttribute(Qt::WA_TranslucentBackground);
        platform::setTextColour(l, 0x1F3B2A);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 22, 20, 18);
    layout->addWidget(label1);
    layout->addSpacing(10);
    layout->addWidget(label2);
    layout->addStretch(1);
    layout->addWidget(label3);
    layout->addStretch(1);
    layout->addWidget(command1, 0, Qt::AlignHCenter);
}

void FrmAbout::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The picture is scaled to the whole window and read from the resource again at each paint.
    QSvgRenderer(QStringLiteral(":/yb/about.svg")).render(&painter, QRectF(rect()));
}

} // namespace yb::shell
