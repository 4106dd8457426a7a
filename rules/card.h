#pragma once
// A card of a player's personal deck. It takes Advancements into three slots; its yield is the
// sum of its active Advancements' printed resources, and its abilities are theirs, kept in one
// ordered list (inline abilities of the active Advancements in card order, then at most one
// vertical ability, then the temporary ability) that every rules question walks.
//
// The card holds its Advancements as references and as pointers into its game state's
// Advancement index (whose objects never move); a copied state's cards are re-pointed at the
// copied index. The lists keep their elements inline, so copying a card allocates nothing.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/routine.h"
#include "rules/advancement.h"
#include "rules/advancement_ability.h"
#include "rules/card_refs.h"
#include "rules/currency.h"
#include "rules/pcard.h"
#include "rules/pcard_store.h"
#include "rules/rules_fwd.h"
#include "rules/small_vector.h"

namespace kt {

class Card final : public IPhysicalCard {
public:
    static constexpr ePCard kKind = ePCard::Card;
    static constexpr std::size_t kInlineAdvancements = 6;
    static constexpr std::size_t kInlineAbilities = 8;

    using AdvancementRefList = SmallVector<AdvancementRef, kInlineAdvancements>;
    using AdvancementList = SmallVector<Advancement*, kInlineAdvancements>;
    using AbilityList = SmallVector<const AdvancementAbilityBehaviour*, kInlineAbilities>;
    using AbilitySourceList = SmallVector<Advancement*, kInlineAbilities>;

    struct TempAbilityEntry {
        Advancement* Source;
        const AdvancementAbilityBehaviour* Ability;
    };

    // A card with no Advancements, FreeSlots All, DuplicateOf -595.
    static Card Create(int32_t id, int32_t clanId);
    // The null card: id -595, clan -1, no Advancements; never in an index.
    static Card& Null();

    Card(const Card&) = default;
    Card& operator=(const Card&) = default;
    ~Card() = default;

    int32_t ClanID = -1;
    eSlot FreeSlots = eSlot::All;
    int32_t DuplicateOf = kNullCardId;

    const AdvancementRefList& AdvancementRefs() const { return _advancementRefs; }
    const AdvancementList& Advancements() const { return _advancements; }
    bool IsDuplicate() const { return DuplicateOf != kNullCardId; }

    // --- the Advancement list ---
    void AddAdvancement(AdvancementRef advancement, AdvancementIndex& index);
    void InsertAdvancement(int32_t idx, AdvancementRef advancement, AdvancementIndex& index);
    // Rebuilds the ability list; unless eclipsable, toggles the Advancement's slots.
    void AdvancementAdded(Advancement& adv);
    // Removes the reference (the card must hold it) and its Advancement, frees its slots unless
    // eclipsable, and rebuilds the ability list. A reference the card does not hold is an error.
    void RemoveAdvancement(AdvancementRef advancement, AdvancementIndex& index);
    // Moves one entry of both lists; the ability list is left for the caller to rebuild.
    void MoveAdvancement(int32_t currentIdx, int32_t destinationIdx);

    // --- printed resources ---
    // The sum without exclusions is kept between calls (the evaluations ask it of every card
    // many times an action): it holds while the card's lists and its Advancements' active
    // flags and leader sides stand as they did.
    Currency GetResources(Exclusions exclusions = {}) const;
    Currency Resources() const { return GetResources({}); }
    int32_t WhenRetainedSortingOrder() const;

    // --- copies ---
    // A copy holding the given index's Advancements of the same ids, its slots and ability list
    // worked out again from them (the index may hold them in other states than this card's).
    Card Clone(AdvancementIndex& advancementIndex) const;
    // The copy for a copied game state: `clonedIndex` is a clone of this card's index, so its
    // Advancements stand as this card's do and the lists are copied, re-pointed at them. A card
    // holding a leader has its ability list worked out afresh unless `listAsItStands` (a game
    // whose upgraded leaders stay in their cards' lists until they are next worked out: its
    // copies play on the lists the game plays on).
    Card CopyForClonedIndex(AdvancementIndex& clonedIndex, bool listAsItStands = false) const;
    // A temporary duplicate with the given id; its Advancements are duplicated onto the end of
    // the Advancement index. The caller adds the card to the card index.
    Card Duplicate(int32_t id, AdvancementIndex& advancementIndex) const;

    // --- the ability list ---
    void UpdateAllAbilities();
    const AbilityList& AllAbilities() const { return _allAbilities; }
    const AbilitySourceList& AllAbilitiesSources() const { return _allAbilitiesSources; }
    void InjectTempAbility(const AdvancementAbilityBehaviour* ability, Advancement& source);
    void RemoveTempAbility();
    const std::optional<TempAbilityEntry>& TempAbility() const { return _tempAbility; }

    const AdvancementAbilityBehaviour* ActiveVerticalAbility() const;
    const AdvancementAbilityBehaviour* ActiveMainVerticalAbility() const;
    Advancement* ActiveVerticalAbilitySource() const;
    const VerticalAdvancementAbilityBehaviour* TopVerticalAbility() const;
    bool IsUsable(Player& player, GameState& gameState, IPhysicalCardRef context) const;

    // --- evaluations ---
    Currency GetOnDeckBonuses(Currency cardMods, Player& player, GameState& gameState,
                              Exclusions exclusions = {}) const;
    Currency GetInFieldBonuses(Currency cardMods, const CardRefList& field, Player& player,
                               GameState& gameState, Exclusions exclusions = {}) const;
    Currency GetOnHarvestBonuses(Currency cardMods, const CardRefList& field, Player& player,
                                 GameState& gameState, Exclusions exclusions = {}) const;
    Currency GetEndOfGameBonuses(Player& player, GameState& gameState,
                                 Exclusions exclusions = {}) const;
    // The same four for a caller that already holds the card's printed yield: GetResources with
    // the same exclusions (for the in-field form, with none), so it is not summed again.
    Currency OnDeckBonusesOfYield(Currency printed, Currency cardMods, Player& player,
                                  GameState& gameState, Exclusions exclusions = {}) const;
    Currency InFieldBonusesOfYield(Currency printed, Currency cardMods, const CardRefList& field,
                                   Player& player, GameState& gameState,
                                   Exclusions exclusions = {}) const;
    Currency OnHarvestBonusesOfYield(Currency printed, Currency cardMods,
                                     const CardRefList& field, Player& player,
                                     GameState& gameState, Exclusions exclusions = {}) const;
    Currency EndOfGameBonusesOfYield(Currency printed, Player& player, GameState& gameState,
                                     Exclusions exclusions = {}) const;
    Currency GetOnSpoilBonusModifier(Currency spoilBonus) const;
    int32_t GetAlteredCost(int32_t cost) const;
    bool ShouldDiscard(Player& player) const;
    void OnLatentFieldCardAdded(Player& player, CardRef me, GameState& gameState) const;
    Currency ApplyPostDeterminingModifier(Currency fieldYield, GameState& gameState,
                                          Exclusions exclusions = {}) const;
    // Whether an ability of the list can change the total (without one,
    // ApplyPostDeterminingModifier returns the total as it is).
    bool HasPostDeterminingModifier() const;

    // --- routines: each entry's hook in list order, re-reading the list's length per step ---
    Routine OnBroughtOnDeck(Player& player, IUIDelegate& uiDelegate, GameState& gameState,
                            IAbilityHost& host);
    // Whether an ability of the list acts when the card comes on deck (without one,
    // OnBroughtOnDeck changes nothing).
    bool HasBroughtOnDeckHook() const;
    Routine OnPlayed(Player& player, IUIDelegate& uiDelegate, GameState& gameState,
                     IAbilityHost& host);
    Routine OnEnterHarvestPhase(Player& player, IUIDelegate& uiDelegate, GameState& gameState,
                                IAbilityHost& host, int32_t oldCount);
    Routine OnCommitToSpoiling(Player& player, IUIDelegate& uiDelegate, GameState& gameState,
                               IAbilityHost& host);
    // Each ability object runs only at its first position in the list.
    Routine OnEnterDiscardPhase(Player& player, IUIDelegate& uiDelegate, GameState& gameState,
                                IAbilityHost& host);

    // --- hash and texts ---
    // Id, each Advancement's hash, the temporary ability's source's hash. Inline, as the
    // Advancements' part: the hash after every action walks every card.
    void CalculateHash(MurmurHash3_int& hasher) const override {
        hasher.Add(ID);
        for (const Advancement* adv : _advancements) adv->CalculateHash(hasher);
        if (_tempAbility) _tempAbility->Source->CalculateHash(hasher);
    }
    ePCard GetTypeInternal() const override { return ePCard::Card; }
    // "14 adv: Upper:3-X (Middle:57-Y) value: M:2 ".
    std::string ToString() const override;
    std::string ToRichString() const;
    // "14-3-57".
    std::string ShortString() const;

private:
    Card(int32_t id, int32_t clanId) : IPhysicalCard(id), ClanID(clanId) {}
    // CopyForClonedIndex's copy of a card without a leader, or of any card with its list as it
    // stands.
    Card RepointedCopy(AdvancementIndex& clonedIndex) const;
    int32_t IndexOfAbility(const AdvancementAbilityBehaviour* ability) const;
    Currency SumResources(Exclusions exclusions) const;
    // What the kept sum depends on beyond the lists: each Advancement's active flag and leader
    // side, and their count, with the lowest bit set; 0 where it cannot say (a card of more
    // Advancements than the key holds).
    uint64_t PrintedKey() const;
    void ForgetPrinted() { _printedKey = 0; }
    int32_t LastIndexOfAbility(const AdvancementAbilityBehaviour* ability) const;
    bool HasSource(const Advancement* adv) const;

    AdvancementRefList _advancementRefs;
    AdvancementList _advancements;
    std::optional<TempAbilityEntry> _tempAbility;
    AbilityList _allAbilities;
    AbilitySourceList _allAbilitiesSources;
    // The kept printed yield and the PrintedKey it was summed under (0: none kept). Copies take
    // it along: a copy's Advancements stand as the original's.
    mutable Currency _printed;
    mutable uint64_t _printedKey = 0;
};

}  // namespace kt
