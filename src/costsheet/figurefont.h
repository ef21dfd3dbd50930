#pragma once
// The cost sheet's boxes draw a figure without the text shaper. A figure's characters
// (digits, the currency sign, separators, brackets, signs) look the same shaped or not,
// and shaping was most of the cost of setting a box's text; any other text (letters,
// accents, other scripts) is shaped as before, keeping its kerning, ligatures and joins.

class QLineEdit;
class QString;

namespace yb::costsheet {

// True when `text` holds only characters that draw the same without shaping.
bool drawsUnshaped(const QString& text);

// Keeps `box` drawing its text unshaped while it holds a figure (see drawsUnshaped) and
// shaped while it holds anything else; an empty box keeps the way it had. The box's
// font is otherwise the one it inherits (and its style sheet's).
void shapeOnlyWhatNeedsIt(QLineEdit* box);

} // namespace yb::costsheet
