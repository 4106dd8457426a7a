/*
 * Turns show and hide reports into from-to messages and, at the receiving end, thins them out to
 * the screens of interest. The tracker builds each message from the top of its stack before it
 * changes the count or the start time, so a message holds both as they stood before the move. A
 * move between equal names is not published. The filter reads through its own subscriber and adds
 * up the time of the moves it drops.
 */
#include "ui/framework/scene_events.h"

#include <sstream>

#include "engine/log.h"

namespace kt {

std::string SceneChangeMessage::ToString() const {
    std::ostringstream out;
    out << PreviousSceneName << " \u2192 " << SceneName << " \u0394 " << TimeScreenPreviousSec;
    return out.str();
}

ScreenTracker::ScreenTracker(PubSubService& pubSub, std::function<double()> now)
    : _pubSub(&pubSub), _now(std::move(now)) {}

std::shared_ptr<SceneChangeMessage> ScreenTracker::Message(const std::string& previous,
                                                           const std::string& scene) const {
    auto m = std::make_shared<SceneChangeMessage>();
    m->PreviousSceneName = previous;
    m->SceneName = scene;
    // Time runs from the last published show or hide: with a start of 10 and a clock at 25 the
    // message says 15.
    m->TimeScreenPreviousSec = _now() - _previousScreenStartTime;
    m->ScreenCount = _screenCount;
    return m;
}

void ScreenTracker::OnDialogShown(const std::string& screen) {
    const std::string previous = _stack.empty() ? kNoScreen : _stack.back();
    auto m = Message(previous, screen);
    // The message already holds the count before this step, so the first show carries 0. A
    // repeated show of the top screen still counts, but it ends on the next line with silent pops
    // left pending.
    ++_screenCount;
    if (previous == screen) return;
    _pubSub->Publish("SceneDirector", m);
    _previousScreenStartTime = _now();
    // Silent hides are settled here: with A and B stacked, a silent hide of B and a show of C
    // reports B to C and leaves A and C. The empty check ends the loop when more hides are pending
    // than screens.
    for (; _latentPop > 0 && !_stack.empty(); --_latentPop) _stack.pop_back();
    _latentPop = 0;
    _stack.push_back(screen);
}

void ScreenTracker::OnDialogHid(const std::string& screen, bool silent) {
    if (silent) {
        ++_latentPop;
        return;
    }
    if (_stack.empty()) {
        // Nothing was shown: a hide without a show reports no move.
        Log::Warning("ScreenTracker: " + screen + " hidden with no screen shown");
        return;
    }
    const std::string previous = _stack.back();
    _stack.pop_back();
    const std::string scene = _stack.empty() ? kNoScreen : _stack.back();
    auto m = Message(previous, scene);
    ++_screenCount;
    if (previous != scene) {
        _pubSub->Publish("SceneDirector", m);
        _previousScreenStartTime = _now();
    }
}

void ScreenTracker::OnWebPage() {
    const std::string previous = _stack.empty() ? kNoScreen : _stack.back();
    if (previous == kExternalWebPage) return;
    auto m = Message(previous, kExternalWebPage);
    // The page takes no part in the running count. Stack, count and start time stay as they are,
    // so the screen underneath keeps gathering time.
    m->ScreenCount = 0;
    _pubSub->Publish("SceneDirector", m);
}

SceneEventFilter::SceneEventFilter(PubSubService& pubSub, std::set<std::string> interestingScenes,
                                   std::string channel)
    : _pubSub(&pubSub), _subscriber(pubSub.RegisterSubscriber()), _interesting(std::move(interestingScenes)) {
    _pubSub->Subscribe(_subscriber, channel);
}

SceneEventFilter::~SceneEventFilter() { Unsub(); }

void SceneEventFilter::Unsub() {
    // Makes a second call harmless, as when the destructor follows an explicit Unsub.
    if (!_subscribed) return;
    _subscribed = false;
    _pubSub->UnsubscribeAll(_subscriber);
}

std::vector<std::shared_ptr<const SceneChangeMessage>> SceneEventFilter::FilteredMessages() {
    std::vector<std::shared_ptr<const SceneChangeMessage>> kept;
    if (!_subscribed) return kept;
    for (const auto& envelope : _pubSub->Messages(_subscriber)) {
        auto* m = dynamic_cast<const SceneChangeMessage*>(envelope->Message.get());
        if (!m) continue;
        // Both ends must be in the set. With A and C in it, A to B (5 s) and B to C (3 s) are both
        // dropped, and a following C to A of 4 s is reported as 12 s. The sum outlives the call,
        // so it can reach a message of a later batch.
        if (_interesting.count(m->SceneName) && _interesting.count(m->PreviousSceneName)) {
            // A copy carries the skipped time: the published message is shared with others.
            auto copy = std::make_shared<SceneChangeMessage>(*m);
            copy->TimeScreenPreviousSec += _skipped;
            _skipped = 0;
            kept.push_back(std::move(copy));
        } else {
            _skipped += m->TimeScreenPreviousSec;
        }
    }
    return kept;
}

}  // namespace kt
