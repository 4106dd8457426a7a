#pragma once
// One seat's part of the game state: its cards in their piles (deck, the card turned up on the
// deck, the field of cards played this turn, the discard pile), its Tarn cards, the Advancements
// held aside in workshops, its victory-point tokens and purchase limits, its amulet, the resource
// modifiers laid on its cards this turn, and what it paid for and invoked this turn. Cards are
// held as references and resolved against the indices of the player's own game state.
//
// The evaluations (what the cards yield now, spoilage, final points, what can be bought) are
// computed afresh on every call: the yield of a card can depend on anything in the state (the
// phase, whose turn it is, other seats), so no cached value could be trusted across callers.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/game_config.h"
#include "engine/routine.h"
#include "foundation/anvil_random.h"
#include "foundation/murmur3.h"
#include "rules/card_refs.h"
#include "rules/currency.h"
#include "rules/ordered_map.h"
#include "rules/rules_fwd.h"
#include "rules/transaction.h"

namespace kt {

class Card;
class Advancement;
class TarnCard;
class Amulet;
class IPhysicalCard;

class Player final : public IHashable {
public:
    using WorkshopMap = OrderedMap<IPhysicalCardRef, std::vector<IPhysicalCardRef>>;

    // Empty piles and maps, no amulet, both purchase limits 2, no generator (for Clone).
    Player();
    // The same with a generator of its own seeded with `seed` (the set-up).
    explicit Player(int32_t seed);
    Player(Player&&) noexcept = default;
    Player& operator=(Player&&) noexcept = default;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    ~Player() = default;

    // Ties the player to the state and takes the configuration of its seat (its position in
    // gameState.Players, found by identity).
    void SetGameState(GameState& gameState);
    GameState* GetGameState() const { return _gameState; }
    // The player's position in its state's Players; -1 when it belongs to none.
    int32_t Seat() const;

    // --- data ---
    std::shared_ptr<GamePlayerConfig> Config;
    std::vector<CardRef> Discard;           // oldest first
    std::vector<CardRef> Deck;              // index 0 is the top card
    std::optional<CardRef> OnDeck;          // the card turned up on the deck, not yet played
    CardRefList Field;                      // in the order played
    std::vector<TarnCardRef> TarnCards;     // in the order gained
    WorkshopMap Workshops;                  // owner → Advancements held aside, in order added
    int32_t VPTokens = 0;                   // taken from the pool
    int32_t BoxVPTokens = 0;                // granted from outside the pool
    int32_t MaxAdvancementPurchase = 2;
    int32_t MaxTarnCardPurchase = 2;
    std::optional<kt::AmuletRef> AmuletRef;
    // This turn's modifiers per card; the entry under CardRef::Null belongs to the whole player.
    OrderedMap<CardRef, Currency> CardResourceModifiers;
    // The seat's own generator, seeded at set-up. Only the computer opponent draws from it, and
    // only on the peer that plans the seat's moves, so it differs between peers and replays: no
    // rule may draw from it and it is never fed to the state hash. A player's copy (look-ahead)
    // shares it until one side draws (DrawingRand): whatever a search explores, the real seat's
    // next draws stay. Draw only through DrawingRand.
    std::shared_ptr<AnvilRandom> Rand;
    int32_t TotalLatentFieldCardsCount = 0;
    std::vector<Transaction> CurrentTurnTransactions;
    bool TurnVPAwarded = false;
    OrderedMap<IPhysicalCardRef, int32_t> CurrentTurnInvocations;
    OrderedMap<CardRef, int32_t> CurrentTurnTempAbilityInvocations;
    bool TurnReset = false;
    std::vector<CardRef> CardsToRetain;
    std::vector<CardRef> CardsToDismiss;

    // --- queries ---
    // Deck, then Discard, then Field, then OnDeck when set (a new list).
    std::vector<CardRef> AllDeckCards() const;
    bool OnDeckAvailable() const { return OnDeck.has_value(); }
    bool OutOfCards() const { return !OnDeck && Deck.empty() && Discard.empty(); }
    int32_t BlueVPTokens() const { return VPTokens + BoxVPTokens; }
    bool IsHuman() const { return Config && Config->Type == ePlayerType::Human; }
    // The amulet resolved in the state's amulet index; null when the player has none.
    kt::Amulet* Amulet() const;
    bool HasInvoked(IPhysicalCardRef card) const;
    bool HasInvokedTempAbility(CardRef card) const;
    // Advancement (Tarn card) transactions this turn, valid or not, reach the limit.
    bool MaxAdvancementsPurchased() const;
    bool MaxTarnCardsPurchased() const;

    // --- card resource modifiers ---
    Currency GetCardResourceModifier(CardRef card) const;
    // Adds to the stored modifier (keeping its place) or stores a new entry.
    void AddCardResourceModifier(CardRef card, const Currency& additionalCurrency);
    void ClearCardResourceModifier(CardRef card);
    void ClearCardResourceModifiers();

    // --- workshops ---
    void AddToWorkshop(IPhysicalCardRef owner, IPhysicalCardRef advancement);
    // The owner's list, or null.
    const std::vector<IPhysicalCardRef>* GetWorkshop(IPhysicalCardRef owner) const;
    bool WorkshopContains(IPhysicalCardRef owner, const IPhysicalCard& advancement) const;
    // Removes every reference to the card from the owner's list and returns the first; none
    // when there was none. An owner without a workshop is a MissingKeyError. The owner's entry
    // stays even when its list becomes empty.
    std::optional<IPhysicalCardRef> TakeFromWorkshop(IPhysicalCardRef owner,
                                                     const IPhysicalCard& advancement);

    // --- finding references (OnDeck, then Field, Deck and Discard in order) ---
    std::optional<CardRef> FindRef(const Card& card) const;
    std::optional<TarnCardRef> FindRef(const TarnCard& card) const;
    // The reference of the Advancement object on one of the player's cards.
    std::optional<AdvancementRef> FindRef(const Advancement& advancement) const;
    // The player's card whose Advancement list holds the reference.
    std::optional<CardRef> FindCardRef(AdvancementRef advancement) const;

    // --- routines ---
    // Plays the on-deck card into the field, reshuffles the discard pile into an empty deck with
    // the game's generator, and turns up the next card. `spoilageAfter`, when given, receives
    // EvaluateSpoilage of the state the push leaves.
    Routine Push(IUIDelegate& uiDelegate, GameState& gameState, IAbilityHost& host,
                 int32_t* spoilageAfter = nullptr);
    // Turns up the deck's top card, refreshes the views and reports a change of spoiled state.
    // `spoilageAfter`, when given, receives EvaluateSpoilage of the state it leaves: the value it
    // reported on, unless the card turned up has an ability that acts then.
    Routine RevealNewOnDeckCard(IUIDelegate& uiDelegate, GameState& gameState,
                                IAbilityHost& host, int32_t playerIdx,
                                bool previouslySpoiled, int32_t* spoilageAfter = nullptr);

    // --- evaluations ---
    // The holdings in the phase of gameState.Turn, leaving out the excluded cards.
    Currency EvaluateResources(GameState& gameState, Exclusions exclusions = {});
    // EvaluateResources with no exclusions (computed afresh; see the file comment).
    Currency GetEvaluatedResources(GameState& gameState);
    // What the player can still spend this turn: the evaluated resources less this turn's
    // payments.
    Currency AvailableResources(GameState& gameState);
    // Decay minus growth of the cards in play, in-field forms whatever the phase.
    int32_t EvaluateSpoilage();
    // Spoilage above 3.
    bool HasSpoiled();
    // The end-of-game points; sets every field card's Advancements active first.
    int32_t EvaluateFinalVP();
    // Puts a card into the field in the harvest so that its decay equals its growth.
    void AddToFieldInHarvest(CardRef cardRef, GameState& gameState, bool notifyLatent);
    // The market Advancements the player can buy now: the player's one list, refilled by every
    // call (copy it to keep it).
    const std::vector<AdvancementRef>& EvaluatePurchasableAdvancements(GameState& gameState);
    // The same for a caller that holds the player's AvailableResources of the unchanged state.
    const std::vector<AdvancementRef>& EvaluatePurchasableAdvancements(GameState& gameState,
                                                                       const Currency& available);
    // The Tarn cards the remaining resources of this turn can pay for (a new list).
    std::vector<TarnCardRef> EvaluatePurchasableTarnCards(GameState& gameState);
    std::vector<TarnCardRef> EvaluatePurchasableTarnCards(GameState& gameState,
                                                          const Currency& res);
    bool HasInvokableCards();

    // --- copy, hash, texts ---
    // The seat's generator to draw from, made the player's own first when a copy shares it
    // (std::logic_error for a seat without one).
    AnvilRandom& DrawingRand();

    // A player for a copied state: shares the generator until a draw (DrawingRand) and the
    // (immutable) references and
    // transactions, copies every list and map in order. The state link is set when the copied
    // state is built.
    Player Clone() const;
    // Piles, field, Tarn cards, this turn's invocations, card modifiers, VP tokens, amulet,
    // workshops. Not the limits, flags, transactions or generator.
    void CalculateHash(MurmurHash3_int& hasher) const override;
    std::string ToString() const;
    std::string ToLongString() const;

private:
    GameState& State() const;
    // Precedence of a field card's post-determining modifier: -1 without Advancements, else the
    // greatest precedence among its Advancements.
    static int32_t PostDeterminingPrecedence(const Card& card);

    GameState* _gameState = nullptr;
    std::vector<AdvancementRef> _purchasable;
};

// Whether the player may invoke the named card now (the user interface offers it, the computer
// opponent lists it).
bool IsUsable(CardRef ref, Player& player, GameState& gameState, IPhysicalCardRef context = {});
bool IsUsable(AdvancementRef ref, Player& player, GameState& gameState,
              IPhysicalCardRef context = {});
bool IsUsable(TarnCardRef ref, Player& player, GameState& gameState);
bool IsUsable(kt::AmuletRef ref, Player& player, GameState& gameState);

}  // namespace kt
