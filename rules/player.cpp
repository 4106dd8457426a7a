/*
 * Runs one seat of the game: it turns up cards, totals the seat's resources, spoilage and points,
 * lists what it may buy or invoke, and copies, hashes and prints it. The piles hold references,
 * which are resolved through the indices of a game state, so most calls need SetGameState first.
 * Push plays the on-deck card to the field and hands over to RevealNewOnDeckCard, which reports
 * changes in spoilage. Purchases are judged against AvailableResources, which is EvaluateResources
 * less the turn's transactions. The per-card modifiers feed all these totals, and the modifier
 * under the null reference applies to the whole seat.
 */
#include "rules/player.h"

#include <algorithm>
#include <stdexcept>

#include "engine/log.h"
#include "foundation/collection_ext.h"
#include "rules/advancement.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/indices.h"
#include "rules/rules_extensions.h"
#include "rules/tarn_card.h"
#include "rules/contracts/ui_delegate.h"

namespace kt {

namespace {

// A spoilage above this is spoiled.
constexpr int32_t kSpoilLimit = 3;

// True when the list names this kind and id. Both parts must match, since ids are positions within
// one kind's index and a Card and a TarnCard can share a number.
bool Excluded(Exclusions exclusions, PCardKey key) {
    return kt::Contains(exclusions, key);
}

// CardRef::GetCard resolved inline: the evaluations and the hash resolve every card of the
// seat, many times an action.
const Card& CardOf(CardRef ref, const CardIndex& cards) {
    // The null reference has an id that no index holds, so it has to be answered with the shared
    // null card before the index is asked.
    return ref.IsNull() ? Card::Null() : cards.Get(ref.ID);
}

}  // namespace

// --- construction -----------------------------------------------------------------------------

Player::Player() = default;

// Gives the seat a generator of its own. A default-made player has none, and DrawingRand throws
// for it until one is assigned.
Player::Player(int32_t seed) : Rand(std::make_shared<AnvilRandom>(seed)) {}

// Binds the player to the state that already holds it as a seat, and takes over that seat's
// configuration. The pointer does not own the state, so the state must outlive its use here. A
// clone starts unbound and needs this call before anything that goes through State().
void Player::SetGameState(GameState& gameState) {
    const int32_t seat = gameState.SeatOf(*this);
    // A negative seat means the state does not hold this very player, so the call throws before
    // the binding is touched.
    if (seat < 0)
        throw std::invalid_argument(
            "Player.SetGameState: the player is not one of the state's seats");
    _gameState = &gameState;
    Config = gameState.Config->Players.at(static_cast<std::size_t>(seat));
}

// The seat is looked up afresh on each call rather than stored; -1 stands for a player bound to no
// state.
int32_t Player::Seat() const {
    return _gameState ? _gameState->SeatOf(*this) : -1;
}

// The single gate to the bound state: an unbound player gives a logic_error here instead of a null
// dereference further on.
GameState& Player::State() const {
    if (!_gameState) throw std::logic_error("Player: the player belongs to no game state");
    return *_gameState;
}

// --- queries ----------------------------------------------------------------------------------

std::vector<CardRef> Player::AllDeckCards() const {
    // A new list in the order deck, discard, field, on-deck card. The extra 1 in the reserve is
    // for the on-deck card.
    std::vector<CardRef> all;
    all.reserve(Deck.size() + Discard.size() + Field.size() + 1);
    all.insert(all.end(), Deck.begin(), Deck.end());
    all.insert(all.end(), Discard.begin(), Discard.end());
    all.insert(all.end(), Field.begin(), Field.end());
    if (OnDeck) all.push_back(*OnDeck);
    return all;
}

// Null when the seat has no amulet. Otherwise the object is resolved in the seat's own state, so
// an unbound player that has an amulet reference throws.
kt::Amulet* Player::Amulet() const {
    if (!AmuletRef) return nullptr;
    return &AmuletRef->GetAmulet(State().GetAmuletIndex());
}

// An entry whose count is 0 reads the same as no entry at all.
bool Player::HasInvoked(IPhysicalCardRef card) const {
    const int32_t* n = CurrentTurnInvocations.Find(card);
    return n && *n > 0;
}

// Temporary abilities are counted in a map of their own, so using one does not make HasInvoked
// true for the card.
bool Player::HasInvokedTempAbility(CardRef card) const {
    const int32_t* n = CurrentTurnTempAbilityInvocations.Find(card);
    return n && *n > 0;
}

// Counts this turn's advancement transactions against the seat's limit. With a limit of 2, one
// purchase gives false and two give true; a limit of 0 gives true at once.
bool Player::MaxAdvancementsPurchased() const {
    const auto n = std::count_if(
        CurrentTurnTransactions.begin(), CurrentTurnTransactions.end(),
        [](const Transaction& t) { return t.PCardType() == Transaction::ePCardType::Advancement; });
    return n >= MaxAdvancementPurchase;
}

// The same test for Tarn cards, with a separate limit, so advancement purchases do not use it up.
bool Player::MaxTarnCardsPurchased() const {
    const auto n = std::count_if(
        CurrentTurnTransactions.begin(), CurrentTurnTransactions.end(),
        [](const Transaction& t) { return t.PCardType() == Transaction::ePCardType::TarnCard; });
    return n >= MaxTarnCardPurchase;
}

// --- card resource modifiers ------------------------------------------------------------------

Currency Player::GetCardResourceModifier(CardRef card) const {
    // A card without an entry has a zero modifier, so callers can add the result without a test.
    // Asking with CardRef::Null gives the seat-wide modifier.
    const Currency* m = CardResourceModifiers.Find(card);
    return m ? *m : Currency::Zero;
}

// Modifiers accumulate: a decay of -1 followed by one of +3 leaves +2. An entry that adds up to
// zero stays in the map, where it still counts in the texts and enters the hash.
void Player::AddCardResourceModifier(CardRef card, const Currency& additionalCurrency) {
    if (Currency* m = CardResourceModifiers.Find(card))
        *m += additionalCurrency;
    else
        CardResourceModifiers.Add(card, additionalCurrency);
}

// Drops the whole accumulated modifier of one card; a card without one is no error.
void Player::ClearCardResourceModifier(CardRef card) {
    CardResourceModifiers.Remove(card);
}

// Empties the map, the seat-wide entry under the null reference included.
void Player::ClearCardResourceModifiers() {
    CardResourceModifiers.Clear();
}

// --- workshops --------------------------------------------------------------------------------

void Player::AddToWorkshop(IPhysicalCardRef owner, IPhysicalCardRef advancement) {
    // The owner's list is made on first use. Nothing checks for duplicates here; TakeFromWorkshop
    // later removes all equal entries together.
    Workshops.GetOrAdd(owner).push_back(advancement);
}

// Null means the owner has no list. A workshop that was emptied still has one, so callers must
// tell null from empty. The pointer leads into the map's own storage: do not keep it across a
// change to Workshops.
const std::vector<IPhysicalCardRef>* Player::GetWorkshop(IPhysicalCardRef owner) const {
    return Workshops.Find(owner);
}

// Compares by kind and id, not by address, so an object from a copy of the state matches too.
bool Player::WorkshopContains(IPhysicalCardRef owner, const IPhysicalCard& advancement) const {
    const std::vector<IPhysicalCardRef>* list = Workshops.Find(owner);
    if (!list) return false;
    const PCardKey key{advancement.GetTypeInternal(), advancement.ID};
    return std::find(list->begin(), list->end(), key) != list->end();
}

// Takes a held card out and returns its reference, or nothing when the list does not hold it. An
// owner that has no list at all is an error thrown by At, so this is stricter than
// WorkshopContains, which answers false.
std::optional<IPhysicalCardRef> Player::TakeFromWorkshop(IPhysicalCardRef owner,
                                                         const IPhysicalCard& advancement) {
    std::vector<IPhysicalCardRef>& list = Workshops.At(owner);
    const PCardKey key{advancement.GetTypeInternal(), advancement.ID};
    const auto first = std::find(list.begin(), list.end(), key);
    if (first == list.end()) return std::nullopt;
    // Copied before the erase, because std::remove shifts later elements over the position the
    // iterator points to.
    const IPhysicalCardRef taken = *first;
    // Removes all matches, not just the first. The list stays in the map even when this empties
    // it.
    list.erase(std::remove(list.begin(), list.end(), key), list.end());
    return taken;
}

// --- finding references -----------------------------------------------------------------------

namespace {

// OnDeck, then the field, deck and discard cards in order, until f answers true.
template <class F>
bool ForEachCardInSearchOrder(const Player& p, F&& f) {
    // The answer true ends the walk at once, so a caller that captures a result in f gets the
    // first match. With no match the walk covers all four places and returns false.
    if (p.OnDeck && f(*p.OnDeck)) return true;
    for (const auto* pile : {&p.Field, &p.Deck, &p.Discard})
        for (CardRef c : *pile)
            if (f(c)) return true;
    return false;
}

}  // namespace

// Matches by id alone, so the card passed in may come from another copy of the state.
std::optional<CardRef> Player::FindRef(const Card& card) const {
    std::optional<CardRef> found;
    ForEachCardInSearchOrder(*this, [&](CardRef c) {
        if (c.ID != card.ID) return false;
        found = c;
        return true;
    });
    return found;
}

// Matches by address: the argument must be the very object in this seat's own state, and an equal
// card from a copy is not found.
std::optional<TarnCardRef> Player::FindRef(const TarnCard& card) const {
    const TarnCardIndex& index = State().GetTarnCardIndex();
    for (TarnCardRef t : TarnCards)
        if (&t.GetTarnCard(index) == &card) return t;
    return std::nullopt;
}

// Finds the reference of an advancement by the address of its object, looking through the cards in
// search order. As with Tarn cards, an object from another state's index gives no result.
std::optional<AdvancementRef> Player::FindRef(const Advancement& advancement) const {
    const CardIndex& cards = State().GetCardIndex();
    std::optional<AdvancementRef> found;
    ForEachCardInSearchOrder(*this, [&](CardRef c) {
        const Card& card = c.GetCard(cards);
        const auto& advs = card.Advancements();
        for (std::size_t i = 0; i < advs.size(); ++i) {
            if (advs[i] == &advancement) {
                // The position found in Advancements() is used in AdvancementRefs(), so the two
                // lists must stay parallel.
                found = card.AdvancementRefs()[i];
                return true;
            }
        }
        return false;
    });
    return found;
}

// Finds the card that carries an advancement. It compares references, so unlike the FindRef for
// advancements it needs no advancement object.
std::optional<CardRef> Player::FindCardRef(AdvancementRef advancement) const {
    const CardIndex& cards = State().GetCardIndex();
    std::optional<CardRef> found;
    ForEachCardInSearchOrder(*this, [&](CardRef c) {
        for (AdvancementRef a : c.GetCard(cards).AdvancementRefs()) {
            if (a == advancement) {
                found = c;
                return true;
            }
        }
        return false;
    });
    return found;
}

// --- routines ---------------------------------------------------------------------------------

Routine Player::Push(IUIDelegate& uiDelegate, GameState& gameState,
                     IAbilityHost& host, int32_t* spoilageAfter) {
    // As a coroutine this routine keeps the references and the spoilageAfter pointer across its
    // suspensions, so what they name must live until it has finished.
    const int32_t seat = gameState.SeatOf(*this);
    if (OnDeck) {
        Card& card = OnDeck->GetCard(gameState.GetCardIndex());
        co_await card.OnPlayed(*this, uiDelegate, gameState, host);
        // The card's own hook may have replaced what lies on the deck position.
        if (OnDeck) {
            // Read again after the hook, so the card now on the deck position goes to the field,
            // not necessarily the one that was played. The copy is needed because the next line
            // clears OnDeck.
            const CardRef played = *OnDeck;
            OnDeck.reset();
            Field.push_back(played);
            co_await uiDelegate.PushToField(seat, played);
        }
    }
    // The discard pile becomes the new deck just when the deck has run out, and before the reveal,
    // which needs a card to draw. With both piles empty nothing is shuffled and the reveal leaves
    // OnDeck empty.
    if (Deck.empty() && !Discard.empty()) {
        Deck.insert(Deck.end(), Discard.begin(), Discard.end());
        Discard.clear();
        if (gameState.Config->LoggingEnabled()) Log::Info("Shuffling Player:Push");
        // The shuffle draws from the game's generator, not the seat's own. Moving it relative to
        // other draws changes the results of all later ones.
        EnumerableExtensions::Shuffle(Deck, gameState.Rand);
        co_await uiDelegate.ClearDiscardPile(seat);
    }
    // The false says that the seat was not spoiled before, so from here the delegate can hear of a
    // new spoilage but not of an end to one.
    co_await RevealNewOnDeckCard(uiDelegate, gameState, host, seat, false, spoilageAfter);
}

Routine Player::RevealNewOnDeckCard(IUIDelegate& uiDelegate, GameState& gameState,
                                    IAbilityHost& host, int32_t playerIdx,
                                    bool previouslySpoiled, int32_t* spoilageAfter) {
    // The front of the deck is its top. An empty deck clears the on-deck position and skips
    // PushOnDeck, but the currency and spoilage steps below still run, since losing the on-deck
    // card changes both.
    if (Deck.empty()) {
        OnDeck.reset();
    } else {
        OnDeck = Deck.front();
        Deck.erase(Deck.begin());
        co_await uiDelegate.PushOnDeck(playerIdx, *OnDeck);
    }
    co_await uiDelegate.UpdateCurrency(playerIdx);
    // Evaluated after OnDeck has changed, so the new card counts. A result of 3 is not spoiled, 4
    // is.
    const int32_t spoilage = EvaluateSpoilage();
    const bool spoiled = spoilage > kSpoilLimit;
    // The delegate hears of a change only: spoiled before and after, or neither, calls nothing.
    if (previouslySpoiled && !spoiled)
        co_await uiDelegate.OnPlayerUnspoiled(playerIdx);
    else if (!previouslySpoiled && spoiled)
        co_await uiDelegate.OnPlayerSpoiled(playerIdx);
    co_await uiDelegate.UpdateUsableCards();
    // The views change nothing of the state: only an ability of the card turned up may change
    // the spoilage evaluated above.
    bool changed = false;
    if (OnDeck) {
        Card& card = OnDeck->GetCard(gameState.GetCardIndex());
        // Noted before the hook runs. A card without a hook leaves this false, which lets the
        // spoilage from above be reused below instead of being evaluated a second time.
        changed = card.HasBroughtOnDeckHook();
        co_await card.OnBroughtOnDeck(*this, uiDelegate, gameState, host);
    }
    // The result is optional; a caller passing null skips this step. Debug builds evaluate again
    // and throw if the reused value no longer holds, which catches a view or an unmarked hook that
    // changed the state.
    if (spoilageAfter) {
        *spoilageAfter = changed ? EvaluateSpoilage() : spoilage;
#ifndef NDEBUG
        if (*spoilageAfter != EvaluateSpoilage())
            throw std::logic_error("the spoilage after turning up a card went stale");
#endif
    }
}

// --- evaluations ------------------------------------------------------------------------------

int32_t Player::PostDeterminingPrecedence(const Card& card) {
    // The highest precedence among the card's advancements: 0, 2 and 1 give 2. A card with none
    // gives -1. The search starts from the first advancement's value, not from -1, so lower values
    // are kept as they are.
    const auto& advs = card.Advancements();
    if (advs.empty()) return -1;
    int32_t best = advs[0]->Data().PostDeterminingModifierPrecedence;
    for (const Advancement* a : advs)
        best = std::max(best, a->Data().PostDeterminingModifierPrecedence);
    return best;
}

// Totals everything the seat yields in the current phase, leaving out what the exclusions name.
// The order of the steps matters: 1 to 7 add up, 8 lets field cards replace the sum so far, and 9
// adds to what 8 left. A yield added after step 8 would escape those modifiers.
Currency Player::EvaluateResources(GameState& gameState, Exclusions exclusions) {
    const int32_t seat = gameState.SeatOf(*this);
    CardIndex& cards = gameState.GetCardIndex();
    TarnCardIndex& tarns = gameState.GetTarnCardIndex();
    const bool harvest = gameState.Turn.Phase == Turn::ePhase::Harvest;
    Currency total;

    // 1. The on-deck card's decay and growth.
    if (OnDeck) {
        const Card& c = CardOf(*OnDeck, cards);
        const Currency m = GetCardResourceModifier(*OnDeck);
        const Currency printed = c.GetResources(exclusions);
        // The stored modifier is folded into the bonus here, so it must not be added again below:
        // a printed decay of 2 with a modifier of -1 and no other bonus adds 1.
        const Currency bonus = c.OnDeckBonusesOfYield(printed, m, *this, gameState, exclusions) + m;
        // From the on-deck card this step takes decay and growth alone; its mana and other
        // counters stay out, and its end-of-game points come in step 4.
        total.Decay += bonus.Decay + printed.Decay;
        total.Growth += bonus.Growth + printed.Growth;
    }
    // 2. The field cards, every counter.
    for (std::size_t i = 0; i < Field.size(); ++i) {
        const CardRef ref = Field[i];
        const Card& c = CardOf(ref, cards);
        const Currency m = GetCardResourceModifier(ref);
        const Currency printed = c.GetResources(exclusions);
        // The in-field bonuses read the yield without exclusions.
        const Currency bonus =
            harvest ? c.OnHarvestBonusesOfYield(printed, m, Field, *this, gameState, exclusions)
            : exclusions.empty()
                ? c.InFieldBonusesOfYield(printed, m, Field, *this, gameState, exclusions)
                : c.GetInFieldBonuses(m, Field, *this, gameState, exclusions);
        total += (printed + m) + bonus;
    }
    // 3. The Tarn cards' yield in this phase.
    for (TarnCardRef ref : TarnCards) {
        const TarnCard& t = tarns.Get(ref.ID);
        // Inactive and excluded Tarn cards yield nothing. Steps 5 and 9 repeat this test, so a
        // change to it belongs in all three places.
        if (!t.Active || Excluded(exclusions, t.Key())) continue;
        total += harvest ? t.Data().Behaviour().OnHarvest(gameState, seat, t)
                         : t.Data().Behaviour().WhenInField(gameState, seat, t);
    }
    // 4. End-of-game points of the cards not in the field.
    const auto addEndOfGame = [&](CardRef ref) {
        const Card& c = CardOf(ref, cards);
        const Currency printed = c.GetResources(exclusions);
        const Currency bonus = c.EndOfGameBonusesOfYield(printed, *this, gameState, exclusions);
        // Just the two point counters are taken, so a card in the deck or discard pile adds no
        // mana, decay or growth to the total.
        total.FinalVP += printed.FinalVP + bonus.FinalVP;
        total.NegativeVP += printed.NegativeVP + bonus.NegativeVP;
    };
    if (OnDeck) addEndOfGame(*OnDeck);
    for (std::size_t i = 0; i < Deck.size(); ++i) addEndOfGame(Deck[i]);
    for (std::size_t i = 0; i < Discard.size(); ++i) addEndOfGame(Discard[i]);
    // 5. The Tarn cards' printed points.
    for (TarnCardRef ref : TarnCards) {
        const TarnCard& t = tarns.Get(ref.ID);
        if (!t.Active || Excluded(exclusions, t.Key())) continue;
        total.FinalVP += t.Data().FinalVP;
        total.NegativeVP += t.Data().NegativeVP;
    }
    // 6. The amulet: its face's points, or, with amulets off, the mana token's mana.
    if (AmuletRef && !Excluded(exclusions, AmuletRef->Key())) {
        const kt::Amulet& a = AmuletRef->GetAmulet(gameState.GetAmuletIndex());
        if (gameState.Config->EnableAmulets()) {
            total.FinalVP += a.Behaviour().FinalVP;
            total.NegativeVP += a.Behaviour().NegativeVP;
        } else if (a.State != kt::Amulet::AmuletState::Used) {
            total.Mana += 1;
        }
    }
    // 7. The player-wide modifier.
    total += GetCardResourceModifier(CardRef::Null);
    // 8. The field cards' post-determining modifiers, by precedence (stable), each replacing
    // the total. A card without one leaves the total as it is wherever it stands, so only the
    // others are ordered.
    if (!Field.empty()) {
        // The precedence is worked out once per card and kept beside it, so the sort does not walk
        // the advancements at each comparison.
        struct Keyed {
            int32_t key;
            const Card* card;
        };
        SmallVector<Keyed, 16> ordered;
        for (CardRef ref : Field) {
            const Card& c = CardOf(ref, cards);
            if (c.HasPostDeterminingModifier())
                ordered.push_back(Keyed{PostDeterminingPrecedence(c), &c});
        }
        // Equal keys keep their field order: cards A, B and C with precedences 2, 1 and 2 are
        // applied as B, A, C. As each one replaces the total, another order could give another
        // result.
        StableInsertionSort(ordered.begin(), ordered.end(),
                            [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
        for (const Keyed& k : ordered)
            total = k.card->ApplyPostDeterminingModifier(total, gameState, exclusions);
    }
    // 9. The Tarn cards' post-determining modifiers, added.
    for (TarnCardRef ref : TarnCards) {
        const TarnCard& t = tarns.Get(ref.ID);
        if (!t.Active || Excluded(exclusions, t.Key())) continue;
        // The running total is passed in, so a Tarn card sees what the ones before it have added;
        // the order of TarnCards can therefore matter.
        total += t.Data().Behaviour().PostDeterminingModifier(total, *this, gameState);
    }
    return total;
}

// What is left to spend: nothing is deducted when a purchase is made, the turn's transactions are
// subtracted here. A yield of 7 mana with transactions summing to 4 leaves 3.
Currency Player::AvailableResources(GameState& gameState) {
    return GetEvaluatedResources(gameState) - CurrencyExtensions::Sum(CurrentTurnTransactions);
}

Currency Player::GetEvaluatedResources(GameState& gameState) {
    return EvaluateResources(gameState, {});
}

// Decay less growth over the on-deck card, the field, the seat-wide modifier and the active Tarn
// cards. It uses the in-field yields in every phase and no post-determining modifiers, so it can
// differ from the total of EvaluateResources. Decay 5 and growth 1 give 4; more growth than decay
// gives a negative number.
int32_t Player::EvaluateSpoilage() {
    GameState& gameState = State();
    const int32_t seat = gameState.SeatOf(*this);
    CardIndex& cards = gameState.GetCardIndex();
    Currency total;
    if (OnDeck) {
        const Card& c = CardOf(*OnDeck, cards);
        const Currency m = GetCardResourceModifier(*OnDeck);
        const Currency printed = c.Resources();
        total += printed + m + c.OnDeckBonusesOfYield(printed, m, *this, gameState);
    }
    for (std::size_t i = 0; i < Field.size(); ++i) {
        const CardRef ref = Field[i];
        const Card& c = CardOf(ref, cards);
        const Currency m = GetCardResourceModifier(ref);
        const Currency printed = c.Resources();
        total += printed + m + c.InFieldBonusesOfYield(printed, m, Field, *this, gameState);
    }
    total += GetCardResourceModifier(CardRef::Null);
    for (TarnCardRef ref : TarnCards) {
        const TarnCard& t = gameState.GetTarnCardIndex().Get(ref.ID);
        if (t.Active) total += t.Data().Behaviour().WhenInField(gameState, seat, t);
    }
    return total.Decay - total.Growth;
}

bool Player::HasSpoiled() {
    return EvaluateSpoilage() > kSpoilLimit;
}

// Adds up the points of all cards, the Tarn cards and the amulet. This is no plain query: it
// switches the field cards' advancements back on and leaves them so, which means that later
// evaluations of the same state see them active. The VP tokens are not part of the result.
int32_t Player::EvaluateFinalVP() {
    GameState& gameState = State();
    const int32_t seat = gameState.SeatOf(*this);
    CardIndex& cards = gameState.GetCardIndex();
    int32_t vp = 0;
    const auto cardVP = [&](const Card& c) {
        return c.Resources().NetFinalVP() + c.GetEndOfGameBonuses(*this, gameState).NetFinalVP();
    };
    if (OnDeck) vp += cardVP(OnDeck->GetCard(cards));
    for (std::size_t i = 0; i < Field.size(); ++i) {
        Card& c = Field[i].GetCard(cards);
        // Faded Advancements count at the end of the game (and stay active).
        for (Advancement* a : c.Advancements()) a->Active = true;
        // Run after the flags are set and before the card is counted, so that the count can take
        // in the advancements just switched on.
        c.UpdateAllAbilities();
        vp += cardVP(c);
    }
    for (CardRef ref : Deck) vp += cardVP(ref.GetCard(cards));
    for (CardRef ref : Discard) vp += cardVP(ref.GetCard(cards));
    for (TarnCardRef ref : TarnCards) {
        const TarnCard& t = ref.GetTarnCard(gameState.GetTarnCardIndex());
        vp += t.Data().FinalVP + t.Data().NegativeVP +
              t.Data().Behaviour().OnHarvest(gameState, seat, t).NetFinalVP();
    }
    if (const kt::Amulet* a = Amulet()) vp += a->Behaviour().NetFinalVP();
    return vp;
}

// Puts a card straight into the field during harvest and gives it modifiers until its own decay
// equals its growth, so that it adds no spoilage.
void Player::AddToFieldInHarvest(CardRef cardRef, GameState& gameState, bool notifyLatent) {
    // Added before the yield is computed, because the harvest bonuses are given the field and must
    // find the card in it.
    Field.push_back(cardRef);
    const Card& c = cardRef.GetCard(gameState.GetCardIndex());
    const auto harvestYield = [&] {
        const Currency m = GetCardResourceModifier(cardRef);
        return c.Resources() + c.GetOnHarvestBonuses(m, Field, *this, gameState) + m;
    };
    Currency y = harvestYield();
    // Each round first cancels the difference with a decay modifier and, when that changes
    // nothing, with a growth modifier. A card whose yield ignores both would never balance: the
    // loop gives up when a round changes nothing, and logs it.
    while (y.Decay != y.Growth) {
        // Decay 3 and growth 1 give d = 2: a decay modifier of -2 brings both to 1 and the loop
        // ends. If that changed nothing, a growth modifier of +2 would bring both to 3. With more
        // growth than decay d is negative and the signs turn round.
        const int32_t d = y.Decay - y.Growth;
        AddCardResourceModifier(cardRef, Currency::Zero.With(&Currency::Decay, -d));
        Currency next = harvestYield();
        // An unchanged yield means the decay modifier had no effect. It stays stored all the same,
        // and the growth modifier is added on top of it.
        if (next == y) {
            AddCardResourceModifier(cardRef, Currency::Zero.With(&Currency::Growth, d));
            next = harvestYield();
            if (next == y) {
                Log::Warning("Player.AddToFieldInHarvest: card " + std::to_string(cardRef.ID) +
                             " ignores decay and growth modifiers; its spoilage stays unbalanced");
                break;
            }
        }
        y = next;
    }
    // Told after the balancing, so the other cards' hooks see the final modifiers. The new card is
    // skipped and gets no call about itself.
    if (notifyLatent) {
        ++TotalLatentFieldCardsCount;
        for (std::size_t i = 0; i < Field.size(); ++i) {
            // The reference is copied and the loop goes by index, so a hook that lengthens the
            // field does not leave a dangling iterator.
            const CardRef other = Field[i];
            if (other == cardRef) continue;
            other.GetCard(gameState.GetCardIndex()).OnLatentFieldCardAdded(*this, other, gameState);
        }
    }
}

const std::vector<AdvancementRef>& Player::EvaluatePurchasableAdvancements(GameState& gameState) {
    return EvaluatePurchasableAdvancements(gameState, AvailableResources(gameState));
}

// Lists the common advancements the seat could buy with the given resources. The result is the
// seat's own buffer, overwritten by the next call, so copy it to keep it. When the purchase limit
// is reached the list is empty.
const std::vector<AdvancementRef>& Player::EvaluatePurchasableAdvancements(
    GameState& gameState, const Currency& available) {
    const int32_t mana = available.Mana;
    _purchasable.clear();
    if (MaxAdvancementsPurchased()) return _purchasable;
    CardIndex& cards = gameState.GetCardIndex();
    const AdvancementIndex& advs = gameState.GetAdvancementIndex();
    // One and the same field card must offer the free slot and a low enough altered cost. A cost
    // of 5 that a card alters to 3 passes with 4 mana if that card has the slot free; a cost equal
    // to the mana passes as well.
    const auto affordable = [&](AdvancementRef ref) {
        const Advancement& a = ref.GetAdvancement(advs);
        for (CardRef f : Field) {
            const Card& c = f.GetCard(cards);
            if (MiscExtensions::FreeSlotsContains(c, a.Slot(), a.Data().Eclipsable()) &&
                c.GetAlteredCost(a.Data().Cost) <= mana)
                return true;
        }
        return false;
    };
    int32_t fertileSoils = 0;
    // At most three fertile soils are offered, one per slot. This has to run before the rows
    // below, since the slot test looks at everything gathered so far. A soil that is not
    // affordable is not added and so does not block a later one of the same slot.
    for (AdvancementRef fs : gameState.Commons.FertileSoils) {
        if (fertileSoils >= 3) break;
        const eSlot slot = fs.GetAdvancement(advs).Slot();
        const bool slotTaken =
            std::any_of(_purchasable.begin(), _purchasable.end(),
                        [&](AdvancementRef p) { return p.GetAdvancement(advs).Slot() == slot; });
        if (slotTaken || !affordable(fs)) continue;
        _purchasable.push_back(fs);
        ++fertileSoils;
    }
    for (const Commons::Row* row :
         {&gameState.Commons.Level1Advancements, &gameState.Commons.Level2Advancements,
          &gameState.Commons.Level3Advancements})
        for (const Commons::Slot& s : row->Slots)
            if (s && affordable(*s)) _purchasable.push_back(*s);
    return _purchasable;
}

std::vector<TarnCardRef> Player::EvaluatePurchasableTarnCards(GameState& gameState) {
    return EvaluatePurchasableTarnCards(gameState, AvailableResources(State()));
}

// Starts from the common Tarn cards whose purchase transaction would be valid with the given
// resources, then drops those the seat already owns up to their limit. The list is a new one,
// unlike the buffer returned for advancements.
std::vector<TarnCardRef> Player::EvaluatePurchasableTarnCards(GameState& gameState,
                                                              const Currency& res) {
    std::vector<TarnCardRef> out;
    if (MaxTarnCardsPurchased()) return out;
    const TarnCardIndex& tarns = gameState.GetTarnCardIndex();
    for (const TarnCommons::Row* row :
         {&gameState.TarnCommons.Level1TarnCards, &gameState.TarnCommons.Level2TarnCards})
        for (const TarnCommons::Slot& s : row->Slots)
            if (s && s->GetTarnCard(tarns).CreatePurchaseTransaction(res).Valid())
                out.push_back(*s);
    // The owned Tarn cards are read in the player's own state.
    const TarnCardIndex& own = State().GetTarnCardIndex();
    std::erase_if(out, [&](TarnCardRef t) {
        const TarnCardData& data = t.GetTarnCard(tarns).Data();
        // A limit of 0 or less means no limit.
        if (data.OwnershipLimit <= 0) return false;
        // Two Tarn cards count as the same when they share one data object, compared by address.
        // With a limit of 2, one owned card keeps the offer and two remove it.
        const auto owned = std::count_if(TarnCards.begin(), TarnCards.end(), [&](TarnCardRef mine) {
            return &mine.GetTarnCard(own).Data() == &data;
        });
        return owned == data.OwnershipLimit;
    });
    return out;
}

// Stops at the first usable thing found: a field card, an advancement on it, or a Tarn card. An
// advancement is asked with its card's key as context. The on-deck card and the amulet are not
// asked.
bool Player::HasInvokableCards() {
    GameState& gameState = State();
    CardIndex& cards = gameState.GetCardIndex();
    for (std::size_t i = 0; i < Field.size(); ++i) {
        const CardRef ref = Field[i];
        if (IsUsable(ref, *this, gameState)) return true;
        for (AdvancementRef a : ref.GetCard(cards).AdvancementRefs())
            if (IsUsable(a, *this, gameState, ref.Key())) return true;
    }
    for (std::size_t i = 0; i < TarnCards.size(); ++i)
        if (IsUsable(TarnCards[i], *this, gameState)) return true;
    return false;
}

// --- copy, hash, texts ------------------------------------------------------------------------

AnvilRandom& Player::DrawingRand() {
    // A default-made player has no generator. Draw through this method and not through Rand
    // directly: a direct draw would also advance the copies that share it.
    if (!Rand) throw std::logic_error("The seat has no generator of its own");
    // Copy on write: a state and its copies share the generator until one of them draws, and
    // whoever draws first takes a copy of its own, so the others still stand where it stood.
    if (Rand.use_count() > 1) Rand = std::make_shared<AnvilRandom>(Rand->Clone());
    return *Rand;
}

// Copies the seat's cards, tokens, limits and turn records. The state binding, the configuration
// and the purchasable buffer are left at their defaults, so the copy needs SetGameState once it
// sits in its new state. A member added to the class has to be added here too, or copies lose it
// silently.
Player Player::Clone() const {
    Player p;
    p.Rand = Rand;  // copied on the first draw of either side: see DrawingRand
    p.OnDeck = OnDeck;
    p.VPTokens = VPTokens;
    p.BoxVPTokens = BoxVPTokens;
    p.AmuletRef = AmuletRef;
    p.TurnVPAwarded = TurnVPAwarded;
    p.MaxAdvancementPurchase = MaxAdvancementPurchase;
    p.MaxTarnCardPurchase = MaxTarnCardPurchase;
    p.Discard = Discard;
    p.Deck = Deck;
    p.Field = Field;
    p.TarnCards = TarnCards;
    p.CardResourceModifiers = CardResourceModifiers;  // re-added in enumeration order
    p.CurrentTurnTransactions = CurrentTurnTransactions;
    p.CurrentTurnInvocations = CurrentTurnInvocations;
    p.Workshops = Workshops;
    p.CurrentTurnTempAbilityInvocations = CurrentTurnTempAbilityInvocations;
    p.CardsToDismiss = CardsToDismiss;
    p.CardsToRetain = CardsToRetain;
    p.TotalLatentFieldCardsCount = TotalLatentFieldCardsCount;
    p.TurnReset = TurnReset;
    return p;
}

// Feeds the seat's state to the hasher in a fixed order, resolving cards in the bound state. The
// order of the steps and the enumeration order of the maps are part of the result, so moving a
// line changes the hash of the same position.
void Player::CalculateHash(MurmurHash3_int& hasher) const {
    // The words go through a local hasher: one the card objects cannot alias stays in
    // registers instead of being stored and reloaded after every word.
    MurmurHash3_int h = hasher;
    const GameState& gs = State();
    const CardIndex& cards = gs.GetCardIndex();
    const TarnCardIndex& tarns = gs.GetTarnCardIndex();
    const auto pile = [&](const std::vector<CardRef>& list) {
        if (list.empty()) {
            // An empty pile still feeds one word, so a card moving between two neighbouring piles
            // does not hash like the position before it when one of them is empty.
            h.Add(kNullCardId);
            return;
        }
        for (CardRef c : list) CardOf(c, cards).CalculateHash(h);
    };
    pile(Discard);
    pile(Deck);
    if (OnDeck)
        CardOf(*OnDeck, cards).CalculateHash(h);
    else
        h.Add(kNullCardId);
    pile(Field);
    for (TarnCardRef t : TarnCards) tarns.Get(t.ID).CalculateHash(h);
    // A reference's hash is its id.
    CurrentTurnInvocations.ForEach([&](const IPhysicalCardRef& k, int32_t) { h.Add(k.ID); });
    // For both invocation maps the keys are hashed and the counts are not.
    CurrentTurnTempAbilityInvocations.ForEach(
        [&](const CardRef& k, int32_t) { k.CalculateHash(h); });
    CardResourceModifiers.ForEach([&](const CardRef& k, const Currency& m) {
        CardOf(k, cards).CalculateHash(h);
        m.CalculateHash(h);
    });
    // The sum is hashed, so 2 + 3 tokens and 4 + 1 tokens feed the same word.
    h.Add(VPTokens + BoxVPTokens);
    if (AmuletRef) AmuletRef->GetAmulet(gs.GetAmuletIndex()).CalculateHash(h);
    Workshops.ForEach(
        [&](const IPhysicalCardRef& owner, const std::vector<IPhysicalCardRef>& held) {
            if (owner.Type == ePCard::TarnCard)
                tarns.Get(owner.ID).CalculateHash(h);
            else if (owner.Type == ePCard::Card)
                CardOf(CardRef(owner.ID), cards).CalculateHash(h);
            for (const IPhysicalCardRef& r : held) h.Add(r.ID);
        });
    // Everything above went into the local copy; without this line the caller's hasher would be
    // unchanged.
    hasher = h;
}

namespace {

// The pointers are borrowed from the index, so the list is meant for immediate use and must not
// outlive the card objects.
std::vector<const Card*> Resolve(const std::vector<CardRef>& refs, const CardIndex& cards) {
    std::vector<const Card*> out;
    out.reserve(refs.size());
    for (CardRef r : refs) out.push_back(&r.GetCard(cards));
    return out;
}

// The kind's name, then "Ref:" and the id: kind Card with id 12 gives "CardRef:12".
std::string RefText(const IPhysicalCardRef& r) {
    return std::string(kt::ToString(r.Type)) + "Ref:" + std::to_string(r.ID);
}

// Puts the separator between the texts and not at the ends; an empty sequence gives an empty
// string. The flag, rather than a test for an empty result, keeps the separator after a first
// element whose text is empty.
template <class Seq, class F>
std::string Joined(const Seq& seq, const std::string& separator, F&& text) {
    std::string s;
    bool first = true;
    for (const auto& e : seq) {
        if (!first) s += separator;
        s += text(e);
        first = false;
    }
    return s;
}

}  // namespace

// The short form on one line: Tarn cards appear as bare ids, and the modifiers as a count of
// entries. It resolves cards, so an unbound player throws instead of printing.
std::string Player::ToString() const {
    const GameState& gs = State();
    const CardIndex& cards = gs.GetCardIndex();
    std::string s = "Discard: " + GameEnumerableExtensions::ShortString(Resolve(Discard, cards));
    s += " Deck: " + GameEnumerableExtensions::ShortString(Resolve(Deck, cards));
    s += " OnDeck: " + (OnDeck ? OnDeck->GetCard(cards).ShortString() : std::string("null"));
    s += " Field: " + GameEnumerableExtensions::ShortString(Resolve(Field, cards));
    s += " TC: " + Joined(TarnCards, " ", [](TarnCardRef t) { return std::to_string(t.ID); });
    s += " CRM: " + std::to_string(CardResourceModifiers.Count());
    s += " VP: " + std::to_string(VPTokens + BoxVPTokens);
    const kt::Amulet* a = Amulet();
    s += " M: " + (a ? a->ToString() : std::string("null"));
    return s;
}

// The long form with a line per pile, which adds the turn's transactions, invocations and
// workshops. A workshop is shown by its owner and the number of cards it holds.
std::string Player::ToLongString() const {
    const GameState& gs = State();
    const CardIndex& cards = gs.GetCardIndex();
    std::string s = "Discard: " + GameEnumerableExtensions::LongString(Resolve(Discard, cards));
    s += "\nDeck: " + GameEnumerableExtensions::LongString(Resolve(Deck, cards));
    s += "\nOnDeck: " + (OnDeck ? OnDeck->GetCard(cards).ToString() : std::string("null"));
    s += "\nField: " + GameEnumerableExtensions::LongString(Resolve(Field, cards));
    s += "\nTC: " + Joined(TarnCards, " # ", [&](TarnCardRef t) {
             return t.GetTarnCard(gs.GetTarnCardIndex()).ToString();
         });
    s += "\nCRM: " + std::to_string(CardResourceModifiers.Count());
    s += "\nVP: " + std::to_string(VPTokens + BoxVPTokens);
    const kt::Amulet* a = Amulet();
    s += "\nM: " + (a ? a->ToString() : std::string("null"));
    s += "; CtR: " + std::to_string(CardsToRetain.size());
    s += "; CtD: " + std::to_string(CardsToDismiss.size());
    s += "; LFC: " + std::to_string(TotalLatentFieldCardsCount);
    s += std::string("; Turn Reset: ") + (TurnReset ? "True" : "False");
    s += "\nTransactions: " +
         Joined(CurrentTurnTransactions, " # ", [](const Transaction& t) { return t.ToString(); });
    std::string inv = Joined(CurrentTurnInvocations.Entries(), " # ",
                             [](const auto& e) { return RefText(e.Key); });
    inv += Joined(CurrentTurnTempAbilityInvocations.Entries(), " # ",
                  [](const auto& e) { return "Temp-" + e.Key.ToString(); });
    s += "\nInvocations: " + inv;
    s += "\nWorkshops: " + Joined(Workshops.Entries(), " # ", [](const auto& e) {
             return RefText(e.Key) + ": " + std::to_string(e.Value.size()) + " cards";
         });
    return s;
}

// --- usability of references ------------------------------------------------------------------

bool IsUsable(CardRef ref, Player& player, GameState& gameState, IPhysicalCardRef) {
    // An ability already invoked this turn is not usable again. This is tested first, before the
    // card is resolved and asked.
    if (player.HasInvoked(ref.Key())) return false;
    return ref.GetCard(gameState.GetCardIndex()).IsUsable(player, gameState, ref.Key());
}

// The context is the key of the card the advancement sits on, as HasInvokableCards passes it. A
// faded advancement, with Active false, is not usable whatever its behaviour would say.
bool IsUsable(AdvancementRef ref, Player& player, GameState& gameState, IPhysicalCardRef context) {
    if (player.HasInvoked(ref.Key())) return false;
    const Advancement& a = ref.GetAdvancement(gameState.GetAdvancementIndex());
    return a.Active && a.Data().Behaviour().IsUsable(player, gameState, context);
}

// Tarn cards sit on no other card, so no context is passed.
bool IsUsable(TarnCardRef ref, Player& player, GameState& gameState) {
    if (player.HasInvoked(ref.Key())) return false;
    const TarnCard& t = ref.GetTarnCard(gameState.GetTarnCardIndex());
    return t.Active && t.Data().Behaviour().IsUsable(player, gameState);
}

// The amulet's own state takes the place of the invocation record here: any state but Active makes
// it unusable.
bool IsUsable(kt::AmuletRef ref, Player& player, GameState& gameState) {
    const Amulet& a = ref.GetAmulet(gameState.GetAmuletIndex());
    return a.State == Amulet::AmuletState::Active && a.Behaviour().IsUsable(player, gameState);
}

// --- the leader base's total of a player's cards -------------------------------------------------

Currency LeaderBehaviour::CalculateTotalCardResources(Player& player, GameState& gs) {
    // Values the deck, field, discard and on-deck cards as if all were harvested with the seat's
    // present field, whatever pile they lie in. Tarn cards, the amulet and the seat-wide modifier
    // are not included.
    CardIndex& cards = gs.GetCardIndex();
    const auto harvested = [&](CardRef ref) {
        const Card& c = ref.GetCard(cards);
        const Currency m = player.GetCardResourceModifier(ref);
        return c.Resources() + m + c.GetOnHarvestBonuses(m, player.Field, player, gs);
    };
    Currency total = GameEnumerableExtensions::Sum(player.Deck, harvested);
    total += GameEnumerableExtensions::Sum(player.Field, harvested);
    total += GameEnumerableExtensions::Sum(player.Discard, harvested);
    if (player.OnDeckAvailable()) total += harvested(*player.OnDeck);
    return total;
}

}  // namespace kt
