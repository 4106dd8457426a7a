#pragma once
// The icon characters that the rich-text font draws as game icons. Each icon is one code point
// of the private-use area (U+E100 onwards), encoded in UTF-8. Terminals that cannot draw them use
// the ASCII forms, obtained with ToAscii.

#include <string>
#include <string_view>

namespace kt {

struct Symbols {
    static inline const std::string Decay = "\xEE\x84\x80";           // U+E100
    static inline const std::string Growth = "\xEE\x84\x81";          // U+E101
    static inline const std::string Mana = "\xEE\x84\x82";            // U+E102
    static inline const std::string TurnVP = "\xEE\x84\x83";          // U+E103
    static inline const std::string FinalVP = "\xEE\x84\x84";         // U+E104
    static inline const std::string AnimalSpirit = "\xEE\x84\x85";    // U+E105
    static inline const std::string ForestSpirit = "\xEE\x84\x86";    // U+E106
    static inline const std::string SkySpirit = "\xEE\x84\x87";       // U+E107
    static inline const std::string WildSpirit = "\xEE\x84\x88";      // U+E108
    static inline const std::string Guardian = "\xEE\x84\x89";        // U+E109
    static inline const std::string NegativeVP = "\xEE\x84\x8A";      // U+E10A
    static inline const std::string CurseToken = "\xEE\x84\x8B";      // U+E10B
    static inline const std::string WildSpiritCost = "\xEE\x84\x8C";  // U+E10C
    static inline const std::string NBSP = "\xC2\xA0";                // U+00A0

    // The ASCII form of one icon (empty when the text is not an icon of this table).
    static std::string_view AsciiOf(std::string_view icon);
    // The icon of a text token ("mana" for {{mana}}), or empty when the token is not an icon.
    static std::string_view ForToken(std::string_view token);
    // The text with every icon token {{name}} replaced by its icon (unknown tokens stay).
    static std::string ReplaceTokens(std::string_view text);
    // The text with every icon of this table (and the non-breaking space) in ASCII form.
    static std::string ToAscii(std::string_view text);
};

}  // namespace kt
