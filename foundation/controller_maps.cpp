/*
 * Applies the player's stored input choices to the joystick bindings, and reports what kind of
 * network connection there is. The setters only write a preference; bindings change when
 * UpdateJoystickMaps next runs and reads the preferences back.
 */
#include "foundation/controller_maps.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "foundation/player_prefs.h"

namespace kt {

// The first action with the id wins. An unknown id gives a shared empty string, so the returned
// reference is valid either way; otherwise it points into actions and lasts only while that list
// is unchanged.
const std::string& InputMappings::ActionName(int32_t actionId) const {
    static const std::string kNone;
    for (const auto& a : actions) {
        if (a.id == actionId) return a.descriptiveName;
    }
    return kNone;
}

bool ControllerMapSettings::InvertCursor() const {
    return _playerPrefs.GetBool(INVERT_CURSOR_SETTING_PREF_KEY, false);
}
void ControllerMapSettings::SetInvertCursor(bool value) {
    _playerPrefs.SetBool(INVERT_CURSOR_SETTING_PREF_KEY, value);
}
bool ControllerMapSettings::InvertScroll() const {
    return _playerPrefs.GetBool(INVERT_SCROLL_SETTING_PREF_KEY, false);
}
void ControllerMapSettings::SetInvertScroll(bool value) {
    _playerPrefs.SetBool(INVERT_SCROLL_SETTING_PREF_KEY, value);
}
bool ControllerMapSettings::InvertPauseManual() const {
    return _playerPrefs.GetBool(INVERT_PAUSE_MANUAL_SETTING_PREF_KEY, false);
}
void ControllerMapSettings::SetInvertPauseManual(bool value) {
    _playerPrefs.SetBool(INVERT_PAUSE_MANUAL_SETTING_PREF_KEY, value);
}

// Writes each setting outright instead of toggling it, so running this again with the same
// preferences changes nothing.
void ControllerMapSettings::UpdateJoystickMaps() {
    const bool invertScroll = InvertScroll();
    const bool invertCursor = InvertCursor();
    const bool swap = InvertPauseManual();
    for (auto& player : _mappings.players) {
        if (player.isSystem) continue;
        for (auto& map : player.joystickMaps) {
            for (auto& b : map.bindings) {
                const std::string& action = _mappings.ActionName(b.actionId);
                if (action == HORIZ_SCROLL_ACTION_NAME || action == VERT_SCROLL_ACTION_NAME) {
                    b.invert = invertScroll;
                } else if (action == CURSOR_HORIZONTAL_ACTION_NAME ||
                           action == CURSOR_VERTICAL_ACTION_NAME) {
                    b.invert = invertCursor;
                }
                // Goes by the physical button's name, not its present action; testing the action
                // would swap the two back on every second run.
                if (b.elementIdentifierName == PAUSE_BUTTON_NAME) {
                    b.actionId = swap ? manualActionId : pauseActionId;
                } else if (b.elementIdentifierName == MANUAL_BUTTON_NAME) {
                    b.actionId = swap ? pauseActionId : manualActionId;
                }
            }
        }
    }
}

NetworkReachability DetectInternetReachability() {
    std::error_code ec;
    // With the error code overload, a directory that cannot be opened gives an empty walk, and so
    // NotReachable, instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net", ec)) {
        if (entry.path().filename() == "lo") continue;
        std::ifstream state(entry.path() / "operstate");
        std::string s;
        // The first interface that is up, loopback aside, decides; whatever its kind, it is
        // reported as a local area network.
        if (state >> s && s == "up") return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    return NetworkReachability::NotReachable;
}

NetStatService::Status NetStatService::CurrentStatus() const {
    switch (_reachability()) {
        case NetworkReachability::NotReachable: return Status::no_connection;
        case NetworkReachability::ReachableViaCarrierDataNetwork: return Status::mobile_3g;
        case NetworkReachability::ReachableViaLocalAreaNetwork: return Status::wifi;
    }
    // Reached only when the value is none of the three enumerators handled above.
    throw std::out_of_range("Application.internetReachability: Unknown NetworkReachability");
}

}  // namespace kt
