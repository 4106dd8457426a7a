/*
 * Converts between three spellings of the game's icons: tokens in double braces, glyphs and plain
 * ASCII. One constant table drives every conversion; tokens are looked up through ByToken and
 * glyphs by comparing the text itself. Unknown tokens and ordinary text pass through unchanged.
 */
#include "foundation/symbols.h"

#include <array>

namespace kt {

namespace {

using Icon = Symbols::Icon;

// Lookups scan in this order and take the first match, so a repeated token or glyph in a later row
// is never reached. Keep the array size equal to the number of rows, because a leftover row would
// have no glyph to point at.
const std::array<Icon, 21> kTable{{
    {"mana", &Symbols::Mana, 0xE000, "mana", "", "[M]"},
    {"decay", &Symbols::Decay, 0xE001, "decay", "", "[D]"},
    {"growth", &Symbols::Growth, 0xE002, "growth", "", "[G]"},
    {"turnvp", &Symbols::TurnVP, 0xE003, "turnvp", "vp", "[VP]"},
    {"finalvp", &Symbols::FinalVP, 0xE004, "finalvp", "final_vp", "[FVP]"},
    {"animal", &Symbols::AnimalSpirit, 0xE005, "animal", "", "[A]"},
    {"forest", &Symbols::ForestSpirit, 0xE006, "forest", "", "[F]"},
    {"sky", &Symbols::SkySpirit, 0xE007, "sky", "", "[S]"},
    {"wild", &Symbols::WildSpirit, 0xE008, "wild", "", "[W]"},
    {"wildcost", &Symbols::WildSpiritCost, 0xE009, "wildcost", "wild_cost", "[*]"},
    {"guardian", &Symbols::Guardian, 0xE00A, "guardian", "", "[Gd]"},
    {"manatoken", &Symbols::ManaToken, 0xE00B, "manatoken", "", "[MT]"},
    {"eclipse", &Symbols::Eclipse, 0xE00C, "eclipse", "", "[E]"},
    {"negativevp", &Symbols::NegativeVP, 0xE00D, "negativevp", "negative_vp", "[-VP]"},
    {"curse", &Symbols::CurseToken, 0xE00E, "curse", "", "[C]"},
    {"push", &Symbols::PushButton, 0xE100, "push", "", "[Push]"},
    {"pass", &Symbols::PassButton, 0xE101, "pass", "", "[Pass]"},
    {"endturn", &Symbols::EndTurnButton, 0xE102, "endturn", "", "[End turn]"},
    {"infinity", &Symbols::Infinity, 0x221E, "", "", "inf"},
    {"chicken", &Symbols::Chicken, 0xF102, "", "", "[Chicken]"},
    {"nbsp", &Symbols::NBSP, 0x00A0, "nbsp", "", " "},
}};

// Refusing the empty token up front means "{{}}" finds no icon, whatever the rows hold.
const Icon* ByToken(std::string_view token, bool aliases) {
    if (token.empty()) return nullptr;
    for (const auto& icon : kTable)
        if (icon.token == token || (aliases && icon.alias == token)) return &icon;
    return nullptr;
}

// Copies the text between tokens and swaps each known token for its glyph: "Gain {{mana}}!" keeps
// "Gain " and "!" around the glyph. An unknown token is copied with its braces, and an opening
// without a closing leaves the rest as it is.
std::string Replace(std::string_view text, bool aliases) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find("{{", i);
        if (open == std::string_view::npos) break;
        const size_t close = text.find("}}", open + 2);
        if (close == std::string_view::npos) break;
        // "{{{mana}}": the token starts at the last of the opening braces.
        const size_t inner = text.rfind("{{", close);
        out.append(text.substr(i, inner - i));
        const Icon* icon = ByToken(text.substr(inner + 2, close - inner - 2), aliases);
        out.append(icon ? std::string_view(*icon->glyph) : text.substr(inner, close + 2 - inner));
        i = close + 2;
    }
    out.append(text.substr(i));
    return out;
}

}  // namespace

std::span<const Icon> Symbols::Table() { return kTable; }

// Expects the token without braces and accepts aliases; an unknown token gives an empty view.
std::string_view Symbols::ForToken(std::string_view token) {
    const Icon* icon = ByToken(token, true);
    return icon ? std::string_view(*icon->glyph) : std::string_view();
}

std::string Symbols::ReplaceTokens(std::string_view text) { return Replace(text, true); }

// Stricter than ReplaceTokens: a token spelled by its alias stays in the text, braces included.
std::string Symbols::Fix(std::string_view text) { return Replace(text, false); }

// The argument must be exactly one glyph; anything else gives an empty view.
std::string_view Symbols::AsciiOf(std::string_view icon) {
    for (const auto& i : kTable)
        if (*i.glyph == icon) return i.ascii;
    return {};
}

// Tries every glyph at each position and otherwise copies one byte, so other multi-byte characters
// survive intact. Glyphs must not be empty, or a match would not move the position forward.
std::string Symbols::ToAscii(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const Icon* hit = nullptr;
        for (const auto& icon : kTable)
            if (text.compare(i, icon.glyph->size(), *icon.glyph) == 0) {
                hit = &icon;
                break;
            }
        if (hit) {
            out.append(hit->ascii);
            i += hit->glyph->size();
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

}  // namespace kt
