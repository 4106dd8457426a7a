#pragma once
// What the dialogs' runs share: the seats they read, and waiting for a zoomed card's flight.

#include "ui/cards/views/rules_model.h"  // first: rules before Qt

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/routine.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "ui/board/zoom/zoom_dialog.h"
#include "ui/cards/market/zoomed_cards.h"

namespace kt::zoom {

inline Player* Seat(GameState& gs, int32_t seat) {
    if (seat < 0 || static_cast<std::size_t>(seat) >= gs.Players.size()) return nullptr;
    return &gs.Players[static_cast<std::size_t>(seat)];
}

inline int ClanOf(const Player& p) { return p.Config ? p.Config->ClanIdx : 0; }

// The seat the board shows; the local one when none is given or it names no seat.
inline int32_t ViewedSeat(GameState& gs, const ZoomViewer& viewer) {
    const int32_t seat = viewer.viewedPlayer ? viewer.viewedPlayer() : viewer.localPlayerIdx;
    return Seat(gs, seat) ? seat : viewer.localPlayerIdx;
}

// The local seat's harvest phase.
inline bool IsLocalHarvest(const GameState& gs, int32_t localSeat) {
    return gs.Turn.Phase == Turn::ePhase::Harvest && gs.Turn.PlayerIdx == localSeat;
}

template <class Ref>
bool ContainsId(const std::vector<Ref>& list, int32_t id) {
    return std::any_of(list.begin(), list.end(), [id](const Ref& r) { return r.ID == id; });
}

// A market card given back after its zoom: its sorting reset and its look recomputed for the
// seats as they are now (`purchasable(player)`: what that player can buy).
template <class MarketCard, class Purchasable>
void RestoreMarketCard(MarketCard& card, int32_t id, GameState& gs, const ZoomViewer& viewer, Purchasable purchasable) {
    card.ResetSorting();
    Player* local = Seat(gs, viewer.localPlayerIdx);
    if (!local) return;
    Player& viewed = *Seat(gs, ViewedSeat(gs, viewer));
    card.SetAffordable(ContainsId(purchasable(*local), id), ContainsId(purchasable(viewed), id),
                       IsLocalHarvest(gs, viewer.localPlayerIdx), ClanOf(*local), ClanOf(viewed),
                       viewer.isLocalSpectator);
}

// The most frames a wait for a zoomed card's flight lasts: its flights end on the host's tweens,
// and a board whose tweens stop (a paused or torn-down host) must still let the dialog close.
inline constexpr int kFlightWaitFrames = 600;

// Waits until `done` holds (it is not asked again once `alive` fails), at most
// kFlightWaitFrames frames. Callers name the routine before awaiting it (gcc 12 destroys an
// awaited temporary twice).
inline Routine WaitUntil(std::function<bool()> alive, std::function<bool()> done) {
    for (int i = 0; i < kFlightWaitFrames && alive() && !done(); ++i) co_await NextFrame{};
}

}  // namespace kt::zoom
