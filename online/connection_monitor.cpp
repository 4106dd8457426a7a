/*
 * Carries an online game across lost connections by combining delegate callbacks with two routines
 * on the shared runner. An Offline status starts ReconnectPass, which either makes one attempt or,
 * past the time limit, ends the game through Fail; a later RoomJoined resets the loss time,
 * resends the cache and re-attaches the delegates. Meanwhile OnSent appends to the cache,
 * OnMessage removes from its front, and WatchEchoes resends what stays too long. A non-zero
 * _failedWith is final: both reconnecting and echo checks stop on it.
 */
#include "online/connection_monitor.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/log.h"
#include "online/protocol.h"
#include "online/tether_net_service.h"

namespace kt {

namespace {
// Equal values, whatever the order of their members (a received object keeps the order its
// sender wrote, which need not be ours).
bool SameJson(const Json& a, const Json& b) {
    if (a.is_object() && b.is_object()) {
        // With equal sizes and unique keys, finding each key of a in b is enough: {"x":1,"y":2}
        // equals {"y":2,"x":1}, and b can't hide an extra key.
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(); it != a.end(); ++it) {
            auto other = b.find(it.key());
            if (other == b.end() || !SameJson(it.value(), *other)) return false;
        }
        return true;
    }
    // Unlike members of an object, array elements must match position by position.
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!SameJson(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}
}  // namespace

// ---- notices --------------------------------------------------------------------------------

void NotificationQueue::NotifyUser(const std::string& message, NotificationPriority priority,
                                   std::function<void()> onComplete, CallbackTrigger trigger) {
    Log::Info("Notice: " + message);
    // Clearing comes before the push, so the clearing notice itself survives. Notices dropped here
    // or by the size limit go without their onComplete being run.
    if (priority == NotificationPriority::ClearAllOthers) _queue.clear();
    if (_queue.size() >= kMaxNotices) _queue.pop_front();
    _queue.push_back(NetworkNotification{message, std::move(onComplete), trigger == CallbackTrigger::UserClick});
}

std::optional<NetworkNotification> NotificationQueue::Next() {
    if (_queue.empty()) return std::nullopt;
    NetworkNotification n = std::move(_queue.front());
    _queue.pop_front();
    return n;
}

// ---- the monitor ----------------------------------------------------------------------------

ConnectionMonitor::ConnectionMonitor(TetherNetService& online, INotificationDelegate& notices,
                                     RoutineRunner& runner, ConnectionMonitorSettings settings)
    : _online(online), _notices(notices), _runner(runner), _settings(settings) {
    // Outside a room nothing is registered or started, so _active stays false and both jobs stay
    // empty, which the destructor checks for.
    if (!_online.CurrentRoom()) return;
    _active = true;
    _online.AddDelegate(this);
    _echoJob = _runner.Run(WatchEchoes(), "ConnectionMonitor echoes");
}

ConnectionMonitor::~ConnectionMonitor() {
    // Both routines use this object's members, so they are stopped before it goes away.
    if (_passJob) _runner.Stop(_passJob);
    if (_echoJob) _runner.Stop(_echoJob);
    if (_active) _online.RemoveDelegate(this);
}

double ConnectionMonitor::Now() const { return _runner.Clock().RealtimeSinceStartup(); }

void ConnectionMonitor::KeepRoomDelegate(IKTRoomDelegate* d) {
    // The pointers are not owned and are never removed from the list, so each delegate must stay
    // valid for as long as a rejoin can happen.
    if (d) _roomDelegates.push_back(d);
}

void ConnectionMonitor::Exit() {
    if (OnExit) OnExit();
}

void ConnectionMonitor::Disconnect() { _online.LeaveRoom(); }

void ConnectionMonitor::NetLog(const std::string& message, NotificationPriority priority) {
    _notices.NotifyUser(message, priority);
}

void ConnectionMonitor::NetLog(int32_t error, NotificationPriority priority) { NetLog(error, priority, {}); }

void ConnectionMonitor::NetLog(int32_t error, NotificationPriority priority, std::function<void()> onErrorComplete) {
    // The scene shows the localised text of this key.
    const std::string key = NetErrors::TextKey(error);
    // Chosen before the callback is moved from below; testing it after the move would no longer
    // tell whether the caller gave one.
    const CallbackTrigger trigger = onErrorComplete ? CallbackTrigger::UserClick : CallbackTrigger::Auto;
    _notices.NotifyUser(key, priority, std::move(onErrorComplete), trigger);
}

void ConnectionMonitor::OnStatusChanged(OnlineStatus status) {
    switch (status) {
        case OnlineStatus::Online:
            // Remembered even if joining the room then fails; ReconnectPass uses it to tell an
            // unreachable server from an expired place.
            _answeredSinceLoss = true;
            return;
        case OnlineStatus::Connecting:
            return;
        case OnlineStatus::Offline:
            // The service may already be connecting again when this report arrives; then no
            // further pass is needed.
            if (_online.GetStatus() != OnlineStatus::Connecting) Reconnect();
            return;
    }
    throw std::out_of_range("status");
}

void ConnectionMonitor::Reconnect() {
    if (_failedWith != 0) return;
    // Zero means online, so only the first loss sets the time. Failed attempts that report Offline
    // again don't extend the limit.
    if (TimeWentOffline == 0) {
        TimeWentOffline = Now();
        _answeredSinceLoss = false;
    }
    if (_passRunning) return;  // one pass at a time; a failed attempt reports Offline again
    _passRunning = true;
    _passJob = _runner.Run(ReconnectPass(), "ConnectionMonitor reconnect");
}

Routine ConnectionMonitor::ReconnectPass() {
    // The deadline for waiting on notices is fixed once per pass, so notices that keep arriving
    // can't push it back.
    const auto noticesUntil = std::chrono::steady_clock::now() +
                              std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(_settings.LongestNoticeWait));
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        // The pause between attempts is always waited out, while the wait for notices ends at its
        // deadline.
        if (now >= _nextAttempt && (!_notices.IsDequeuingNotifications() || now >= noticesUntil)) break;
        co_await NextFrame{};
    }
    // Cleared before the attempt, so that an Offline reported because of it can start the next
    // pass. The status is read again because it may have changed during the wait.
    _passRunning = false;
    if (_online.GetStatus() != OnlineStatus::Offline) co_return;
    const double offline = Now() - TimeWentOffline;
    // The time-to-live is in milliseconds: 65000 allows attempts for 65 seconds after the first
    // loss.
    const double limit = _online.Networking().NetPlayerTTLWithGrace() / 1000.0;
    if (offline < limit) {
        ++_reconnectAttempts;
        // With the default settings the pauses run 0.05, 0.1, 0.2, 0.4, 0.8 and then 1.0 seconds,
        // as 1.6 is over the longest. The exponent stops at 16 to keep the power small however
        // long the row of attempts.
        const double pause = std::min(_settings.LongestReconnectPause,
                                      _settings.FirstReconnectPause * std::pow(2.0, std::min(_attemptsInARow, 16)));
        ++_attemptsInARow;
        _nextAttempt = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(pause));
        _notices.NotifyUser("TBN_reconnecting");
        _online.Reconnect();
    } else if (!_answeredSinceLoss) {
        // Not one attempt reached the server: saying the player was away would blame the player.
        if (!_online.InRoom()) Fail(NetErrors::TtlExpired, "the room server is gone", NetErrors::ServerLostNotice);
    } else {
        RoomJoinError(NetErrors::TtlExpired, "Failed to reconnect and my TTL will have expired");
    }
}

void ConnectionMonitor::Fail(int32_t error, const std::string& text, const char* notice) {
    Log::Warning("Room join error: " + std::to_string(error) + " " + text);
    // Set before the notice goes out, so that nothing triggered by it starts another reconnection.
    // Leaving waits for the click on the notice, whose callback uses this monitor.
    _failedWith = error;
    if (notice)
        _notices.NotifyUser(notice, NotificationPriority::ClearAllOthers, [this] { Exit(); }, CallbackTrigger::UserClick);
    else
        NetLog(error, NotificationPriority::ClearAllOthers, [this] { Exit(); });
}

void ConnectionMonitor::RoomJoinError(int32_t error, const std::string& text) {
    Log::Warning("Room join error: " + std::to_string(error) + " " + text);
    // An error that arrives while the service is in a room is only logged and doesn't end the
    // game.
    if (_online.InRoom()) return;
    Fail(error, text);
}

void ConnectionMonitor::RoomJoined(TetherRoom& newRoom) {
    // The next loss is timed afresh, and its first pause is the shortest again.
    TimeWentOffline = 0;
    _attemptsInARow = 0;
    if (_online.GetStatus() == OnlineStatus::Offline) return;
    ++_rejoins;
    ResendCache(false);
    for (IKTRoomDelegate* d : _roomDelegates) newRoom.AddDelegate(d);
}

void ConnectionMonitor::RoomExited() {}

void ConnectionMonitor::ResendCache(bool countAsResend) {
    // Oldest first, each in the very JSON it was first sent in (which its echo is matched
    // against): no action is rebuilt, so a kind this build's reader does not list goes again too.
    for (CachedAction& c : _cache) {
        // Only resends for a missing echo use up an action's allowance; those after a rejoin or a
        // rate limit just raise the counter.
        if (countAsResend) ++c.resends;
        else ++_rejoinResends;
        SendCachedAction(c);
        // Restarts the echo timeout, so that WatchEchoes gives the resent action its full wait.
        c.sentAt = Now();
    }
}

void ConnectionMonitor::SendCachedAction(const CachedAction& cached) {
    if (TetherRoom* room = _online.CurrentRoom()) room->ResendAction(cached.action);
}

void ConnectionMonitor::OnSent(const IGameAction& action) {
    // At the limit the action is not cached, and the game ends rather than going on with an action
    // that could not be resent.
    if (_cache.size() >= _settings.MaxCachedActions) {
        Fail(NetErrors::EchoLost, "too many actions without an echo");
        return;
    }
    _cache.push_back(CachedAction{action.ToJson(), 0, Now()});
}

void ConnectionMonitor::OnMessage(const NetMessage& message) {
    // Only this player's own game actions count as echoes. They are compared with the oldest entry
    // alone, so echoes are expected in sending order; one that matches a later entry removes
    // nothing.
    if (message.Event != protocol::kGameAction || _cache.empty()) return;
    if (message.SenderId != _online.UserId()) return;
    auto data = message.Payload.find("eventData");
    if (data == message.Payload.end()) return;
    // The whole action: a number alone matches another action of the same number.
    if (SameJson(*data, _cache.front().action)) _cache.pop_front();
}

void ConnectionMonitor::OnRequestRefused(int32_t code, const std::string& request) {
    // The first refusal starts the wait; further ones before the resend don't prolong it.
    if (code == NetErrors::RateLimited && request == "event" && _rateLimitedAt == 0) _rateLimitedAt = Now();
}

Routine ConnectionMonitor::WatchEchoes() {
    for (;;) {
        // Waiting at the top makes every continue below give up the frame instead of looping
        // without end.
        co_await NextFrame{};
        if (_cache.empty() || _failedWith != 0) continue;
        if (!_online.IsConnectedAndReady() || !_online.CurrentRoom()) continue;
        if (_rateLimitedAt != 0 && Now() - _rateLimitedAt >= _settings.RateLimitResendSeconds) {
            // Refused for its rate, not its content: it goes again, with those behind it.
            _rateLimitedAt = 0;
            // Uncounted, so a rate limit never brings an action closer to EchoLost.
            ResendCache(false);
            continue;
        }
        const CachedAction& head = _cache.front();
        // With the defaults, an unechoed head goes again after 10, 20 and 30 seconds and fails at
        // 40. Each such resend covers the whole cache and raises the count of every entry in it.
        if (Now() - head.sentAt < _settings.EchoTimeoutSeconds) continue;
        if (head.resends >= _settings.MaxResends) {
            Fail(NetErrors::EchoLost, "the room never echoed action " +
                                          std::to_string(head.action.value("UID", -1)));
            continue;
        }
        ++_echoResends;
        ResendCache(true);
    }
}

}  // namespace kt
