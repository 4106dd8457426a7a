#pragma once
// The icon characters of the game's texts: the one table every layer reads.
//
// Texts are written with tokens ("{{mana}}"); the rich-text fonts draw each icon from one code
// point of their private-use area, from U+E000 upwards (the button icons from U+E100). The rules
// build currency and card texts from these fields, the text front end and the debug tools show
// them in ASCII, and the presentation kit draws each as the image of the same name. Plain UTF-8,
// no Qt.
//
// The card texts of the sets spell four tokens their own way ("{{vp}}", "{{final_vp}}",
// "{{wild_cost}}", "{{negative_vp}}"); ReplaceTokens reads both spellings, Fix only the table's.

#include <span>
#include <string>
#include <string_view>

namespace kt {

struct Symbols {
    static inline const std::string Mana = "\xEE\x80\x80";            // U+E000
    static inline const std::string Decay = "\xEE\x80\x81";           // U+E001
    static inline const std::string Growth = "\xEE\x80\x82";          // U+E002
    static inline const std::string TurnVP = "\xEE\x80\x83";          // U+E003
    static inline const std::string FinalVP = "\xEE\x80\x84";         // U+E004
    static inline const std::string AnimalSpirit = "\xEE\x80\x85";    // U+E005
    static inline const std::string ForestSpirit = "\xEE\x80\x86";    // U+E006
    static inline const std::string SkySpirit = "\xEE\x80\x87";       // U+E007
    static inline const std::string WildSpirit = "\xEE\x80\x88";      // U+E008
    static inline const std::string WildSpiritCost = "\xEE\x80\x89";  // U+E009
    static inline const std::string Guardian = "\xEE\x80\x8A";        // U+E00A
    static inline const std::string ManaToken = "\xEE\x80\x8B";       // U+E00B
    static inline const std::string Eclipse = "\xEE\x80\x8C";         // U+E00C
    static inline const std::string NegativeVP = "\xEE\x80\x8D";      // U+E00D
    static inline const std::string CurseToken = "\xEE\x80\x8E";      // U+E00E
    static inline const std::string PushButton = "\xEE\x84\x80";      // U+E100
    static inline const std::string PassButton = "\xEE\x84\x81";      // U+E101
    static inline const std::string EndTurnButton = "\xEE\x84\x82";   // U+E102
    static inline const std::string Infinity = "\xE2\x88\x9E";        // U+221E
    static inline const std::string Chicken = "\xEF\x84\x82";         // U+F102
    static inline const std::string NBSP = "\xC2\xA0";                // U+00A0

    struct Icon {
        std::string_view name;   // the icon's name ("mana"), also its image's
        const std::string* glyph;
        char32_t codePoint;
        std::string_view token;  // between the double braces, or empty
        std::string_view alias;  // the card texts' other spelling, or empty
        std::string_view ascii;  // the form for terminals that cannot draw the icon
    };
    // Every entry above, in the table's order (the no-break space last).
    static std::span<const Icon> Table();

    // The icon of a token, in either spelling ("mana", "vp"); empty when it is not one.
    static std::string_view ForToken(std::string_view token);
    // Every {{token}} of either spelling replaced by its icon; unknown tokens stay as they are.
    static std::string ReplaceTokens(std::string_view text);
    // Every token of the table's own spelling replaced (exact, case-sensitive); what the
    // localised texts pass through.
    static std::string Fix(std::string_view text);
    // The ASCII form of one icon (empty when the text is not an icon of this table).
    static std::string_view AsciiOf(std::string_view icon);
    // The text with every icon of this table (and the no-break space) in ASCII form.
    static std::string ToAscii(std::string_view text);
};

}  // namespace kt
