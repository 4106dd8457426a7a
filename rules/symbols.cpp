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

}  // namespace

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
        for (const auto& [sym, ascii] : AsciiTable()) {
            if (text.compare(i, sym->size(), *sym) == 0) {
                out.append(ascii);
                i += sym->size();
                replaced = true;
                break;
            }
        }
        if (!replaced) out.push_back(text[i++]);
    }
    return out;
}

}  // namespace kt
