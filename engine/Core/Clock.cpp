#include "engine/Core/Clock.h"

namespace Engine {

void Clock::Advance(double realDelta)
{
    if (realDelta < 0)
        realDelta = 0;
    // A long stall (a debugger, a suspended laptop) must not fast-forward the game by minutes.
    constexpr double maxStep = 0.25;
    if (realDelta > maxStep)
        realDelta = maxStep;
    _realDelta = realDelta;
    _gameDelta = realDelta * _timeScale;
    _realTime += _realDelta;
    _gameTime += _gameDelta;
    ++_frame;
}

}  // namespace Engine
