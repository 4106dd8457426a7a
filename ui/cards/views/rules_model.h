#pragma once
// The rules model the card views read, included before any Qt header: the rules' headers use
// names ("slots") that Qt's keyword macros would otherwise rewrite.

#include "rules/card.h"
#include "rules/card_data.h"
#include "rules/card_refs.h"
#include "rules/game_state.h"
#include "rules/indices.h"
#include "rules/player.h"
#include "rules/scoring.h"
#include "rules/tarn_card.h"
