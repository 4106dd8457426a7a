// The card animation layer's flights on a hand-stepped clock.

#include <gtest/gtest.h>

#include "ui/board/anim/tests/anim_fixture.h"  // first: the rules' headers before Qt's
#include "ui/board/anim/purchase_card_anim_root.h"

namespace kt::test {
namespace {

TEST(PurchaseCardAnim, WithoutServicesARoutineEndsAtOnce) {
    KTPurchaseCardAnimRoot layer;
    EXPECT_FALSE(layer.InPurchaseState());
    EXPECT_TRUE(layer.InUse().empty());
}

}  // namespace
}  // namespace kt::test
