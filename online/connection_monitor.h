#pragma once
// Keeps an online game alive through a lost connection. The monitor listens to the net service:
// it caches every action this peer sends until the room echoes that very action back, notices
// going offline, reconnects and rejoins while the room still holds the member's place (the
// time-to-live plus its grace, measured from the first loss), sends the unechoed actions again
// oldest first, and re-attaches the room delegates to the new room object. Past the limit it
// reports 32748 and leaves through Exit. An action whose echo never comes while online is sent
// again a bounded number of times; then the failure is reported the same way.
//
// The notices go to an INotificationDelegate; NotificationQueue is the headless one (a scene
// shows them on its help bar). Main thread only: the reconnection and the echo check are
// routines on the routine runner, one pass per frame.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/routine_runner.h"
#include "online/room_types.h"

namespace kt {

class TetherNetService;

class INotificationDelegate {
public:
    virtual ~INotificationDelegate() = default;
    virtual void NotifyUser(const std::string& message, NotificationPriority priority,
                            std::function<void()> onComplete, CallbackTrigger trigger) = 0;
    // True while a notice is showing or waiting to be shown.
    virtual bool IsDequeuingNotifications() const = 0;

    void NotifyUser(const std::string& message) { NotifyUser(message, NotificationPriority::Normal, {}, CallbackTrigger::Auto); }
    void NotifyUser(const std::string& message, NotificationPriority priority) {
        NotifyUser(message, priority, {}, CallbackTrigger::Auto);
    }
};

// Notices waiting to be shown, oldest first; whoever shows them takes them with Next. Bounded:
// the oldest go when nobody shows them.
class NotificationQueue final : public INotificationDelegate {
public:
    static constexpr std::size_t kMaxNotices = 32;

    void NotifyUser(const std::string& message, NotificationPriority priority,
                    std::function<void()> onComplete, CallbackTrigger trigger) override;
    using INotificationDelegate::NotifyUser;
    bool IsDequeuingNotifications() const override { return !_queue.empty(); }
    std::optional<NetworkNotification> Next();
    const std::deque<NetworkNotification>& Pending() const { return _queue; }

private:
    std::deque<NetworkNotification> _queue;
};

namespace NetErrors {
// The member's place has expired while it was offline.
inline constexpr int32_t TtlExpired = 32748;
// The notice of a TtlExpired with no answer from the server since the loss: the server is gone,
// not this player away.
inline constexpr const char* ServerLostNotice = "TBN_server_lost";
// The text key of an error code: "tether_error_32758"; a negative code (the server's own
// refusals) as "tether_error_n3".
inline std::string TextKey(int32_t error) {
    return "tether_error_" + (error < 0 ? "n" + std::to_string(-static_cast<int64_t>(error)) : std::to_string(error));
}
// An action was sent again as often as allowed and the room never echoed it.
inline constexpr int32_t EchoLost = 421;
}  // namespace NetErrors

struct ConnectionMonitorSettings {
    // Seconds an action may wait for its echo while online before it is sent again.
    double EchoTimeoutSeconds = 10.0;
    // How often one action is sent again for a missing echo before the failure is reported.
    int32_t MaxResends = 3;
    // Actions kept for their echo; beyond it the link is broken and the failure is reported.
    std::size_t MaxCachedActions = 4096;
    // After an action refused by the server's rate limit: seconds before the unechoed actions go
    // again (those the room took already are refused as old; the refused one is taken).
    double RateLimitResendSeconds = 1.0;
    // Reconnection attempts in a row wait longer each time, from the first to the longest pause
    // (real seconds), so that a link cut at every join does not retry at machine speed.
    double FirstReconnectPause = 0.05;
    double LongestReconnectPause = 1.0;
    // An attempt waits while notices are being shown, so that the last one is read before the
    // next, but no longer than this (real seconds): a screen that does not take the notices never
    // holds the reconnection back for good.
    double LongestNoticeWait = 2.0;
};


class ConnectionMonitor final : public KTConnectionStatusMonitor, public IConnectionDelegate {
public:
    // Does nothing at all for its life unless the service is in a room when it is made.
    ConnectionMonitor(TetherNetService& online, INotificationDelegate& notices, RoutineRunner& runner,
                      ConnectionMonitorSettings settings = {});
    ~ConnectionMonitor() override;
    ConnectionMonitor(const ConnectionMonitor&) = delete;
    ConnectionMonitor& operator=(const ConnectionMonitor&) = delete;

    bool IsActive() const { return _active; }
    // Delegates of the room that must listen to the new room object after a rejoin.
    void KeepRoomDelegate(IKTRoomDelegate* d);
    // Raised by Exit: the failure notice was acknowledged (headless: at once).
    std::function<void()> OnExit;
    void Exit();
    // Forgets the cached actions (a new game begins; the old one's echoes no longer matter).
    void ForgetSentActions() { _cache.clear(); }

    // ---- KTConnectionStatusMonitor ----
    void Disconnect() override;

    // ---- IConnectionDelegate ----
    void OnStatusChanged(OnlineStatus status) override;
    void RoomJoinError(int32_t error, const std::string& text) override;
    void RoomJoined(TetherRoom& newRoom) override;
    void RoomExited() override;
    void OnMessage(const NetMessage& message) override;
    void NetLog(const std::string& message, NotificationPriority priority) override;
    void NetLog(int32_t error, NotificationPriority priority) override;
    void NetLog(int32_t error, NotificationPriority priority, std::function<void()> onErrorComplete);
    void OnSent(const IGameAction& action) override;
    void OnRequestRefused(int32_t code, const std::string& request) override;

    // ---- state ----
    // Seconds since start at which the connection was first found lost; 0 while online.
    double TimeWentOffline = 0;
    struct CachedAction {
        Json action;  // the action as sent
        int32_t resends = 0;
        double sentAt = 0;
    };
    const std::deque<CachedAction>& CachedActions() const { return _cache; }
    // Counters for tools and tests.
    int32_t ReconnectAttempts() const { return _reconnectAttempts; }
    int32_t Rejoins() const { return _rejoins; }
    int32_t EchoResends() const { return _echoResends; }
    // Actions sent again after rejoins.
    int32_t RejoinResends() const { return _rejoinResends; }
    // The error that ended the game here (32748, 421, a room error), or 0.
    int32_t FailedWith() const { return _failedWith; }

private:
    double Now() const;
    void Reconnect();
    Routine ReconnectPass();
    Routine WatchEchoes();
    void ResendCache(bool countAsResend);
    void SendCachedAction(const CachedAction& cached);
    // The error's notice is its "tether_error_N" unless `notice` names another.
    void Fail(int32_t error, const std::string& text, const char* notice = nullptr);

    TetherNetService& _online;
    INotificationDelegate& _notices;
    RoutineRunner& _runner;
    ConnectionMonitorSettings _settings;
    bool _active = false;
    bool _passRunning = false;
    std::deque<CachedAction> _cache;
    std::vector<IKTRoomDelegate*> _roomDelegates;
    RoutineJobPtr _passJob, _echoJob;
    int32_t _reconnectAttempts = 0, _rejoins = 0, _echoResends = 0, _rejoinResends = 0, _failedWith = 0;
    double _rateLimitedAt = 0;  // runner seconds of the last rate-limit refusal; 0: none pending
    int32_t _attemptsInARow = 0;  // reconnection attempts since the last join
    bool _answeredSinceLoss = false;  // the server took a connection since the link was lost
    std::chrono::steady_clock::time_point _nextAttempt{};
};

}  // namespace kt
