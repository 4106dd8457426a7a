// Hover zooms a card while the pointer rests on it; a tap pins it until a second tap or a close.
#include "ui/kit/zoom/card_zoom.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace kt {
namespace {

TEST(CardZoom, HoverShowsWhileRestingATapPinsUntilTappedAgain) {
    CardZoom zoom;
    QSignalSpy changed(&zoom, &CardZoom::changed);
    zoom.hover("FoxTrail", true);
    EXPECT_EQ(zoom.Design(), "FoxTrail");
    zoom.hover("OakHollow", true);  // on to the next card
    EXPECT_EQ(zoom.Design(), "OakHollow");
    zoom.hover("FoxTrail", false);  // a late leave of the card before changes nothing
    EXPECT_EQ(zoom.Design(), "OakHollow");
    zoom.hover("OakHollow", false);
    EXPECT_FALSE(zoom.Zoomed());
    EXPECT_EQ(changed.count(), 3);

    zoom.toggle("Seedling");  // touch: no hover before the tap
    zoom.hover("Seedling", false);
    zoom.hover("OakHollow", true);  // a pinned card stays while the pointer wanders
    EXPECT_EQ(zoom.Design(), "Seedling");
    zoom.toggle("OakHollow");  // a tap on another card zooms that one instead
    EXPECT_EQ(zoom.Design(), "OakHollow");
    zoom.toggle("OakHollow");
    EXPECT_FALSE(zoom.Zoomed());

    zoom.toggle("Seedling");
    zoom.close();
    EXPECT_FALSE(zoom.Zoomed());
    zoom.hover("", true);  // a card without a design is no card
    zoom.toggle("");
    EXPECT_FALSE(zoom.Zoomed());
}

}  // namespace
}  // namespace kt
