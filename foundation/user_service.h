#pragma once
// Who plays on this device: the display name, the platform user id and e-mail as last stored
// by the platform sign-in, and the default names of seats.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/async_service.h"
#include "foundation/platform_info.h"

namespace kt {

class ILocalisationService;
class IPlayerPrefs;

// The platform's sign-in service; it writes the signed-in account into the preferences.
class IPlatformService {
public:
    virtual ~IPlatformService() = default;
    virtual Routine AuthenticationRoutine() = 0;
    virtual std::optional<std::string> GetUserId() = 0;
    virtual std::string GetAuthToken() = 0;
    virtual bool IsOnline() = 0;
    virtual bool IsAuthenticated() = 0;
    virtual bool CanAuthenticatePostLaunch() = 0;
    virtual bool RequiresAuthenticateForOnlineServices() = 0;
    virtual bool IsAuthenticatedForOnlineServices() = 0;
    virtual Routine AuthenticationRoutineForOnlineServices() = 0;
    virtual bool IsCommunicationRestricted() = 0;
};

class INameGenerator {
public:
    virtual ~INameGenerator() = default;
    virtual std::string GetAIName(ILocalisationService* localisation, int aiIdx) = 0;
};

struct LoginEventArgs {
    LoginEventArgs(std::string uid, std::string username, std::string email)
        : UserId(std::move(uid)), Username(std::move(username)), Email(std::move(email)) {}
    std::string UserId;
    std::string Username;
    std::string Email;
};

class UserService : public AsyncService {
public:
    enum class ePlayerType : int32_t { Human = 0, AI = 1 };
    using LoginEventHandler = std::function<void(UserService& sender, const LoginEventArgs&)>;
    using UserChangedEvent = std::function<void()>;

    // `platform` answers whether this is a desktop or editor build; null means the shared
    // platform information.
    UserService(RoutineRunner& runner, IPlatformService& platformService, IPlayerPrefs& playerPrefs,
                std::string keyUserLogin, std::string keyUserEmail, std::string keyUserId,
                std::string keyUserValidated, INameGenerator* nameGenerator,
                const PlatformInfo* platform = nullptr);

    const std::string& Username() const { return _username; }
    const std::string& UserEmail() const { return _userEmail; }
    const std::string& UserId() const { return _userId; }
    bool IsLoggedIn() const { return !_userId.empty(); }

    void LoadFromPrefs();
    virtual std::string GetUserName(ILocalisationService* localisation, ePlayerType userType,
                                    int playerIdx);
    std::optional<std::string> GetFirstPartyUserID() { return _platformService.GetUserId(); }
    std::optional<std::string> GetNetworkingID();
    std::string GetAuthToken() { return _platformService.GetAuthToken(); }
    bool CanAuthenticatePostLaunch() { return _platformService.CanAuthenticatePostLaunch(); }
    bool IsAuthenticatedForOnlineServices() {
        return _platformService.IsAuthenticatedForOnlineServices();
    }
    bool RequiresAuthenticateForOnlineServices() {
        return _platformService.RequiresAuthenticateForOnlineServices();
    }
    Routine AuthenticateUser();
    Routine AuthenticateUserForOnlineServices();
    void RegenerateUserId();
    // "guest" and a number from 1 to 9999, from the platform's general random source.
    static std::string GenerateUserName();
    // Full-width forms (U+3000, U+FF01..U+FF5E, U+FFE0..U+FFE5) as their plain characters.
    static std::string FoldFullWidth(std::string_view name);

    // Called by the platform service after every sign-in attempt.
    void OnLogin();
    // Handlers return a token for removal.
    int AddLoginHandler(LoginEventHandler handler);
    void RemoveLoginHandler(int token);

    void OnUserChanged();
    static int AddUserChangedHandler(UserChangedEvent handler);
    static void RemoveUserChangedHandler(int token);
    static void ResetUserChangedHandlers();

protected:
    Routine LoadRoutine() override;

private:
    IPlatformService& _platformService;
    IPlayerPrefs& _playerPrefs;
    std::string _username;
    std::string _userEmail;
    std::string _userId;
    std::string _keyUserLogin;
    std::string _keyUserEmail;
    std::string _keyUserId;
    std::string _keyUserValidated;
    INameGenerator* _nameGenerator;
    const PlatformInfo* _platform;
    std::vector<std::pair<int, LoginEventHandler>> _loginHandlers;
    int _nextLoginToken = 0;
};

}  // namespace kt
