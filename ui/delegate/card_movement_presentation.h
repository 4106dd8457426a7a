#pragma once
// Cards moving on the board after the rules moved them: the markets dealt and refilled, market
// advancements discarded, and a seat's cards pushed, put back into its deck and discarded.
//
// Dealing starts every card's fly-in alongside (the game goes on while they land) and refreshes
// the market for the acting seat; an empty deal still refreshes and waits its frame. Discarding
// market advancements locks the seat's end-turn button while the cards leave and for 0.1 s more.
// Each of a seat's card movements runs one routine of the seat's HUD, hidden HUDs included, and
// ends when it ends; afterwards the HUD's pools hold what the model holds.
//
// The movements that fly a card between the markets and a seat (purchases, moves, returns, a
// card gained from another seat) run the card animation layers' flights, then put the card on
// the seat's HUD; a card of another seat held for this turn shows the change on its owner's HUD
// too. A board without the layers or without the seat's HUD shows the model at once instead, so
// the board never falls behind the game.

#include "ui/delegate/ui_delegate.h"  // first: the rules' headers before Qt's

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/routine.h"

namespace kt {
class PlayerHUD;
}

namespace kt::presentation {

inline constexpr double kDiscardAdvancementsWait = 0.1;

Routine DrawTarns(UIDelegate& delegate, std::vector<std::vector<TarnCardRef>> tarns);
Routine DrawAdvancements(UIDelegate& delegate, std::vector<AdvancementRef> advancements);
Routine DiscardAdvancements(UIDelegate& delegate, int32_t playerIdx, std::vector<AdvancementRef> advancementRefs);

// One of the seat's card movements: `move` is the HUD routine that shows it (PlayerHUD's
// PushOnDeck, DiscardField, ...), run on the seat's HUD, shown or hidden, to its end. A board of
// plain seats has no such routines: the seat is shown afresh from the model instead.
Routine RunHUDMove(UIDelegate& delegate, int32_t playerIdx, std::function<Routine(PlayerHUD&)> move);

// Leaders: shown on the leader's card when the seat's field holds it; a leader given to no
// field card shows in the seat's final points instead. An upgrade of a card not in the field
// shows nothing.
Routine GiveLeader(UIDelegate& delegate, int32_t playerIdx, const Card& card, LeaderRef leader);
Routine UpgradeLeader(UIDelegate& delegate, int32_t playerIdx, const Card& card, LeaderRef leader);
// A copy given for this turn: while another seat is on screen the seat's HUD is only rebuilt
// (one frame); a copy of one of its own field cards flies out of that card; a card taken from
// another seat has no flight yet and shows at once.
Routine GiveDuplicateCard(UIDelegate& delegate, int32_t playerIdx, CardRef card);

// A movement that has no flight yet: every HUD and both markets show the model at once.
void ShowMovedAtOnce(UIDelegate& delegate);

// Purchase animation durations (to the seat's switch button, onto the field card).
inline constexpr double kToPlayerButton = 0.7;
inline constexpr double kOntoFieldCard = 0.2;
inline constexpr double kIntoWorkshop = 0.4;
inline constexpr double kBeforeMove = 0.25;
inline constexpr double kAfterLocalTarn = 0.5;

// Where a card of another seat held for this turn lies: the first seat, seat 0 first, whose
// on-deck card it is, else whose field holds it, else whose discard pile or deck does.
enum class HeldIn { OnDeck, Field, DiscardOrDeck };
struct CardHolder {
    int32_t seat;
    HeldIn in;
};
// Throws std::out_of_range "Owning player for card "<card>" not found" when no seat holds it.
CardHolder FindCardHolder(const GameState& gameState, const Card& card);

// Repeats a change of `card` on the HUD of the seat that owns it, when `card` is another seat's
// card in `playerIdx`'s dismiss list: `onDeck`, `inField` or `inDiscardOrDeck` (none: the owner's
// HUD is rebuilt) by where the owner holds it. A card no seat holds is reported (logged and kept
// as the delegate's last presentation error) and nothing is shown; the game goes on.
void UpdateRemoteDuplicateCards(UIDelegate& delegate, int32_t playerIdx, const Card& card,
                                const std::function<void(PlayerHUD&)>& onDeck,
                                const std::function<void(PlayerHUD&)>& inField,
                                const std::function<void(PlayerHUD&)>& inDiscardOrDeck = {});

Routine GiveAdvancement(UIDelegate& delegate, int32_t playerIdx, const Card& card, AdvancementRef advancement);
Routine GiveAdvancementToWorkshop(UIDelegate& delegate, int32_t playerIdx, const Card& card,
                                  AdvancementRef advancement);
Routine GiveAdvancementFromWorkshop(UIDelegate& delegate, int32_t playerIdx, AdvancementRef advancement,
                                    const Card& targetCard, const Card& sourceWorkshop);
Routine MoveAdvancement(UIDelegate& delegate, int32_t playerIdx, const Card& sourceCard, const Card& destinationCard,
                        AdvancementRef advancement, IPhysicalCardRef invokedCardRef);
Routine ReturnAdvancement(UIDelegate& delegate, int32_t playerIdx, const Card& sourceCard, AdvancementRef advancement);
// A local human's Tarn purchase flies on beside the game: this ends after one frame.
Routine GiveTarn(UIDelegate& delegate, int32_t playerIdx, TarnCardRef tarn);
Routine GiveTarnFromDeck(UIDelegate& delegate, int32_t playerIdx, TarnCardRef tarn, int32_t level);
Routine ReturnTarn(UIDelegate& delegate, int32_t playerIdx, TarnCardRef tarn);
// The local human's Tarn purchase: the flight, a pause, then the HUD shows what it showed before.
Routine GiveLocalTarnAnimSequence(UIDelegate& delegate, int32_t playerIdx, Routine animRoutine);

}  // namespace kt::presentation
