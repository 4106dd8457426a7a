/*
 * Works out the local player's name, e-mail and id from the preferences the platform sign-in has
 * filled. Starting the service awaits the sign-in and then loads; OnLogin loads again and calls
 * this object's login handlers. A stored name is decoded, folded and encoded again on its way in,
 * and a random guest name takes its place when no account counts. Handlers for a changed user are
 * kept in the current AppServices under its mutex, not in the object.
 */
#include "foundation/user_service.h"

#include "foundation/app_services.h"

#include <random>

#include "engine/log.h"
#include "foundation/global_settings.h"
#include "foundation/localisation.h"
#include "foundation/localisation_service.h"
#include "foundation/player_prefs.h"

namespace kt {

namespace {

// Decodes one UTF-8 sequence at `i`; nothing for a malformed one.
std::optional<char32_t> DecodeAt(std::string_view s, std::size_t& i) {
    // The caller must pass i below the size. It moves past the sequence only on success, so after
    // a failure the caller still stands on the bad byte.
    const auto b0 = static_cast<unsigned char>(s[i]);
    int len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) return std::nullopt;
    // The mask keeps the payload bits of the first byte: 0x1F, 0x0F or 0x07 for two, three or four
    // bytes. EF BC A1 gives 0xF, 0x3C and 0x21, together U+FF21.
    char32_t cp = len == 1 ? b0 : (b0 & (0x7F >> len));
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (b & 0x3F);
    }
    i += len;
    return cp;
}

void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char32_t Fold(char32_t cp) {
    if (cp == 0x3000) return 0x20;
    // This block lies at a fixed distance from ASCII: U+FF21 minus 0xFEE0 is 0x41, the letter A.
    if (cp >= 0xFF01 && cp <= 0xFF5E) return cp - 0xFEE0;
    // Indexed by distance from U+FFE0, so the order must stay: U+FFE5 takes entry 5, 0xA5, the yen
    // sign.
    static constexpr char32_t kSigns[] = {0xA2, 0xA3, 0xAC, 0xAF, 0xA6, 0xA5};
    if (cp >= 0xFFE0 && cp <= 0xFFE5) return kSigns[cp - 0xFFE0];
    return cp;
}
}  // namespace

// The references and the two raw pointers are kept, not owned, so what they refer to must outlive
// the service.
UserService::UserService(RoutineRunner& runner, IPlatformService& platformService,
                         IPlayerPrefs& playerPrefs, std::string keyUserLogin,
                         std::string keyUserEmail, std::string keyUserId,
                         std::string keyUserValidated, INameGenerator* nameGenerator,
                         const PlatformInfo* platform)
    : AsyncService(runner),
      _platformService(platformService),
      _playerPrefs(playerPrefs),
      _keyUserLogin(std::move(keyUserLogin)),
      _keyUserEmail(std::move(keyUserEmail)),
      _keyUserId(std::move(keyUserId)),
      _keyUserValidated(std::move(keyUserValidated)),
      _nameGenerator(nameGenerator),
      _platform(platform) {}

Routine UserService::LoadRoutine() {
    co_await _platformService.AuthenticationRoutine();
    LoadFromPrefs();
    co_await NextFrame{};
}

std::string UserService::FoldFullWidth(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t start = i;
        if (auto cp = DecodeAt(name, i)) {
            Encode(Fold(*cp), out);
        } else {
            out += name[start];  // a malformed byte stays as it is
            i = start + 1;
        }
    }
    return out;
}

std::string UserService::GenerateUserName() {
    // One engine for each thread, seeded at its first use there, so threads share no state. Two
    // calls can still draw the same number.
    static thread_local std::mt19937 random{std::random_device{}()};
    return "guest" + std::to_string(std::uniform_int_distribution<int>(1, 9999)(random));
}

void UserService::LoadFromPrefs() {
    const PlatformInfo& platform = _platform ? *_platform : TamberTechGlobalSettings::GetPlatformInfo();
    // A missing flag reads as -1 and so counts as not validated; desktop and editor builds do not
    // depend on the flag.
    if (_playerPrefs.GetInt(_keyUserValidated, -1) == 1 || platform.isStandalone() ||
        platform.isEditor()) {
        _username = _playerPrefs.GetString(_keyUserLogin, "").value_or("");
        // The guest name is not stored, so each load without a stored name draws again.
        if (_username.empty()) _username = GenerateUserName();
        _username = FoldFullWidth(_username);
        _userEmail = _playerPrefs.GetString(_keyUserEmail, "").value_or("");
        _userId = _playerPrefs.GetString(_keyUserId, "").value_or("");
        Log::Info("Player ID: " + _userId);
        Log::Info("Player Name: " + _username);
    } else {
        _username = GenerateUserName();
        _userEmail.clear();
        _userId.clear();
    }
}

std::string UserService::GetUserName(ILocalisationService* localisation, ePlayerType userType,
                                     int playerIdx) {
    // A guest at seat 0 falls through to the numbered text, as does an AI seat without a name
    // generator. Seats count from 0 and names from 1: index 2 turns "Player {n}" into "Player 3".
    if (userType == ePlayerType::Human && playerIdx == 0 && IsLoggedIn()) return _username;
    if (userType == ePlayerType::AI && _nameGenerator) {
        return _nameGenerator->GetAIName(localisation, playerIdx);
    }
    const std::string text = localisation ? localisation->GetText("name_player_x") : "*name_player_x*";
    return LocalisationText::ReplaceAll(text, SharedConsts::wildcard_number,
                                        std::to_string(playerIdx + 1));
}

std::optional<std::string> UserService::GetNetworkingID() {
    // Guests are known by their display name; with an id loaded, the answer is the platform's
    // current id, which may be absent.
    if (_userId.empty()) return _username;
    return GetFirstPartyUserID();
}

Routine UserService::AuthenticateUser() { co_await _platformService.AuthenticationRoutine(); }

Routine UserService::AuthenticateUserForOnlineServices() {
    co_await _platformService.AuthenticationRoutineForOnlineServices();
}

void UserService::RegenerateUserId() {
    // Changes memory only: the preferences keep the account, and the next load brings it back if
    // it still counts.
    _userId.clear();
    _username = GenerateUserName();
    Log::Info("New user name: " + _username);
}

void UserService::OnLogin() {
    LoadFromPrefs();
    if (_loginHandlers.empty()) return;
    const LoginEventArgs args(_userId, _username, _userEmail);
    // As the loop runs over a copy, a handler removed during it is still called in this round.
    const auto handlers = _loginHandlers;  // a handler may unsubscribe itself
    for (const auto& [token, handler] : handlers) handler(*this, args);
}

int UserService::AddLoginHandler(LoginEventHandler handler) {
    _loginHandlers.emplace_back(++_nextLoginToken, std::move(handler));
    return _nextLoginToken;
}

void UserService::RemoveLoginHandler(int token) {
    std::erase_if(_loginHandlers, [token](const auto& h) { return h.first == token; });
}

void UserService::OnUserChanged() {
    AppServices& s = AppServices::Current();
    decltype(s.UserChangedHandlers) handlers;
    {
        // The lock covers just the copy; handlers run without it and may add or remove handlers
        // themselves.
        std::lock_guard lock(s.UserChangedMutex);
        handlers = s.UserChangedHandlers;
    }
    for (const auto& [token, handler] : handlers) handler();
}

int UserService::AddUserChangedHandler(UserChangedEvent handler) {
    AppServices& s = AppServices::Current();
    std::lock_guard lock(s.UserChangedMutex);
    s.UserChangedHandlers.emplace_back(++s.NextUserChangedToken, std::move(handler));
    return s.NextUserChangedToken;
}

void UserService::RemoveUserChangedHandler(int token) {
    AppServices& s = AppServices::Current();
    std::lock_guard lock(s.UserChangedMutex);
    std::erase_if(s.UserChangedHandlers, [token](const auto& h) { return h.first == token; });
}

void UserService::ResetUserChangedHandlers() {
    AppServices& s = AppServices::Current();
    std::lock_guard lock(s.UserChangedMutex);
    s.UserChangedHandlers.clear();
    // Numbering restarts at 1, so tokens given out earlier must not be used for removal
    // afterwards.
    s.NextUserChangedToken = 0;
}

}  // namespace kt
