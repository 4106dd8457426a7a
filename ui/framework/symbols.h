#pragma once
// The icon glyphs of the game's texts. Texts carry tokens ("{{mana}}"); Fix turns each into the
// one character of its icon, which the game's fonts draw from their private-use area. The table
// is plain UTF-8 with no Qt, so any code that builds texts can read it.

#include <array>
#include <string>
#include <string_view>

namespace kt::Symbols {

inline constexpr std::string_view Mana = "\xEE\x80\x80";            // U+E000
inline constexpr std::string_view Decay = "\xEE\x80\x81";
inline constexpr std::string_view Growth = "\xEE\x80\x82";
inline constexpr std::string_view TurnVP = "\xEE\x80\x83";
inline constexpr std::string_view FinalVP = "\xEE\x80\x84";
inline constexpr std::string_view AnimalSpirit = "\xEE\x80\x85";
inline constexpr std::string_view ForestSpirit = "\xEE\x80\x86";
inline constexpr std::string_view SkySpirit = "\xEE\x80\x87";
inline constexpr std::string_view WildSpirit = "\xEE\x80\x88";
inline constexpr std::string_view WildSpiritCost = "\xEE\x80\x89";
inline constexpr std::string_view Guardian = "\xEE\x80\x8A";
inline constexpr std::string_view ManaToken = "\xEE\x80\x8B";
inline constexpr std::string_view Eclipse = "\xEE\x80\x8C";
inline constexpr std::string_view NegativeVP = "\xEE\x80\x8D";
inline constexpr std::string_view CurseToken = "\xEE\x80\x8E";
inline constexpr std::string_view PushButton = "\xEE\x84\x80";      // U+E100
inline constexpr std::string_view PassButton = "\xEE\x84\x81";
inline constexpr std::string_view EndTurnButton = "\xEE\x84\x82";
inline constexpr std::string_view Infinity = "\xE2\x88\x9E";        // U+221E
inline constexpr std::string_view Chicken = "\xEF\x84\x82";         // U+F102
inline constexpr std::string_view NBSP = "\xC2\xA0";                // U+00A0

struct Token {
    std::string_view token;
    std::string_view glyph;
};

// The tokens Fix replaces, each by its glyph. No token is part of another.
inline constexpr std::array<Token, 19> kTokens{{
    {"{{mana}}", Mana},           {"{{decay}}", Decay},       {"{{growth}}", Growth},
    {"{{turnvp}}", TurnVP},       {"{{finalvp}}", FinalVP},   {"{{animal}}", AnimalSpirit},
    {"{{forest}}", ForestSpirit}, {"{{sky}}", SkySpirit},     {"{{wild}}", WildSpirit},
    {"{{wildcost}}", WildSpiritCost}, {"{{guardian}}", Guardian}, {"{{negativevp}}", NegativeVP},
    {"{{curse}}", CurseToken},    {"{{manatoken}}", ManaToken}, {"{{eclipse}}", Eclipse},
    {"{{push}}", PushButton},     {"{{pass}}", PassButton},   {"{{endturn}}", EndTurnButton},
    {"{{nbsp}}", NBSP},
}};

// `text` with every token replaced by its glyph (exact, case-sensitive matches).
inline std::string Fix(std::string_view text) {
    std::string out(text);
    for (const auto& [token, glyph] : kTokens) {
        for (auto at = out.find(token); at != std::string::npos; at = out.find(token, at + glyph.size()))
            out.replace(at, token.size(), glyph);
    }
    return out;
}

}  // namespace kt::Symbols
