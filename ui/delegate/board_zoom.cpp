/*
 * Opens the card zooms and the workshop dialog in answer to the board's slots. Attach gathers the
 * services and adds the slot handlers; Adopt passes those services on to each zoom root, so Attach
 * has to run first. A press for a zoom must find its dialog, a game state, a board that can start
 * a routine and no zoom already busy; then ShowCard runs alongside the game. The workshop dialog
 * skips the last two checks and is shown directly.
 */
#include "ui/delegate/board_zoom.h"  // first: rules before Qt

#include "ui/delegate/ui_delegate.h"

#include <QQuickItem>

#include "engine/log.h"
#include "foundation/audio_service.h"
#include "ui/framework/dialogs/dialog_service.h"
#include "ui/board/area/player_area.h"
#include "ui/board/hud/field_card_widgets.h"
#include "ui/board/hud/player_hud.h"

namespace kt {

namespace {

// The item of the board's tree that draws `view` (its `view` property), or null.
QQuickItem* ItemShowing(QQuickItem* item, const QObject* view) {
    // An invisible item ends the search for its whole subtree, so a card in a hidden section is
    // not found.
    if (!item || !item->isVisible()) return nullptr;
    // An item without a `view` property reads as null here, so a null `view` would match the first
    // such item; callers pass a card they have already checked.
    if (item->property("view").value<QObject*>() == view) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = ItemShowing(child, view)) return found;
    return nullptr;
}

}  // namespace

void BoardZoomDialogs::Attach(BoardSlots& boardSlots) {
    const BoardServices& s = _board.Services();
    // Cleared first, so that without an audio service no earlier playSound, with its raw pointer,
    // stays behind.
    _flight = {};
    if (IAudioService* audio = s.audio)
        _flight.playSound = [audio](KTSFXEvent e) { audio->TriggerEventValue(static_cast<int32_t>(e), 0, nullptr); };
    _services = {};
    if (s.cards) {
        _services.cards = *s.cards;
        if (TextLookup texts = s.cards->texts)
            _services.localise = [texts](const QString& key) { return QString::fromStdString(texts(key.toStdString())); };
    }
    _services.marketSlots = &boardSlots.Market;
    // The services hold the addresses of this member and of the caller's slots, so both must stay
    // in place while a dialog uses them.
    _services.flight = &_flight;
    _services.audio = s.audio;
    _services.routines = s.routines;
    _services.boardSlots = {&boardSlots.PurchaseTarnCard, &boardSlots.UseTarnCard, &boardSlots.OpenWorkshop};

    // The handlers capture `this`, so this object has to live as long as the slots can be invoked.
    boardSlots.DeckCardPressed.Add([this](int32_t seat, int32_t cardId, int32_t) { OpenDeckCard(seat, cardId); });
    boardSlots.OpenWorkshop.Add([this](int32_t seat, int32_t id, int32_t kind) { OpenWorkshop(seat, id, kind); });
    boardSlots.Market.DelegateSelectCommonsAdvancement.Add([this](CommonsAdvancementCard* card, bool purchase) {
        // A press that means a purchase opens no zoom.
        if (!purchase) OpenAdvancement(card);
    });
    boardSlots.Market.DelegateViewTarnCard.Add([this](TarnCardUI* card, bool fromField) { OpenTarn(card, fromField); });
}

bool BoardZoomDialogs::Adopt(QObject* root) {
    auto* dialog = qobject_cast<ZoomDialogRoot*>(root);
    if (!dialog) return false;
    // Without tweens Setup is skipped, yet the answer is still true: it tells that the root is a
    // zoom dialog, not that it was set up.
    if (_services.cards.tweens) dialog->Setup(_services);
    return true;
}

// Looked up at each call and null when the board has no such root, which is why the callers test
// the result.
KTAdvancementInfoDialogRoot* BoardZoomDialogs::Advancement() const {
    return qobject_cast<KTAdvancementInfoDialogRoot*>(_board.SceneRootOf(BoardScene::AdvancementInfo));
}
KTTarnInfoDialogRoot* BoardZoomDialogs::Tarn() const {
    return qobject_cast<KTTarnInfoDialogRoot*>(_board.SceneRootOf(BoardScene::TarnInfo));
}
KTFieldCardInfoDialogRoot* BoardZoomDialogs::FieldCard() const {
    return qobject_cast<KTFieldCardInfoDialogRoot*>(_board.SceneRootOf(BoardScene::FieldCardInfo));
}
KTWorkshopDialogRoot* BoardZoomDialogs::Workshop() const {
    return qobject_cast<KTWorkshopDialogRoot*>(_board.SceneRootOf(BoardScene::Workshop));
}

void BoardZoomDialogs::ShowPurchaseRefusal(std::string_view reasonKey) {
    const QString key = QString::fromUtf8(reasonKey.data(), static_cast<qsizetype>(reasonKey.size()));
    // The Tarn zoom is offered the refusal first; the board's notice follows only when that dialog
    // is absent or does not take it.
    if (KTTarnInfoDialogRoot* tarn = Tarn(); tarn && tarn->OnPurchaseRefused(key)) return;
    // Over the board, where the card was dropped or picked: the card has flown home meanwhile.
    _board.ShowBoardNotice(_services.localise ? _services.localise(key) : key);
}

bool BoardZoomDialogs::AnyCardDialogBusy() const {
    // The workshop dialog is not counted, so it does not hold back a zoom.
    const ZoomDialogRoot* dialogs[] = {Advancement(), Tarn(), FieldCard()};
    for (const ZoomDialogRoot* d : dialogs)
        if (d && d->IsBusy()) return true;
    return false;
}

namespace {

ZoomViewer ViewerOf(UIDelegate& board) {
    ZoomViewer v;
    v.localPlayerIdx = board.ActingSeat();
    v.isLocalSpectator = board.IsLocalSpectator();
    QPointer<UIDelegate> self(&board);
    // The viewed seat is asked for each time it is needed, while the acting seat above is fixed
    // when the zoom opens. The guarded pointer makes the answer -1 once the board is gone.
    v.viewedPlayer = [self]() -> int32_t {
        KTPlayerAreaSceneRoot* area = self ? self->GetPlayerAreaSceneRoot() : nullptr;
        return area ? area->GetCurrentViewedPlayer() : -1;
    };
    return v;
}

}  // namespace

void BoardZoomDialogs::OpenAdvancement(CommonsAdvancementCard* card) {
    KTAdvancementInfoDialogRoot* dialog = Advancement();
    GameState* gs = _board.State();
    if (!card || !dialog || !gs || !_board.CanStartAlongside() || AnyCardDialogBusy()) return;
    KTAdvancementsSceneRoot* market = _board.GetAdvancementsSceneRoot();
    std::optional<double> expanded;
    // Stays empty unless the market is expanded, which tells the dialog apart a row scale from no
    // expansion at all.
    if (market && market->Display() && market->Display()->IsExpanded()) expanded = market->Display()->rowScale();
    _board.StartAlongside(dialog->ShowCard(*card, expanded, *gs, ViewerOf(_board)), "Advancement zoom");
}

void BoardZoomDialogs::OpenTarn(TarnCardUI* card, bool fromField) {
    KTTarnInfoDialogRoot* dialog = Tarn();
    GameState* gs = _board.State();
    if (!card || !dialog || !gs || !_board.CanStartAlongside() || AnyCardDialogBusy()) return;
    CardRoot* root = nullptr;
    std::optional<double> expanded;
    // A market card brings its own root; a card in a HUD has one placed over the item that draws
    // it.
    if (auto* commons = qobject_cast<CommonsTarnCard*>(card)) {
        root = commons->Root();
        KTTarnsSceneRoot* market = _board.GetTarnsSceneRoot();
        if (market && market->Display() && market->Display()->IsExpanded()) expanded = market->Display()->rowScale();
    } else {
        root = RootOfHUDView(card, *dialog, ZoomDialogRoot::kCardWidth);
    }
    if (!root) return;
    _board.StartAlongside(dialog->ShowCard(*card, *root, expanded, *gs, ViewerOf(_board), fromField), "Tarn card zoom");
}

void BoardZoomDialogs::OpenDeckCard(int32_t seat, int32_t cardId) {
    KTFieldCardInfoDialogRoot* dialog = FieldCard();
    GameState* gs = _board.State();
    KTPlayerAreaSceneRoot* area = _board.GetPlayerAreaSceneRoot();
    if (!dialog || !gs || !area || !_board.CanStartAlongside() || AnyCardDialogBusy()) return;
    // A card the press uses opens the ability choice instead (the turn input's).
    if (_board.TurnInput().UsesCard(seat, cardId)) return;
    PlayerHUD* hud = area->GetPlayerHUD(seat);
    if (!hud) return;
    // A discard-pile card shows without its usable glow.
    ADeckCardUI* view = nullptr;
    bool discard = false;
    // The first hit wins, as later calls return once `view` is set. The order is the on-deck card,
    // the field, then the discard pile, so only a card found in the discard pile passes false as
    // ShowCard's last argument.
    auto find = [&](HUDCardList* list, bool isDiscard) {
        if (view || !list) return;
        const int row = list->RowOfId(cardId);
        if (row < 0) return;
        view = qobject_cast<ADeckCardUI*>(list->ViewAt(row));
        discard = isDiscard;
    };
    // The hidden on-deck view still names the card it last showed (played into the field since).
    if (PlayerDeckCard* onDeck = hud->OnDeckCard(); onDeck && hud->onDeckShown() && onDeck->CardRef.ID == cardId)
        view = onDeck;
    find(hud->FieldList(), false);
    find(hud->DiscardList(), true);
    if (!view) {
        Log::Warning("A pressed card " + std::to_string(cardId) + " is on no HUD of seat " + std::to_string(seat));
        return;
    }
    CardRoot* root = RootOfHUDView(view, *dialog, KTFieldCardInfoDialogRoot::kDeckCardWidth);
    if (!root) return;
    _board.StartAlongside(dialog->ShowCard(*view, *root, &gs->GetCardIndex(), *gs, !discard), "field card zoom");
}

void BoardZoomDialogs::OpenWorkshop(int32_t seat, int32_t advancementId, int32_t kind) {
    KTWorkshopDialogRoot* dialog = Workshop();
    GameState* gs = _board.State();
    if (!dialog || !gs || seat < 0 || static_cast<std::size_t>(seat) >= gs->Players.size()) return;
    const std::vector<IPhysicalCardRef>* workshop =
        gs->Players[static_cast<std::size_t>(seat)].GetWorkshop(AdvancementRef(advancementId));
    // An Advancement without a workshop is shown with an empty list instead of being refused.
    dialog->ShowDialog(seat, *gs, workshop ? *workshop : std::vector<IPhysicalCardRef>{}, kind);
}

// One root is made on first use and moved for each card, so the returned pointer is borrowed and
// describes only the latest call. Both callers check AnyCardDialogBusy first, which keeps the root
// from being moved under a zoom that is still busy.
CardRoot* BoardZoomDialogs::RootOfHUDView(QObject* view, ZoomDialogRoot& dialog, double cardWidth) {
    if (!_hudRoot) _hudRoot = std::make_unique<CardRoot>();
    KTPlayerAreaSceneRoot* area = _board.GetPlayerAreaSceneRoot();
    QQuickItem* item = ItemShowing(area, view);
    _hudRoot->ParentOrigin = {};
    _hudRoot->ParentScale = 1;
    _hudRoot->setRotation({});
    _hudRoot->setActive(true);
    if (!item) {
        // Not drawn (a test's board, a hidden section): the card grows out of the dialog's middle.
        _hudRoot->setPosition(dialog.ZoomedCentre());
        _hudRoot->setScale({0.2, 0.2});
        return _hudRoot.get();
    }
    // The item's rectangle in the dialog's coordinates includes the scaling between them, so its
    // width gives the size as drawn: 90 wide against a card width of 300 starts the zoom at 0.3.
    const QRectF rect = item->mapRectToItem(&dialog, QRectF(0, 0, item->width(), item->height()));
    _hudRoot->setPosition(rect.center());
    const double scale = rect.width() / cardWidth;
    _hudRoot->setScale({scale, scale});
    return _hudRoot.get();
}

}  // namespace kt
