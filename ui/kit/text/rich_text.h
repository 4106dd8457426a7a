#pragma once
// The game's rich text as Qt Quick's StyledText.
//
// Game texts carry three kinds of markup beside plain text: size tags ("<size=24>small</size>",
// a pixel size), icon tokens between double braces ("{{mana}}") or the icon characters that
// replace them, and line breaks ("\n"). ToStyledText turns all three into StyledText: sizes
// become the nearest of StyledText's seven relative font sizes, icons become inline images
// from the image provider (as tall as the text around them), breaks become <br>. The tags
// StyledText knows already (<b>, <i>, <font color>) pass through. An unknown token stays as
// written, so a missing icon shows up as text rather than vanishing.

#include <QFont>
#include <QSizeF>
#include <QString>

namespace kt {

struct RichTextOptions {
    int basePixelSize = 18;                                   // the label's own font size
    QString iconSource = QStringLiteral("image://kt/icon/");  // icon URL prefix
    double iconScale = 1.2;                                   // icon height / font size
};

// StyledText's relative size (1 to 7) closest to `pixelSize` in a label of `basePixelSize`.
int RelativeFontSize(int pixelSize, int basePixelSize);

QString ToStyledText(const QString& text, const RichTextOptions& options = {});
// The Text.textFormat a label showing ToStyledText's output takes: RichText. StyledText would
// stand each image in with whole spaces, leaving a gap after every icon (so a comma floats away
// from it) and letting an icon wrap onto a line of its own.
inline constexpr const char* kLabelTextFormat = "Text.RichText";

// The text with every icon token replaced by its icon character (the rules' numbering); the
// form texts take on their way from the localisation files to the screen.
QString ReplaceIconTokens(const QString& text);

// The size the converted text takes in `font`, wrapped at `wrapWidth` (no wrapping when <= 0).
QSizeF PreferredSize(const QString& styledText, const QFont& font, qreal wrapWidth);

}  // namespace kt
