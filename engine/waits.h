#pragma once
// Small wait objects for routines.

namespace kt {

// Ends at the n-th time the scheduler asks (the first ask is when it is awaited), so
// WaitForFrames(1) does not wait and WaitForFrames(2) waits one frame.
class WaitForFrames {
public:
    explicit WaitForFrames(int frames) : _targetFrames(frames) {}
    bool keepWaiting() { return ++_frameCount < _targetFrames; }

private:
    int _frameCount = 0;
    int _targetFrames;
};

}  // namespace kt
