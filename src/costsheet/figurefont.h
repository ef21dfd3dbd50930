#pragma once
// The cost sheet's boxes draw a figure without the text shaper. A figure's characters
// (digits, the currency sign, separators, brackets, signs) look the same shaped or not in
// a font that neither kerns nor joins them, which is checked for each font, and shaping
// was most of the cost of setting a box's text; any other text (letters, accents, other
// scripts), and a figure in a font that kerns, is shaped as before.

class QFont;
class QLineEdit;
class QString;

namespace yb::costsheet {

// True when `text` holds only characters that draw the same without shaping.
bool drawsUnshaped(const QString& text);

// Whether `font` draws every pair of figure characters with the same glyphs in the same
// places unshaped as shaped: a font that kerns such a pair (or joins it in a ligature)
// keeps its shaping. Worked out once for each font.
bool figuresAlikeUnshaped(const QFont& font);

// One box's way of drawing: unshaped while it holds a figure (see drawsUnshaped) in a font
// that draws every pair of figure characters alike unshaped, shaped while it holds
// anything else; an empty box keeps the way it had. The box's font is
// otherwise the one it inherits (and its style sheet's).
class FigureFont {
public:
    // Called with each new text of `box`; the box starts with its inherited font, shaped.
    void follow(QLineEdit* box, const QString& text);

private:
    bool unshaped_ = false;
};

} // namespace yb::costsheet
