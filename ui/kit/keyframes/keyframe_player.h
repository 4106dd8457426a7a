#pragma once
// A small keyframe player for the animated parts of card art and characters.
//
// A clip is a named timeline: per part (a child image, by name) a list of keys, each a time and
// a pose (position, rotation, scale, opacity), and a list of events at given times ("soundEvent"
// with the sound's name, for one). The player runs one clip at a time; Play can fade from the
// pose on screen into the new clip over a given time; a looping clip wraps and raises its events
// again each time round. Time moves only in Advance(seconds), so the frame driver steps it and a
// test steps it by hand. Between keys poses are interpolated linearly; before the first key a
// part holds the first key's pose, after the last the last's.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kt {

struct KeyPose {
    double x = 0, y = 0, rotation = 0, scale = 1, opacity = 1;
    bool operator==(const KeyPose&) const = default;
};

struct Keyframe {
    double time = 0;
    KeyPose pose;
};

struct ClipEvent {
    double time = 0;
    std::string name;      // "soundEvent", ...
    std::string argument;  // the sound group, ...
};

struct KeyframeClip {
    std::string name;
    double length = 1;
    bool loop = false;
    std::map<std::string, std::vector<Keyframe>> tracks;  // by part name, keys in time order
    std::vector<ClipEvent> events;                        // in time order
};

KeyPose Lerp(const KeyPose& a, const KeyPose& b, double t);
// A track's pose at `time` (clamped to its keys).
KeyPose SampleTrack(const std::vector<Keyframe>& keys, double time);

class KeyframePlayer {
public:
    using EventHandler = std::function<void(const ClipEvent&)>;

    void AddClip(KeyframeClip clip);
    bool HasClip(const std::string& name) const { return _clips.contains(name); }
    void SetEventHandler(EventHandler handler) { _onEvent = std::move(handler); }

    // Starts the clip from its beginning, blending from the current poses over `fadeSeconds`.
    // An unknown clip is refused (false) and the current one keeps playing.
    bool Play(const std::string& clip, double fadeSeconds = 0);
    // Stops and shows the current clip's first frame.
    void StopAtFrameZero();
    // Stops and puts every part back to its rest pose (no clip).
    void Reset();
    void Advance(double seconds);

    const std::string& CurrentClip() const { return _current; }
    bool Playing() const { return _playing; }
    double ClipTime() const { return _time; }
    // The pose of a part now; the rest pose for a part the clip does not move.
    KeyPose PoseOf(const std::string& part) const;
    // Every part any clip moves.
    std::vector<std::string> Parts() const;

private:
    KeyPose ClipPose(const std::string& part) const;
    void RaiseEvents(double from, double to);

    std::map<std::string, KeyframeClip> _clips;
    std::string _current;
    double _time = 0;
    bool _playing = false;
    double _fadeTotal = 0, _fadeLeft = 0;
    std::map<std::string, KeyPose> _fadeFrom;
    EventHandler _onEvent;
};

}  // namespace kt
