/*
 * Builds the icon list once from the symbol table and answers lookups by name, token or character
 * with pointers into it, or null for an unknown icon. IconNamesIn gathers matches from three scans
 * of a text, sorts them by position and only then drops unknown and repeated ones.
 */
#include "ui/kit/text/icon_glyphs.h"

#include <QRegularExpression>

#include <algorithm>
#include <utility>

#include "foundation/symbols.h"

namespace kt {

const std::vector<IconGlyph>& IconGlyphs() {
    // Every icon of the symbol table the kit can draw (not the no-break space or infinity, which
    // are plain characters of the fonts).
    static const std::vector<IconGlyph> kIcons = [] {
        std::vector<IconGlyph> icons;
        for (const auto& s : Symbols::Table()) {
            if (s.name == "nbsp" || s.name == "infinity") continue;
            // Pointers are stored, not copies: the table's strings must outlive the list and end
            // in a null, since the lookups read them as C strings.
            icons.push_back({s.name.data(), s.token.empty() ? nullptr : s.token.data(), s.codePoint, 0,
                             s.alias.empty() ? nullptr : s.alias.data()});
        }
        return icons;
    }();
    return kIcons;
}

const IconGlyph* IconByName(const QString& name) {
    for (const auto& g : IconGlyphs())
        if (name == QLatin1String(g.name)) return &g;
    return nullptr;
}

const IconGlyph* IconByToken(const QString& token) {
    for (const auto& g : IconGlyphs())
        if ((g.token && token == QLatin1String(g.token)) || (g.alias && token == QLatin1String(g.alias))) return &g;
    return nullptr;
}

const IconGlyph* IconByCodePoint(char32_t c) {
    // Zero stands for "no character" in both code point fields, so without this test a null
    // character would match an icon that has no former character.
    if (c == 0) return nullptr;
    for (const auto& g : IconGlyphs())
        if (g.codePoint == c || g.oldCodePoint == c) return &g;
    return nullptr;
}

QStringList IconNamesIn(const QString& text) {
    // Where each icon stands: a token, a character, or an inline image of text already styled
    // for the screen ("<img src=\"image://kt/icon/mana\" ...>").
    std::vector<std::pair<qsizetype, const IconGlyph*>> found;
    static const QRegularExpression kToken(QStringLiteral("\\{\\{([A-Za-z_]+)\\}\\}"));
    static const QRegularExpression kImage(QStringLiteral("<img[^>]*src=[\"'][^\"']*icon/([A-Za-z_]+)"));
    for (auto it = kToken.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        found.emplace_back(m.capturedStart(), IconByToken(m.captured(1)));
    }
    for (auto it = kImage.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        found.emplace_back(m.capturedStart(), IconByName(m.captured(1)));
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size()) c = QChar::surrogateToUcs4(text[i], text[i + 1]);
        if (const IconGlyph* g = IconByCodePoint(c)) found.emplace_back(i, g);
    }
    // Each scan ran over the whole text, so the finds are merged into reading order here: a token
    // at 9 goes after an icon character at 4, though it was added first.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList names;
    for (const auto& [at, g] : found)
        if (g && !names.contains(QLatin1String(g->name))) names.push_back(QLatin1String(g->name));
    return names;
}

}  // namespace kt
