#pragma once
// The board as the card animation layers see it, for the delegate's card flights: the seats'
// HUDs and switch buttons of the player area, and where the layouts draw a widget (found in the
// board's canvas, in the layers' coordinates; the switch buttons by their own items).
//
// It also keeps the layers' services (filled from the board's when the delegate mounts) and the
// last presentation error, a check that failed inside a card movement: the failure is logged and
// kept here, and the game goes on (a throw would stop a computer game).

#include "ui/board/anim/purchase_card_anim_root.h"  // first: the rules' headers before Qt's
#include "ui/board/anim/scene_item_places.h"
#include "ui/board/anim/undo_card_purchase_anim_root.h"

#include <QPointer>

#include <string>

namespace kt {

class UIDelegate;
struct BoardServices;

class BoardFlights final : public IAnimBoard {
public:
    explicit BoardFlights(const UIDelegate& delegate) : _delegate(delegate) {}
    void SetServices(const BoardServices& services);
    const AnimServices& Services() const { return _services; }

    KTPurchaseCardAnimRoot* Layer() const;
    KTUndoCardPurchaseAnimRoot* UndoLayer() const;

    PlayerHUD* GetHUD(int playerIdx) const override;
    SwitchPlayerButton* GetPlayerButton(int playerIdx) const override;
    std::optional<AnimPlace> PlaceOf(const QObject* widget) const override;

    // Logs `message` as an error and keeps it.
    void Fail(const std::string& message);
    const std::string& LastError() const { return _lastError; }

private:
    const UIDelegate& _delegate;
    AnimServices _services;
    mutable SceneItemPlaces _places;
    mutable QPointer<QQuickItem> _placesRoot, _placesInto;
    std::string _lastError;
};

}  // namespace kt
