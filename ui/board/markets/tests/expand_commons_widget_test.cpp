// The market toggles: what each press sequence leaves on, and what it asked of the board, played
// and reported.

#include "ui/board/markets/tests/markets_fixture.h"

#include "foundation/pubsub.h"
#include "telemetry/analytics_messages.h"
#include "ui/board/markets/expand_commons_widget.h"

namespace kt::test {
namespace {

class ExpandCommonsWidgetTest : public MarketsTest {
protected:
    ExpandCommonsWidget::Services WidgetServices() {
        subscriber = pubSub.RegisterSubscriber();
        pubSub.Subscribe(subscriber, KessaTarnChannels::KTC_UXEvent);
        return {&input, &audio, &pubSub, &host->frames(),
                [this](const QString& action) { return released.contains(action); }};
    }
    std::vector<std::string> Messages() {
        std::vector<std::string> out;
        for (const MessageEnvelopePtr& e : pubSub.Messages(subscriber)) out.push_back(e->Message->ToString());
        return out;
    }
    std::string On(const ExpandCommonsWidget& w) {
        return std::string(w.UnexpandOn() ? "U" : "") + (w.TarnsOn() ? "T" : "") + (w.AdvancementsOn() ? "A" : "");
    }

    PubSubService pubSub;
    Subscriber subscriber{};
    QStringList released;
};

// A press sequence: 'U', 'T', 'A' press that toggle; 't' and 'a' are the board turning the
// Tarn or Advancement toggle on itself after a swipe.
struct PressCase {
    const char* name;
    const char* presses;
    bool tablet;
    const char* on;
    std::vector<std::string> calls;
    int clicks;
    std::vector<std::string> messages;
};

class ExpandCommonsPressTest : public ExpandCommonsWidgetTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ExpandCommonsPressTest, LeavesOneToggleOnAndTellsTheBoardOnlyOfRealChanges) {
    const PressCase& c = GetParam();
    ExpandCommonsWidgetMobile widget;
    widget.SetTablet(c.tablet);
    widget.Setup(WidgetServices());
    EXPECT_EQ(On(widget), "U");
    for (const char* p = c.presses; *p; ++p) {
        switch (*p) {
            case 'U': widget.press(0); break;
            case 'T': widget.press(1); break;
            case 'A': widget.press(2); break;
            case 't': widget.TurnOnTarnsToggle(); break;
            case 'a': widget.TurnOnAdvancementsToggle(); break;
        }
    }
    EXPECT_EQ(On(widget), c.on);
    EXPECT_EQ(input.calls, c.calls);
    EXPECT_EQ(audio.Count(KTSFXEvent::Click), c.clicks);
    EXPECT_EQ(Messages(), c.messages);
    // A report always arrived after the board's own switch, so its silence is spent.
    EXPECT_FALSE(widget.PreventMessageSend());
}

const std::string kTarns = "ExpandTarnCommonsMessage", kAdvs = "ExpandCommonsMessage", kClose = "UnexpandCommonsMessage";

INSTANTIATE_TEST_SUITE_P(
    Table, ExpandCommonsPressTest,
    ::testing::Values(
        PressCase{"OpenTarns", "T", false, "T", {"T+ toggle"}, 1, {kTarns}},
        PressCase{"OpenAdvancements", "A", false, "A", {"A+ toggle"}, 1, {kAdvs}},
        // The group switches the open market off (reporting) before the new one reports.
        PressCase{"SwitchMarkets", "TA", false, "A", {"T+ toggle", "T- toggle", "A+ toggle"}, 3, {kTarns, kTarns, kAdvs}},
        PressCase{"Collapse", "TU", false, "U", {"T+ toggle", "A- toggle", "T- toggle"}, 2, {kTarns, kClose}},
        PressCase{"CollapsedPressedAgain", "U", false, "U", {}, 0, {}},
        PressCase{"OpenMarketPressedAgainStaysOpen", "TT", false, "T", {"T+ toggle"}, 1, {kTarns}},
        // Where every toggle may go off, closing the open market collapses the markets too.
        PressCase{"TabletSwitchesTheOpenMarketOff", "TT", true, "U", {"T+ toggle", "A- toggle", "T- toggle"}, 2, {kTarns, kClose}},
        // After the board's own switch the widget follows silently.
        PressCase{"SwipeOpensTarns", "t", false, "T", {}, 0, {}},
        PressCase{"SwipeOpensAdvancements", "a", false, "A", {}, 0, {}},
        PressCase{"SwipeThenPress", "tA", false, "A", {"T- toggle", "A+ toggle"}, 2, {kTarns, kAdvs}},
        // The silence takes the first report: here the open market going off.
        PressCase{"SwipeWhileTheOtherIsOpen", "At", false, "T", {"A+ toggle", "T+ toggle"}, 2, {kAdvs, kTarns}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExpandCommonsWidgetTest, TheInputActionsFlipTheMarketTogglesAndStopWithTheWidget) {
    auto widget = std::make_unique<ExpandCommonsWidget>();
    widget->Setup(WidgetServices());
    released = {ExpandCommonsWidget::INPUT_ACTION_EXPAND_ADVANCEMENTS};
    host.Step();
    EXPECT_EQ(On(*widget), "A");
    released = {ExpandCommonsWidget::INPUT_ACTION_EXPAND_TARNS};
    host.Step();
    EXPECT_EQ(On(*widget), "T");
    released = {ExpandCommonsWidget::INPUT_ACTION_EXPAND_TARNS};
    host.Step();
    EXPECT_EQ(On(*widget), "U");
    EXPECT_EQ(input.calls.back(), "T- toggle");
    widget.reset();
    input.calls.clear();
    host.Step();  // the watch went with the widget
    EXPECT_TRUE(input.calls.empty());
}

// The closing toggle shows only while there is a market to close: on a desktop and a tablet, not
// while both rest; never on a phone, where one market is always open.
TEST_F(ExpandCommonsWidgetTest, TheClosingToggleShowsOnlyWhileAMarketIsOpen_NeverOnAPhone) {
    struct Case {
        const char* name;
        const char* form;  // "desktop", "tablet" or "phone"
        bool atRest, tarnsOpen, advancementsOpen;
    };
    const Case cases[] = {
        {"desktop", "desktop", false, true, true},
        {"tablet", "tablet", false, true, true},
        {"phone", "phone", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ExpandCommonsWidget> widget;
        if (std::string(c.form) == "desktop") {
            widget = std::make_unique<ExpandCommonsWidget>();
        } else {
            auto mobile = std::make_unique<ExpandCommonsWidgetMobile>();
            mobile->SetTablet(std::string(c.form) == "tablet");
            EXPECT_EQ(mobile->PlaceholderShown(), std::string(c.form) == "phone");
            widget = std::move(mobile);
        }
        widget->Setup(WidgetServices());
        ASSERT_EQ(On(*widget), "U");
        EXPECT_EQ(widget->UnexpandShown(), c.atRest) << "at rest";
        widget->press(1);
        ASSERT_EQ(On(*widget), "T");
        EXPECT_EQ(widget->UnexpandShown(), c.tarnsOpen) << "the Tarn market open";
        widget->press(2);
        ASSERT_EQ(On(*widget), "A");
        EXPECT_EQ(widget->UnexpandShown(), c.advancementsOpen) << "the Advancement market open";
        if (std::string(c.form) == "phone") continue;  // a phone's market never closes
        widget->press(0);
        EXPECT_EQ(On(*widget), "U");
        EXPECT_FALSE(widget->UnexpandShown()) << "closed again";
    }
}

TEST_F(ExpandCommonsWidgetTest, TheCommandsOpenAMarketAsASwipeWould) {
    MarketAutoExpand commands(&input);
    commands.ExpandTarnsUI();
    commands.ExpandCommonsUI();
    EXPECT_EQ(input.calls, (std::vector<std::string>{"T+ swipe", "A+ swipe"}));
    MarketAutoExpand unwired;
    unwired.ExpandTarnsUI();  // no board: nothing to call
}

}  // namespace
}  // namespace kt::test
