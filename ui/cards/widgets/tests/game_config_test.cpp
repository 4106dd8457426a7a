#include "ui/cards/widgets/game_config_ui.h"

#include <gtest/gtest.h>

#include "widgets_fixture.h"

namespace kt::testing {
namespace {

struct FakeRoom : IGameConfigRoom {
    bool leader = true;
    std::vector<GameConfigOptions> sent;
    int refreshes = 0;
    bool IsLeader() const override { return leader; }
    void SendGameConfigOptions(const GameConfigOptions& o) override { sent.push_back(o); }
    void RefreshGameConfigOptions(std::function<void()> done) override {
        ++refreshes;
        if (done) done();
    }
};

struct FakeDialog : IExpansionSettingsDialog {
    bool open = false;
    DLCs shown = DLCs::None;
    bool leaders = false, amulets = false, interactable = true;
    int amuletSets = 0;
    bool IsOpen() const override { return open; }
    DLCs ShownExpansion() const override { return shown; }
    void SetLeadersToggle(bool on) override { leaders = on; }
    void SetAmuletsToggle(bool on) override {
        amulets = on;
        ++amuletSets;
    }
    void SetTogglesInteractable(bool on) override { interactable = on; }
    void Show(DLCs e) override {
        open = true;
        shown = e;
    }
};

class GameConfigTest : public WidgetsTest {
protected:
    GameConfigTest() {
        panel = new KTGameConfigUI(root.get());
        panel->setParent(root.get());
        panel->Setup({&host.host(), &audio, nullptr, 60, 120});
        panel->SetExpansionOptionsDialog(&dialog);
    }
    KTGameConfigUI* panel = nullptr;
    FakeRoom room;
    FakeDialog dialog;
};

TEST_F(GameConfigTest, TurnTimeStepsByThirtyUpToTheMaximumAndWrapsThroughOff) {
    EXPECT_EQ(panel->GameOptions().TurnTimeLimit, 60);  // the networking settings' default
    struct Case {
        int32_t from;
        bool increase;
        int32_t to;
    } cases[] = {
        {-1, true, 30}, {30, true, 60}, {60, true, 90}, {90, true, 120}, {120, true, -1},
        {-1, false, 120}, {120, false, 90}, {60, false, 30}, {30, false, -1},
        {45, true, 75}, {15, false, 120}, {100, true, -1},  // off the steps: the same rule
    };
    for (const Case& c : cases) {
        GameConfigOptions o = panel->GameOptions();
        o.TurnTimeLimit = c.from;
        panel->SetOptions(o);
        c.increase ? panel->AddTurnTime() : panel->SubtractTurnTime();
        EXPECT_EQ(panel->TurnTimeLimit(), c.to) << c.from << (c.increase ? " +" : " -");
        EXPECT_EQ(panel->TurnTimerOn(), c.to > 0);
    }
    EXPECT_EQ(audio.Count(KTSFXEvent::Click), 12);
    EXPECT_EQ(panel->TurnTimerText(), QStringLiteral("ui_multiplayer_turntimeroff"));
}

TEST_F(GameConfigTest, TheTurnTimerToggleAnswersOnlyTheLeader) {
    panel->ToggleTurnTimer(false);  // offline: nothing, not even a sound
    EXPECT_EQ(panel->TurnTimeLimit(), 60);
    EXPECT_TRUE(audio.events.empty());

    panel->EnableOnlineMode(&room, {});
    panel->ToggleTurnTimer(false);
    EXPECT_EQ(panel->TurnTimeLimit(), -1);
    panel->ToggleTurnTimer(true);
    EXPECT_EQ(panel->TurnTimeLimit(), 120);
    panel->ToggleTurnTimer(true);  // already on: no change
    EXPECT_EQ(audio.Count(KTSFXEvent::Click), 3);
}

TEST_F(GameConfigTest, SkyloomSwitchCascadesToItsLeadersAndAmulets) {
    constexpr int32_t kSky = 4;
    panel->ToggleExpansionSKLM(true);
    GameConfigOptions o = panel->GameOptions();
    EXPECT_EQ(o.EnabledExpansions & kSky, kSky);
    EXPECT_EQ(o.EnableLeaderPerExpansion & kSky, kSky);
    EXPECT_EQ(o.EnableAmuletsPerExpansion & kSky, kSky);
    EXPECT_TRUE(panel->SkyloomOptionsVisible());

    // The dialog turns the leaders off; the panel's dialog switches follow offline.
    panel->OpenExpansionOptionsSKLM();
    EXPECT_TRUE(dialog.leaders && dialog.amulets);
    panel->LeadersOptionToggled(DLCs::Skyloom, false);
    EXPECT_EQ(panel->GameOptions().EnableLeaderPerExpansion & kSky, 0);
    EXPECT_FALSE(dialog.leaders);

    panel->ToggleExpansionSKLM(false);
    o = panel->GameOptions();
    EXPECT_EQ(o.EnabledExpansions | o.EnableLeaderPerExpansion | o.EnableAmuletsPerExpansion, 0);
    EXPECT_FALSE(panel->SkyloomOptionsVisible());
    panel->ToggleExpansionSKLM(true);  // on again: the leaders come back too
    EXPECT_EQ(panel->GameOptions().EnableLeaderPerExpansion & kSky, kSky);

    // Briarmoor has leaders only; its dialog never touches the amulets switch.
    panel->ToggleExpansionBrmr(true);
    EXPECT_EQ(panel->GameOptions().EnableAmuletsPerExpansion & 2, 0);
    dialog.open = false;
    dialog.amuletSets = 0;
    panel->OpenExpansionOptionsBRMR();
    GameConfigOptions received = panel->GameOptions();
    received.EnableLeaderPerExpansion &= ~2;
    panel->SetOptions(received);
    EXPECT_FALSE(dialog.leaders);
    EXPECT_EQ(dialog.amuletSets, 0);
}

TEST_F(GameConfigTest, TheLeaderSendsAtMostOnceASecondWithTheFinalValues) {
    panel->EnableOnlineMode(&room, {});
    EXPECT_EQ(room.refreshes, 1);
    Run(1.05);
    ASSERT_EQ(room.sent.size(), 1u);  // binding marks the options for the newcomers
    panel->ToggleExpansionStwk(true);
    panel->AddTurnTime();
    panel->UpdateVPScalar(2.7);
    Run(0.5);
    EXPECT_EQ(room.sent.size(), 1u);
    Run(0.5);
    ASSERT_EQ(room.sent.size(), 2u);
    EXPECT_EQ(room.sent[1].EnabledExpansions, 1);
    EXPECT_EQ(room.sent[1].TurnTimeLimit, 90);
    EXPECT_EQ(room.sent[1].VPScalar, eVPScalar::Extended);
    Run(3);
    EXPECT_EQ(room.sent.size(), 2u);  // nothing changed: nothing sent
    panel->setVisible(false);         // a hidden panel still sends what the leader changed
    panel->ToggleExpansionStwk(false);
    Run(1);
    ASSERT_EQ(room.sent.size(), 3u);
    EXPECT_EQ(room.sent[2].EnabledExpansions, 0);
    panel->setVisible(true);
    panel->SyncOptions();             // members changed: the leader sends again
    Run(1);
    EXPECT_EQ(room.sent.size(), 4u);
}

TEST_F(GameConfigTest, AMemberTakesOverWhatTheRoomDeliversAndNeverSends) {
    room.leader = false;
    panel->EnableOnlineMode(&room, {});
    EXPECT_FALSE(panel->MayEdit());
    EXPECT_FALSE(dialog.interactable);
    panel->ToggleExpansionStwk(true);  // a member's own widgets mark nothing
    GameConfigOptions received;
    received.EnabledExpansions = 6;
    received.EnableLeaderPerExpansion = 2;
    received.TurnTimeLimit = 30;
    panel->SetOptions(received);
    EXPECT_EQ(panel->GameOptions(), received);  // the whole record, the Starwick flag gone
    EXPECT_TRUE(panel->SkyloomOptionsVisible());
    Run(2.1);
    EXPECT_TRUE(room.sent.empty());

    // The leader ignores a record the room echoes back.
    room.leader = true;
    panel->ToggleExpansionStwk(true);
    panel->SetOptions(GameConfigOptions{});
    EXPECT_EQ(panel->GameOptions().EnabledExpansions, 7);
}

TEST(GameConfigOptionsJson, RoundTripsAndRefusesMalformedRecords) {
    GameConfigOptions o;
    o.VPScalar = eVPScalar::Half;
    o.TurnTimeLimit = -1;
    o.EnabledExpansions = 5;
    o.EnableLeaderPerExpansion = 4;
    o.EnableAmuletsPerExpansion = 4;
    EXPECT_EQ(GameConfigOptionsFromJson(GameConfigOptionsToJson(o)), o);

    auto with = [&](const char* field, Json value) {
        Json j = GameConfigOptionsToJson(o);
        if (value.is_null())
            j.erase(field);
        else
            j[field] = value;
        return j;
    };
    const std::pair<Json, const char*> bad[] = {
        {Json::array(), "not an object"},
        {with("VPScalar", 3), "VPScalar"},
        {with("VPScalar", "1"), "VPScalar"},
        {with("TurnTimeLimit", 60.5), "TurnTimeLimit"},
        {with("TurnTimeLimit", int64_t(1) << 40), "TurnTimeLimit"},
        {with("EnabledExpansions", 8), "EnabledExpansions"},
        {with("EnableAmuletsPerExpansion", -1), "EnableAmuletsPerExpansion"},
        {with("EnableLeaderPerExpansion", nullptr), "EnableLeaderPerExpansion"},
    };
    for (const auto& [json, why] : bad) {
        std::string error;
        EXPECT_EQ(GameConfigOptionsFromJson(json, &error), std::nullopt) << json.dump();
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace kt::testing
