#pragma once
// The objects the card abilities' hooks receive. The game state, players, controller and UI
// delegate are defined by their own headers; abilities see them through these declarations.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/card_refs.h"

namespace kt {

class Player;
class GameState;
class IUIDelegate;
class GameController;
class IAbilityHost;

// Looks up a localised text by key (the localisation service's GetText).
using TextLookup = std::function<std::string(std::string_view key)>;

// A player's field: the references of the cards in it, in field order.
using CardRefList = std::vector<CardRef>;

// The cards an evaluation leaves out, by kind and id; empty for none.
using Exclusions = std::span<const PCardKey>;

inline bool Contains(Exclusions exclusions, PCardKey card) {
    for (const PCardKey& k : exclusions)
        if (k == card) return true;
    return false;
}

}  // namespace kt
