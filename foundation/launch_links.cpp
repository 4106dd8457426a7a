/*
 * Each service fills the shared launch link in its constructor. The Android and iOS ones replace
 * it when a later link comes in and pass that on through the stored callback, which may be unset.
 */
#include "foundation/launch_links.h"

#include <string_view>
#include <utility>

namespace kt {

StandaloneLaunchURLService::StandaloneLaunchURLService(std::string customScheme,
                                                       const std::vector<std::string>& arguments)
    : _customScheme(std::move(customScheme)) {
    const std::string_view prefix = kInviteKeyArgument;
    const std::string link = _customScheme + "://";
    std::string path;
    for (const std::string& argument : arguments) {
        if (argument.starts_with(prefix)) path = "invite/" + argument.substr(prefix.size());
        // The link's own checks (our scheme, the invite host, a well-formed key) come later.
        else if (argument.starts_with(link)) path = argument.substr(link.size());
    }
    _launchURL = link + path;
}

AndroidLaunchURLService::AndroidLaunchURLService(IntentDataReader readIntentData)
    : _readIntentData(std::move(readIntentData)) {
    if (_readIntentData) _launchURL = _readIntentData();
    // The start link counts as already reported, so a resume that reads the same intent stays
    // silent.
    _cachedLaunchURL = _launchURL;
}

void AndroidLaunchURLService::OnResume() {
    if (!_readIntentData) return;
    _launchURL = _readIntentData();
    // While no callback is set the cached link is left alone, so a new link can still be reported
    // at a later resume.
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
