#include "foundation/launch_links.h"

#include <string_view>
#include <utility>

namespace kt {

StandaloneLaunchURLService::StandaloneLaunchURLService(std::string customScheme,
                                                       const std::vector<std::string>& arguments)
    : _customScheme(std::move(customScheme)) {
    const std::string_view prefix = kInviteKeyArgument;
    std::string path;
    for (const std::string& argument : arguments) {
        if (argument.starts_with(prefix)) path = "invite/" + argument.substr(prefix.size());
    }
    _launchURL = _customScheme + "://" + path;
}

AndroidLaunchURLService::AndroidLaunchURLService(IntentDataReader readIntentData)
    : _readIntentData(std::move(readIntentData)) {
    if (_readIntentData) _launchURL = _readIntentData();
    _cachedLaunchURL = _launchURL;
}

void AndroidLaunchURLService::OnResume() {
    if (!_readIntentData) return;
    _launchURL = _readIntentData();
    if (_openURLCallback && !_launchURL.empty() && _launchURL != _cachedLaunchURL) {
        _cachedLaunchURL = _launchURL;
        _openURLCallback(_launchURL);
    }
}

void IOSLaunchURLService::OnOpenURL(const std::string& url) {
    _launchURL = url;
    if (_openURLCallback) _openURLCallback(url);
}

}  // namespace kt
