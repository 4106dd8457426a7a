/*
 * Checks the game options panel offline, as room leader and as room member, and then the JSON form
 * of its options. The fixture builds the panel over four made-up card sets and a fake dialog that
 * records what the panel tells it; a fake room, bound only by tests that call EnableOnlineMode,
 * collects the options sent. Sets, leaders and amulets are bit masks, so many checks read as sums
 * of the flags 1, 2 and 4. Leading decides the direction: a leader's changes go out and incoming
 * records are ignored, while a member takes records in and sends nothing.
 */
#include "ui/cards/widgets/game_config_ui.h"

#include <gtest/gtest.h>

#include "widgets_fixture.h"

namespace kt::testing {
namespace {

// `leader` may be switched in the middle of a test, and a refresh is answered at once, inside the
// call, so the tests need no wait for it.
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

// Three sets as their descriptors tell the panel: one without options, one whose leaders follow
// the game's switch, one whose leaders and amulets do.
constexpr Expansions kPlain = static_cast<Expansions>(1);
// One bit each, so sets combine in a mask: 6 is kLed with kBoth, 7 all three. The value 8 is used
// below as a set the panel does not offer.
constexpr Expansions kLed = static_cast<Expansions>(2);
constexpr Expansions kBoth = static_cast<Expansions>(4);
constexpr CardSetDescriptor kBaseSet{.Name = "base", .DisplayKey = "set_base"};
constexpr CardSetDescriptor kPlainSet{.Flag = kPlain, .Name = "plain", .DisplayKey = "set_plain",
                                      .Colours = {0x111111, 0x223344, 0x334455}};
constexpr CardSetDescriptor kLedSet{
    .Flag = kLed, .Name = "led", .LeadersFollowSwitch = true, .DisplayKey = "set_led"};
constexpr CardSetDescriptor kBothSet{
    .Flag = kBoth, .Name = "both", .LeadersFollowSwitch = true, .AmuletsFollowSwitch = true};

struct FakeDialog : IExpansionSettingsDialog {
    bool open = false;
    Expansions shown = Expansions::None;
    bool leaders = false, amulets = false, interactable = true;
    // Counts calls, since the value alone cannot tell a switch set to off from one left alone.
    int amuletSets = 0;
    bool IsOpen() const override { return open; }
    Expansions ShownExpansion() const override { return shown; }
    void SetLeadersToggle(bool on) override { leaders = on; }
    void SetAmuletsToggle(bool on) override {
        amulets = on;
        ++amuletSets;
    }
    void SetTogglesInteractable(bool on) override { interactable = on; }
    void Show(const CardSetDescriptor& set) override {
        open = true;
        shown = set.Flag;
    }
};

class GameConfigTest : public WidgetsTest {
protected:
    GameConfigTest() {
        panel = new KTGameConfigUI(root.get());
        panel->setParent(root.get());
        // 60 is the default turn time and 120 the maximum the time steps wrap at.
        panel->Setup({&host.host(), &audio, nullptr, 60, 120, {&kBaseSet, &kPlainSet, &kLedSet, &kBothSet}});
        panel->SetExpansionOptionsDialog(&dialog);
    }
    KTGameConfigUI* panel = nullptr;
    FakeRoom room;
    FakeDialog dialog;
};

TEST_F(GameConfigTest, TurnTimeStepsByThirtyUpToTheMaximumAndWrapsThroughOff) {
    EXPECT_EQ(panel->GameOptions().TurnTimeLimit, 60);  // the networking settings' default
    // Off is -1. Going up, a sum over 120 turns the limit off: 100 + 30 = 130 gives -1. Going
    // down, landing on exactly 0 turns it off (30 to -1), but passing below 0 wraps to the
    // maximum: 15 - 30 = -15 gives 120, as does starting from off.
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
    // Switching on takes the maximum, not the 60 that was set before it went off.
    EXPECT_EQ(panel->TurnTimeLimit(), 120);
    panel->ToggleTurnTimer(true);  // already on: no change
    // Three clicks for three calls: the leader hears the sound even when the toggle changes
    // nothing.
    EXPECT_EQ(audio.Count(KTSFXEvent::Click), 3);
}

TEST_F(GameConfigTest, TheSetsShownAreTheDescriptorsWithTheirNamesAndColours) {
    const QVariantList sets = panel->Sets();
    ASSERT_EQ(sets.size(), 3);  // the base set is always in the game: no switch
    const QVariantMap plain = sets[0].toMap(), led = sets[1].toMap(), both = sets[2].toMap();
    EXPECT_EQ(plain["name"].toString(), "plain");
    EXPECT_EQ(plain["title"].toString(), "set_plain");  // no texts: the key
    EXPECT_EQ(both["title"].toString(), "both");        // no key: the command-line name
    EXPECT_EQ(plain["flag"].toInt(), 1);
    EXPECT_EQ(plain["colour"].toString(), "#223344");
    EXPECT_EQ(plain["edge"].toString(), "#334455");
    EXPECT_EQ(led["flag"].toInt(), 2);
    EXPECT_FALSE(plain["hasOptions"].toBool());
    EXPECT_TRUE(led["hasOptions"].toBool());
    EXPECT_TRUE(both["hasOptions"].toBool());
}

TEST_F(GameConfigTest, ASetsSwitchCascadesToWhatFollowsIt) {
    struct Case {
        const char* name;
        Expansions set;
        int32_t leaders, amulets;  // the flags the switch turns on with the set
        bool options;
    } cases[] = {
        {"no options", kPlain, 0, 0, false},
        {"leaders", kLed, 2, 0, true},
        {"leaders and amulets", kBoth, 4, 4, true},
        {"a set not offered", static_cast<Expansions>(8), 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from empty options, the masks checked below hold only this case's bits.
        panel->SetOptions(GameConfigOptions{});
        const int clicks = audio.Count(KTSFXEvent::Click);
        const bool offered = static_cast<int32_t>(c.set) != 8;
        panel->ToggleSet(c.set, true);
        GameConfigOptions o = panel->GameOptions();
        EXPECT_EQ(o.EnabledExpansions, offered ? static_cast<int32_t>(c.set) : 0);
        EXPECT_EQ(o.EnableLeaderPerExpansion, c.leaders);
        EXPECT_EQ(o.EnableAmuletsPerExpansion, c.amulets);
        EXPECT_EQ(panel->SetOptionsShown(c.set), c.options);
        EXPECT_EQ(audio.Count(KTSFXEvent::Click), clicks + (offered ? 1 : 0));
        // The fake stays open once shown, so it is reset here to see whether this set opens it.
        dialog.open = false;
        panel->OpenSetOptions(c.set);
        EXPECT_EQ(dialog.open, c.options);
        if (c.options) {
            EXPECT_EQ(dialog.shown, c.set);
        }
        panel->ToggleSet(c.set, false);
        o = panel->GameOptions();
        // The three masks are joined with OR, so a single bit left in any of them fails the check.
        EXPECT_EQ(o.EnabledExpansions | o.EnableLeaderPerExpansion | o.EnableAmuletsPerExpansion, 0);
        EXPECT_FALSE(panel->SetOptionsShown(c.set));
    }
}

TEST_F(GameConfigTest, TheOptionsDialogFollowsTheSetsSwitches) {
    panel->ToggleSet(kBoth, true);
    panel->OpenSetOptions(kBoth);
    EXPECT_TRUE(dialog.leaders && dialog.amulets);
    // The dialog turns the leaders off; the panel's dialog switches follow offline.
    panel->LeadersOptionToggled(kBoth, false);
    EXPECT_EQ(panel->GameOptions().EnableLeaderPerExpansion & 4, 0);
    EXPECT_FALSE(dialog.leaders);
    panel->ToggleSet(kBoth, false);
    panel->ToggleSet(kBoth, true);  // on again: the leaders come back too
    EXPECT_EQ(panel->GameOptions().EnableLeaderPerExpansion & 4, 4);

    // A set whose amulets do not follow the switch never touches the amulets switch.
    panel->ToggleSet(kLed, true);
    EXPECT_EQ(panel->GameOptions().EnableAmuletsPerExpansion & 2, 0);
    dialog.open = false;
    dialog.amuletSets = 0;
    panel->OpenSetOptions(kLed);
    GameConfigOptions received = panel->GameOptions();
    // Leaders stand at 6 for both sets; clearing bit 2 leaves 4, so the change concerns only the
    // set the dialog shows.
    received.EnableLeaderPerExpansion &= ~2;
    panel->SetOptions(received);
    EXPECT_FALSE(dialog.leaders);
    EXPECT_EQ(dialog.amuletSets, 0);
    // A switch of a set the panel does not offer changes nothing.
    panel->LeadersOptionToggled(static_cast<Expansions>(8), true);
    EXPECT_EQ(panel->GameOptions().EnableLeaderPerExpansion & 8, 0);
}

TEST_F(GameConfigTest, TheLeaderSendsAtMostOnceASecondWithTheFinalValues) {
    panel->EnableOnlineMode(&room, {});
    EXPECT_EQ(room.refreshes, 1);
    Run(1.05);
    ASSERT_EQ(room.sent.size(), 1u);  // binding marks the options for the newcomers
    // Three edits inside one interval go out as a single record that carries the last state of
    // each: flag 1, 60 + 30 = 90 seconds and the scalar.
    panel->ToggleSet(kPlain, true);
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
    panel->ToggleSet(kPlain, false);
    Run(1);
    ASSERT_EQ(room.sent.size(), 3u);
    EXPECT_EQ(room.sent[2].EnabledExpansions, 0);
    panel->setVisible(true);
    // No value differs from the last send; SyncOptions alone makes the fourth record go out.
    panel->SyncOptions();             // members changed: the leader sends again
    Run(1);
    EXPECT_EQ(room.sent.size(), 4u);
}

TEST_F(GameConfigTest, AMemberTakesOverWhatTheRoomDeliversAndNeverSends) {
    room.leader = false;
    panel->EnableOnlineMode(&room, {});
    EXPECT_FALSE(panel->MayEdit());
    EXPECT_FALSE(dialog.interactable);
    panel->ToggleSet(kPlain, true);  // a member's own widgets mark nothing
    GameConfigOptions received;
    // 6 switches on kLed and kBoth, with leaders for kLed alone. Options are still shown for both,
    // so that depends on the set being on and not on its leaders.
    received.EnabledExpansions = 6;
    received.EnableLeaderPerExpansion = 2;
    received.TurnTimeLimit = 30;
    panel->SetOptions(received);
    EXPECT_EQ(panel->GameOptions(), received);  // the whole record, the first set's flag gone
    EXPECT_TRUE(panel->SetOptionsShown(kBoth));
    EXPECT_TRUE(panel->SetOptionsShown(kLed));
    // More than two send intervals, so a pending send would have shown up.
    Run(2.1);
    EXPECT_TRUE(room.sent.empty());

    // The leader ignores a record the room echoes back.
    room.leader = true;
    panel->ToggleSet(kPlain, true);
    panel->SetOptions(GameConfigOptions{});
    // 6 from the room plus the leader's own 1 gives 7; the empty record in between did not wipe
    // it.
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

    // Spoils one field of a valid record, so a refusal can only be due to that field. A null value
    // removes the field instead, which makes the last row a missing entry and not a null one.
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
    // Each refusal must name its cause. The rows cover a wrong type, a fraction, 2^40 which does
    // not fit 32 bits, an unknown flag 8 and a negative mask; none may be converted or cut down to
    // something acceptable.
    for (const auto& [json, why] : bad) {
        std::string error;
        EXPECT_EQ(GameConfigOptionsFromJson(json, &error), std::nullopt) << json.dump();
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace kt::testing
