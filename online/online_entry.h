#pragma once
// The way from the game-mode menu's online entry into the lobby: the platform's sign-in where it
// asks for one, the connection to the room server, then the lobby.
//
// Every step ends: a sign-in the platform cannot make after launch fails at once, a sign-in or
// a connection that takes longer than its limit fails, and so does a connection the server
// refuses or cuts before the lobby. A failure leaves the connection closed and names its title
// and message keys, for a dialog whose only answer leads back to the menu. The lobby is never
// entered while the connection is still being made.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/routine.h"

namespace kt {

class IPlatformService;
class TetherNetService;

struct OnlineIdentity {
    std::string userId;
    std::string userName;
    std::string onlineVersion;
};

class OnlineEntry {
public:
    enum class Step : int32_t { Idle = 0, SigningIn = 1, Connecting = 2, Lobby = 3, Failed = 4 };
    static constexpr double kSignInSeconds = 30.0;
    static constexpr double kConnectSeconds = 15.0;

    // `now`: seconds of a clock that moves while frames pass (the screen's, or a test's).
    // `platform` may be null: no sign-in is asked for.
    OnlineEntry(TetherNetService& net, IPlatformService* platform, std::function<double()> now);

    // Runs to the lobby or to a failure.
    Routine Enter(OnlineIdentity identity);

    Step CurrentStep() const { return _step; }
    bool Busy() const { return _step == Step::SigningIn || _step == Step::Connecting; }
    const std::string& FailureTitleKey() const { return _failTitle; }
    const std::string& FailureMessageKey() const { return _failMessage; }
    // Back to the menu after a failure (or a lobby left): nothing is pending.
    void Reset();

private:
    void Fail(const char* titleKey, const char* messageKey);

    TetherNetService& _net;
    IPlatformService* _platform;
    std::function<double()> _now;
    Step _step = Step::Idle;
    std::string _failTitle, _failMessage;
};

}  // namespace kt
