#include "costsheet/figurefont.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QLineEdit>
#include <QString>
#include <QTextLayout>

namespace yb::costsheet {

namespace {

// The characters drawsUnshaped lets through.
constexpr char16_t FigureCharacters[] = u"0123456789$,.()-+%/ ";

// The glyphs and their places of `text` laid out in `font` on one line.
QList<QGlyphRun> laidOut(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

} // namespace

bool figuresAlikeUnshaped(const QFont& font) {
    static QHash<QString, bool> known;
    const QString key = font.key();
    if (const auto it = known.constFind(key); it != known.constEnd())
        return *it;
    QString pairs;
    for (const char16_t a : FigureCharacters)
        for (const char16_t b : FigureCharacters)
            if (a != 0 && b != 0)
                pairs.append(QChar(a)).append(QChar(b));
    QFont shaped = font;
    shaped.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() & ~QFont::PreferNoShaping));
    QFont unshaped = font;
    unshaped.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    const QList<QGlyphRun> a = laidOut(pairs, shaped);
    const QList<QGlyphRun> b = laidOut(pairs, unshaped);
    bool same = a.size() == b.size();
    for (qsizetype i = 0; same && i < a.size(); ++i)
        same = a[i].glyphIndexes() == b[i].glyphIndexes() && a[i].positions() == b[i].positions();
    known.insert(key, same);
    return same;
}

bool drawsUnshaped(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || u == u'$' || u == u',' || u == u'.' || u == u'(' ||
            u == u')' || u == u'-' || u == u'+' || u == u'%' || u == u'/' || u == u' ')
            continue;
        return false;
    }
    return true;
}

void FigureFont::follow(QLineEdit* box, const QString& text) {
    if (text.isEmpty() || drawsUnshaped(text) == unshaped_)
        return;
    if (!unshaped_ && !figuresAlikeUnshaped(box->font()))
        return; // this font would draw the figure otherwise: it stays shaped
    unshaped_ = !unshaped_;
    // Only the style strategy is set: everything else still comes from the parent.
    QFont font;
    if (unshaped_)
        font.setStyleStrategy(QFont::PreferNoShaping);
    box->setFont(font);
}

} // namespace yb::costsheet
