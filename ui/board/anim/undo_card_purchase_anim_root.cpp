/*
 * Flies a copy of a returned card from the seat that held it to its place in the market. Both
 * routines take the same path: they take a copy from the pool, fill it, set it on the source
 * widget or on a button standing in for it, hide the real card and wait for TweenToCard; then they
 * show the market card and return the copy. The layer can be destroyed during that wait, so each
 * routine checks a QPointer to it before touching its members again.
 */
#include "ui/board/anim/undo_card_purchase_anim_root.h"

#include "rules/game_state.h"
#include "ui/board/hud/player_hud.h"
#include "ui/cards/market/purchase_anim_cards.h"

namespace kt {

namespace {

const QString kUndoAdvancement = QStringLiteral("undoAdvancement");
const QString kUndoTarn = QStringLiteral("undoTarn");
constexpr const char* kFertileSoil = "FertileSoil";

}  // namespace

// `_steps` gets the card size and the centre as functions, so it can read their current values
// after a resize without another Setup.
KTUndoCardPurchaseAnimRoot::KTUndoCardPurchaseAnimRoot(QQuickItem* parent)
    : SceneRoot(parent), _steps([this] { return _cardSize; }, [this] { return Centre(); }), _pool(this) {}

KTUndoCardPurchaseAnimRoot::~KTUndoCardPurchaseAnimRoot() {
    // Stopped while the copies still exist, so that no tween goes on to move a copy that is being
    // destroyed.
    for (AnimCopy* c : _pool.All()) c->KillTweens();
}

void KTUndoCardPurchaseAnimRoot::Setup(const AnimServices& services) { _steps.Setup(&services); }

QList<QObject*> KTUndoCardPurchaseAnimRoot::copies() const { return {_pool.All().begin(), _pool.All().end()}; }
std::vector<AnimCopy*> KTUndoCardPurchaseAnimRoot::InUse() const { return _pool.InUse(); }

void KTUndoCardPurchaseAnimRoot::setCardSize(QSizeF s) {
    // A size with no width or no height is ignored and the last usable one stays. An equal size
    // sends no signal.
    if (s == _cardSize || s.isEmpty()) return;
    _cardSize = s;
    emit cardSizeChanged();
}

void KTUndoCardPurchaseAnimRoot::PlaceAtStandIn(AnimCopy& copy, const IAnimBoard& board, int seat, bool hudShown,
                                                const QObject* sectionButton) {
    std::optional<AnimPlace> from;
    // PlaceOf and ButtonOf return functions; the second pair of parentheses asks for the place at
    // this moment. The section's button counts only while the seat's HUD is on screen, and the
    // switch button is the fallback.
    if (hudShown) from = _steps.PlaceOf(board, sectionButton)();
    if (!from) from = _steps.ButtonOf(board, seat)();
    // No button drawn either: it grows where it stands rather than from a corner of the screen.
    if (from) copy.Root()->SetWorldPosition(from->centre);
    // Starts at nothing in every case; the `grow` part of TweenToCard's flight brings it to the
    // market card's size.
    copy.Root()->setScale({0, 0});
}

Routine KTUndoCardPurchaseAnimRoot::TweenToCard(AnimCopy* copy, PlaceFn market) {
    _steps.Play(KTSFXEvent::CardDraw);
    Flight f;
    // The target is passed as a function, so its position can be asked for again during the
    // flight, while size and angle below are read once at the start.
    f.to = [market]() -> std::optional<QPointF> {
        if (auto p = market()) return p->centre;
        return std::nullopt;
    };
    f.move = {RETURN_DURATION};
    // Without a place for the market card, scale and angle keep the defaults of Flight.
    if (auto p = market()) {
        f.scale = _steps.ScaleFor(*copy, p->size);
        f.angle = p->angle;
    }
    f.grow = {RETURN_DURATION};
    f.turn = {RETURN_DURATION};
    co_await _steps.Fly(copy, std::move(f));
}

Routine KTUndoCardPurchaseAnimRoot::AnimateReturnAdvancementRoutine(int playerIdx, GameState& gameState,
                                                                    AdvancementCardUI* commonsAdvancementUI,
                                                                    DeckCardUI* sourceDeckCard,
                                                                    const IAnimBoard& playersUI) {
    PlayerHUD* hud = playersUI.GetHUD(playerIdx);
    // Checked before a copy is taken or a widget hidden, so an early end leaves nothing to put
    // back.
    if (!_steps.Services() || !hud || !commonsAdvancementUI || !commonsAdvancementUI->AdvancementRef ||
        playerIdx >= gameState.NumPlayers())
        co_return;
    const QPointer<KTUndoCardPurchaseAnimRoot> self(this);
    const AdvancementRef adv = *commonsAdvancementUI->AdvancementRef;
    _pool.ShowKind(kUndoAdvancement, true);
    AnimCopy* copy = _pool.Take(kUndoAdvancement, [&] {
        auto* card = new UndoPurchaseAdvancementAnimCard(_steps.Services()->cards, nullptr, nullptr);
        auto* c = new AnimCopy(kUndoAdvancement, card, card->Root(), this);
        // Parenting the card to its copy ties their lifetimes: deleting the copy deletes the card.
        card->setParent(c);
        return c;
    });
    auto* card = copy->View<UndoPurchaseAdvancementAnimCard>();
    card->Init(adv, gameState, gameState.Players[static_cast<std::size_t>(playerIdx)]);
    emit copiesChanged();

    const std::optional<AnimPlace> source = _steps.PlaceOf(playersUI, sourceDeckCard)();
    if (source) copy->Root()->SetWorldRotation({0, 0, static_cast<float>(source->angle)});
    // With the Tarn section on screen the flag passed below is true and the copy leaves the field
    // button. With another seat on screen, or the field shown but no source place, it is false and
    // the switch button is used.
    if (hud->IsShown() && hud->FieldShown() && source) {
        _steps.SetOnSourceCard(*copy, *source);
    } else {
        // No field widget for the card (or not on screen): from the section's button or the
        // seat's switch button, never from nowhere.
        PlaceAtStandIn(*copy, playersUI, playerIdx, hud->IsShown() && !hud->FieldShown(),
                       hud->FieldButton());
    }
    // A Fertile Soil slot that still shows other Fertile Soils keeps its widget in view.
    bool keepMarketCard = false;
    const AdvancementIndex& index = gameState.GetAdvancementIndex();
    if (index.Contains(adv.ID)) {
        const Advancement& a = index.Get(adv.ID);
        // With a count of 2 in the slot the widget stays in view during the flight; with a count
        // of 1 it is hidden like other cards.
        keepMarketCard = a.Data().ObjectName == kFertileSoil && gameState.Commons.FertileSoilCount(a.Slot()) > 1;
    }
    HiddenWidget market(commonsAdvancementUI);
    // The raw pointer may dangle after the wait below, so the flag is cleared through this one.
    const QPointer<AdvancementCardUI> marketAlive(commonsAdvancementUI);
    if (!keepMarketCard) {
        commonsAdvancementUI->IsBeingAnimated = true;
        market.Hide();
    }
    // A reused copy may still be zoomed from its last flight, so it is set back before zooming in
    // again.
    card->SetCardZoomed(false, true);
    card->SetCardZoomed(true, false);
    // Not awaited: it runs beside the flight and has the same duration, so both end together.
    card->TweenIn(RETURN_DURATION);
    co_await TweenToCard(copy, _steps.PlaceOf(playersUI, commonsAdvancementUI));
    if (!self) co_return;
    if (marketAlive) marketAlive->IsBeingAnimated = false;
    market.Show();
    _pool.Return(copy);
}

Routine KTUndoCardPurchaseAnimRoot::AnimateReturnTarnRoutine(int playerIdx, GameState& gameState,
                                                             TarnCardUI* commonsTarnUI, TarnCardUI* sourceHUDCard,
                                                             const IAnimBoard& playersUI) {
    PlayerHUD* hud = playersUI.GetHUD(playerIdx);
    if (!_steps.Services() || !hud || !commonsTarnUI || !commonsTarnUI->TarnCardRef ||
        playerIdx >= gameState.NumPlayers())
        co_return;
    const QPointer<KTUndoCardPurchaseAnimRoot> self(this);
    _pool.ShowKind(kUndoTarn, true);
    AnimCopy* copy = _pool.Take(kUndoTarn, [&] {
        auto* view = new TarnCardUI(_steps.Services()->cards, nullptr);
        auto* c = new AnimCopy(kUndoTarn, view, new CardRoot(nullptr), this);
        view->setParent(c);
        // The root is a separate object from the view here, so both are parented to the copy and
        // deleted with it.
        c->Root()->setParent(c);
        return c;
    });
    copy->View<TarnCardUI>()->Init(*commonsTarnUI->TarnCardRef, gameState,
                                   gameState.Config->Players[static_cast<std::size_t>(playerIdx)]->ClanIdx);
    emit copiesChanged();
    const std::optional<AnimPlace> source = _steps.PlaceOf(playersUI, sourceHUDCard)();
    if (hud->IsShown() && hud->TarnsShown() && source) {
        _steps.SetOnSourceCard(*copy, *source);
    } else {
        PlaceAtStandIn(*copy, playersUI, playerIdx, hud->IsShown() && !hud->TarnsShown(),
                       hud->TarnsButton());
    }
    // No wait lies between placing the copy and hiding the two widgets, so no frame falls between
    // these steps.
    HiddenWidget market(commonsTarnUI), hudCard(sourceHUDCard);
    market.Hide();
    hudCard.Hide();
    if (source) copy->Root()->SetWorldRotation({0, 0, static_cast<float>(source->angle)});
    co_await TweenToCard(copy, _steps.PlaceOf(playersUI, commonsTarnUI));
    if (!self) co_return;
    market.Show();
    // The HUD's widget stays hidden: the caller removes the card from the HUD next.
    _pool.Return(copy);
}

}  // namespace kt
