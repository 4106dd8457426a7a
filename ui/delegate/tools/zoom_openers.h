#pragma once
// Opens one of the board's card dialogs on a mounted board through the board's own input slots,
// as a press on the card would: for the board's demo pictures and the tests that look at them.

#include "ui/delegate/ui_delegate.h"  // first: the rules headers before Qt's

#include <string>
#include <vector>

#include "rules/player.h"
#include "ui/board/area/player_area.h"
#include "ui/board/hud/player_hud.h"
#include "ui/board/markets/advancements_scene.h"
#include "ui/board/markets/tarns_scene.h"

namespace kt::board_tools {

// TarnRefused: the market Tarn card's zoom, told (once open) that its purchase was refused.
enum class ZoomShot { Advancement, Tarn, OwnTarn, FieldCard, DiscardCard, Workshop, YieldLeader, TarnRefused };

inline const char* ZoomShotName(ZoomShot shot) {
    switch (shot) {
        case ZoomShot::Advancement: return "advancement";
        case ZoomShot::Tarn: return "tarn";
        case ZoomShot::OwnTarn: return "own-tarn";
        case ZoomShot::FieldCard: return "field";
        case ZoomShot::DiscardCard: return "discard";
        case ZoomShot::Workshop: return "workshop";
        case ZoomShot::YieldLeader: return "yield-leader";
        case ZoomShot::TarnRefused: return "tarn-refused";
    }
    return "";
}

// The seat the board shows and its HUD; null before mounting.
inline PlayerHUD* ViewedHUD(UIDelegate& board) {
    KTPlayerAreaSceneRoot* area = board.GetPlayerAreaSceneRoot();
    return area ? area->GetPlayerHUD(area->GetCurrentViewedPlayer()) : nullptr;
}

// The first seat whose discard pile holds a card, or -1.
inline int32_t SeatWithDiscard(const GameState& gs) {
    for (std::size_t i = 0; i < gs.Players.size(); ++i)
        if (!gs.Players[i].Discard.empty()) return static_cast<int32_t>(i);
    return -1;
}

// Raises the slot that opens `shot`'s dialog; an empty string, or why the board has nothing to
// show. The workshop shows the viewed seat's workshop, or, when it keeps none, the first three
// Advancements of the market as if they were stored (the dialog only reads them).
inline std::string OpenZoom(UIDelegate& board, ZoomShot shot) {
    GameState* gs = board.State();
    PlayerHUD* hud = ViewedHUD(board);
    if (!gs || !hud) return "the board is not mounted";
    BoardSlots& input = board.Slots();
    switch (shot) {
        case ZoomShot::Advancement: {
            KTAdvancementsSceneRoot* market = board.GetAdvancementsSceneRoot();
            const auto cards = market ? market->GetAdvancementCards() : std::vector<CommonsAdvancementCard*>{};
            if (cards.empty()) return "the Advancement market is empty";
            input.Market.DelegateSelectCommonsAdvancement.Invoke(cards[cards.size() / 2], false);
            return {};
        }
        case ZoomShot::Tarn:
        case ZoomShot::TarnRefused: {
            KTTarnsSceneRoot* market = board.GetTarnsSceneRoot();
            const auto cards = market ? market->GetTarnCards() : std::vector<CommonsTarnCard*>{};
            if (cards.empty()) return "the Tarn market is empty";
            input.Market.DelegateViewTarnCard.Invoke(cards.front(), false);
            return {};
        }
        case ZoomShot::OwnTarn: {
            const auto views = hud->TarnList()->ActiveViews();
            if (views.empty()) return "the viewed seat has no Tarn card";
            input.Market.DelegateViewTarnCard.Invoke(qobject_cast<TarnCardUI*>(views.front()), true);
            return {};
        }
        case ZoomShot::FieldCard: {
            const auto ids = hud->FieldList()->Ids();
            if (ids.empty()) return "the viewed seat's field is empty";
            input.DeckCardPressed.Invoke(hud->seat(), ids.front(), -1);
            return {};
        }
        case ZoomShot::DiscardCard: {
            const auto ids = hud->DiscardList()->Ids();
            if (ids.empty()) return "the viewed seat's discard pile is empty";
            input.DeckCardPressed.Invoke(hud->seat(), ids.front(), -1);
            return {};
        }
        case ZoomShot::YieldLeader: {
            // The first field card of any seat whose leader side acts only through its yield.
            for (std::size_t seat = 0; seat < gs->Players.size(); ++seat)
                for (CardRef ref : gs->Players[seat].Field)
                    for (const AdvancementRef& a : gs->GetCardIndex().Get(ref.ID).AdvancementRefs()) {
                        const Advancement& adv = gs->GetAdvancementIndex().Get(a.ID);
                        const std::string& name = adv.Data().ObjectName;
                        if (!adv.IsLeader() || !(name.ends_with("Start") || name.ends_with("Starter"))) continue;
                        if (!board.Services().cards ||
                            board.Services().cards->texts("card_plain_desc_" + name).starts_with("[*"))
                            continue;
                        input.DeckCardPressed.Invoke(static_cast<int32_t>(seat), ref.ID, -1);
                        return {};
                    }
            return "no seat's field holds a leader side that acts only through its yield";
        }
        case ZoomShot::Workshop: {
            KTWorkshopDialogRoot* dialog = board.Zoom().Workshop();
            if (!dialog) return "the board has no workshop dialog (no set with workshops in the game)";
            const Player& player = gs->Players[static_cast<std::size_t>(hud->seat())];
            const auto workshops = player.Workshops.Entries();
            std::vector<IPhysicalCardRef> stored;
            if (!workshops.empty()) {
                stored = workshops.front().Value;
            } else if (KTAdvancementsSceneRoot* market = board.GetAdvancementsSceneRoot()) {
                for (CommonsAdvancementCard* c : market->GetAdvancementCards())
                    if (stored.size() < 3 && c->AdvancementRef) stored.push_back(*c->AdvancementRef);
            }
            return dialog->ShowDialog(hud->seat(), *gs, stored, 0) ? std::string() : dialog->LastError();
        }
    }
    return "no such dialog";
}

}  // namespace kt::board_tools
