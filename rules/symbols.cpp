/*
 * Converts icons between three spellings: a {{name}} token in a text, the icon string itself and a
 * short ASCII form. Two constant tables drive the conversions and are searched front to back, the
 * first match winning. They hold the addresses of the icon strings, so an icon's contents are read
 * at lookup and not when the table is built.
 */
#include "rules/symbols.h"

#include <array>
#include <utility>

namespace kt {

namespace {

const std::array<std::pair<const std::string*, std::string_view>, 14>& AsciiTable() {
    static const std::array<std::pair<const std::string*, std::string_view>, 14> table{{
        {&Symbols::Decay, "[D]"},
        {&Symbols::Growth, "[G]"},
        {&Symbols::Mana, "[M]"},
        {&Symbols::TurnVP, "[VP]"},
        {&Symbols::FinalVP, "[FVP]"},
        {&Symbols::AnimalSpirit, "[A]"},
        {&Symbols::ForestSpirit, "[F]"},
        {&Symbols::SkySpirit, "[S]"},
        {&Symbols::WildSpirit, "[W]"},
        {&Symbols::Guardian, "[Gd]"},
        {&Symbols::NegativeVP, "[-VP]"},
        {&Symbols::CurseToken, "[C]"},
        {&Symbols::WildSpiritCost, "[*]"},
        {&Symbols::NBSP, " "},
    }};
    return table;
}

struct TokenIcon {
    std::string_view token;
    const std::string* icon;
};

const std::array<TokenIcon, 13>& TokenTable() {
    static const std::array<TokenIcon, 13> table{{
        {"decay", &Symbols::Decay},
        {"growth", &Symbols::Growth},
        {"mana", &Symbols::Mana},
        {"vp", &Symbols::TurnVP},
        {"final_vp", &Symbols::FinalVP},
        {"animal", &Symbols::AnimalSpirit},
        {"forest", &Symbols::ForestSpirit},
        {"sky", &Symbols::SkySpirit},
        {"wild", &Symbols::WildSpirit},
        {"guardian", &Symbols::Guardian},
        {"negative_vp", &Symbols::NegativeVP},
        {"curse", &Symbols::CurseToken},
        {"wild_cost", &Symbols::WildSpiritCost},
    }};
    return table;
}

}  // namespace

// The match is exact, including case. An unknown token gives an empty view, which ReplaceTokens
// takes as the sign to leave the text alone.
std::string_view Symbols::ForToken(std::string_view token) {
    for (const auto& t : TokenTable())
        if (t.token == token) return *t.icon;
    return {};
}

std::string Symbols::ReplaceTokens(std::string_view text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find("{{", i);
        if (open == std::string_view::npos) break;
        // An opening pair with no closing pair ends the loop, and the append after it copies the
        // rest unchanged, braces included.
        const size_t close = text.find("}}", open + 2);
        if (close == std::string_view::npos) break;
        out.append(text.substr(i, open - i));
        // For "{{mana}}" at position 0, close is 6, so the name is the 4 characters from position
        // 2 and the scan resumes at 8. An inserted icon is not scanned again.
        const std::string_view icon = ForToken(text.substr(open + 2, close - open - 2));
        out.append(icon.empty() ? text.substr(open, close + 2 - open) : icon);
        i = close + 2;
    }
    out.append(text.substr(i));
    return out;
}

// The whole argument must be one icon; text around it makes the lookup fail and gives an empty
// view.
std::string_view Symbols::AsciiOf(std::string_view icon) {
    for (const auto& [sym, ascii] : AsciiTable())
        if (*sym == icon) return ascii;
    return {};
}

std::string Symbols::ToAscii(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        bool replaced = false;
        // Tries each icon at the current position. compare shortens its range at the end of the
        // text, so an icon cut off there does not match. The icon strings must not be empty: an
        // empty one would match everywhere and i would stop advancing.
        for (const auto& [sym, ascii] : AsciiTable()) {
            if (text.compare(i, sym->size(), *sym) == 0) {
                out.append(ascii);
                i += sym->size();
                replaced = true;
                break;
            }
        }
        // Copies a single byte, so a multi-byte character that is no icon passes through whole
        // over several rounds.
        if (!replaced) out.push_back(text[i++]);
    }
    return out;
}

}  // namespace kt
