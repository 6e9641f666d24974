#pragma once
// Frame time. Real time is what the backend's clock reports; game time advances by real time
// times `timeScale`, so a time scale of 0 freezes every tween, task and blink that runs on game
// time while real-time waits go on.

#include <cstdint>

namespace Engine {

class Clock {
public:
    // Moves to the next frame; `realDelta` is the real time since the previous frame in seconds.
    void Advance(double realDelta);

    double RealTime() const { return _realTime; }
    double GameTime() const { return _gameTime; }
    float DeltaTime() const { return static_cast<float>(_gameDelta); }
    float RealDeltaTime() const { return static_cast<float>(_realDelta); }
    std::uint64_t Frame() const { return _frame; }

    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }

    int TargetFrameRate() const { return _targetFrameRate; }
    // Frames per second the loop aims at; values below 1 fall back to 60.
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps < 1 ? 60 : fps; }

private:
    double _realTime = 0;
    double _gameTime = 0;
    double _realDelta = 0;
    double _gameDelta = 0;
    float _timeScale = 1;
    int _targetFrameRate = 60;
    std::uint64_t _frame = 0;
};

}  // namespace Engine
