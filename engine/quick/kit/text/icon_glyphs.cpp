/*
 * One fixed table ties each icon's name to its text tokens and code points, and three linear
 * searches look it up by name, token or character. Each returns a pointer into that table, or null
 * when nothing matches.
 */
#include "engine/quick/kit/text/icon_glyphs.h"

namespace kt {

const std::vector<IconGlyph>& IconGlyphs() {
    // Built on the first call and never changed, so pointers to its rows stay valid. A zero means
    // the row has no such code point.
    static const std::vector<IconGlyph> kIcons = {
        {"mana", "mana", 0xE102, 0xE000},          {"decay", "decay", 0xE100, 0xE001},
        {"growth", "growth", 0xE101, 0xE002},      {"turnvp", "turnvp", 0xE103, 0xE003, "vp"},
        {"finalvp", "finalvp", 0xE104, 0xE004, "final_vp"},    {"animal", "animal", 0xE105, 0xE005},
        {"forest", "forest", 0xE106, 0xE006},      {"sky", "sky", 0xE107, 0xE007},
        {"wild", "wild", 0xE108, 0xE008},          {"wildcost", "wildcost", 0xE10C, 0xE009, "wild_cost"},
        {"guardian", "guardian", 0xE109, 0xE00A},  {"manatoken", "manatoken", 0, 0xE00B},
        {"eclipse", "eclipse", 0, 0xE00C},         {"negativevp", "negativevp", 0xE10A, 0xE00D, "negative_vp"},
        {"curse", "curse", 0xE10B, 0xE00E},        {"push", "push", 0, 0},
        {"pass", "pass", 0, 0},                    {"endturn", "endturn", 0, 0},
        {"chicken", nullptr, 0xF102, 0},
    };
    return kIcons;
}

const IconGlyph* IconByName(const QString& name) {
    for (const auto& g : IconGlyphs())
        if (name == QLatin1String(g.name)) return &g;
    return nullptr;
}

// Both spellings find the same row, as "vp" and "turnvp" do; case matters.
const IconGlyph* IconByToken(const QString& token) {
    for (const auto& g : IconGlyphs())
        if ((g.token && token == QLatin1String(g.token)) || (g.alias && token == QLatin1String(g.alias))) return &g;
    return nullptr;
}

const IconGlyph* IconByCodePoint(char32_t c) {
    // Without this check, zero would match the first row that lacks a code point, manatoken.
    if (c == 0) return nullptr;
    for (const auto& g : IconGlyphs())
        if (g.codePoint == c || g.oldCodePoint == c) return &g;
    return nullptr;
}

}  // namespace kt
