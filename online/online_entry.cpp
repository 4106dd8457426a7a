/*
 * Walks the player from the menu to the lobby as a coroutine that advances frame by frame. Enter
 * moves _step through SigningIn and Connecting; each wait is a loop that compares _now with a
 * deadline and yields until the next frame. Early exits go through Fail, so the two keys and
 * Step::Failed are set together for whoever reads CurrentStep.
 */
#include "online/online_entry.h"

#include "engine/log.h"
#include "foundation/user_service.h"
#include "online/tether_net_service.h"

namespace kt {

OnlineEntry::OnlineEntry(TetherNetService& net, IPlatformService* platform, std::function<double()> now)
    : _net(net), _platform(platform), _now(std::move(now)) {}

// Clears only the step and the keys; the connection in _net stays as it is.
void OnlineEntry::Reset() {
    _step = Step::Idle;
    _failTitle.clear();
    _failMessage.clear();
}

void OnlineEntry::Fail(const char* titleKey, const char* messageKey) {
    Log::Warning(std::string("The way online failed: ") + messageKey);
    if (_net.GetStatus() != OnlineStatus::Offline) _net.Disconnect();
    _failTitle = titleKey;
    _failMessage = messageKey;
    _step = Step::Failed;
}

// The identity is taken by value so that it lives in the coroutine's frame across the waits.
Routine OnlineEntry::Enter(OnlineIdentity identity) {
    _failTitle.clear();
    _failMessage.clear();
    if (_platform && _platform->RequiresAuthenticateForOnlineServices() && !_platform->IsAuthenticatedForOnlineServices()) {
        if (!_platform->CanAuthenticatePostLaunch()) {
            Fail("error_title_authentication", "error_authentication_switch");
            co_return;
        }
        _step = Step::SigningIn;
        // The platform's own routine, stepped here so that a sign-in that never answers ends.
        Routine signIn = _platform->AuthenticationRoutineForOnlineServices();
        const double until = _now() + kSignInSeconds;
        bool done = signIn.ResumeTree();
        while (!done) {
            if (_now() >= until) break;
            co_await NextFrame{};
            // The inner routine is resumed only when its own wait allows it; other frames just
            // count towards the deadline.
            if (signIn.AtFrameWait() || signIn.WaitIsOver()) done = signIn.ResumeTree();
        }
        if (!done || signIn.Error()) {
            Fail("error_title_authentication", "error_authentication_switch");
            co_return;
        }
        if (!_platform->IsOnline()) {
            Fail("error_title_no_network_connection", "error_no_network_connection");
            co_return;
        }
        if (!_platform->IsAuthenticatedForOnlineServices()) {
            Fail("error_title_authentication", "error_authentication_switch");
            co_return;
        }
    }
    _step = Step::Connecting;
    if (_net.GetStatus() == OnlineStatus::Offline)
        _net.Connect(identity.userId, identity.userName, identity.onlineVersion);
    const double until = _now() + kConnectSeconds;
    // Success is tested before the deadline, so reaching the lobby on the very frame the time runs
    // out still counts. The first pass runs before any frame, so a status still Offline right
    // after Connect is a failure.
    while (!(_net.GetStatus() == OnlineStatus::Online && _net.InLobby())) {
        if (_net.GetStatus() == OnlineStatus::Offline) {
            Fail("error_title_no_network_connection", "error_no_network_connection");
            co_return;
        }
        if (_now() >= until) {
            Fail("error_title_network", "error_network_connection_lost");
            co_return;
        }
        co_await NextFrame{};
    }
    _step = Step::Lobby;
}

}  // namespace kt
