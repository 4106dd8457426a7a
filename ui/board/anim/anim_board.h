#pragma once
// What the card animation layers read of the board around them: the seats' HUDs and switch
// buttons, and where a widget is drawn.
//
// The layers fly copies of cards between widgets that other views own (market cards, field and
// Tarn cards of a HUD, a HUD's section buttons, the seats' switch buttons). Those widgets are
// models; only the layouts know where they stand on screen. The board answers `PlaceOf` from its
// layouts (SceneItemPlaces finds the item that draws a widget); tests answer it from a table.
//
// Places are in the layers' own pixels (the layers cover the board's canvas), asked again every
// frame of a flight, so a copy meets a widget that moves meanwhile (a row scrolling, a HUD
// sliding in). A widget that is not drawn has no place; the layers then fall back to the seat's
// switch button and, failing that, to where the copy stands, so a flight never starts from a
// null.

#include <QObject>
#include <QPointF>
#include <QSizeF>

#include <optional>

namespace kt {

class PlayerHUD;
class SwitchPlayerButton;

// Where a widget is drawn: its centre, its size and its turn about the screen's z (degrees).
struct AnimPlace {
    QPointF centre;
    QSizeF size;
    double angle = 0;
};

class IAnimBoard {
public:
    virtual ~IAnimBoard() = default;
    // The seat's HUD and switch button; null for a seat the board has not got.
    virtual PlayerHUD* GetHUD(int playerIdx) const = 0;
    virtual SwitchPlayerButton* GetPlayerButton(int playerIdx) const = 0;
    // Where `widget` is drawn now; none when nothing draws it.
    virtual std::optional<AnimPlace> PlaceOf(const QObject* widget) const = 0;

protected:
    IAnimBoard() = default;
};

}  // namespace kt
