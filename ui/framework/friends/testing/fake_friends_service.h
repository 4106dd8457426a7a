#pragma once
// A friends service for tests and the picture tool: answers with the friends it is given, at
// once or when told to, and may fail.

#include <vector>

#include "social/invites.h"

namespace kt::testing {

class FakeFriendsService final : public IFriendsService {
public:
    std::vector<FriendEntry> next;  // what the next fetch delivers
    bool fail = false;
    bool answerAtOnce = true;
    int fetches = 0;
    std::vector<std::pair<std::vector<FriendEntry>, std::string>> invites;

    WaitSignalTriggerT<bool>& GetFriends() override {
        ++fetches;
        _signal = WaitSignalTriggerT<bool>();
        if (answerAtOnce) Answer();
        return _signal;
    }
    void Answer() {
        if (!fail) Friends = next;
        _signal.Trigger(!fail);
    }
    void SendInvites(const std::vector<FriendEntry>& recipients, const std::string& roomKey) override {
        invites.emplace_back(recipients, roomKey);
    }

private:
    WaitSignalTriggerT<bool> _signal;
};

}  // namespace kt::testing
