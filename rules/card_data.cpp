/*
 * Resolves the abilities and texts of card records and derives new catalogues from existing ones.
 * The record accessors turn an attached ability pointer into a reference and throw when none is
 * attached, so callers need no null check. The text methods pass a key built from the object name
 * through the caller's lookup. Catalogue methods leave their inputs unchanged: they fill a new
 * object that shares the records and replace whole arrays instead of editing them. Merging checks
 * the Advancement tables for repeated designs, then joins the other arrays and adjusts the
 * starting deck.
 */
#include "rules/card_data.h"

#include <set>
#include <stdexcept>

namespace kt {

namespace {

// Without a lookup function the key itself is the text, for example "card_name_" followed by the
// object name.
std::string Lookup(const TextLookup& localisation, const std::string& key) {
    return localisation ? localisation(key) : key;
}

// Being noreturn, it lets the accessors dereference the pointer straight after their check.
[[noreturn]] void MissingAbility(const std::string& what, const std::string& design) {
    throw std::logic_error("design " + design + " has no " + what + " ability object");
}

}  // namespace

const InlineAdvancementAbilityBehaviour& AdvancementData::Behaviour() const {
    if (!InlineAbility) MissingAbility("inline", ObjectName);
    return *InlineAbility;
}

const VerticalAdvancementAbilityBehaviour& AdvancementData::VerticalBehaviour() const {
    if (!VerticalAbility) MissingAbility("vertical", ObjectName);
    return *VerticalAbility;
}

// A design without a vertical ability answers false here, whereas VerticalBehaviour throws for it.
bool AdvancementData::HasVerticalFunctions() const {
    return VerticalAbility && VerticalAbility->HasFunctions;
}

// The cached pointer doesn't own the ability, so this must run again whenever VerticalAbility is
// replaced. Until it has run, Eclipsable() is false; a null ability also leaves the cache null.
void AdvancementData::BindAbilities() {
    _eclipsable =
        dynamic_cast<const EclipsableVerticalAdvancementAbilityBehaviour*>(VerticalAbility.get());
}

std::string AdvancementData::LocalisedName(const TextLookup& localisation) const {
    return Lookup(localisation, NameKey());
}

const LeaderBehaviour* LeaderData::GetLeaderBehaviour() const {
    return dynamic_cast<const LeaderBehaviour*>(InlineAbility.get());
}

std::string LeaderData::LocalisedSubtitle(const TextLookup& localisation) const {
    return Lookup(localisation, SubtitleKey());
}

const TarnCardAbilityBehaviour& TarnCardData::Behaviour() const {
    if (!Ability) MissingAbility("Tarn card", ObjectName);
    return *Ability;
}

std::string TarnCardData::LocalisedName(const TextLookup& localisation) const {
    return Lookup(localisation, NameKey());
}

std::string TarnCardData::LocalisedDescription(const TextLookup& localisation) const {
    return Lookup(localisation, DescriptionKey());
}

const AmuletActiveAbilityBehaviour& AmuletData::ActiveBehaviour() const {
    if (!ActiveAbility) MissingAbility("active amulet", ObjectName);
    return *ActiveAbility;
}

const AmuletUsedAbilityBehaviour& AmuletData::UsedBehaviour() const {
    if (!UsedAbility) MissingAbility("used amulet", ObjectName);
    return *UsedAbility;
}

std::string AmuletData::LocalisedName(const TextLookup& localisation) const {
    return Lookup(localisation, NameKey());
}

// --- repositories -------------------------------------------------------------------------

BasicComponentRepository::BasicComponentRepository()
    : Level1TarnCards(std::make_shared<std::vector<TarnCardDataPtr>>()),
      Level2TarnCards(std::make_shared<std::vector<TarnCardDataPtr>>()),
      LeaderStartUpgradedPairs(std::make_shared<std::vector<LeaderPair>>()),
      Amulets(std::make_shared<std::vector<AmuletDataPtr>>()) {}

// Level 0, used for Advancements printed on starting cards, has no table and throws like any other
// level outside 1 to 3.
const AdvancementTable& BasicComponentRepository::AdvancementsOfLevel(int32_t level) const {
    switch (level) {
        case 1: return Level1Advancements;
        case 2: return Level2Advancements;
        case 3: return Level3Advancements;
        default: throw std::out_of_range("bad advancement level");
    }
}

AdvancementTable& BasicComponentRepository::AdvancementsOfLevel(int32_t level) {
    // as_const selects the const overload; without it this function would call itself forever.
    return const_cast<AdvancementTable&>(std::as_const(*this).AdvancementsOfLevel(level));
}

const TarnCardArray& BasicComponentRepository::TarnCardsOfLevel(int32_t level) const {
    switch (level) {
        case 1: return Level1TarnCards;
        case 2: return Level2TarnCards;
        default: throw std::out_of_range("bad tarn card level");
    }
}

std::shared_ptr<BasicComponentRepository> BasicComponentRepository::RemoveAmulets() const {
    auto out = std::make_shared<BasicComponentRepository>(*this);
    // Points the copy at a new empty array; the old array is still shared with this catalogue.
    out->Amulets = std::make_shared<std::vector<AmuletDataPtr>>();
    return out;
}

ComponentRepository::ComponentRepository()
    : PlayerDeckTemplate(std::make_shared<std::vector<StartingCardData>>()) {}

// shared_ptr return types can't be covariant, so the override returns the base type and
// RemoveAmuletsRepo serves callers that need the full one. Overriding also keeps the starting deck
// and Fertile Soil, which the base version's copy would slice off.
std::shared_ptr<BasicComponentRepository> ComponentRepository::RemoveAmulets() const {
    return RemoveAmuletsRepo();
}

std::shared_ptr<ComponentRepository> ComponentRepository::RemoveAmuletsRepo() const {
    auto out = std::make_shared<ComponentRepository>(*this);
    out->Amulets = std::make_shared<std::vector<AmuletDataPtr>>();
    return out;
}

namespace {

// This table's entries, then the expansion's; a design in both (the same record, or the same
// object name) is an error.
AdvancementTable MergeTables(const AdvancementTable& mine, const AdvancementTable& theirs,
                             const BasicComponentRepository& all, int32_t level) {
    // Collects the designs of all three levels, so an expansion's level 2 design that is already
    // in this catalogue at level 1 is refused too.
    std::set<const AdvancementData*> seen;
    std::set<std::string> names;
    for (int32_t l = 1; l <= 3; ++l)
        for (const auto& [data, counts] : all.AdvancementsOfLevel(l)) {
            seen.insert(data.get());
            names.insert(data->ObjectName);
        }
    AdvancementTable out = mine;
    for (const auto& entry : theirs) {
        if (seen.count(entry.first.get()) || names.count(entry.first->ObjectName))
            throw DuplicateDesignError("the level " + std::to_string(level) +
                                       " Advancement design " + entry.first->ObjectName +
                                       " is already in the catalogue");
        out.push_back(entry);
        // Recording each accepted entry also catches a design listed twice within the expansion's
        // own table.
        seen.insert(entry.first.get());
        names.insert(entry.first->ObjectName);
    }
    return out;
}

// Both pointers must be non-null, though either array may be empty. The elements are copied as
// shared pointers, so the records themselves are not duplicated.
template <class T>
std::shared_ptr<const std::vector<T>> Prepend(const std::shared_ptr<const std::vector<T>>& first,
                                              const std::shared_ptr<const std::vector<T>>& then) {
    auto out = std::make_shared<std::vector<T>>(*first);
    out->insert(out->end(), then->begin(), then->end());
    return out;
}

}  // namespace

std::shared_ptr<ComponentRepository> ComponentRepository::AddExpansion(
    const BasicComponentRepository& expansion, bool includeLeaders, bool includeAmulets) const {
    // Starts from an empty catalogue, not a copy, so each field has to be carried over below; a
    // newly added field would otherwise keep its default.
    auto out = std::make_shared<ComponentRepository>();
    out->FertileSoil = FertileSoil;
    out->FertileSoilMeta = FertileSoilMeta;
    out->PlayerDeckTemplate = PlayerDeckTemplate;
    for (int32_t level = 1; level <= 3; ++level)
        out->AdvancementsOfLevel(level) = MergeTables(
            AdvancementsOfLevel(level), expansion.AdvancementsOfLevel(level), *this, level);
    out->Level1TarnCards = Prepend(expansion.Level1TarnCards, Level1TarnCards);
    out->Level2TarnCards = Prepend(expansion.Level2TarnCards, Level2TarnCards);
    out->LeaderStartUpgradedPairs =
        includeLeaders ? Prepend(expansion.LeaderStartUpgradedPairs, LeaderStartUpgradedPairs)
                       : LeaderStartUpgradedPairs;
    out->Amulets = includeAmulets ? Prepend(expansion.Amulets, Amulets) : Amulets;
    // The expansion's own blank count is not stored here; it takes effect through the deck
    // template below.
    out->LeaderBlankCards = LeaderBlankCards;
    if (includeLeaders && PlayerDeckTemplate) {
        int32_t blank = 0;
        // A template entry stands for DeckCount cards, so blanks are counted by copies, not by
        // entries.
        for (const StartingCardData& c : *PlayerDeckTemplate)
            if (c.DefaultAdvancements.empty()) blank += c.DeckCount;
        // Tops up to the larger need instead of adding the two. With 1 blank in the template and 3
        // wanted, 2 are added; merging a further expansion that wants 2 then adds none.
        if (expansion.LeaderBlankCards > blank) {
            // The template is shared with this catalogue, so the extra entry goes into a copy.
            auto deck = std::make_shared<std::vector<StartingCardData>>(*PlayerDeckTemplate);
            deck->push_back(StartingCardData{{}, expansion.LeaderBlankCards - blank});
            out->PlayerDeckTemplate = deck;
        }
    }
    return out;
}

}  // namespace kt
