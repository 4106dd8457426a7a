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

QStringList IconNamesIn(const QString& text) {
    QStringList names;
    auto add = [&names](const IconGlyph* g) {
        if (g && !names.contains(QLatin1String(g->name))) names.push_back(QLatin1String(g->name));
    };
    const QList<uint> points = text.toUcs4();
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (points[i] == '{' && i + 1 < points.size() && points[i + 1] == '{') {
            // A token: up to the closing braces ("{{{mana}}" starts at the last opening pair).
            qsizetype close = i + 2;
            while (close + 1 < points.size() && !(points[close] == '}' && points[close + 1] == '}')) ++close;
            if (close + 1 >= points.size()) break;
            qsizetype open = i;
            while (open + 2 < close && points[open + 2] == '{') ++open;
            const QString token = QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData() + open + 2), close - open - 2);
            add(IconByToken(token));
            i = close + 1;
            continue;
        }
        add(IconByCodePoint(points[i]));
    }
    return names;
}

}  // namespace kt
