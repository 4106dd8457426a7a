#pragma once
// The information dialogs' texts: a card's clarification (its rules explained, with the shared
// rule blurbs spliced in) and a leader's lore, shown instead while Left Alt is held.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kt {

class Advancement;
class Card;
class CardIndex;
class AdvancementIndex;
class TarnCard;
class Amulet;

inline constexpr const char* kCardClarificationPrefix = "card_clarification_";
inline constexpr const char* kLeaderLorePrefix = "leader_lore_";

// A text of the language data, or none when it has no text for the key.
using FindText = std::function<std::optional<std::string>(std::string_view key)>;
// The text shown for a key the language data lacks: the key between asterisks.
std::string MissingText(std::string_view key);

// Replaces the blurb placeholders ("{{harvest-blurb}}" ... "{{pool-def}}") one row after
// another, each everywhere it stands, by the texts of "card_clarification_" + the row's suffix.
// A blurb may hold a placeholder of a later row (it is completed by that row), not of an earlier
// one; a placeholder outside the table stays as written.
std::string FixClarification(std::string text, const FindText& find);

std::string ClarificationKey(const Advancement& advancement);
std::string ClarificationKey(const TarnCard& card);
std::string ClarificationKey(const Amulet& amulet);
// "leader_lore_" + the data of the side a leader started on (for any Advancement, its data).
std::string LoreKey(const Advancement& advancement);

// What the clarification panel shows, or none (the panel hidden).
struct InfoText {
    std::string Key;
    std::string Text;  // fixed
    bool Lore = false;
};
// The lore when Left Alt is held and the lore has a text, else the clarification when it has
// one, else nothing. An empty lore key asks for no lore.
std::optional<InfoText> ChooseInfoText(const std::string& clarificationKey, const std::string& loreKey, bool leftAltHeld,
                                       const FindText& find);
// The texts of a player card's dialog: those of its first Advancement, none without one.
std::optional<InfoText> PlayerCardInfoText(const Card& card, const AdvancementIndex& advancements, bool leftAltHeld,
                                           const FindText& find);

}  // namespace kt
