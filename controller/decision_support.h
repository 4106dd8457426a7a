#pragma once
// Steps shared by the handlers of the card-ability decisions: finding the asking card among the
// seat's cards, giving a declined invocation back, sleeving onto a field card, and the yields a
// card takes with it when it leaves the field.

#include <optional>
#include <string>

#include "engine/routine.h"
#include "rules/card_refs.h"
#include "rules/currency.h"

namespace kt {

class Card;
class GameConfig;
class GameController;
class GameState;
class Player;
class DecisionResultAction;

// The asking card as the seat's reference. An Amulet source is flagged, never looked up; ids
// that name nothing, or a card the seat does not hold, give no reference.
struct DecisionSource {
    std::optional<IPhysicalCardRef> Ref;
    bool Amulet = false;
};
DecisionSource LookUpDecisionSource(const Player& player, GameState& gameState,
                                    const DecisionResultAction& decision);

// Logs that the answer names an amulet, which no choice of this kind can come from.
void LogAmuletSource(const DecisionResultAction& decision);

// The seat is a computer player, or a disconnected seat this peer plays for: its declined
// choices keep the use they cost.
bool PlayedByComputerHere(const GameController& controller, const Player& player, int32_t seat);

// Gives the use back unless the seat is played by the computer here: the source's invocation
// for the turn, or, when the source was not found, the temporary ability of the context card.
void GiveBackUse(const GameController& controller, Player& player, int32_t seat,
                 const DecisionSource& source, const DecisionResultAction& decision);

// How a declined answer treats an amulet named as its source, and when it refreshes the usable
// cards.
enum class AmuletSource { Logged, Quiet };
enum class Refresh { Always, UnlessComputer, Never };

// Plays a declined answer: looks up the source (an amulet ends it, logged or quietly), gives the
// use back unless the seat is played by the computer here, and refreshes the usable cards.
Routine DeclineChoice(GameController& controller, Player& player, int32_t seat,
                      const DecisionResultAction& decision, AmuletSource amulet, Refresh refresh);

// Inserts the Advancement at min(index, count) and mirrors it onto the card's temporary
// duplicates in the field (and the card it duplicates), at the position it now has.
void SleeveOntoFieldCard(Player& player, GameState& gameState, Card& card, AdvancementRef ref,
                         int32_t index);

// The card's yield at harvest, and on deck, with the player's modifier for it.
Currency HarvestYield(Player& player, GameState& gameState, CardRef card);
Currency OnDeckYield(Player& player, GameState& gameState, CardRef card);

// A debug line of a decision handler, kept quiet in automated games that are not real-time.
void DecisionLine(const GameConfig& config, const std::string& line);

}  // namespace kt
