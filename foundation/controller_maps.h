#pragma once
// Gamepad preferences applied to the controller maps, the kind of network connection, and the
// push-notification service of builds without push notifications.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kt {

class IPlayerPrefs;

// The controller maps of the input layer: players, each with joystick maps of bindings from
// an input action to a controller element.
struct InputAction {
    int32_t id = 0;
    std::string descriptiveName;
};

struct ActionElementMap {
    int32_t actionId = 0;
    std::string elementIdentifierName;
    bool invert = false;
};

struct JoystickMap {
    std::vector<ActionElementMap> bindings;
};

struct InputPlayer {
    int32_t id = 0;
    bool isSystem = false;
    std::vector<JoystickMap> joystickMaps;
};

struct InputMappings {
    std::vector<InputAction> actions;
    std::vector<InputPlayer> players;

    // The descriptive name of an action id; empty for an unknown id.
    const std::string& ActionName(int32_t actionId) const;
};

class ControllerMapSettings {
public:
    static constexpr const char* HORIZ_SCROLL_ACTION_NAME = "UIScrollX";
    static constexpr const char* VERT_SCROLL_ACTION_NAME = "UIScrollY";
    static constexpr const char* CURSOR_HORIZONTAL_ACTION_NAME = "UIHorizontal";
    static constexpr const char* CURSOR_VERTICAL_ACTION_NAME = "UIVertical";
    static constexpr const char* PAUSE_BUTTON_NAME = "+ Button";
    static constexpr const char* MANUAL_BUTTON_NAME = "- Button";
    static constexpr const char* INVERT_SCROLL_SETTING_PREF_KEY = "InvertScroll";
    static constexpr const char* INVERT_CURSOR_SETTING_PREF_KEY = "InvertCursor";
    static constexpr const char* INVERT_PAUSE_MANUAL_SETTING_PREF_KEY = "InvertPauseManual";

    int32_t pauseActionId = 14;
    int32_t manualActionId = 15;

    ControllerMapSettings(IPlayerPrefs& playerPrefs, InputMappings& mappings)
        : _playerPrefs(playerPrefs), _mappings(mappings) {}

    bool InvertCursor() const;
    void SetInvertCursor(bool value);
    bool InvertScroll() const;
    void SetInvertScroll(bool value);
    bool InvertPauseManual() const;
    void SetInvertPauseManual(bool value);

    void Initialize() { UpdateJoystickMaps(); }
    // Applies the three preferences to every joystick map of every player but the system one.
    void UpdateJoystickMaps();

private:
    IPlayerPrefs& _playerPrefs;
    InputMappings& _mappings;
};

enum class NetworkReachability : int32_t {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// Reachability from the network interfaces of this machine: a non-loopback interface that is
// up counts as a local network.
NetworkReachability DetectInternetReachability();

class NetStatService {
public:
    enum class Status : int32_t { no_connection = 0, mobile_3g = 1, mobile_4g = 2, wifi = 3, lan = 4 };

    explicit NetStatService(std::function<NetworkReachability()> reachability = DetectInternetReachability)
        : _reachability(std::move(reachability)) {}

    // Throws std::out_of_range for a reachability value it does not know.
    Status CurrentStatus() const;

private:
    std::function<NetworkReachability()> _reachability;
};

class IPushNotifyService {
public:
    virtual ~IPushNotifyService() = default;
    virtual std::optional<std::string> GetPushPlatform() const = 0;
};

class NullPushNotifyService final : public IPushNotifyService {
public:
    std::optional<std::string> GetPushPlatform() const override { return std::nullopt; }
};

}  // namespace kt
