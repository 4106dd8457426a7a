#include "ui/kit/text/icon_glyphs.h"

#include "foundation/symbols.h"

namespace kt {

const std::vector<IconGlyph>& IconGlyphs() {
    // Every icon of the symbol table the kit can draw (not the no-break space or infinity, which
    // are plain characters of the fonts).
    static const std::vector<IconGlyph> kIcons = [] {
        std::vector<IconGlyph> icons;
        for (const auto& s : Symbols::Table()) {
            if (s.name == "nbsp" || s.name == "infinity") continue;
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
    if (c == 0) return nullptr;
    for (const auto& g : IconGlyphs())
        if (g.codePoint == c || g.oldCodePoint == c) return &g;
    return nullptr;
}

}  // namespace kt
