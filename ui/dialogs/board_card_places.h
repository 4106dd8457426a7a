#pragma once
// Where the board draws its field cards, for the dialogs whose copy of a card flies out of the
// board and back onto it (the Burrow Wyrm question, the ability choice).
//
// The board answers from its layouts (the delegate finds the item that draws the card's widget);
// tests answer from a table. Rectangles are in scene coordinates, the window's, and are asked
// again when the copy turns back, so a card that moved meanwhile (a row that scrolled, a HUD that
// slid) is met where it is now. A card the board does not draw has no place: the copy then rises
// from below the dialog and sinks back there.
//
// While a copy stands in for the card the board's own picture is hidden; the dialog shows it
// again when the copy has landed, and when the dialog goes while the copy is out.

#include <QRectF>

#include <cstdint>
#include <optional>

namespace kt {

class IBoardCardPlaces {
public:
    virtual ~IBoardCardPlaces() = default;
    // The board's picture of the field card `cardId`; none when the board does not draw it now.
    virtual std::optional<QRectF> FieldCardSceneRect(int32_t cardId) const = 0;
    // Hides the board's picture of the card, or shows it again.
    virtual void SetFieldCardHidden(int32_t cardId, bool hidden) = 0;

protected:
    IBoardCardPlaces() = default;
};

}  // namespace kt
