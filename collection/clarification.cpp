/*
 * Builds the text keys of cards and leaders, looks the texts up through a caller-supplied function
 * and splices shared rule blurbs into what it finds. PlayerCardInfoText derives both keys from a
 * card's first Advancement and hands them to ChooseInfoText, which picks lore or clarification and
 * passes the hit through FixClarification. Nothing is kept between calls; order matters in the
 * blurb table, whose rows are applied from top to bottom.
 */
#include "collection/clarification.h"

#include <array>
#include <utility>

#include "rules/advancement.h"
#include "rules/card.h"
#include "rules/indices.h"
#include "rules/tarn_card.h"

namespace kt {

namespace {
// The array size must equal the number of rows. A row left out would be filled with an empty
// placeholder, which find matches at every position, so the loop in FixClarification would never
// advance.
constexpr std::array<std::pair<std::string_view, std::string_view>, 17> kBlurbs{{
    {"{{harvest-blurb}}", "HarvestAbilityBlurb"},
    {"{{whenplayed-blurb}}", "WhenPlayedAbilityBlurb"},
    {"{{discard-blurb}}", "DiscardAbilityBlurb"},
    {"{{ifspoil-blurb}}", "IfSpoilAbilityBlurb"},
    {"{{whenbought-blurb}}", "WhenBoughtAbilityBlurb"},
    {"{{flipmanatoken-blurb}}", "FlipManaTokenBlurb"},
    {"{{whileondeck-blurb}}", "WhileOnDeckBlurb"},
    {"{{whenmanatokenevoked-blurb}}", "WhenManaTokenEvokedBlurb"},
    {"{{optionalability-blurb}}", "OptionalAbilityBlurb"},
    {"{{optionalharvestability-note}}", "OptionalHarvestAbilityBlurbNote"},
    {"{{optionalability-note}}", "OptionalAbilityBlurbNote"},
    {"{{cannotspoil-note}}", "CannotSpoilBlurbNote"},
    {"{{amuletharvest-blurb}}", "AmuletHarvestAbilityBlurb"},
    {"{{amuletharvestdiscard-blurb}}", "AmuletHarvestDiscardAbilityBlurb"},
    {"{{amuletplanting-blurb}}", "AmuletPlantingAbilityBlurb"},
    {"{{amuletdiscard-blurb}}", "AmuletDiscardAbilityBlurb"},
    {"{{pool-def}}", "TurnVPPoolDefinition"},
}};

std::string TextOf(const FindText& find, const std::string& key) {
    // Calling a std::function without a target throws, so an empty find counts as having no text.
    std::optional<std::string> t = find ? find(key) : std::nullopt;
    return t ? *t : MissingText(key);
}
}  // namespace

std::string MissingText(std::string_view key) { return "*" + std::string(key) + "*"; }

std::string FixClarification(std::string text, const FindText& find) {
    for (const auto& [placeholder, suffix] : kBlurbs) {
        if (text.find(placeholder) == std::string::npos) continue;
        const std::string blurb = TextOf(find, std::string(kCardClarificationPrefix) + std::string(suffix));
        std::string out;
        std::size_t from = 0;
        // The search runs over the old text while the result grows in out, so a blurb that holds
        // its own placeholder is not expanded again and the loop ends. For "A {{pool-def}} B" the
        // match is at 2, from becomes 2 + 12 = 14, and the append after the loop adds " B".
        for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, from)) {
            out.append(text, from, at - from);
            out += blurb;
            from = at + placeholder.size();
        }
        out.append(text, from, std::string::npos);
        text = std::move(out);
    }
    return text;
}

std::string ClarificationKey(const Advancement& advancement) {
    return kCardClarificationPrefix + advancement.Data().ObjectName;
}
std::string ClarificationKey(const TarnCard& card) { return kCardClarificationPrefix + card.Data().ObjectName; }
std::string ClarificationKey(const Amulet& amulet) { return kCardClarificationPrefix + amulet.Data().ObjectName; }

std::string LoreKey(const Advancement& advancement) {
    // The start side's data while on it, the other side's name while upgraded: the side the
    // leader started on names the lore either way.
    if (advancement.IsLeader())
        return kLeaderLorePrefix + (advancement.Upgraded() ? advancement.UpgradedLeaderData().ObjectName
                                                           : advancement.Data().ObjectName);
    return kLeaderLorePrefix + advancement.Data().ObjectName;
}

std::optional<InfoText> ChooseInfoText(const std::string& clarificationKey, const std::string& loreKey, bool leftAltHeld,
                                       const FindText& find) {
    if (!find) return std::nullopt;
    // A missing lore text falls through to the clarification. A key without a text gives no panel
    // here, whereas a blurb missing inside a found text shows as its key between asterisks.
    if (leftAltHeld && !loreKey.empty())
        if (std::optional<std::string> lore = find(loreKey)) return InfoText{loreKey, FixClarification(*lore, find), true};
    if (std::optional<std::string> text = find(clarificationKey))
        return InfoText{clarificationKey, FixClarification(*text, find), false};
    return std::nullopt;
}

std::optional<InfoText> PlayerCardInfoText(const Card& card, const AdvancementIndex& advancements, bool leftAltHeld,
                                           const FindText& find) {
    // Guards the [0] below, which needs at least one element.
    if (card.AdvancementRefs().empty()) return std::nullopt;
    const Advancement& first = card.AdvancementRefs()[0].GetAdvancement(advancements);
    return ChooseInfoText(ClarificationKey(first), LoreKey(first), leftAltHeld, find);
}

}  // namespace kt
