#pragma once
// The game's inline icons: their names, the text tokens that stand for them ("{{mana}}") and the
// private-use characters the game's texts carry for them.
//
// Texts reach the screen in two forms: with tokens (as authored) or with the icon characters
// that the game's symbol table (foundation/symbols.h) puts in their place. Both forms name the
// same icons here; the characters, tokens and spellings all come from that one table. The card
// texts spell four tokens with an underscore or shorter ("{{vp}}", "{{final_vp}}"); both
// spellings are read.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kt {

struct IconGlyph {
    const char* name;       // the icon's name in the image provider ("icon/<name>")
    const char* token;      // the text between the double braces, or null
    char32_t codePoint;     // the current character, or 0
    char32_t oldCodePoint;  // a former character still read, or 0 (none today)
    const char* alias = nullptr;  // the token's other spelling in the card texts ("vp"), or null
};

const std::vector<IconGlyph>& IconGlyphs();
const IconGlyph* IconByName(const QString& name);
const IconGlyph* IconByToken(const QString& token);
const IconGlyph* IconByCodePoint(char32_t c);
// The names of the icons a text shows, as tokens ("{{mana}}") or icon characters, each once, in
// the order they first appear.
QStringList IconNamesIn(const QString& text);

}  // namespace kt
