#pragma once
// Animation clips as data: keyframes of a pose (offset of position, scale, rotation, opacity) over
// time, sampled with linear interpolation between keyframes and held before the first and after
// the last. Designers write them as JSON:
//     {"name": "Unlock", "duration": 0.6, "loop": false,
//      "keyframes": [{"time": 0, "scale": 0.2, "opacity": 0}, {"time": 0.6, "scale": 1, "opacity": 1}]}
// Members of a keyframe that are left out keep the neutral pose (no offset, scale 1, rotation 0,
// opacity 1). Rotation is in degrees; the renderer does not turn pictures, so it is data for code
// that reads the pose.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Core/Math.h"

namespace Engine {

struct AnimationPose {
    Vec2 position{0, 0};
    float scale = 1;
    float rotation = 0;
    float opacity = 1;

    friend bool operator==(const AnimationPose&, const AnimationPose&) = default;
};

struct AnimationKeyframe {
    float time = 0;  // seconds from the clip's start
    AnimationPose pose;
};

struct AnimationClip {
    std::string name;
    float duration = 0;  // seconds; 0 holds the first keyframe
    bool loop = false;
    std::vector<AnimationKeyframe> keyframes;  // in time order

    // The pose at `seconds` from the start; a looping clip wraps, others hold the end.
    AnimationPose Sample(float seconds) const;
    // The pose at a fraction of the duration (clamped to 0..1, whatever `loop` says).
    AnimationPose SampleNormalised(float normalisedTime) const;

    // Throws std::invalid_argument naming what is wrong: no name, a negative or non-finite number,
    // keyframes out of time order or beyond the duration, more than 256 keyframes.
    static AnimationClip FromJson(const nlohmann::json& json);
};

}  // namespace Engine
