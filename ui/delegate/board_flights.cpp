/*
 * Gives card flight animations what they need from the board: the animation layers, the players'
 * HUDs and buttons, and the place where a widget is drawn. Scenes are looked up through the
 * delegate on each call, so a scene that is not there yields null or no place.
 */
#include "ui/delegate/board_flights.h"

#include "ui/delegate/ui_delegate.h"  // first: the rules' headers before Qt's

#include "engine/log.h"
#include "ui/board/area/player_area.h"
#include "ui/board/hud/player_hud.h"

namespace kt {

void BoardFlights::SetServices(const BoardServices& services) {
    // Starting from an empty set matters when services.cards is null: the cards of an earlier call
    // would otherwise stay in use.
    _services = AnimServices{};
    if (services.cards) _services.cards = *services.cards;
    _services.time = services.time;
    _services.fastMode = services.fastMode;
    _services.audio = services.audio;
}

KTPurchaseCardAnimRoot* BoardFlights::Layer() const {
    auto* layer = qobject_cast<KTPurchaseCardAnimRoot*>(_delegate.SceneRootOf(BoardScene::PurchaseCardAnim));
    // A layer without tweens is reported as null too, so callers have one test for whether a
    // flight can run.
    return layer && _services.cards.tweens ? layer : nullptr;
}

KTUndoCardPurchaseAnimRoot* BoardFlights::UndoLayer() const {
    auto* layer = qobject_cast<KTUndoCardPurchaseAnimRoot*>(_delegate.SceneRootOf(BoardScene::UndoCardPurchaseAnim));
    return layer && _services.cards.tweens ? layer : nullptr;
}

PlayerHUD* BoardFlights::GetHUD(int playerIdx) const {
    KTPlayerAreaSceneRoot* area = _delegate.GetPlayerAreaSceneRoot();
    return area ? area->GetPlayerHUD(playerIdx) : nullptr;
}

SwitchPlayerButton* BoardFlights::GetPlayerButton(int playerIdx) const {
    KTPlayerAreaSceneRoot* area = _delegate.GetPlayerAreaSceneRoot();
    return area ? area->GetSwitchButton(playerIdx) : nullptr;
}

std::optional<AnimPlace> BoardFlights::PlaceOf(const QObject* widget) const {
    KTPlayerAreaSceneRoot* area = _delegate.GetPlayerAreaSceneRoot();
    auto* into = qobject_cast<QQuickItem*>(_delegate.SceneRootOf(BoardScene::PurchaseCardAnim));
    if (!area || !into || !widget) return std::nullopt;
    QQuickItem* root = into->parentItem() ? into->parentItem() : area;
    // The lookup is kept between calls and rebuilt when either item differs from the one it was
    // built for, as places are worked out between these two.
    if (root != _placesRoot || into != _placesInto) {
        _places = SceneItemPlaces(root, into);
        _placesRoot = root;
        _placesInto = into;
    }
    // The switch buttons have items of their own, drawn whichever HUD is on screen.
    if (GameState* gs = _delegate.State())
        for (int seat = 0; seat < gs->NumPlayers(); ++seat)
            if (area->GetSwitchButton(seat) == widget) return _places.PlaceOfItem(area->GetPlayerButtonItem(seat));
    // Reached for widgets that matched no seat's button, and for every widget when there is no
    // game state to count seats from.
    return _places.PlaceOf(widget);
}

void BoardFlights::Fail(const std::string& message) {
    Log::Error(message);
    _lastError = message;
}

}  // namespace kt
