#pragma once
// The moves the look-ahead levels consider at one point of a planting or harvest phase, and the
// judgement of one Advancement against one field card behind its purchases.

#include <cstdint>
#include <vector>

#include "controller/actions.h"
#include "rules/card_refs.h"
#include "rules/currency.h"
#include "rules/slots.h"

namespace kt {

class Advancement;
class AdvancementIndex;
class GameState;
class Player;

struct Candidates {
    // The candidate list, in the order the look-ahead scores, sorts and simulates it (its order
    // decides ties). May be empty (a harvest at a level below the look-ahead's, or every test
    // failing). Its one effect: with two or more empty field cards in a harvest it draws one
    // number from the seat's own generator to choose the empty card purchases may go to.
    static std::vector<ActionPtr> AssessActionsSmart(int32_t playerIdx, Player& player,
                                                     const std::vector<AdvancementRef>& affordableAdvs,
                                                     GameState& gameState);

    // The four lists a field card may be filed into for one Advancement: preferred, second
    // choice, third choice, last resort. The same lists serve every field card of one
    // Advancement (some rules look at what earlier cards were filed into).
    struct PlacementLists {
        std::vector<CardRef> Good, Reserve, Eligible, Emergency;
    };
    // Files `cr` into the lists by the rules of sleeving `adv` onto it. `scratch` is a copy of
    // the state's Advancement index that the card copy resolves in.
    static void AssessAdvancementPlacement(const Advancement& adv, CardRef cr,
                                           PlacementLists& lists, Player& player,
                                           GameState& gameState, AdvancementIndex& scratch,
                                           const Currency& res, float SAFETY,
                                           eSlot deckNeedsGuardian);
};

}  // namespace kt
