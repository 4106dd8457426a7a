/*
 * Checks how PubSubService moves messages from named channels into a mailbox per subscriber.
 * Publish reaches those subscribed at that moment, and Messages returns a reader whose arrival at
 * the end empties the mailbox. What an expectation sees therefore depends on the order of the
 * subscribe, publish and read calls before it.
 */
#include "foundation/pubsub.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kt {
namespace {

// Reads to the end and so empties the mailbox; a second call returns what arrived in between.
std::vector<std::string> Texts(const PubSubService& bus, Subscriber s) {
    std::vector<std::string> out;
    for (const auto& e : bus.Messages(s)) out.push_back(e->ToString());
    return out;
}

std::shared_ptr<BootMessage> Boot(const char* how) {
    return std::make_shared<BootMessage>(how);
}

TEST(PubSubService, SubscribersAndDelivery) {
    PubSubService bus;
    Subscriber analytics = bus.RegisterSubscriber();
    Subscriber achievements = bus.RegisterSubscriber();
    Subscriber idle = bus.RegisterSubscriber();
    // Ids count up from one above the smallest int.
    EXPECT_EQ(analytics.subId, -2147483647);
    EXPECT_EQ(achievements.subId, -2147483646);

    bus.Publish(TamberTechChannels::Boot, Boot("boot"));  // nobody listens: dropped

    EXPECT_TRUE(bus.Subscribe(analytics, TamberTechChannels::Boot));
    EXPECT_FALSE(bus.Subscribe(analytics, TamberTechChannels::Boot));
    EXPECT_TRUE(bus.Subscribe(analytics, TamberTechChannels::SceneDirector));
    EXPECT_TRUE(bus.Subscribe(achievements, TamberTechChannels::Boot));

    // Registered but never subscribed: no mailbox.
    EXPECT_TRUE(Texts(bus, idle).empty());
    EXPECT_FALSE(bus.UnsubscribeAll(idle));

    bus.Publish("Boot", Boot("resume"));
    bus.Publish("SceneDirector", Boot("boot"));

    // One envelope object, shared by both subscribers, delivered once despite two subscribes.
    auto first = bus.Messages(analytics).Next();
    // Taking one message is not a full reading, even when it is the only one, so achievements can
    // read it again below.
    auto other = bus.Messages(achievements).Next();
    EXPECT_EQ(first.get(), other.get());
    EXPECT_EQ(first->ToString(), "Boot ~ BootMessage launch_method=resume");
    EXPECT_EQ(Texts(bus, analytics),
              (std::vector<std::string>{"Boot ~ BootMessage launch_method=resume",
                                        "SceneDirector ~ BootMessage launch_method=boot"}));
    EXPECT_TRUE(Texts(bus, analytics).empty());  // a full reading empties the mailbox

    // After UnsubscribeAll, what arrived before stays readable; later messages do not arrive.
    EXPECT_TRUE(bus.UnsubscribeAll(achievements));
    bus.Publish("Boot", Boot("boot"));
    EXPECT_EQ(Texts(bus, achievements),
              (std::vector<std::string>{"Boot ~ BootMessage launch_method=resume"}));
    EXPECT_EQ(Texts(bus, analytics).size(), 1u);
}

TEST(PubSubService, PartialReadingKeepsEverythingAndChangesUnderAReaderAreRefused) {
    PubSubService bus;
    Subscriber s = bus.RegisterSubscriber();
    bus.Subscribe(s, "Game");
    for (const char* m : {"a", "b", "c"}) bus.Publish("Game", Boot(m));

    MailboxReader partial = bus.Messages(s);
    partial.Next();
    partial.Next();  // stops before the end
    // This full reading empties the mailbox, so d is the first message in the next one.
    EXPECT_EQ(Texts(bus, s).size(), 3u);

    bus.Publish("Game", Boot("d"));
    MailboxReader reader = bus.Messages(s);
    reader.Next();
    bus.Publish("Game", Boot("e"));
    // e arrived after this reader was opened, so its next step throws; the refused reader removes
    // nothing.
    EXPECT_THROW(reader.Next(), std::logic_error);
    EXPECT_EQ(Texts(bus, s).size(), 2u);  // d, e: nothing lost

    // Drops the mailbox contents and restarts the ids, so the next subscriber gets the id that s
    // still holds.
    bus.Reset();
    EXPECT_TRUE(Texts(bus, s).empty());
    EXPECT_EQ(bus.RegisterSubscriber().subId, -2147483647);
}

}  // namespace
}  // namespace kt
