/*
 * Checks that stored controller preferences reach the joystick maps only when the maps are
 * updated, and that network reachability becomes a status. The fixture builds one system player
 * and one ordinary player from the same map. Setters write to the preferences, UpdateJoystickMaps
 * then rewrites the shared mappings, and the tests read those mappings directly.
 */
#include <gtest/gtest.h>

#include "foundation/controller_maps.h"
#include "foundation/player_prefs.h"

namespace kt {
namespace {

class ControllerMapsTest : public ::testing::Test {
protected:
    NullStorage storage;
    // prefs keeps to the storage declared above it; members are built in this order, so the
    // storage exists first and is destroyed last.
    LocalStoragePlayerPrefs prefs{&storage};
    InputMappings mappings;

    void SetUp() override {
        mappings.actions = {{1, "UIScrollX"}, {2, "UIScrollY"}, {3, "UIHorizontal"},
                            {4, "UIVertical"}, {5, "Select"},   {14, "Pause"}, {15, "Manual"}};
        JoystickMap map;
        // Tests address bindings by position, not action id: positions 0 to 3 are scroll and
        // cursor axes, 4 is a control that must not change, and 5 and 6 are Pause and Manual.
        // Position 7 puts a scroll action on the "+ Button", so two settings meet in one binding.
        map.bindings = {{1, "Right Stick X"}, {2, "Right Stick Y"}, {3, "Left Stick X"},
                        {4, "Left Stick Y"},  {5, "A"},             {14, "+ Button"},
                        {15, "- Button"},     {1, "+ Button"}};
        // The ordinary player holds two copies of the map, which shows that an update does not
        // stop at the first one.
        mappings.players = {{0, true, {map}}, {1, false, {map, map}}};
    }
    const ActionElementMap& Binding(int map, int i) { return mappings.players[1].joystickMaps[map].bindings[i]; }
    const ActionElementMap& SystemBinding(int i) { return mappings.players[0].joystickMaps[0].bindings[i]; }
};

TEST_F(ControllerMapsTest, DefaultsLeaveMapsNormal) {
    ControllerMapSettings settings(prefs, mappings);
    settings.Initialize();
    for (int m = 0; m < 2; ++m) {
        for (int i = 0; i < 5; ++i) EXPECT_FALSE(Binding(m, i).invert);
        EXPECT_EQ(Binding(m, 5).actionId, 14);
        EXPECT_EQ(Binding(m, 6).actionId, 15);
    }
}

TEST_F(ControllerMapsTest, PreferencesApplyAndTurnBack) {
    ControllerMapSettings settings(prefs, mappings);
    settings.SetInvertScroll(true);
    settings.SetInvertCursor(true);
    settings.SetInvertPauseManual(true);
    EXPECT_EQ(Binding(0, 0).invert, false);  // writing a preference alone changes no map
    // Inversion and the Pause/Manual swap are applied here together: position 5 goes from action
    // 14 to 15 and position 6 from 15 to 14.
    settings.UpdateJoystickMaps();
    for (int m = 0; m < 2; ++m) {
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(Binding(m, i).invert) << i;
        EXPECT_FALSE(Binding(m, 4).invert);
        EXPECT_EQ(Binding(m, 5).actionId, 15);
        EXPECT_EQ(Binding(m, 6).actionId, 14);
        // A scroll action on the "+ Button" gets both its inversion and its action id.
        EXPECT_TRUE(Binding(m, 7).invert);
        EXPECT_EQ(Binding(m, 7).actionId, 15);
    }
    EXPECT_FALSE(SystemBinding(0).invert);  // the system player is left alone
    EXPECT_EQ(SystemBinding(5).actionId, 14);
    EXPECT_EQ(prefs.GetInt("InvertPauseManual"), 1);

    settings.SetInvertScroll(false);
    settings.SetInvertCursor(false);
    settings.SetInvertPauseManual(false);
    // Turning a preference off also needs an update before the bindings change back.
    settings.UpdateJoystickMaps();
    EXPECT_FALSE(Binding(1, 0).invert);
    EXPECT_FALSE(Binding(1, 3).invert);
    EXPECT_EQ(Binding(1, 5).actionId, 14);
    EXPECT_EQ(Binding(1, 6).actionId, 15);
}

TEST(NetStat, StatusFromReachability) {
    using S = NetStatService::Status;
    using R = NetworkReachability;
    EXPECT_EQ(NetStatService([] { return R::ReachableViaLocalAreaNetwork; }).CurrentStatus(), S::wifi);
    EXPECT_EQ(NetStatService([] { return R::ReachableViaCarrierDataNetwork; }).CurrentStatus(), S::mobile_3g);
    EXPECT_EQ(NetStatService([] { return R::NotReachable; }).CurrentStatus(), S::no_connection);
    try {
        // 7 matches no enumerator, so the service throws instead of picking a status.
        NetStatService([] { return static_cast<R>(7); }).CurrentStatus();
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Application.internetReachability: Unknown NetworkReachability");
    }
    // Without a supplied function the service asks the real machine, so the test accepts either of
    // two answers.
    const auto real = NetStatService().CurrentStatus();  // whatever this machine has
    EXPECT_TRUE(real == S::wifi || real == S::no_connection);
    EXPECT_FALSE(NullPushNotifyService().GetPushPlatform().has_value());
}

}  // namespace
}  // namespace kt
