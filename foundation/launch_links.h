#pragma once
// Launch links: the link the application was started with (a phone link, or an invite key on the
// desktop command line) and a callback for links that arrive while it runs. One implementation
// per platform family; how the platform delivers links is the platform layer's business, these
// services see only the link text. An empty link means "no link".

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kt {

class ILaunchURLService {
public:
    using Callback = std::function<void(const std::string& url)>;
    virtual ~ILaunchURLService() = default;
    virtual const std::string& LaunchURL() const = 0;
    virtual const Callback& OpenURLCallback() const = 0;
    virtual void SetOpenURLCallback(Callback callback) = 0;
};

// The shared fields of the implementations.
class LaunchURLServiceBase : public ILaunchURLService {
public:
    const std::string& LaunchURL() const override { return _launchURL; }
    const Callback& OpenURLCallback() const override { return _openURLCallback; }
    void SetOpenURLCallback(Callback callback) override { _openURLCallback = std::move(callback); }

protected:
    std::string _launchURL;
    Callback _openURLCallback;
};

// Desktop builds and the editor: the link is built once from the command line; no link arrives
// while the game runs, so the callback is never called.
class StandaloneLaunchURLService : public LaunchURLServiceBase {
public:
    static constexpr const char* kInviteKeyArgument = "invitekey=";

    // `customScheme` + "://" + ("invite/" + key of the last argument starting with "invitekey="),
    // or the last argument that is itself a link of the scheme (as the desktop hands a program
    // the link it was opened for), whichever comes last.
    StandaloneLaunchURLService(std::string customScheme, const std::vector<std::string>& arguments);

private:
    std::string _customScheme;
};

// Android: the link is the data string of the intent that started the activity, read again at
// every resume; a new link (differing from the last one reported) goes to the callback once.
class AndroidLaunchURLService : public LaunchURLServiceBase {
public:
    // Reads the current intent's data string (empty when it has none).
    using IntentDataReader = std::function<std::string()>;

    explicit AndroidLaunchURLService(IntentDataReader readIntentData);
    // Registered with the application lifecycle as a resume handler.
    void OnResume();

private:
    IntentDataReader _readIntentData;
    std::string _cachedLaunchURL;
};

// iOS: the link reported by the application delegate at start; the delegate's open-link event
// calls OnOpenURL.
class IOSLaunchURLService : public LaunchURLServiceBase {
public:
    explicit IOSLaunchURLService(std::string launchURL) { _launchURL = std::move(launchURL); }
    void OnOpenURL(const std::string& url);
};

// Any other platform: no link, the callback is never called.
class NullLaunchURLService : public LaunchURLServiceBase {
public:
    void OnOpenURL(const std::string&) {}
};

}  // namespace kt
