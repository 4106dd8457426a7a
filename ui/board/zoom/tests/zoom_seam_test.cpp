/*
 * Checks that purchase reports reaching dialogs that were never set up and hold no card are
 * ignored, even when the reference in the report is empty too.
 */
#include <gtest/gtest.h>

#include "ui/board/zoom/field_card_dialogs.h"
#include "ui/board/zoom/market_zoom_dialogs.h"

namespace kt {
namespace {

TEST(ZoomSeam, ADialogWithNoCardIgnoresPurchaseReports) {
    KTAdvancementInfoDialogRoot advancement;
    advancement.OnPurchased({}, AdvancementRef());
    EXPECT_FALSE(advancement.Purchased());
    KTTarnInfoDialogRoot tarn;
    tarn.OnPurchased();
    tarn.OnOtherPlayerPurchase({}, TarnCardRef());
    EXPECT_FALSE(tarn.WasPurchased());
    EXPECT_FALSE(tarn.Complete());
}

}  // namespace
}  // namespace kt
