/*
 * Turns card movements the rules have already made into flights and HUD changes, written as
 * coroutines that run on the delegate's scenes. The routines that fly a card between market and
 * seat first gather what they need (state, animation layer, seat HUD, market); if a piece is
 * missing they reload the view from the model and stop. Otherwise they edit market and HUD widgets
 * around one awaited flight, and the advancement ones repeat the change on the HUD of the seat
 * that really owns the card. Because scenes can be torn down while a routine is suspended, HUDs
 * touched after a flight are mostly held in QPointer and tested again. FindCardHolder supplies the
 * owner for both the mirroring and the flight from another seat.
 */
#include "controller/game_controller.h"  // first: the rules' headers before Qt's

#include "ui/delegate/card_movement_presentation.h"

#include <algorithm>
#include <optional>

#include "rules/game_state.h"
#include "ui/board/area/player_area.h"
#include "ui/board/hud/player_hud.h"
#include "ui/delegate/board_flights.h"
#include "ui/delegate/board_presentation.h"

#include <stdexcept>

namespace kt::presentation {
// The row's position gives the level: the first row is level 1, the third level 3, and an empty
// row still counts. A negative ID marks a slot with nothing to deal. Fly-ins are handed to
// StartAlongside and not awaited, so this routine ends about one frame later however many cards
// are in the air.
Routine DrawTarns(UIDelegate& delegate, std::vector<std::vector<TarnCardRef>> tarns) {
    KTTarnsSceneRoot* market = delegate.GetTarnsSceneRoot();
    if (!market || !market->IsMounted()) co_return;
    const int32_t acting = delegate.ActingSeat();
    if (!delegate.CanStartAlongside()) {
        // No frames to fly in on: the cards are simply put in their places.
        delegate.ReloadMarkets();
    } else {
        int level = 1;
        for (const auto& row : tarns) {
            for (const TarnCardRef& tarn : row)
                // A card the view shows already (a board mounted onto a dealt game) is not dealt twice.
                if (tarn.ID >= 0 && !market->GetTarnCard(tarn))
                    delegate.StartAlongside(RunOnScene(market->AddTarn(tarn, level, acting, true), market),
                                            "Tarn fly-in");
            ++level;
        }
    }
    RefreshMarketAffordability(delegate, acting);
    co_await NextFrame{};
}

// Works like DrawTarns without levels. The fertile soil and the card counts are brought up to date
// before the fly-ins are started, so they are current even when the list is empty or holds nothing
// but negative IDs.
Routine DrawAdvancements(UIDelegate& delegate, std::vector<AdvancementRef> advancements) {
    KTAdvancementsSceneRoot* market = delegate.GetAdvancementsSceneRoot();
    if (!market || !market->IsMounted()) co_return;
    const int32_t acting = delegate.ActingSeat();
    market->UpdateFertileSoil(acting);
    market->UpdateCardCounts();
    if (!delegate.CanStartAlongside()) {
        delegate.ReloadMarkets();
    } else {
        for (const AdvancementRef& advancement : advancements)
            if (advancement.ID >= 0 && !market->GetAdvancement(advancement))
                delegate.StartAlongside(RunOnScene(market->AddAdvancement(advancement, acting, true), market),
                                        "advancement fly-in");
    }
    RefreshMarketAffordability(delegate, acting);
    co_await NextFrame{};
}

Routine DiscardAdvancements(UIDelegate& delegate, int32_t playerIdx, std::vector<AdvancementRef> advancementRefs) {
    // Both pointers are guarded because the flight and the wait suspend this routine, and market
    // or HUD may be destroyed before it resumes. With no mounted market the lock is set and
    // released again without a wait between.
    const QPointer<KTAdvancementsSceneRoot> market(delegate.GetAdvancementsSceneRoot());
    const QPointer<PlayerHUD> hudAlive(HUDOf(delegate, playerIdx));
    if (hudAlive) hudAlive->SetEndTurnInteractable(false);
    if (market && market->IsMounted()) {
        co_await RunOnScene(market->DiscardAdvancements(std::move(advancementRefs)), market.data());
        co_await WaitSeconds(delegate.Services().time, kDiscardAdvancementsWait, market.data());
    }
    // The lock goes whatever happened to the market meanwhile: a button left locked would end
    // the seat's turn for good.
    if (hudAlive) hudAlive->SetEndTurnInteractable(true);
    co_await NextFrame{};
}

// `move` is taken by value, so the callable and its captures live in this routine's frame until
// the movement has ended; a reference to a caller's temporary could dangle once the routine
// suspends.
Routine RunHUDMove(UIDelegate& delegate, int32_t playerIdx, std::function<Routine(PlayerHUD&)> move) {
    KTPlayerAreaSceneRoot* area = delegate.GetPlayerAreaSceneRoot();
    // Two lookups tell three cases apart: no HUD at all for the seat ends here, a full PlayerHUD
    // runs the movement, and a seat that has some other kind of HUD is refreshed below.
    if (!area || !area->GetHUD(playerIdx)) co_return;
    if (PlayerHUD* hud = area->GetPlayerHUD(playerIdx)) {
        co_await RunOnScene(move(*hud), area);
    } else {
        area->RefreshSeat(playerIdx);
    }
}

namespace {

// The seat's own reference to `card` when its field holds it.
std::optional<CardRef> FieldRefOf(UIDelegate& delegate, int32_t seat, const Card& card) {
    Player* p = SeatPlayer(delegate, seat);
    if (!p) return std::nullopt;
    const std::optional<CardRef> ref = p->FindRef(card);
    // A reference that FindRef returns is not enough: unless it is also in the field, the caller
    // gets nullopt, just as for a card the seat does not know.
    if (!ref || std::find(p->Field.begin(), p->Field.end(), *ref) == p->Field.end()) return std::nullopt;
    return ref;
}

}  // namespace

// Nothing is awaited here, so the leader appears without a flight. If the field holds the card but
// the seat has no HUD, the routine ends without touching the passive resources; that path is for
// cards outside the field.
Routine GiveLeader(UIDelegate& delegate, int32_t playerIdx, const Card& card, LeaderRef leader) {
    if (const std::optional<CardRef> ref = FieldRefOf(delegate, playerIdx, card)) {
        if (PlayerHUD* hud = HUDOf(delegate, playerIdx)) hud->PurchaseAdvancement(*ref, leader);
        co_return;
    }
    if (KTPlayerAreaSceneRoot* area = delegate.GetPlayerAreaSceneRoot())
        area->ForceUpdatePlayerPassiveResources(playerIdx, true);
}

Routine UpgradeLeader(UIDelegate& delegate, int32_t playerIdx, const Card& card, LeaderRef leader) {
    const std::optional<CardRef> ref = FieldRefOf(delegate, playerIdx, card);
    if (!ref) co_return;
    // The lambda copies the reference and the leader, so it does not depend on this routine's
    // locals when RunHUDMove calls it.
    co_await RunHUDMove(delegate, playerIdx, [ref = *ref, leader](PlayerHUD& hud) { return hud.UpgradeLeader(ref, leader); });
}

namespace {

// The layer to fly on and the seat's HUD, or none when the board has not got both (a board of
// plain seats, a layer that did not load).
struct FlightBoard {
    KTPurchaseCardAnimRoot* layer = nullptr;
    PlayerHUD* hud = nullptr;
    // Callers test this once and may then use both pointers without checking either, at least
    // until their first suspension.
    explicit operator bool() const { return layer && hud; }
};

FlightBoard BoardFor(UIDelegate& delegate, int32_t seat) {
    return {delegate.Flights().Layer(), HUDOf(delegate, seat)};
}

bool IsLocal(UIDelegate& delegate, int32_t seat) { return IsLocalHuman(delegate, seat); }

Routine GainFromOtherSeat(UIDelegate& delegate, int32_t playerIdx, CardRef card) {
    GameState* gs = delegate.State();
    const FlightBoard board = BoardFor(delegate, playerIdx);
    if (!gs || !board) {
        ShowMovedAtOnce(delegate);
        co_return;
    }
    // Declared outside the try block because the flight below needs the seat after the handler's
    // scope has closed.
    CardHolder holder{};
    try {
        holder = FindCardHolder(*gs, card.GetCard(gs->GetCardIndex()));
    } catch (const std::out_of_range& e) {
        // A card no seat holds is reported, and the reload then still brings the board level with
        // the model, so the failure does not stop the game's routine.
        delegate.Flights().Fail(e.what());
        ShowMovedAtOnce(delegate);
        co_return;
    }
    co_await RunOnScene(board.layer->AnimateGainCardFromOtherPlayerRoutine(playerIdx, *gs, card, holder.seat,
                                                                          delegate.Flights(), IsLocal(delegate, playerIdx)),
                        board.layer);
}

}  // namespace

Routine GiveDuplicateCard(UIDelegate& delegate, int32_t playerIdx, CardRef card) {
    KTPlayerAreaSceneRoot* area = delegate.GetPlayerAreaSceneRoot();
    Player* p = SeatPlayer(delegate, playerIdx);
    GameState* gs = delegate.State();
    if (!area || !p || !gs) co_return;
    // A flight would start and end on a HUD that is not on screen, so the field is only refreshed
    // when the player is looking at another seat.
    if (area->GetCurrentViewedPlayer() != playerIdx) {
        co_await RefreshField(delegate, playerIdx);
        co_return;
    }
    // The card itself, the card it copies, or a copy of it: more than one means it copies one
    // of the seat's own field cards.
    const CardIndex& index = gs->GetCardIndex();
    const Card& given = card.GetCard(index);
    // Example: the field holds card 5 and the new copy 9, whose DuplicateOf is 5. Card 9 matches
    // by its own ID and card 5 matches as the original, so copies is 2 and the copy flies out of
    // card 5. If the original belongs to another seat, only card 9 matches, copies is 1 and the
    // card flies in from its holder.
    int copies = 0;
    for (const CardRef& ref : p->Field) {
        const Card& c = ref.GetCard(index);
        if (ref.ID == card.ID || ref.ID == given.DuplicateOf || c.DuplicateOf == card.ID) ++copies;
    }
    if (copies > 1) {
        co_await RunHUDMove(delegate, playerIdx, [card](PlayerHUD& hud) { return hud.DuplicateCard(card); });
        co_return;
    }
    co_await GainFromOtherSeat(delegate, playerIdx, card);
}

// The reload takes the whole view from the model, which already contains the move. Callers
// therefore return right after it; applying the HUD change as well would apply it on top of a view
// that has it.
void ShowMovedAtOnce(UIDelegate& delegate) {
    // A card of another seat held for this turn shows on both seats' HUDs, so every seat is
    // rebuilt, not only the one the card went to.
    delegate.ReloadState();
}

// Three separate passes over the seats make the kind of place outrank the seat number. If seat 0
// has the card in its field and seat 2 has it on deck, the result is seat 2, OnDeck. Merging the
// loops into one would return seat 0 instead. Cards are compared by ID alone.
CardHolder FindCardHolder(const GameState& gameState, const Card& card) {
    const auto holds = [&](const std::vector<CardRef>& pile) {
        return std::any_of(pile.begin(), pile.end(), [&](const CardRef& r) { return r.ID == card.ID; });
    };
    const int32_t seats = gameState.NumPlayers();
    for (int32_t seat = 0; seat < seats; ++seat) {
        const Player& p = gameState.Players[static_cast<std::size_t>(seat)];
        if (p.OnDeck && p.OnDeck->ID == card.ID) return {seat, HeldIn::OnDeck};
    }
    for (int32_t seat = 0; seat < seats; ++seat)
        if (holds(gameState.Players[static_cast<std::size_t>(seat)].Field)) return {seat, HeldIn::Field};
    for (int32_t seat = 0; seat < seats; ++seat) {
        const Player& p = gameState.Players[static_cast<std::size_t>(seat)];
        if (holds(p.Discard) || holds(p.Deck)) return {seat, HeldIn::DiscardOrDeck};
    }
    throw std::out_of_range("Owning player for card \"" + card.ToString() + "\" not found");
}

// Does nothing for an ordinary card of the seat's own, so callers can invoke it after any change
// without asking first. The callbacks run before this returns, which is why callers may capture
// their locals by reference.
void UpdateRemoteDuplicateCards(UIDelegate& delegate, int32_t playerIdx, const Card& card,
                                const std::function<void(PlayerHUD&)>& onDeck,
                                const std::function<void(PlayerHUD&)>& inField,
                                const std::function<void(PlayerHUD&)>& inDiscardOrDeck) {
    GameState* gs = delegate.State();
    Player* p = SeatPlayer(delegate, playerIdx);
    if (!gs || !p) return;
    const bool held = std::any_of(p->CardsToDismiss.begin(), p->CardsToDismiss.end(),
                                  [&](const CardRef& r) { return r.ID == card.ID; });
    // Both conditions are needed: the card must be in the seat's dismiss list, and its clan must
    // differ from the seat's. A card of the seat's own clan in that list is already handled by the
    // change on the seat's own HUD.
    if (!held || card.ClanID == gs->Config->Players[static_cast<std::size_t>(playerIdx)]->ClanIdx) return;
    CardHolder holder{};
    try {
        holder = FindCardHolder(*gs, card);
    } catch (const std::out_of_range& e) {
        delegate.Flights().Fail(e.what());
        return;
    }
    PlayerHUD* owner = HUDOf(delegate, holder.seat);
    if (!owner) return;
    // An empty onDeck or inField callback shows nothing, while an empty inDiscardOrDeck falls back
    // to rebuilding the owner's HUD. The callers in this file pass no third callback and so rely
    // on that rebuild.
    switch (holder.in) {
        case HeldIn::OnDeck: if (onDeck) onDeck(*owner); break;
        case HeldIn::Field: if (inField) inField(*owner); break;
        case HeldIn::DiscardOrDeck:
            if (inDiscardOrDeck) inDiscardOrDeck(*owner);
            else owner->ReloadState();
            break;
    }
}

namespace {

// The purchase of an Advancement onto `card` shown on its owner's HUD too.
void MirrorPurchase(UIDelegate& delegate, int32_t playerIdx, const Card& card, AdvancementRef advancement) {
    const CardRef ref(card);
    UpdateRemoteDuplicateCards(
        delegate, playerIdx, card, [&](PlayerHUD& h) { h.AddAdvancementToOnDeck(ref, advancement, true); },
        [&](PlayerHUD& h) { h.PurchaseAdvancement(ref, advancement); });
}

// Shared by purchases onto a field card and into a workshop. `ownHUD` decides whether the buyer's
// HUD takes part: currency, end-turn lock and the new advancement; without it only the owner's HUD
// is changed after the flight. `card` is a reference that is read again after the flight, so the
// caller must keep the card alive until this routine ends.
Routine BuyOntoCard(UIDelegate& delegate, int32_t playerIdx, const Card& card, AdvancementRef advancement,
                    double ontoField, bool ownHUD) {
    GameState* gs = delegate.State();
    const FlightBoard board = BoardFor(delegate, playerIdx);
    KTAdvancementsSceneRoot* market = delegate.GetAdvancementsSceneRoot();
    if (!gs || !board || !market || !market->IsMounted()) {
        // The currency is refreshed here whatever `ownHUD` says, since the purchase has been paid
        // in the model even though no flight can show it.
        UpdateCurrency(delegate, playerIdx);
        ShowMovedAtOnce(delegate);
        co_return;
    }
    const CardRef ref(card);
    // The widget is fetched before TakeAdvancement, so the lookup does not depend on what taking
    // the card does to the market. The flight needs it as its starting point.
    CommonsAdvancementCard* widget = market->GetAdvancement(advancement);
    market->TakeAdvancement(advancement);
    const QPointer<PlayerHUD> hud(board.hud);
    if (ownHUD) {
        UpdateCurrency(delegate, playerIdx);
        hud->SetEndTurnInteractable(false);
    }
    co_await RunOnScene(board.layer->AnimatePurchaseAdvancementRoutine(playerIdx, advancement, *gs, ref, widget,
                                                                       delegate.Flights(), IsLocal(delegate, playerIdx),
                                                                       kToPlayerButton, ontoField),
                        board.layer);
    if (ownHUD && hud) hud->PurchaseAdvancement(ref, advancement);
    MirrorPurchase(delegate, playerIdx, card, advancement);
    // The market is asked for again instead of reusing the earlier pointer, because the scene may
    // have been replaced or unmounted during the flight.
    if (KTAdvancementsSceneRoot* m = delegate.GetAdvancementsSceneRoot(); m && m->IsMounted())
        m->UpdateFertileSoil(delegate.ActingSeat());
    // Unlocks last, after the advancement is on the card, so the turn cannot be ended from this
    // button while the HUD still shows the state before the purchase.
    if (ownHUD && hud) hud->SetEndTurnInteractable(true);
}

}  // namespace

Routine GiveAdvancement(UIDelegate& delegate, int32_t playerIdx, const Card& card, AdvancementRef advancement) {
    co_await BuyOntoCard(delegate, playerIdx, card, advancement, kOntoFieldCard, true);
}

Routine GiveAdvancementToWorkshop(UIDelegate& delegate, int32_t playerIdx, const Card& card,
                                  AdvancementRef advancement) {
    co_await BuyOntoCard(delegate, playerIdx, card, advancement, kIntoWorkshop, false);
}

// The advancement comes from a workshop card, so no market is required or changed, and neither
// currency nor the end-turn lock is touched here. Both card references are built from the cards
// before the flight, while `targetCard` itself is read again afterwards and must stay alive.
Routine GiveAdvancementFromWorkshop(UIDelegate& delegate, int32_t playerIdx, AdvancementRef advancement,
                                    const Card& targetCard, const Card& sourceWorkshop) {
    GameState* gs = delegate.State();
    const FlightBoard board = BoardFor(delegate, playerIdx);
    if (!gs || !board) {
        ShowMovedAtOnce(delegate);
        co_return;
    }
    const CardRef target(targetCard);
    const QPointer<PlayerHUD> hud(board.hud);
    co_await RunOnScene(board.layer->AnimatePurchaseAdvancementFromWorkshopRoutine(
                            playerIdx, advancement, *gs, target, CardRef(sourceWorkshop), delegate.Flights(),
                            IsLocal(delegate, playerIdx)),
                        board.layer);
    if (hud) hud->PurchaseAdvancement(target, advancement);
    MirrorPurchase(delegate, playerIdx, targetCard, advancement);
}

// Runs in a fixed order: lock the button, show the field, pause 0.25 s, remove from the source,
// fly, add to the destination, unlock. Removing before the flight and adding after it keeps the
// advancement from being seen on a card and in the air at once. Both cards are read after a
// suspension, so they must outlive the routine.
Routine MoveAdvancement(UIDelegate& delegate, int32_t playerIdx, const Card& sourceCard, const Card& destinationCard,
                        AdvancementRef advancement, IPhysicalCardRef invokedCardRef) {
    GameState* gs = delegate.State();
    const FlightBoard board = BoardFor(delegate, playerIdx);
    if (!gs || !board) {
        ShowMovedAtOnce(delegate);
        co_return;
    }
    // Only a Tarn card that caused the move is passed on to the flight; for another kind of card
    // it receives nullopt.
    std::optional<TarnCardRef> tarn;
    if (invokedCardRef.Type == ePCard::TarnCard) tarn = TarnCardRef(invokedCardRef.ID);
    const CardRef source(sourceCard), target(destinationCard);
    const QPointer<PlayerHUD> hud(board.hud);
    hud->SetEndTurnInteractable(false);
    hud->ShowField(true);
    co_await WaitSeconds(delegate.Services().time, kBeforeMove, board.layer);
    if (hud) hud->RemoveAdvancement(source, advancement);
    // Source and destination are mirrored by separate calls because either one alone may be
    // another seat's card, and the two may have different owners.
    UpdateRemoteDuplicateCards(
        delegate, playerIdx, sourceCard, [&](PlayerHUD& h) { h.RemoveAdvancementFromOnDeck(source, advancement); },
        [&](PlayerHUD& h) { h.RemoveAdvancement(source, advancement); });
    co_await RunOnScene(board.layer->AnimateMoveAdvancementRoutine(playerIdx, advancement, *gs, target, source, tarn,
                                                                   delegate.Flights(), IsLocal(delegate, playerIdx)),
                        board.layer);
    if (hud) hud->AddAdvancement(target, advancement);
    UpdateRemoteDuplicateCards(
        delegate, playerIdx, destinationCard,
        [&](PlayerHUD& h) { h.AddAdvancementToOnDeck(target, advancement, false); },
        [&](PlayerHUD& h) { h.AddAdvancement(target, advancement); });
    if (hud) hud->SetEndTurnInteractable(true);
}

// The reverse of a purchase: the market gets its widget first, because the flight needs a place to
// land, then the advancement leaves the seat's card and its owner's HUD, and the flight runs last.
Routine ReturnAdvancement(UIDelegate& delegate, int32_t playerIdx, const Card& sourceCard, AdvancementRef advancement) {
    GameState* gs = delegate.State();
    KTUndoCardPurchaseAnimRoot* layer = delegate.Flights().UndoLayer();
    PlayerHUD* hud = HUDOf(delegate, playerIdx);
    KTAdvancementsSceneRoot* market = delegate.GetAdvancementsSceneRoot();
    if (!gs || !layer || !hud || !market || !market->IsMounted()) {
        ShowMovedAtOnce(delegate);
        co_return;
    }
    const int32_t acting = delegate.ActingSeat();
    market->UpdateFertileSoil(acting);
    // Contains is asked first so that Get is not called for an ID the index lacks; an unknown ID
    // simply counts as not being fertile soil.
    const bool fertileSoil = gs->GetAdvancementIndex().Contains(advancement.ID) &&
                             gs->GetAdvancementIndex().Get(advancement.ID).Data().ObjectName == "FertileSoil";
    // Fertile soil is not added as a market card here, as UpdateFertileSoil has already dealt with
    // it. The false argument differs from the deals above, which pass true, and this call is
    // awaited so the widget lookup below comes after it.
    if (!fertileSoil && !market->GetAdvancement(advancement))
        co_await RunOnScene(market->AddAdvancement(advancement, acting, false), market);
    market->UpdateCardCounts();
    const CardRef source(sourceCard);
    const QPointer<PlayerHUD> hudAlive(hud);
    hud->RemoveAdvancement(source, advancement);
    UpdateRemoteDuplicateCards(
        delegate, playerIdx, sourceCard, [&](PlayerHUD& h) { h.RemoveAdvancementFromOnDeck(source, advancement); },
        [&](PlayerHUD& h) { h.RemoveAdvancement(source, advancement); });
    CommonsAdvancementCard* widget = market->GetAdvancement(advancement);
    // No field widget for the card: the layer sets off from the seat's switch button.
    DeckCardUI* fieldWidget = hudAlive ? hudAlive->GetFieldCard(source) : nullptr;
    // With no market widget there is nowhere to fly to, so the flight is left out; HUD and market
    // have already been changed at this point.
    if (widget)
        co_await RunOnScene(layer->AnimateReturnAdvancementRoutine(playerIdx, *gs, widget, fieldWidget,
                                                                   delegate.Flights()),
                            layer);
}

// Takes the flight ready-made and owns it, so the same sequence can be awaited or started
// alongside. The saved HUD view is restored only after the flight and a 0.5 s pause, since
// switching earlier would take the HUD away while the card is still arriving.
Routine GiveLocalTarnAnimSequence(UIDelegate& delegate, int32_t, Routine animRoutine) {
    KTPurchaseCardAnimRoot* layer = delegate.Flights().Layer();
    co_await RunOnScene(std::move(animRoutine), layer);
    co_await WaitSeconds(delegate.Services().time, kAfterLocalTarn, layer);
    // A card bought by a drag: its seat's HUD shows again what it showed before the drag.
    delegate.Purchases().RevertToSavedHUDView();
}

namespace {

// `fromLevel` selects the origin: with a level the card leaves that level's draw point, without
// one it leaves its market widget. Currency is refreshed before the checks, so it is updated even
// when the rest falls back to a reload.
Routine BuyTarn(UIDelegate& delegate, int32_t playerIdx, TarnCardRef tarn, std::optional<int32_t> fromLevel) {
    GameState* gs = delegate.State();
    const FlightBoard board = BoardFor(delegate, playerIdx);
    KTTarnsSceneRoot* market = delegate.GetTarnsSceneRoot();
    UpdateCurrency(delegate, playerIdx);
    if (!gs || !board || !market || !market->IsMounted()) {
        ShowMovedAtOnce(delegate);
        co_return;
    }
    // Unlike an advancement, the Tarn card is put on the HUD before it flies, so a flight that
    // runs beside the game leaves no HUD change to make when it lands.
    board.hud->AddNewTarnCard(tarn);
    AnimPlace source;
    if (fromLevel) {
        const QRectF r = market->GetDrawPointForLevel(*fromLevel);
        source = {r.center(), r.size(), 0};
    } else if (CommonsTarnCard* widget = market->GetTarnCard(tarn)) {
        // The place is read before the market card is disabled. If no widget or no place is found,
        // the source keeps its default value and the purchase goes ahead.
        if (auto place = AnimSteps::RootPlace(widget, board.layer->cardSize())) source = *place;
        market->DisablePurchasedCard(tarn.ID);
    }
    const bool local = IsLocal(delegate, playerIdx);
    Routine anim = board.layer->AnimatePurchaseTarnRoutine(playerIdx, tarn, *gs, source, delegate.Flights(), local,
                                                           fromLevel.has_value());
    // Three outcomes: a local player's market purchase flies beside the game, a local draw from
    // the deck (or one that cannot start alongside) is awaited with its pause and HUD restore, and
    // another seat's purchase awaits the flight alone.
    if (local && !fromLevel && delegate.CanStartAlongside()) {
        // The game goes on while a local player's card flies.
        delegate.StartAlongside(GiveLocalTarnAnimSequence(delegate, playerIdx, std::move(anim)), "Tarn purchase");
    } else if (local) {
        co_await GiveLocalTarnAnimSequence(delegate, playerIdx, std::move(anim));
    } else {
        co_await RunOnScene(std::move(anim), board.layer);
    }
    co_await NextFrame{};
}

}  // namespace

Routine GiveTarn(UIDelegate& delegate, int32_t playerIdx, TarnCardRef tarn) {
    co_await BuyTarn(delegate, playerIdx, tarn, std::nullopt);
}

Routine GiveTarnFromDeck(UIDelegate& delegate, int32_t playerIdx, TarnCardRef tarn, int32_t level) {
    co_await BuyTarn(delegate, playerIdx, tarn, level);
}

Routine ReturnTarn(UIDelegate& delegate, int32_t playerIdx, TarnCardRef tarn) {
    GameState* gs = delegate.State();
    KTUndoCardPurchaseAnimRoot* layer = delegate.Flights().UndoLayer();
    PlayerHUD* hud = HUDOf(delegate, playerIdx);
    KTTarnsSceneRoot* market = delegate.GetTarnsSceneRoot();
    // The index check belongs in this condition because the level is read from the index just
    // below; an unknown card is shown by a reload instead.
    if (!gs || !layer || !hud || !market || !market->IsMounted() || !gs->GetTarnCardIndex().Contains(tarn.ID)) {
        ShowMovedAtOnce(delegate);
        co_return;
    }
    const int level = gs->GetTarnCardIndex().Get(tarn.ID).Data().Level;
    // A market that already shows the card is left as it is, so the card is not added twice. The
    // level from the card's data decides which row receives it.
    if (!market->GetTarnCard(tarn))
        co_await RunOnScene(market->AddTarn(tarn, level, delegate.ActingSeat(), false), market);
    market->UpdateCardCounts();
    const QPointer<PlayerHUD> hudAlive(hud);
    if (CommonsTarnCard* widget = market->GetTarnCard(tarn))
        co_await RunOnScene(layer->AnimateReturnTarnRoutine(playerIdx, *gs, widget, hud->GetTarnCard(tarn),
                                                            delegate.Flights()),
                            layer);
    // The card is removed only after the flight, because the flight was given the HUD's own widget
    // for it as its start. The removal also happens when no market widget was found and nothing
    // flew.
    if (hudAlive) hudAlive->RemoveTarn(tarn);
}

}  // namespace kt::presentation
