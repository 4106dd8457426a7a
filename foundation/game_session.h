#pragma once
// Play sessions: one begins when the application starts, and again when it comes back after
// more than the renewal limit in the background. The session record is kept in the storage
// file "session".

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/clock.h"
#include "foundation/lifecycle.h"
#include "foundation/storage.h"

namespace kt {

struct GameSessionData {
    uint32_t SessionCount = 0;
    UtcTime _lastSessionStartTimestamp = kZeroUtcTime;
    UtcTime _sessionStartTimestamp = kZeroUtcTime;
    uint32_t GamesPlayedThisSession = 0;  // not stored
    UtcTime _lastUserReviewDialogDisplayTimestamp = kZeroUtcTime;

    void IncrementSessionCount() { ++SessionCount; }
    // The current start becomes the previous one; `now` becomes the current one.
    void UpdateSessionTimestamps(UtcTime now);
    // Whole days from the previous start to the current one.
    int64_t DaysSinceLastSession() const;
    void IncrementGamesPlayedThisSession() { ++GamesPlayedThisSession; }
    void ResetGamesPlayedCount() { GamesPlayedThisSession = 0; }
    int64_t DaysSinceLastUserReviewDialogDisplay(UtcTime now) const;
    void UpdateUserReviewDialogDisplayedTimestamp(UtcTime now) {
        _lastUserReviewDialogDisplayTimestamp = now;
    }

    // {"sessionCount", "sessionStartTimestamp", "lastSessionStartTimestamp",
    //  "lastUserReviewDialogDisplayTimestamp"}, in that order.
    StorageDictionary ToDictionary() const;
    // Members missing from the dictionary leave their fields as they are. A member of the wrong
    // kind throws StorageTypeError and changes nothing.
    void FromDictionary(const StorageDictionary& dictionary);
};

class GameSessionService final : public ISuspendHandler, public IResumeHandler {
public:
    static constexpr const char* SESSION_FILENAME = "session";

    struct Config {
        int32_t SessionRenewalTimeLimit = 30;  // seconds
        std::function<void()> PerformOnSessionResumeAnalytics;
    };

    GameSessionService(Config config, IStorage& storage, const IClock& clock);

    // Starts the first session.
    void Initialize() { StartSession(); }

    GameSessionData& SessionData() { return _sessionData; }
    const GameSessionData& SessionData() const { return _sessionData; }
    const std::string& SessionId() const { return _sessionId; }
    uint32_t SessionIdHash() const { return _sessionId.empty() ? 0 : Djb2(_sessionId); }

    void OnSuspend() override;
    void OnResume() override;

    // Run, in order, when a resume starts a new session.
    std::vector<std::function<void()>> OnSessionRegenerate;

    // djb2 over the bytes of the text; "abc" gives 193485963.
    static uint32_t Djb2(std::string_view text);
    // A random GUID in its 36-character lower-case form (not from a game's seeded generator).
    static std::string NewGuid();

    // Writes the file "session"; false (logged) when it could not be written.
    bool WriteSessionFile();

private:
    void StartSession();
    void ReadSessionFile();

    Config _config;
    bool _hasSessionData = false;
    GameSessionData _sessionData;
    IStorage& _storage;
    const IClock& _clock;
    std::string _sessionId;
    std::optional<double> _suspendTime;  // real time of the last suspend, while it counts
};

}  // namespace kt
