/*
 * Keeps a card's ordered Advancements and derives from them its ability list, its printed yield
 * and its bonuses. The Advancements are held twice, as references and as pointers into an index,
 * and the abilities run parallel to a list of their sources; both pairs must change together. A
 * change to the Advancements or the temporary ability goes through UpdateAllAbilities, which
 * rebuilds the ability list and forgets the kept yield. The bonus methods and the game-event
 * routines then walk that list in order. A card copied for another game needs its pointers moved
 * to that game's index.
 */
#include "rules/card.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>

#include "rules/game_state.h"
#include "rules/indices.h"

namespace kt {

Card Card::Create(int32_t id, int32_t clanId) {
    return Card(id, clanId);
}

// One static instance, created on first use, serves all callers. It is handed out by mutable
// reference, so a write through it would show everywhere.
Card& Card::Null() {
    static Card null(kNullCardId, -1);
    return null;
}

// --- the Advancement list -----------------------------------------------------------------

void Card::AddAdvancement(AdvancementRef advancement, AdvancementIndex& index) {
    Advancement& adv = advancement.GetAdvancement(index);
    _advancementRefs.push_back(advancement);
    // The card keeps the address of the index's object, so the index has to outlive the card's use
    // of it and leave the object in place.
    _advancements.push_back(&adv);
    AdvancementAdded(adv);
}

void Card::InsertAdvancement(int32_t idx, AdvancementRef advancement, AdvancementIndex& index) {
    // A position equal to the size is allowed and appends: with 3 Advancements, 0 to 3 are valid.
    if (idx < 0 || static_cast<std::size_t>(idx) > _advancements.size())
        throw std::out_of_range("Card " + std::to_string(ID) + ": insert position " +
                                std::to_string(idx) + " out of range");
    Advancement& adv = advancement.GetAdvancement(index);
    _advancementRefs.insert(static_cast<std::size_t>(idx), advancement);
    _advancements.insert(static_cast<std::size_t>(idx), &adv);
    AdvancementAdded(adv);
}

void Card::AdvancementAdded(Advancement& adv) {
    UpdateAllAbilities();
    // XOR flips the slot's bits, which takes them out only if they were free before: 0b111 with
    // slot 0b010 becomes 0b101. Eclipsable Advancements occupy no slot, so several can share one.
    if (!adv.Data().Eclipsable()) FreeSlots = FreeSlots ^ adv.Slot();
}

void Card::RemoveAdvancement(AdvancementRef advancement, AdvancementIndex& index) {
    Advancement& adv = advancement.GetAdvancement(index);
    // The size serves as "not found"; the loop stops at the first match.
    std::size_t at = _advancements.size();
    // Both the reference and the object must match, so an Advancement resolved through a different
    // index, with the same id but another address, is not found and the call throws.
    for (std::size_t i = 0; i < _advancements.size() && at == _advancements.size(); ++i)
        if (_advancementRefs[i] == advancement && _advancements[i] == &adv) at = i;
    if (at == _advancements.size())
        throw CardRefError(ePCard::Advancement, advancement.ID,
                           "is not on card " + std::to_string(ID));
    _advancementRefs.erase(at);
    _advancements.erase(at);
    if (!adv.Data().Eclipsable()) FreeSlots = FreeSlots | adv.Slot();
    // Has to follow the erasures, since the rebuild reads what is left in the list.
    UpdateAllAbilities();
}

// The destination counts in the finished list: moving 0 to 2 in A B C D first leaves B C D, then
// gives B C A D. Unlike in InsertAdvancement, the size itself is not a valid position.
void Card::MoveAdvancement(int32_t currentIdx, int32_t destinationIdx) {
    const auto n = static_cast<int32_t>(_advancements.size());
    if (currentIdx < 0 || currentIdx >= n || destinationIdx < 0 || destinationIdx >= n)
        throw std::out_of_range("Card " + std::to_string(ID) + ": cannot move Advancement " +
                                std::to_string(currentIdx) + " to " +
                                std::to_string(destinationIdx));
    const AdvancementRef ref = _advancementRefs[static_cast<std::size_t>(currentIdx)];
    Advancement* adv = _advancements[static_cast<std::size_t>(currentIdx)];
    _advancementRefs.erase(static_cast<std::size_t>(currentIdx));
    _advancements.erase(static_cast<std::size_t>(currentIdx));
    _advancementRefs.insert(static_cast<std::size_t>(destinationIdx), ref);
    _advancements.insert(static_cast<std::size_t>(destinationIdx), adv);
    // Order decides which Advancement covers another, yet PrintedKey stays the same when the moved
    // ones have equal flags, so the kept yield is dropped explicitly.
    ForgetPrinted();
}

// --- printed resources ----------------------------------------------------------------------

uint64_t Card::PrintedKey() const {
    // The count in the low bits, then two bits an Advancement; the top bit set.
    constexpr std::size_t kCountBits = 5;
    // The key records only how many Advancements there are and each one's active and upgraded
    // state. That catches an Advancement changed without the card being told; which Advancements
    // they are is not in the key, so list changes rely on ForgetPrinted.
    const std::size_t n = _advancements.size();
    // (63 - 5) / 2 allows 29 Advancements: 58 flag bits and 5 count bits fill bits 0 to 62 and
    // leave bit 63 for the marker. Beyond that, 0 means that no yield can be kept.
    if (n > (63 - kCountBits) / 2) return 0;
    uint64_t flags = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Advancement& adv = *_advancements[i];
        // An active Advancement on its first side followed by an inactive upgraded one gives 01
        // then 10, so flags is 6 and the low part of the key is 6 * 32 + 2 = 194.
        flags = (flags << 2) | (adv.Active ? 1u : 0u) | (adv.OnUpgradedSide() ? 2u : 0u);
    }
    return (uint64_t{1} << 63) | (flags << kCountBits) | n;
}

Currency Card::GetResources(Exclusions exclusions) const {
    // A card without Advancements yields nothing (and the shared null card is never written).
    if (_advancements.empty()) return {};
    // The key says nothing of exclusions, so such a sum is neither looked up nor kept.
    if (!exclusions.empty()) return SumResources(exclusions);
    const uint64_t key = PrintedKey();
    // Key 0 never matches, so a card with too many Advancements is summed anew on each call.
    if (key != 0 && key == _printedKey) {
#ifndef NDEBUG
        // Debug builds sum again on every hit, which exposes a change that neither the key nor
        // ForgetPrinted noticed.
        if (!(_printed == SumResources({})))
            throw std::logic_error("card " + std::to_string(ID) + ": its kept yield went stale");
#endif
        return _printed;
    }
    _printed = SumResources({});
    _printedKey = key;
    return _printed;
}

// Adds up the active, non-excluded Advancements. An Eclipsable one gives its own Resources only if
// it is the last active one in its slot, while its vertical part counts whenever the ability list
// holds it, covered or not.
Currency Card::SumResources(Exclusions exclusions) const {
    Currency sum;
    const std::size_t n = _advancements.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Advancement& adv = *_advancements[i];
        if (!adv.Active || Contains(exclusions, adv.Key())) continue;
        const AdvancementData& data = adv.Data();
        if (data.Eclipsable()) {
            // UpdateAllAbilities lists just one of the card's own vertical abilities, so those
            // that lost out to a later one normally add nothing here.
            if (IndexOfAbility(&data.VerticalBehaviour()) >= 0)
                sum += data.EclipsableVerticalBehaviour()->Resources;
            const Advancement* last = nullptr;
            // Searches from the end: of two active Advancements in one slot only the later yields,
            // and if that one turns inactive the earlier yields again. Exclusions are not
            // consulted, so an excluded Advancement still covers those before it.
            for (std::size_t j = n; j-- > 0;) {
                if (_advancements[j]->Active && _advancements[j]->Slot() == adv.Slot()) {
                    last = _advancements[j];
                    break;
                }
            }
            if (last != &adv) continue;  // covered by a later Advancement in its slot
        }
        sum += data.Resources;
    }
    return sum;
}

// Gives the smallest order among the Advancements, where a negative value means none. Those are
// lifted to the maximum so that they cannot win: -1, 4 and 2 give 2, and all negative gives -1.
int32_t Card::WhenRetainedSortingOrder() const {
    if (_advancements.empty()) return -1;
    int32_t least = std::numeric_limits<int32_t>::max();
    for (const Advancement* adv : _advancements) {
        const int32_t o = adv->Data().WhenRetainedSortingOrder;
        least = std::min(least, o < 0 ? std::numeric_limits<int32_t>::max() : o);
    }
    return least == std::numeric_limits<int32_t>::max() ? -1 : least;
}

// --- copies -----------------------------------------------------------------------------------

Card Card::Clone(AdvancementIndex& advancementIndex) const {
    Card c(ID, ClanID);
    c.DuplicateOf = DuplicateOf;
    // Equivalent to adding each reference in turn: the slot toggles commute and the ability
    // list depends only on the final Advancements, so it is rebuilt once.
    for (std::size_t i = 0; i < _advancementRefs.size(); ++i) {
        // References are resolved in the index passed in, so the copy points at that index's
        // Advancements and not at this card's.
        Advancement& adv = _advancementRefs[i].GetAdvancement(advancementIndex);
        c._advancementRefs.push_back(_advancementRefs[i]);
        c._advancements.push_back(&adv);
        if (!adv.Data().Eclipsable()) c.FreeSlots = c.FreeSlots ^ adv.Slot();
    }
    // The source is looked up by id in the new index too. This has to happen before the rebuild
    // below, which appends the temporary ability to the list.
    if (_tempAbility)
        c._tempAbility = TempAbilityEntry{&advancementIndex.Get(_tempAbility->Source->ID),
                                          _tempAbility->Ability};
    c.UpdateAllAbilities();
    return c;
}

Card Card::CopyForClonedIndex(AdvancementIndex& clonedIndex, bool listAsItStands) const {
    // A leader that changes sides turns inactive without its card's ability list being worked
    // out again, and copies have always had the list worked out afresh: a card holding a leader
    // is copied that way still, unless the game keeps such lists as they stand. (One return of
    // either prvalue keeps the copy elided.)
    bool holdsLeader = false;
    for (const Advancement* adv : _advancements) holdsLeader = holdsLeader || adv->IsLeader();
    // Only a card with a leader, in a game that does not keep lists as they stand, pays for the
    // rebuild.
    return holdsLeader && !listAsItStands ? Clone(clonedIndex) : RepointedCopy(clonedIndex);
}

Card Card::RepointedCopy(AdvancementIndex& clonedIndex) const {
    // The list is what working it out again would give: the cloned index holds a copy of every
    // Advancement at the same id and in the same state, so the lists are copied and only their
    // pointers move over to the copies.
    Card c(*this);
    const std::size_t n = _advancementRefs.size();
    for (std::size_t i = 0; i < n; ++i)
        c._advancements[i] = &clonedIndex.Get(_advancementRefs[i].ID);
    const auto copied = [&](const Advancement* source) -> Advancement* {
        // Looks through this card's list, not the copy's, which already holds new addresses. A
        // source that is not on the card, as a temporary ability's may be, is found by its id
        // instead.
        for (std::size_t i = 0; i < n; ++i)
            if (_advancements[i] == source) return c._advancements[i];
        return &clonedIndex.Get(source->ID);
    };
    for (Advancement*& source : c._allAbilitiesSources) source = copied(source);
    if (c._tempAbility) c._tempAbility->Source = copied(c._tempAbility->Source);
    return c;
}

Card Card::Duplicate(int32_t id, AdvancementIndex& advancementIndex) const {
    Card c(id, ClanID);
    // Names the card it was directly made from, so a duplicate of a duplicate refers to the middle
    // one. Clone, by contrast, carries the old value over.
    c.DuplicateOf = ID;
    for (const Advancement* adv : _advancements) {
        // Each Advancement is copied under a fresh id, and the reference below relies on Add
        // moving the next id up by one: with next id 40 the copy gets 40, the index goes on to 41,
        // and 41 - 1 finds it.
        advancementIndex.Add(adv->Duplicate(advancementIndex.GetNextId()));
        c.AddAdvancement(AdvancementRef(advancementIndex.GetNextId() - 1), advancementIndex);
    }
    if (_tempAbility) {
        const int32_t at = IndexOfAbility(_tempAbility->Ability);
        Advancement* source =
            at >= 0 ? _allAbilitiesSources[static_cast<std::size_t>(at)] : _tempAbility->Source;
        c.InjectTempAbility(_tempAbility->Ability, *source);
    }
    return c;
}

// --- the ability list -----------------------------------------------------------------------

void Card::UpdateAllAbilities() {
    // The printed sum asks the ability list about vertical abilities, so a new list can mean a new
    // yield.
    ForgetPrinted();
    _allAbilities.clear();
    _allAbilitiesSources.clear();
    const VerticalAdvancementAbilityBehaviour* vertical = nullptr;
    Advancement* verticalSource = nullptr;
    for (Advancement* adv : _advancements) {
        if (!adv->Active) continue;
        const AdvancementData& data = adv->Data();
        _allAbilities.push_back(&data.Behaviour());
        _allAbilitiesSources.push_back(adv);
        // Each later hit overwrites the earlier one, so the last active Advancement with vertical
        // functions wins.
        if (data.VerticalBehaviour().HasFunctions) {
            vertical = &data.VerticalBehaviour();
            verticalSource = adv;
        }
    }
    if (vertical) {
        _allAbilities.push_back(vertical);
        _allAbilitiesSources.push_back(verticalSource);
    }
    // Placed last so that the backward searches meet it before the card's own vertical ability.
    if (_tempAbility) {
        _allAbilities.push_back(_tempAbility->Ability);
        _allAbilitiesSources.push_back(_tempAbility->Source);
    }
}

void Card::InjectTempAbility(const AdvancementAbilityBehaviour* ability, Advancement& source) {
    // Thrown before anything changes, so an earlier temporary ability survives a failed call. A
    // successful call replaces it, as the card has room for one.
    if (!ability)
        throw std::invalid_argument("Card " + std::to_string(ID) + ": no temporary ability");
    _tempAbility = TempAbilityEntry{&source, ability};
    UpdateAllAbilities();
}

void Card::RemoveTempAbility() {
    _tempAbility.reset();
    UpdateAllAbilities();
}

// Abilities are compared by address, and one behaviour object may be listed more than once; this
// gives its first position, LastIndexOfAbility its last.
int32_t Card::IndexOfAbility(const AdvancementAbilityBehaviour* ability) const {
    for (std::size_t i = 0; i < _allAbilities.size(); ++i)
        if (_allAbilities[i] == ability) return static_cast<int32_t>(i);
    return -1;
}

int32_t Card::LastIndexOfAbility(const AdvancementAbilityBehaviour* ability) const {
    // The index is unsigned, so it is tested before it is decremented; the loop ends cleanly at 0
    // and on an empty list.
    for (std::size_t i = _allAbilities.size(); i-- > 0;)
        if (_allAbilities[i] == ability) return static_cast<int32_t>(i);
    return -1;
}

bool Card::HasSource(const Advancement* adv) const {
    for (const Advancement* s : _allAbilitiesSources)
        if (s == adv) return true;
    return false;
}

// Searching from the end lets a temporary vertical ability take the place of the card's own.
const AdvancementAbilityBehaviour* Card::ActiveVerticalAbility() const {
    for (std::size_t i = _allAbilities.size(); i-- > 0;)
        if (_allAbilities[i]->IsVertical()) return _allAbilities[i];
    return nullptr;
}

// Gives the card's own vertical ability while a temporary one is in force; without one, both
// queries agree.
const AdvancementAbilityBehaviour* Card::ActiveMainVerticalAbility() const {
    if (!_tempAbility) return ActiveVerticalAbility();
    for (std::size_t i = _allAbilities.size(); i-- > 0;)
        if (_allAbilities[i]->IsVertical() && _allAbilities[i] != _tempAbility->Ability)
            return _allAbilities[i];
    return nullptr;
}

Advancement* Card::ActiveVerticalAbilitySource() const {
    const AdvancementAbilityBehaviour* v = ActiveVerticalAbility();
    if (!v) return nullptr;
    // The last position matches the backward search. If the same behaviour is listed twice, the
    // first would name the wrong source.
    return _allAbilitiesSources[static_cast<std::size_t>(LastIndexOfAbility(v))];
}

// Reads the Advancements and not the ability list, so inactive ones count and a temporary ability
// does not.
const VerticalAdvancementAbilityBehaviour* Card::TopVerticalAbility() const {
    for (std::size_t i = _advancements.size(); i-- > 0;) {
        const VerticalAdvancementAbilityBehaviour& v = _advancements[i]->Data().VerticalBehaviour();
        if (v.HasFunctions) return &v;
    }
    return nullptr;
}

bool Card::IsUsable(Player& player, GameState& gameState, IPhysicalCardRef context) const {
    const AdvancementAbilityBehaviour* v = ActiveVerticalAbility();
    if (!v) return false;
    // An Advancement can turn inactive without the list being rebuilt, so its flag is read again
    // here.
    if (!_allAbilitiesSources[static_cast<std::size_t>(IndexOfAbility(v))]->Active) return false;
    return v->IsUsable(player, gameState, context);
}

// --- evaluations ------------------------------------------------------------------------------

Currency Card::GetOnDeckBonuses(Currency cardMods, Player& player, GameState& gameState,
                                Exclusions exclusions) const {
    if (_allAbilities.empty()) return {};
    // The variants ending in OfYield take the printed yield as an argument, so a caller that
    // already has it need not work it out twice.
    return OnDeckBonusesOfYield(GetResources(exclusions), cardMods, player, gameState, exclusions);
}

Currency Card::OnDeckBonusesOfYield(Currency printed, Currency cardMods, Player& player,
                                    GameState& gameState, Exclusions exclusions) const {
    // A named local, so it lasts until the return and spans all the hook calls below.
    const YieldEvaluation::Level level(gameState.Evaluation, ID);
    // Each hook gets this same value and bonuses are only summed: with 2 printed and 1 from
    // modifiers every ability sees 3, whatever earlier ones returned.
    const Currency cardYield = printed + cardMods;
    Currency sum;
    for (std::size_t i = 0; i < _allAbilities.size(); ++i) {
        if (!_allAbilities[i]->HasHook(AdvancementAbilityBehaviour::kWhenOnDeckHook))
            continue;
        const Advancement& src = *_allAbilitiesSources[i];
        // Exclusion goes by source, so excluding an Advancement silences its main and its vertical
        // ability alike.
        if (Contains(exclusions, src.Key())) continue;
        sum += _allAbilities[i]->WhenOnDeck(cardYield, player, gameState, *this,
                                            static_cast<int32_t>(i), src);
    }
    return sum;
}

Currency Card::GetInFieldBonuses(Currency cardMods, const CardRefList& field, Player& player,
                                 GameState& gameState, Exclusions exclusions) const {
    if (_allAbilities.empty()) return {};
    // The printed yield is taken without exclusions, unlike on deck and at harvest; here they only
    // drop abilities and are passed on to the hooks.
    return InFieldBonusesOfYield(GetResources({}), cardMods, field, player, gameState, exclusions);
}

Currency Card::InFieldBonusesOfYield(Currency printed, Currency cardMods,
                                     const CardRefList& field, Player& player,
                                     GameState& gameState, Exclusions exclusions) const {
    const YieldEvaluation::Level level(gameState.Evaluation, ID);
    const Currency cardYield = printed + cardMods;
    Currency sum;
    for (std::size_t i = 0; i < _allAbilities.size(); ++i) {
        if (!_allAbilities[i]->HasHook(AdvancementAbilityBehaviour::kWhenInFieldHook))
            continue;
        const Advancement& src = *_allAbilitiesSources[i];
        if (Contains(exclusions, src.Key())) continue;
        sum += _allAbilities[i]->WhenInField(cardYield, field, player, gameState, *this,
                                             static_cast<int32_t>(i), src, exclusions);
    }
    return sum;
}

Currency Card::GetOnHarvestBonuses(Currency cardMods, const CardRefList& field, Player& player,
                                   GameState& gameState, Exclusions exclusions) const {
    if (_allAbilities.empty()) return {};
    // The exclusions act three times: on the printed yield, on the abilities asked, and inside
    // each hook.
    return OnHarvestBonusesOfYield(GetResources(exclusions), cardMods, field, player, gameState,
                                   exclusions);
}

Currency Card::OnHarvestBonusesOfYield(Currency printed, Currency cardMods,
                                       const CardRefList& field, Player& player,
                                       GameState& gameState, Exclusions exclusions) const {
    const YieldEvaluation::Level level(gameState.Evaluation, ID);
    const Currency cardYield = printed + cardMods;
    Currency sum;
    for (std::size_t i = 0; i < _allAbilities.size(); ++i) {
        if (!_allAbilities[i]->HasHook(AdvancementAbilityBehaviour::kOnHarvestHook))
            continue;
        const Advancement& src = *_allAbilitiesSources[i];
        if (Contains(exclusions, src.Key())) continue;
        sum += _allAbilities[i]->OnHarvest(cardYield, field, player, gameState, *this,
                                           static_cast<int32_t>(i), src, exclusions);
    }
    return sum;
}

Currency Card::GetEndOfGameBonuses(Player& player, GameState& gameState,
                                   Exclusions exclusions) const {
    if (_allAbilities.empty()) return {};
    return EndOfGameBonusesOfYield(GetResources(exclusions), player, gameState, exclusions);
}

// There are no card modifiers at the end of the game, so the hooks receive the printed yield as it
// is.
Currency Card::EndOfGameBonusesOfYield(Currency printed, Player& player, GameState& gameState,
                                       Exclusions exclusions) const {
    const YieldEvaluation::Level level(gameState.Evaluation, ID);
    Currency sum;
    for (std::size_t i = 0; i < _allAbilities.size(); ++i) {
        if (!_allAbilities[i]->HasHook(AdvancementAbilityBehaviour::kAtEndOfGameHook))
            continue;
        const Advancement& src = *_allAbilitiesSources[i];
        if (Contains(exclusions, src.Key())) continue;
        sum += _allAbilities[i]->AtEndOfGame(printed, player, gameState, *this, src);
    }
    return sum;
}

// Every ability is asked about the same original bonus, so the order does not affect the sum.
Currency Card::GetOnSpoilBonusModifier(Currency spoilBonus) const {
    Currency sum;
    for (const AdvancementAbilityBehaviour* a : _allAbilities)
        sum += a->GetOnSpoilBonusModifier(spoilBonus);
    return sum;
}

int32_t Card::GetAlteredCost(int32_t cost) const {
    for (const AdvancementAbilityBehaviour* a : _allAbilities)
        if (a->HasHook(AdvancementAbilityBehaviour::kAlteredCostHook))
            cost = a->GetAlteredCost(cost);
    return cost;
}

bool Card::ShouldDiscard(Player& player) const {
    bool all = true;
    for (const AdvancementAbilityBehaviour* a : _allAbilities)
        all = a->ShouldDiscard(player, *this) && all;
    return all;
}

void Card::OnLatentFieldCardAdded(Player& player, CardRef me, GameState&) const {
    for (const AdvancementAbilityBehaviour* a : _allAbilities) a->WhenLatentCardAdded(player, me);
}

bool Card::HasPostDeterminingModifier() const {
    for (const AdvancementAbilityBehaviour* a : _allAbilities)
        if (a->HasHook(AdvancementAbilityBehaviour::kPostDeterminingHook)) return true;
    return false;
}

Currency Card::ApplyPostDeterminingModifier(Currency fieldYield, GameState&,
                                            Exclusions exclusions) const {
    // Only abilities in the list apply, and one without the hook adds nothing.
    if (!HasPostDeterminingModifier()) return fieldYield;
    const auto precedence = [](const Advancement* a) {
        return a->Data().PostDeterminingModifierPrecedence;
    };
    // The list is nearly always in precedence order already; only then is a sorted copy needed.
    const AdvancementList* ordered = &_advancements;
    std::optional<AdvancementList> sorted;
    // One neighbouring pair out of order is enough to need sorting: precedences 0, 2, 1 fail at
    // the last pair. The card's own list is left alone, since its order also decides what covers
    // what. The sort is stable, so equal precedences stay in card order.
    for (std::size_t i = 1; i < _advancements.size(); ++i) {
        if (precedence(_advancements[i]) < precedence(_advancements[i - 1])) {
            sorted.emplace(_advancements);
            StableInsertionSort(sorted->begin(), sorted->end(),
                                [&](const Advancement* a, const Advancement* b) {
                                    return precedence(a) < precedence(b);
                                });
            // `sorted` is declared outside the loop, so this pointer stays valid for the walk
            // below.
            ordered = &*sorted;
            break;
        }
    }
    for (const Advancement* adv : *ordered) {
        if (!adv->Active || Contains(exclusions, adv->Key())) continue;
        const AdvancementData& data = adv->Data();
        const bool isSource = HasSource(adv);
        // Each modifier sees the yield as changed by those before it, main ability before
        // vertical. If one doubles a yield of 3, the next starts from 6.
        if (isSource && IndexOfAbility(&data.Behaviour()) >= 0)
            fieldYield = fieldYield + data.Behaviour().PostDeterminingModifier(fieldYield);
        if (isSource && IndexOfAbility(&data.VerticalBehaviour()) >= 0)
            fieldYield = fieldYield + data.VerticalBehaviour().PostDeterminingModifier(fieldYield);
    }
    return fieldYield;
}

// --- routines ---------------------------------------------------------------------------------

Routine Card::OnBroughtOnDeck(Player& player, IUIDelegate& uiDelegate, GameState& gameState,
                              IAbilityHost& host) {
    // A hook may change the card while it is awaited. Counting by index and reading the size on
    // each pass stays valid if the list is rebuilt, where iterators would not.
    for (std::size_t i = 0; i < _allAbilities.size(); ++i) {
        const AdvancementAbilityBehaviour* a = _allAbilities[i];
        // A vertical ability belongs to the whole card and gets the card as its context; any other
        // gets the Advancement it came from.
        IPhysicalCard& context =
            a->IsVertical() ? static_cast<IPhysicalCard&>(*this) : *_allAbilitiesSources[i];
        co_await a->WhenBroughtOnDeck(AbilityCall(gameState, player, uiDelegate, host), context,
                                      *this);
    }
}

bool Card::HasBroughtOnDeckHook() const {
    for (const AdvancementAbilityBehaviour* a : _allAbilities)
        if (a->HasHook(AdvancementAbilityBehaviour::kWhenBroughtOnDeckHook)) return true;
    return false;
}

Routine Card::OnPlayed(Player& player, IUIDelegate& uiDelegate, GameState& gameState,
                       IAbilityHost& host) {
    for (std::size_t i = 0; i < _allAbilities.size(); ++i) {
        const AdvancementAbilityBehaviour* a = _allAbilities[i];
        IPhysicalCard& context =
            a->IsVertical() ? static_cast<IPhysicalCard&>(*this) : *_allAbilitiesSources[i];
        // The same choice of context as in OnBroughtOnDeck, but the card is not passed separately,
        // so a main ability receives just its Advancement.
        co_await a->WhenPlayed(AbilityCall(gameState, player, uiDelegate, host), context);
    }
}

Routine Card::OnEnterHarvestPhase(Player& player, IUIDelegate& uiDelegate, GameState& gameState,
                                  IAbilityHost& host, int32_t oldCount) {
    for (std::size_t i = 0; i < _allAbilities.size(); ++i)
        co_await _allAbilities[i]->WhenHarvested(AbilityCall(gameState, player, uiDelegate, host),
                                                 *this, oldCount);
}

Routine Card::OnCommitToSpoiling(Player& player, IUIDelegate& uiDelegate, GameState& gameState,
                                 IAbilityHost& host) {
    for (std::size_t i = 0; i < _allAbilities.size(); ++i)
        co_await _allAbilities[i]->OnCommitToSpoiling(
            AbilityCall(gameState, player, uiDelegate, host), *_allAbilitiesSources[i], *this);
}

Routine Card::OnEnterDiscardPhase(Player& player, IUIDelegate& uiDelegate, GameState& gameState,
                                  IAbilityHost& host) {
    for (std::size_t i = 0; i < _allAbilities.size(); ++i) {
        const AdvancementAbilityBehaviour* a = _allAbilities[i];
        // One behaviour shared by several Advancements acts once, with the first one's source: in
        // a list a, b, a the third entry finds position 0, below 2, and is skipped. The other
        // routines run such repeats each time.
        if (IndexOfAbility(a) < static_cast<int32_t>(i)) continue;  // ran at its first position
        co_await a->WhenDiscarding(AbilityCall(gameState, player, uiDelegate, host), *this,
                                   *_allAbilitiesSources[i]);
    }
}

// --- hash and texts ---------------------------------------------------------------------------

std::string Card::ToString() const {
    std::string s = std::to_string(ID) + " adv: ";
    for (const Advancement* adv : _advancements) s += adv->ToString() + " ";
    return s + "value: " + Resources().ToString();
}

std::string Card::ToRichString() const {
    std::string s = std::to_string(ID) + " adv: ";
    for (const Advancement* adv : _advancements) s += adv->ToString() + " ";
    return s + "value: " + Resources().ToRichString();
}

// Card 7 with Advancements 12 and 15 reads "7-12-15", and without any just "7".
std::string Card::ShortString() const {
    std::string s = std::to_string(ID);
    for (const Advancement* adv : _advancements) s += "-" + std::to_string(adv->ID);
    return s;
}

}  // namespace kt
