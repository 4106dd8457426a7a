/*
 * Checks when a button's tooltip appears and goes, and how the settings panels load, store and
 * apply what the user picks. The tooltip tests share one pair of slots, on which the fixture
 * registers listeners that record each text shown and count each hide; time moves with Run. Two
 * panel tests use the same slots to see whether a panel that takes them over puts those listeners
 * back. The later tests give a panel bare items as its widgets, call Init to fill them, then
 * compare the widgets with the stores behind them.
 */
#include "ui/cards/widgets/button_tooltip.h"

#include <gtest/gtest.h>

#include <map>

#include "foundation/controller_maps.h"
#include "foundation/player_prefs.h"
#include "ui/cards/widgets/tooltip.h"
#include "ui/framework/virtual_cursor.h"
#include "widgets_fixture.h"

namespace kt::testing {
namespace {

class ButtonTooltipTest : public WidgetsTest {
protected:
    // These listeners are in place before a test body runs, so the panel tests start with one
    // entry in each slot.
    ButtonTooltipTest() {
        tipSlots.DelegateShowTooltip.Add([this](QString text, TooltipType) { shown.push_back(text); });
        tipSlots.DelegateHideTooltip.Add([this] { ++hides; });
    }
    ButtonTooltipHandler* Button(const char* key, TooltipInputModes modes) {
        auto* button = new QQuickItem(root.get());
        button->setParent(root.get());
        auto* h = new ButtonTooltipHandler(button);
        h->SetMessageKey(QString::fromLatin1(key));
        // The lambda reads `under` each time it is asked, so a test moves the pointer just by
        // assigning that field; null means empty space.
        h->Setup({&host.host(), &tipSlots, nullptr, modes, [this] { return under; }});
        return h;
    }
    static constexpr TooltipInputModes kDesktop = {true, true};
    static constexpr TooltipInputModes kPhone = {false, false};

    ButtonTooltipSlots tipSlots;
    std::vector<QString> shown;
    int hides = 0;
    QQuickItem* under = nullptr;
};

TEST(TooltipInputModes, FollowThePlatformAndTheForcedMobileScenes) {
    // Forcing phone scenes takes hover away in both rows that try it, but only the editor loses
    // the desktop pointer with it. In these rows long presses come exactly where there is no
    // desktop pointer, which leaves a forced desktop with neither way to a tooltip.
    struct Case {
        bool standalone, editor, forceMobile;
        bool hover, desktopPointer, longPress;
    } cases[] = {
        {true, false, false, true, true, false},    // desktop player
        {false, true, false, true, true, false},    // editor
        {false, true, true, false, false, true},    // editor with phone scenes: long presses
        {true, false, true, false, true, false},    // desktop forced to phone scenes: neither
        {false, false, false, false, false, true},  // phone
    };
    for (const Case& c : cases) {
        const TooltipInputModes m = TooltipInputModes::For(c.standalone, c.editor, c.forceMobile);
        EXPECT_EQ(m.hoverTooltips, c.hover);
        EXPECT_EQ(m.desktopPointer, c.desktopPointer);
        EXPECT_EQ(m.longPressTooltips(), c.longPress);
    }
}

TEST_F(ButtonTooltipTest, HoverShowsTheTextAfterOneSecondAndLeavingEarlyShowsNothing) {
    ButtonTooltipHandler* h = Button("tooltip_fast_mode", kDesktop);
    h->OnPointerEnter();
    Run(0.9);
    h->OnPointerExit();
    // 1.9 seconds after the first enter, a wait that leaving had not cancelled would have fired.
    Run(1.0);
    EXPECT_TRUE(shown.empty());

    h->OnPointerEnter();
    // The wait starts over from zero: 0.98 seconds show nothing, 1.03 show the text, and the 0.9
    // from before do not count.
    Run(0.98);
    EXPECT_TRUE(shown.empty());
    Run(0.05);
    EXPECT_EQ(shown, std::vector<QString>{"tooltip_fast_mode"});
    h->OnPointerExit();  // leaving after the text is up does nothing by itself
    EXPECT_EQ(hides, 0);
}

TEST_F(ButtonTooltipTest, TheShownTextGoesWhenThePointerReachesAnotherButtonButNotEmptySpace) {
    ButtonTooltipHandler* first = Button("first", kDesktop);
    ButtonTooltipHandler* second = Button("second", kDesktop);
    under = first->parentItem();
    first->OnPointerEnter();
    Run(1.05);
    ASSERT_EQ(shown.size(), 1u);
    under = nullptr;  // over nothing: the text stays
    Run(0.5);
    EXPECT_EQ(hides, 0);
    under = second->parentItem();
    host.Step();
    EXPECT_EQ(hides, 1);
}

TEST_F(ButtonTooltipTest, ALongPressShowsTheTextOnceAfterTwoSeconds) {
    ButtonTooltipHandler* h = Button("tooltip_particles", kPhone);
    h->OnPointerEnter();  // no hover on a phone
    h->OnPointerDown();
    Run(1.9);
    h->OnPointerUp();
    // The press was let go at 1.9 seconds, and this run crosses the two-second mark to prove that
    // the release cancelled the wait.
    Run(1.0);
    EXPECT_TRUE(shown.empty());

    h->OnPointerDown();
    Run(2.05);
    EXPECT_EQ(shown.size(), 1u);
    // Holding on for longer than another full wait must not show the text again, nor must the
    // release.
    Run(3.0);
    h->OnPointerUp();
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(ButtonTooltipTest, TheWaitsAreBothInSeconds) {
    ButtonTooltipHandler* hover = Button("hover", kDesktop);
    hover->setProperty("hoverWaitTime", 1.5);
    ButtonTooltipHandler* press = Button("press", kPhone);
    press->setProperty("waitTime", 1.5);
    hover->OnPointerEnter();
    press->OnPointerDown();
    // At 1.45 seconds neither may show and at 1.55 both must; a wait taken as milliseconds would
    // have ended almost at once.
    Run(1.45);
    EXPECT_TRUE(shown.empty());
    Run(0.1);
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(ButtonTooltipTest, HidingTheButtonHidesItsTooltip) {
    ButtonTooltipHandler* h = Button("x", kDesktop);
    h->parentItem()->setVisible(false);
    EXPECT_EQ(hides, 1);
}

// A settings dialog takes the slots while it has the focus and puts back what it found.
TEST_F(ButtonTooltipTest, APanelLeavesTheSlotsAsItFoundThemWithoutDoubling) {
    auto* tip = new UITooltip(root.get());
    tip->setParent(root.get());
    tip->Setup(host.host(), {});
    KTGameSettingsUI panel;
    panel.SetTooltipSlots(&tipSlots, tip);

    // A second round would reveal listeners that pile up or get lost when the panel takes and
    // returns the slots repeatedly.
    for (int round = 0; round < 2; ++round) {
        panel.RegisterUIDelegates();
        panel.RegisterUIDelegates();  // a second gain while holding them remembers nothing new
        tipSlots.DelegateShowTooltip.Invoke("inside", TooltipType::PlayerTurn);
        EXPECT_TRUE(shown.empty());
        host.Steps(3);
        EXPECT_EQ(tip->Description(), QStringLiteral("inside"));
        EXPECT_TRUE(tip->Title().isEmpty());
        panel.UnregisterUIDelegates();
        panel.UnregisterUIDelegates();
    }
    EXPECT_EQ(tipSlots.DelegateShowTooltip.Count(), 1u);
    EXPECT_EQ(tipSlots.DelegateHideTooltip.Count(), 1u);
    // A count of 1 does not say whose listener is left; this call proves it is the fixture's.
    tipSlots.DelegateShowTooltip.Invoke("outside", TooltipType::PlayerTurn);
    EXPECT_EQ(shown, std::vector<QString>{"outside"});

    // Another screen installed its own while the panel held them: both stay, the panel's go.
    panel.RegisterUIDelegates();
    tipSlots.DelegateShowTooltip.Add([](QString, TooltipType) {});
    panel.UnregisterUIDelegates();
    EXPECT_EQ(tipSlots.DelegateShowTooltip.Count(), 2u);
}

TEST_F(ButtonTooltipTest, APanelDestroyedWhileHoldingTheSlotsGivesThemBack) {
    {
        // Nothing unregisters here: leaving the scope has to restore the slots, or they would call
        // into a destroyed object.
        KTGameSettingsUI panel;
        panel.SetTooltipSlots(&tipSlots, nullptr);
        panel.RegisterUIDelegates();
    }
    tipSlots.DelegateShowTooltip.Invoke("after", TooltipType::PlayerTurn);  // no call into the dead panel
    tipSlots.DelegateHideTooltip.Invoke();
    EXPECT_EQ(shown, std::vector<QString>{"after"});
    EXPECT_EQ(hides, 1);
}

TEST_F(ButtonTooltipTest, ResettingAchievementsAsksFirst) {
    KTGameSettingsUI panel;
    int resets = 0;
    // Holds the panel's answer function, so the test can reply as the user: false leaves the count
    // alone, true resets once.
    std::function<void(bool)> pending;
    panel.SetAchievementReset([&](std::function<void(bool)> answer) { pending = std::move(answer); },
                              [&] { ++resets; });
    panel.ResetAchievements();
    EXPECT_EQ(resets, 0);
    ASSERT_TRUE(pending);
    pending(false);
    EXPECT_EQ(resets, 0);
    panel.ResetAchievements();
    pending(true);
    EXPECT_EQ(resets, 1);

    KTGameSettingsUI unwired;  // nobody to ask: nothing is reset
    unwired.ResetAchievements();
}

TEST_F(ButtonTooltipTest, VolumeStepsStayInTheSliderAndAlwaysClick) {
    KTAudioSettingsUI panel;
    panel.SetServices({&audio, nullptr, nullptr, nullptr});
    QQuickItem music, sfx;
    music.setProperty("from", 0.0);
    music.setProperty("to", 1.0);
    music.setProperty("value", 0.0);
    sfx.setProperty("from", 0.0);
    sfx.setProperty("to", 1.0);
    sfx.setProperty("value", 0.0);
    panel.setProperty("bgmSlider", QVariant::fromValue(&music));
    panel.setProperty("sfxSlider", QVariant::fromValue(&sfx));
    // Init copies these volumes into the sliders, so they must be set first. They lie 0.05 from
    // the ends, where a step has to stop at 1 or 0.
    audio.music = 0.95f;
    audio.sfx = 0.05f;
    panel.Init();
    // A tolerance is needed because 0.95f widened to double is not the double 0.95.
    EXPECT_NEAR(music.property("value").toDouble(), 0.95, 1e-6);
    panel.StepBGMVolumeUp();
    panel.StepBGMVolumeUp();
    EXPECT_DOUBLE_EQ(music.property("value").toDouble(), 1.0);
    panel.StepSFXVolumeDown();
    EXPECT_DOUBLE_EQ(sfx.property("value").toDouble(), 0.0);
    EXPECT_EQ(audio.Count(KTSFXEvent::Click), 3);
}

TEST_F(ButtonTooltipTest, GameSettingsShowTheStoredValuesAndWriteEachChange) {
    std::map<std::string, bool> stored{{"UsableCardPromptsEnabled", true}, {"PurchasableCardsPromptEnabled", false},
                                       {"PurchasableCardsPromptFertileSoil", true}, {"EnableChatFilter", true}};
    LocalStoragePlayerPrefs prefs(nullptr);
    bool restricted = true;
    KTGameSettingsUI panel;
    panel.SetServices({&audio, nullptr, nullptr, &prefs});
    // operator[] adds a missing name as false, so a setting absent from the map reads as off.
    panel.SetGameSettings({[&](const std::string& n) { return stored[n]; },
                           [&](const std::string& n, bool v) { stored[n] = v; }},
                          [&] { return restricted; });
    QQuickItem usable, purchasable, fertile, autoScroll, chat;
    panel.setProperty("usableCardPromptsToggle", QVariant::fromValue(&usable));
    panel.setProperty("purchasableCardPromptToggle", QVariant::fromValue(&purchasable));
    panel.setProperty("purchasableCardsPromptFertileSoilToggle", QVariant::fromValue(&fertile));
    panel.setProperty("autoScrollToggle", QVariant::fromValue(&autoScroll));
    panel.setProperty("onlineChatFilterToggle", QVariant::fromValue(&chat));
    panel.Init();
    EXPECT_TRUE(usable.property("checked").toBool());
    EXPECT_FALSE(fertile.isVisible());  // shown only while purchasable-card prompts are on
    EXPECT_TRUE(fertile.property("checked").toBool());
    EXPECT_FALSE(autoScroll.isVisible());
    EXPECT_TRUE(autoScroll.property("checked").toBool());
    EXPECT_FALSE(chat.isVisible());  // the user may not chat: no filter to choose

    panel.TogglePurchasableCardPrompt(true);
    // The toggle writes through at once, unlike the controller panel below, which waits for
    // ApplyChanges.
    EXPECT_TRUE(stored["PurchasableCardsPromptEnabled"]);
    EXPECT_TRUE(fertile.isVisible());
    panel.TogglePurchasableCardPrompt(false);
    EXPECT_FALSE(fertile.isVisible());
    panel.ToggleAutoPlayerSwitching(true);
    EXPECT_TRUE(stored["AutomaticPlayerSwitching"]);
    panel.ToggleAutoScrolling(false);
    // The fallback is true, so a false answer can only be the value the toggle stored.
    EXPECT_FALSE(prefs.GetBool(KTGameSettingsUI::AUTO_SCROLLING_PREF, true));
    restricted = false;
    // Init asks the restriction callback anew, so running it again is what brings the chat filter
    // back.
    panel.Init();
    EXPECT_TRUE(chat.isVisible());
}

TEST_F(ButtonTooltipTest, CursorSpeedStepsReachTheCursorOnlyWhenApplied) {
    LocalStoragePlayerPrefs prefs(nullptr);
    VirtualCursorModule cursor(host->input(), host->frames(), host->window());
    InputMappings mappings;
    ControllerMapSettings maps(prefs, mappings);
    KTControllerSettingsUI panel;
    panel.SetServices({&audio, nullptr, nullptr, &prefs});
    panel.SetController(&cursor, &maps);
    QQuickItem slider, invert;
    slider.setProperty("from", 0.0);
    slider.setProperty("to", 4.0);
    slider.setProperty("value", 0.0);
    invert.setProperty("checked", false);
    panel.setProperty("cursorSpeedSlider", QVariant::fromValue(&slider));
    panel.setProperty("invertScroll", QVariant::fromValue(&invert));
    panel.Init();
    // The start speed is read rather than written down as a number, so the test rests only on the
    // difference: two steps of 0.4 make 0.8.
    const double speed = cursor.GetPointerSpeed(0);
    EXPECT_DOUBLE_EQ(slider.property("value").toDouble(), speed);

    panel.StepCursorSpeedUp();
    panel.StepCursorSpeedUp();
    invert.setProperty("checked", true);
    // Until ApplyChanges both widgets hold pending values only: the cursor and the scroll setting
    // are as before.
    EXPECT_DOUBLE_EQ(cursor.GetPointerSpeed(0), speed);
    EXPECT_FALSE(maps.InvertScroll());
    EXPECT_EQ(audio.Count(KTSFXEvent::Click), 2);
    panel.ApplyChanges();
    EXPECT_DOUBLE_EQ(cursor.GetPointerSpeed(0), speed + 0.8);
    EXPECT_TRUE(maps.InvertScroll());
}

}  // namespace
}  // namespace kt::testing
