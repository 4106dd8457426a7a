/*
 * Checks how dialogs shown and hidden become screen-change messages, and how a filter reduces such
 * messages to moves between chosen screens. The tracker is driven by direct calls and read through
 * a subscriber, while the filter is fed handmade messages; both use the "SceneDirector" topic.
 */
#include "ui/framework/scene_events.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

struct Recorder {
    // Subscribes on construction, so a recorder must exist before the tracker publishes what it is
    // to collect.
    explicit Recorder(PubSubService& p) : pubSub(p), sub(p.RegisterSubscriber()) { p.Subscribe(sub, "SceneDirector"); }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        for (const auto& e : pubSub.Messages(sub)) {
            auto* m = dynamic_cast<const SceneChangeMessage*>(e->Message.get());
            out.push_back(m->PreviousSceneName + ">" + m->SceneName);
        }
        return out;
    }
    PubSubService& pubSub;
    Subscriber sub;
};

TEST(ScreenTracker, ShowsHidesAndWebPages) {
    PubSubService pubSub;
    Recorder rec(pubSub);
    double now = 0;
    ScreenTracker tracker(pubSub, [&] { return now; });
    tracker.OnDialogShown("A");
    tracker.OnDialogShown("A");  // the same screen again: nothing published, the count still moves
    EXPECT_EQ(tracker.ScreenCount(), 2u);
    tracker.OnDialogShown("B");
    tracker.OnDialogHid("B", true);  // silent: waits for the next show
    EXPECT_EQ(tracker.Stack(), (std::vector<std::string>{"A", "B"}));
    tracker.OnDialogShown("C");
    EXPECT_EQ(tracker.Stack(), (std::vector<std::string>{"A", "C"}));
    tracker.OnWebPage();
    // The web page was announced but didn't become the current screen: hiding C publishes "C>A",
    // not a move from the page.
    tracker.OnDialogHid("C", false);
    tracker.OnDialogHid("A", false);
    tracker.OnDialogHid("X", false);  // nothing shown: no move
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"not_applicable>A", "A>B", "B>C", "C>external_web_page",
                                                    "C>A", "A>not_applicable"}));
}

TEST(SceneEventFilter, KeepsMovesBetweenInterestingScreensWithTheTimeBetween) {
    PubSubService pubSub;
    SceneEventFilter filter(pubSub, {"A", "B"});
    auto publish = [&](const char* from, const char* to, double seconds) {
        auto m = std::make_shared<SceneChangeMessage>();
        m->PreviousSceneName = from;
        m->SceneName = to;
        m->TimeScreenPreviousSec = seconds;
        pubSub.Publish("SceneDirector", m);
    };
    publish("A", "C", 2);
    publish("C", "B", 3);
    publish("A", "B", 1);
    // Only the last message has both ends in the set. The seconds of the two dropped before it are
    // carried over: 2 + 3 + 1 = 6.
    auto kept = filter.FilteredMessages();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]->TimeScreenPreviousSec, 6);
    // Reading empties the filter, so a second call returns nothing until more is published.
    EXPECT_TRUE(filter.FilteredMessages().empty());
    filter.Unsub();
    publish("A", "B", 1);
    EXPECT_TRUE(filter.FilteredMessages().empty());
}

}  // namespace
}  // namespace kt
