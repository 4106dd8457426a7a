// The renderer's warm-up frames before the first scene: drawn only in a shown window, gone
// afterwards, and never a wait without an end.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "ui/host/testing/ui_test_harness.h"

namespace kt {
namespace {

TEST(RendererWarmUp, DrawsInAShownWindowAndLeavesNothingBehind) {
    testing::UiTestHost test;
    QuickHost& host = test.host();
    EXPECT_FALSE(host.WarmUpRenderer()) << "a window not yet shown draws nothing";

    ASSERT_TRUE(test.ShowWindow());
    const auto before = host.window()->contentItem()->childItems();
    EXPECT_TRUE(host.WarmUpRenderer());
    EXPECT_EQ(host.window()->contentItem()->childItems(), before);
    EXPECT_TRUE(host.container()->childItems().isEmpty());
}

TEST(RendererWarmUp, AHostWithoutAWindowReturnsAtOnce) {
    HostOptions options = testing::UiTestHost::Defaults();
    options.window = false;
    testing::UiTestHost test(options);
    EXPECT_FALSE(test.host().WarmUpRenderer());
}

}  // namespace
}  // namespace kt
