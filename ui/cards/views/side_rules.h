#pragma once
// What a side of an Advancement or leader does, in words a player reads in full (the leader
// choice, the zoomed field card): the rows its information panel shows; for a side that acts
// only through its printed yield, which has no ability for the card to print, the set's plain
// text of the side, else a line made from its yield. Never an empty box for a side the panel
// knows.

#include "ui/cards/views/rules_model.h"  // first: see there
#include <QString>

namespace kt {

class AdvancementInfo;
struct CardViewServices;

// The rules text the panel shows, its rows joined by line breaks; empty when it shows none.
QString RulesText(const AdvancementInfo* info);

// The panel's rules text, or for a side without any, what the side does (see above). Empty only
// for a panel that shows no card.
QString SideRulesText(const AdvancementInfo* info, const CardViewServices& services);

// What a side without a printed ability does: the set's plain text of the side, else its yield
// and the line "No ability of its own". Empty for a panel that shows no card or one whose side
// has rows of its own.
QString PlainSideText(const AdvancementInfo* info, const CardViewServices& services);

// What an Advancement without a printed ability does, read first: its yield ("Yield: +1 Water.
// No ability of its own."), then the set's own words for it when it has some (its flavour).
// Empty for a panel that shows no card or one whose side has rows of its own.
QString YieldFirstSideText(const AdvancementInfo* info, const CardViewServices& services);

}  // namespace kt
