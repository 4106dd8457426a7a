#pragma once
// Publish/subscribe messages on named channels. Publishing puts one envelope into the mailbox of
// every subscriber of the channel; each subscriber empties its mailbox when it chooses (typically
// once per frame). Subscribers are kept, and published to, in the order they first subscribed.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kt {

struct Subscriber {
    int32_t subId = 0;
    bool operator==(const Subscriber&) const = default;
};

// What is published: any message with a text form.
class IPubSubMessage {
public:
    virtual ~IPubSubMessage() = default;
    virtual std::string ToString() const = 0;
};

struct MessageEnvelope {
    std::string ChannelName;
    std::shared_ptr<const IPubSubMessage> Message;
    // The channel name, " ~ " and the message's text form.
    std::string ToString() const;
};
using MessageEnvelopePtr = std::shared_ptr<const MessageEnvelope>;

struct SubscriberData {
    std::set<std::string, std::less<>> Subscriptions;
    std::deque<MessageEnvelopePtr> Messages;
    uint64_t version = 0;  // changes at every delivery and emptying, to catch reading under change
};

// A lazy reading of one mailbox, oldest first. When the reader has taken the last envelope and
// asks for the next, the mailbox is emptied; a reader that stops early leaves every envelope in
// place. A delivery to the mailbox during the reading makes the next ask fail (std::logic_error).
class MailboxReader {
public:
    explicit MailboxReader(std::shared_ptr<SubscriberData> data);

    // The next envelope, or null at the end (the mailbox is emptied at that moment).
    MessageEnvelopePtr Next();

    class Iterator {
    public:
        using value_type = MessageEnvelopePtr;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        explicit Iterator(MailboxReader* reader) : _reader(reader), _current(reader->Next()) {}
        const MessageEnvelopePtr& operator*() const { return _current; }
        Iterator& operator++() {
            _current = _reader->Next();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return !_current; }

    private:
        MailboxReader* _reader = nullptr;
        MessageEnvelopePtr _current;
    };
    Iterator begin() { return Iterator(this); }
    std::default_sentinel_t end() const { return {}; }

private:
    std::shared_ptr<SubscriberData> _data;
    std::size_t _index = 0;
    uint64_t _version = 0;
    bool _finished = false;
};

class PubSubService {
public:
    // A new subscriber id (the first is -2147483647); nothing is stored yet.
    Subscriber RegisterSubscriber();
    // False when already subscribed to the channel.
    bool Subscribe(Subscriber subscriber, std::string_view channelName);
    // Stops new deliveries; the mailbox stays. False for a subscriber that never subscribed.
    bool UnsubscribeAll(Subscriber oldSubscriber);
    // One envelope, shared by every subscriber of the channel at this moment.
    void Publish(std::string_view channelName, std::shared_ptr<const IPubSubMessage> message);
    // The subscriber's mailbox, read lazily; empty for an unknown subscriber.
    MailboxReader Messages(Subscriber subscriber) const;

    // Forgets every subscriber and restarts the ids.
    void Reset();

private:
    std::shared_ptr<SubscriberData> Find(Subscriber subscriber) const;

    std::vector<std::pair<Subscriber, std::shared_ptr<SubscriberData>>> _subscribers;
    int32_t _nextSubscriberId = INT32_MIN;
};

// The channels of the service layer.
namespace TamberTechChannels {
inline constexpr std::string_view SceneDirector = "SceneDirector";
inline constexpr std::string_view Boot = "Boot";
}  // namespace TamberTechChannels

// Published by the scene director on its channel after every change of the root scene.
struct ChangeSceneMessage : IPubSubMessage {
    ChangeSceneMessage(std::string name, double transitionDuration)
        : Name(std::move(name)), TransitionDuration(transitionDuration) {}
    std::string Name;
    double TransitionDuration;
    std::string ToString() const override;
};

// Published on the boot channel: "boot" at start-up, "resume" on every resume.
class BootMessage : public IPubSubMessage {
public:
    explicit BootMessage(std::string launchMethod) : launch_method(std::move(launchMethod)) {}
    std::string ToString() const override { return "BootMessage launch_method=" + launch_method; }
    std::string launch_method;
};

}  // namespace kt
