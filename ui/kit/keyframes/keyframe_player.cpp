/*
 * Plays named clips over a clock that the caller steps. AddClip puts keys and events in time
 * order, which sampling relies on; Play selects a clip, Advance moves the time and raises the
 * events it passes, and PoseOf samples the current track and blends it with the poses saved for a
 * fade.
 */
#include "ui/kit/keyframes/keyframe_player.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace kt {

// Rotation is mixed as a plain number, not the short way round: halfway from 350 to 10 is 180.
KeyPose Lerp(const KeyPose& a, const KeyPose& b, double t) {
    auto mix = [t](double u, double v) { return u + (v - u) * t; };
    return {mix(a.x, b.x), mix(a.y, b.y), mix(a.rotation, b.rotation), mix(a.scale, b.scale), mix(a.opacity, b.opacity)};
}

KeyPose SampleTrack(const std::vector<Keyframe>& keys, double time) {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().pose;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // Keys sharing a time make a jump: with keys at 0, 1, 1 and 2, time 1 gives the first of
        // the pair, and anything later blends from the second.
        if (time <= keys[i].time) {
            const double span = keys[i].time - keys[i - 1].time;
            return Lerp(keys[i - 1].pose, keys[i].pose, span > 0 ? (time - keys[i - 1].time) / span : 1.0);
        }
    }
    return keys.back().pose;
}

void KeyframePlayer::AddClip(KeyframeClip clip) {
    // Stable, so keys with equal times keep their given order, which decides the direction of a
    // jump.
    for (auto& [part, keys] : clip.tracks)
        std::ranges::stable_sort(keys, {}, &Keyframe::time);
    std::ranges::stable_sort(clip.events, {}, &ClipEvent::time);
    // A positive length makes each pass of Advance's loop use up time; a looping clip of length 0
    // would never finish.
    clip.length = std::max(clip.length, 1e-6);
    _clips[clip.name] = std::move(clip);
}

bool KeyframePlayer::Play(const std::string& clip, double fadeSeconds) {
    if (!_clips.contains(clip)) return false;
    _fadeFrom.clear();
    if (fadeSeconds > 0) {
        // Sampled before _current and _time change, as PoseOf reads the outgoing clip through
        // them.
        for (const auto& part : Parts()) _fadeFrom[part] = PoseOf(part);
    }
    _fadeTotal = _fadeLeft = std::max(0.0, fadeSeconds);
    _current = clip;
    _time = 0;
    _playing = true;
    RaiseEvents(-1, 0);  // events at time 0 happen as the clip starts
    return true;
}

void KeyframePlayer::StopAtFrameZero() {
    _playing = false;
    _time = 0;
    // Ends any fade too, or PoseOf would still mix in the saved poses.
    _fadeLeft = 0;
}

void KeyframePlayer::Reset() {
    _playing = false;
    // With no current clip, ClipPose returns the default pose for every part.
    _current.clear();
    _time = 0;
    _fadeLeft = 0;
}

void KeyframePlayer::RaiseEvents(double from, double to) {
    if (!_onEvent) return;
    const auto& clip = _clips.at(_current);
    // The start is excluded and the end included, so an event at 0.5 is raised once by steps 0 to
    // 0.5 and 0.5 to 1.
    for (const auto& e : clip.events)
        if (e.time > from && e.time <= to) _onEvent(e);
}

void KeyframePlayer::Advance(double seconds) {
    if (!_playing || seconds <= 0) return;
    _fadeLeft = std::max(0.0, _fadeLeft - seconds);
    const auto& clip = _clips.at(_current);
    double remaining = seconds;
    // A long step over a looping clip raises each loop's events in turn.
    while (remaining > 0 && _playing) {
        // Steps stop at the clip's end. With length 1, time 0.75 and 0.5 seconds to go, a loop
        // runs 0.25 to the end, wraps, then runs 0.25 more.
        const double step = std::min(remaining, clip.length - _time);
        const double from = _time;
        _time += step;
        remaining -= step;
        RaiseEvents(from, _time);
        if (_time >= clip.length) {
            if (clip.loop) {
                _time = 0;
                // The next step excludes its start, so events at time 0 need raising here.
                RaiseEvents(-1, 0);
            } else {
                _time = clip.length;
                _playing = false;
            }
        }
    }
}

KeyPose KeyframePlayer::ClipPose(const std::string& part) const {
    if (_current.empty()) return {};
    const auto& clip = _clips.at(_current);
    const auto it = clip.tracks.find(part);
    return it == clip.tracks.end() ? KeyPose{} : SampleTrack(it->second, _time);
}

KeyPose KeyframePlayer::PoseOf(const std::string& part) const {
    const KeyPose target = ClipPose(part);
    if (_fadeLeft <= 0 || _fadeTotal <= 0) return target;
    const auto from = _fadeFrom.find(part);
    // The weight grows as the fade runs out: 0.1 left of 0.4 gives 0.75 of the new clip.
    return Lerp(from == _fadeFrom.end() ? KeyPose{} : from->second, target, 1.0 - _fadeLeft / _fadeTotal);
}

std::vector<std::string> KeyframePlayer::Parts() const {
    // Gathers parts from all clips, so a fade also covers those only one of the two clips moves.
    std::set<std::string> parts;
    for (const auto& [name, clip] : _clips)
        for (const auto& [part, keys] : clip.tracks) parts.insert(part);
    return {parts.begin(), parts.end()};
}

}  // namespace kt
