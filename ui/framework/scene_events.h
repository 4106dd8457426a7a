#pragma once
// Screen-change messages for analytics.
//
// ScreenTracker keeps a stack of screen names and publishes a SceneChangeMessage on the
// "SceneDirector" channel whenever a screen reports itself shown or hidden, or an external web
// page is opened: the screen left, the screen reached, the seconds spent on the screen left and
// a running count. A hide may be silent: its pop waits for the next show, so a dialog replaced by
// another reports one move, not two.
//
// SceneEventFilter drains those messages and keeps only the moves between screens of a set,
// carrying the time of the screens in between over to the next kept move.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/pubsub.h"

namespace kt {

inline constexpr const char* kNoScreen = "not_applicable";
inline constexpr const char* kExternalWebPage = "external_web_page";

struct SceneChangeMessage : IPubSubMessage {
    std::string SceneName;
    std::string PreviousSceneName;
    double TimeScreenPreviousSec = 0;
    uint32_t ScreenCount = 0;
    std::string ToString() const override;
};

class ScreenTracker {
public:
    // `now` reads the session's clock in seconds.
    ScreenTracker(PubSubService& pubSub, std::function<double()> now);

    void OnDialogShown(const std::string& screen);
    void OnDialogHid(const std::string& screen, bool silent);
    void OnWebPage();
    uint32_t ScreenCount() const { return _screenCount; }
    const std::vector<std::string>& Stack() const { return _stack; }

private:
    std::shared_ptr<SceneChangeMessage> Message(const std::string& previous, const std::string& scene) const;
    PubSubService* _pubSub;
    std::function<double()> _now;
    uint32_t _screenCount = 0;
    double _previousScreenStartTime = 0;
    int _latentPop = 0;
    std::vector<std::string> _stack;
};

class SceneEventFilter {
public:
    SceneEventFilter(PubSubService& pubSub, std::set<std::string> interestingScenes,
                     std::string channel = "SceneDirector");
    ~SceneEventFilter();
    // The kept messages since the last call, in order (the filter's mailbox is emptied).
    std::vector<std::shared_ptr<const SceneChangeMessage>> FilteredMessages();
    void Unsub();
    double SkippedSceneTime() const { return _skipped; }

private:
    PubSubService* _pubSub;
    Subscriber _subscriber;
    std::set<std::string> _interesting;
    double _skipped = 0;
    bool _subscribed = true;
};

}  // namespace kt
