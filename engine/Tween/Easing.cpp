/*
 * Turns a linear progress into an eased one by running the chosen tweeny curve from 0 to 1, with
 * both ends answered here before the library is asked.
 */
#include "engine/Tween/Easing.h"

#include <cstdint>  // tweeny uses fixed-width types without including this header
#include <tweeny/tweeny.h>

namespace Engine {

float Evaluate(Ease ease, float t)
{
    if (t <= 0)
        return 0;
    // A tween's last step passes exactly 1, so it lands on its end value whichever curve it uses.
    if (t >= 1)
        return 1;
    using namespace tweeny;
    switch (ease) {
    case Ease::Linear: return easing::linear.run(t, 0.f, 1.f);
    case Ease::InQuad: return easing::quadraticIn.run(t, 0.f, 1.f);
    case Ease::OutQuad: return easing::quadraticOut.run(t, 0.f, 1.f);
    case Ease::InOutQuad: return easing::quadraticInOut.run(t, 0.f, 1.f);
    case Ease::InCubic: return easing::cubicIn.run(t, 0.f, 1.f);
    case Ease::OutCubic: return easing::cubicOut.run(t, 0.f, 1.f);
    case Ease::InOutCubic: return easing::cubicInOut.run(t, 0.f, 1.f);
    case Ease::InSine: return easing::sinusoidalIn.run(t, 0.f, 1.f);
    case Ease::OutSine: return easing::sinusoidalOut.run(t, 0.f, 1.f);
    case Ease::InOutSine: return easing::sinusoidalInOut.run(t, 0.f, 1.f);
    case Ease::InExpo: return easing::exponentialIn.run(t, 0.f, 1.f);
    case Ease::OutExpo: return easing::exponentialOut.run(t, 0.f, 1.f);
    case Ease::InOutExpo: return easing::exponentialInOut.run(t, 0.f, 1.f);
    // The back and elastic curves leave 0..1 on the way, so whatever receives the result must cope
    // with values slightly below 0 or above 1.
    case Ease::InBack: return easing::backIn.run(t, 0.f, 1.f);
    case Ease::OutBack: return easing::backOut.run(t, 0.f, 1.f);
    case Ease::InOutBack: return easing::backInOut.run(t, 0.f, 1.f);
    case Ease::OutBounce: return easing::bounceOut.run(t, 0.f, 1.f);
    case Ease::OutElastic: return easing::elasticOut.run(t, 0.f, 1.f);
    }
    // Reached only by a value that matches no case above; progress then stays linear.
    return t;
}

}  // namespace Engine
