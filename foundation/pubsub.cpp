/*
 * Delivers published messages into per-subscriber mailboxes and reads them back. Publish appends
 * one shared envelope to each matching SubscriberData and raises its version; Messages hands out a
 * MailboxReader that compares this version at every step until it has finished. Reader and service
 * share the SubscriberData, so a reader still works after Reset has dropped the subscriber.
 */
#include "foundation/pubsub.h"

#include <sstream>
#include <stdexcept>

namespace kt {

std::string ChangeSceneMessage::ToString() const {
    std::ostringstream out;
    out << "ChangeScene " << Name << " " << TransitionDuration;
    return out.str();
}

std::string MessageEnvelope::ToString() const {
    return ChannelName + " ~ " + (Message ? Message->ToString() : std::string());
}

MailboxReader::MailboxReader(std::shared_ptr<SubscriberData> data) : _data(std::move(data)) {
    // Taken at construction, so a delivery between Messages() and the first Next() also counts as
    // a change.
    if (_data) _version = _data->version;
}

MessageEnvelopePtr MailboxReader::Next() {
    if (!_data || _finished) return nullptr;
    if (_data->version != _version) {
        throw std::logic_error("A subscriber's mailbox changed while it was being read");
    }
    if (_index < _data->Messages.size()) return _data->Messages[_index++];
    _data->Messages.clear();
    // Makes any other reader still open on this mailbox throw at its next step. This one tests
    // _finished before the version, so it goes on returning null.
    ++_data->version;
    _finished = true;
    return nullptr;
}

Subscriber PubSubService::RegisterSubscriber() {
    // Wraps like the id counter it stands for, without signed overflow.
    _nextSubscriberId = static_cast<int32_t>(static_cast<uint32_t>(_nextSubscriberId) + 1u);
    return Subscriber{_nextSubscriberId};
}

std::shared_ptr<SubscriberData> PubSubService::Find(Subscriber subscriber) const {
    for (const auto& [s, data] : _subscribers) {
        if (s == subscriber) return data;
    }
    return nullptr;
}

bool PubSubService::Subscribe(Subscriber subscriber, std::string_view channelName) {
    std::shared_ptr<SubscriberData> data = Find(subscriber);
    if (!data) {
        data = std::make_shared<SubscriberData>();
        // The record is created here, not at registration, so delivery order follows the first
        // Subscribe.
        _subscribers.emplace_back(subscriber, data);
    }
    return data->Subscriptions.emplace(channelName).second;
}

bool PubSubService::UnsubscribeAll(Subscriber oldSubscriber) {
    std::shared_ptr<SubscriberData> data = Find(oldSubscriber);
    if (!data) return false;
    // The record itself stays, which keeps unread envelopes and the subscriber's place in the
    // order.
    data->Subscriptions.clear();
    return true;
}

void PubSubService::Publish(std::string_view channelName,
                            std::shared_ptr<const IPubSubMessage> message) {
    auto envelope = std::make_shared<const MessageEnvelope>(
        MessageEnvelope{std::string(channelName), std::move(message)});
    for (auto& [s, data] : _subscribers) {
        if (data->Subscriptions.find(channelName) == data->Subscriptions.end()) continue;
        data->Messages.push_back(envelope);
        ++data->version;
    }
}

MailboxReader PubSubService::Messages(Subscriber subscriber) const {
    return MailboxReader(Find(subscriber));
}

void PubSubService::Reset() {
    _subscribers.clear();
    // Ids repeat after this, so a Subscriber kept from before can equal a new one.
    _nextSubscriberId = INT32_MIN;
}

}  // namespace kt
