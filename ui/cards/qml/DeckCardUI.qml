// A deck card, drawn by one picture item: the sleeve, the vertical ability's band along the top
// and one slot per row (the slots' rules show through the card zoom).
import QtQuick
import KessaTarn.Cards

FieldCardPicture {
    width: 260
    height: 380
}
