/*
 * Keeps the session record and decides when a new session begins. StartSession loads the stored
 * record once, then shifts the timestamps, raises the count and writes the file; later sessions
 * continue from the record in memory. OnSuspend notes the real time, and OnResume compares against
 * it to choose between carrying on and starting again. Conversion to and from the dictionary is
 * strict, and a record that can't be read is set aside and replaced by a fresh one.
 */
#include "foundation/game_session.h"

#include <cstdio>
#include <random>

#include "engine/log.h"

namespace kt {

void GameSessionData::UpdateSessionTimestamps(UtcTime now) {
    // The old start must be saved before it is overwritten, or both fields would hold `now`.
    _lastSessionStartTimestamp = _sessionStartTimestamp;
    _sessionStartTimestamp = now;
}

int64_t GameSessionData::DaysSinceLastSession() const {
    // The cast truncates to whole days: 47 hours between starts gives 1, and 23 hours gives 0.
    return std::chrono::duration_cast<std::chrono::days>(_sessionStartTimestamp -
                                                         _lastSessionStartTimestamp)
        .count();
}

int64_t GameSessionData::DaysSinceLastUserReviewDialogDisplay(UtcTime now) const {
    return std::chrono::duration_cast<std::chrono::days>(now - _lastUserReviewDialogDisplayTimestamp)
        .count();
}

StorageDictionary GameSessionData::ToDictionary() const {
    StorageDictionary d = StorageDictionary::object();
    d["sessionCount"] = SessionCount;
    d["sessionStartTimestamp"] = FormatIso8601(_sessionStartTimestamp);
    d["lastSessionStartTimestamp"] = FormatIso8601(_lastSessionStartTimestamp);
    d["lastUserReviewDialogDisplayTimestamp"] = FormatIso8601(_lastUserReviewDialogDisplayTimestamp);
    return d;
}

namespace {
// Leaves the field alone when the key is missing. A parse failure is rethrown as StorageTypeError,
// so callers see one error type for a wrong kind and for malformed text.
void ReadTime(const StorageDictionary& d, const char* key, UtcTime& field) {
    auto it = d.find(key);
    if (it == d.end()) return;
    if (!it->is_string()) throw StorageTypeError(std::string(key) + " is not a date-time text");
    try {
        field = ParseIso8601(it->get<std::string>());
    } catch (const std::invalid_argument& e) {
        throw StorageTypeError(std::string(key) + ": " + e.what());
    }
}
}  // namespace

void GameSessionData::FromDictionary(const StorageDictionary& d) {
    // All reading goes into a copy that is assigned at the end, so an exception halfway leaves
    // this record untouched. GamesPlayedThisSession, which is not stored, keeps its value through
    // the copy.
    GameSessionData next = *this;
    if (auto it = d.find("sessionCount"); it != d.end()) {
        if (!it->is_number_integer()) throw StorageTypeError("sessionCount is not an integer");
        const auto count = it->get<int64_t>();
        // The sign is tested only for values not held as unsigned, since a huge unsigned value can
        // look negative as int64_t. That one falls to the range test below, where 4294967295
        // passes and 4294967296 is refused.
        if (!it->is_number_unsigned() && count < 0) throw StorageTypeError("sessionCount is negative");
        const auto ucount = it->get<uint64_t>();
        if (ucount > UINT32_MAX) throw StorageTypeError("sessionCount is out of range");
        next.SessionCount = static_cast<uint32_t>(ucount);
    }
    ReadTime(d, "sessionStartTimestamp", next._sessionStartTimestamp);
    ReadTime(d, "lastSessionStartTimestamp", next._lastSessionStartTimestamp);
    ReadTime(d, "lastUserReviewDialogDisplayTimestamp", next._lastUserReviewDialogDisplayTimestamp);
    *this = next;
}

GameSessionService::GameSessionService(Config config, IStorage& storage, const IClock& clock)
    : _config(std::move(config)), _storage(storage), _clock(clock) {}

uint32_t GameSessionService::Djb2(std::string_view text) {
    uint32_t h = 5381;
    // Arithmetic wraps modulo 2^32. The unsigned char cast keeps bytes above 127 from being
    // sign-extended where char is signed. For "a": 5381 * 33 + 97 = 177670.
    for (char c : text) h = h * 33u + (static_cast<uint32_t>(static_cast<unsigned char>(c)) & 0xFFu);
    return h;
}

std::string GameSessionService::NewGuid() {
    static thread_local std::random_device device;
    uint8_t b[16];
    for (int i = 0; i < 16; i += 4) {
        const uint32_t r = device();
        for (int k = 0; k < 4; ++k) b[i + k] = static_cast<uint8_t>(r >> (8 * k));
    }
    // The high four bits are forced to 4, so 0xAB becomes 0x4B; in the next line the top two bits
    // become 10, so 0xFF becomes 0xBF.
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);  // variant 1
    char out[37];
    std::snprintf(out, sizeof out,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return out;
}

void GameSessionService::ReadSessionFile() {
    try {
        if (auto d = _storage.LoadDictionary(SESSION_FILENAME)) _sessionData.FromDictionary(*d);
    } catch (const std::exception& e) {
        Log::Error(std::string("The session file is unreadable, starting a fresh record: ") +
                   e.what());
        // Setting the file aside has to happen here, because StartSession goes on to write a new
        // record under the same name.
        if (auto aside = _storage.SetAside(SESSION_FILENAME)) {
            Log::Error("The unreadable session file is kept as " + *aside);
        }
        _sessionData = GameSessionData{};
    }
}

void GameSessionService::StartSession() {
    if (!_hasSessionData) {
        _hasSessionData = true;
        _sessionData = GameSessionData{};
        ReadSessionFile();
    }
    _sessionId = NewGuid();
    _sessionData.UpdateSessionTimestamps(_clock.UtcNow());
    _sessionData.IncrementSessionCount();
    _sessionData.ResetGamesPlayedCount();
    WriteSessionFile();
}

bool GameSessionService::WriteSessionFile() {
    return _storage.SaveDictionary(_sessionData.ToDictionary(), SESSION_FILENAME);
}

void GameSessionService::OnSuspend() {
    _suspendTime = _clock.RealtimeSinceStartup();
    // Changes made since the session began, such as a new review-dialog timestamp, reach the file
    // here.
    WriteSessionFile();
}

void GameSessionService::OnResume() {
    // The comparison is strict: with the default limit, exactly 30 seconds away keeps the session.
    if (_suspendTime &&
        _clock.RealtimeSinceStartup() - *_suspendTime > _config.SessionRenewalTimeLimit) {
        StartSession();
        // Callbacks run after StartSession, so they see the new id and count. They must not add to
        // or remove from this vector while it is being walked.
        for (auto& callback : OnSessionRegenerate) {
            if (callback) callback();
        }
        _suspendTime.reset();
    }
    if (_config.PerformOnSessionResumeAnalytics) _config.PerformOnSessionResumeAnalytics();
}

}  // namespace kt
