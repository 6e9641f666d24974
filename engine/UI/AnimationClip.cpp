/*
 * Loads animation clips from JSON and computes the pose at a given time. FromJson rejects data
 * that sampling could not use: an empty keyframe list, falling times or numbers out of range.
 * Sample then finds the two keyframes around the time and blends them, and SampleNormalised
 * converts a fraction to seconds for it. Clips filled in by code skip those checks, so Sample
 * copes with an empty list and a zero span itself.
 */
#include "engine/UI/AnimationClip.h"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Engine {

namespace {

// The error message in FromJson spells this number out, so change both together.
constexpr std::size_t MaxKeyframes = 256;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Rotation is blended as a plain number, not along the shorter arc: halfway from 350 to 10 is 180.
AnimationPose Interpolate(const AnimationPose& a, const AnimationPose& b, float t)
{
    return {{Lerp(a.position.x, b.position.x, t), Lerp(a.position.y, b.position.y, t)},
            Lerp(a.scale, b.scale, t),
            Lerp(a.rotation, b.rotation, t),
            Lerp(a.opacity, b.opacity, t)};
}

// Only a missing key gives the fallback; a key holding null or text throws.
float Number(const nlohmann::json& object, const char* key, float fallback, const std::string& where)
{
    const auto found = object.find(key);
    if (found == object.end())
        return fallback;
    if (!found->is_number())
        throw std::invalid_argument(where + ": '" + key + "' must be a number");
    const double value = found->get<double>();
    // Checked as a double, before narrowing to float; exactly 1e6 either way is still accepted.
    if (!std::isfinite(value) || std::fabs(value) > 1e6)
        throw std::invalid_argument(where + ": '" + key + "' is out of range");
    return static_cast<float>(value);
}

}  // namespace

AnimationPose AnimationClip::Sample(float seconds) const
{
    if (keyframes.empty())
        return {};
    if (loop && duration > 0) {
        // fmod keeps the sign of its first argument: -0.25 in a one-second clip stays -0.25, and
        // adding the duration makes it 0.75.
        seconds = std::fmod(seconds, duration);
        if (seconds < 0)
            seconds += duration;
    }
    if (seconds <= keyframes.front().time)
        return keyframes.front().pose;
    for (std::size_t i = 1; i < keyframes.size(); ++i) {
        const AnimationKeyframe& next = keyframes[i];
        // The strict comparison lets two keyframes share a time to make a jump. With times 0, 0.5,
        // 0.5 and 1, sampling at 0.5 passes both middle ones and starts from the second.
        if (seconds < next.time) {
            const AnimationKeyframe& previous = keyframes[i - 1];
            const float span = next.time - previous.time;
            // Between keyframes at 0.2 and 0.6, a time of 0.3 gives a blend of 0.25.
            return Interpolate(previous.pose, next.pose, span > 0 ? (seconds - previous.time) / span : 1.f);
        }
    }
    return keyframes.back().pose;
}

AnimationPose AnimationClip::SampleNormalised(float normalisedTime) const
{
    const float t = normalisedTime < 0 ? 0.f : (normalisedTime > 1 ? 1.f : normalisedTime);
    const bool wasLooping = loop;
    // At exactly 1 a looping clip would wrap to its start; the normalised form means the end.
    if (!wasLooping || t < 1)
        return Sample(t * duration);
    // Copies the whole clip, keyframes included, but only when a looping clip is asked for its
    // very end.
    AnimationClip held = *this;
    held.loop = false;
    return held.Sample(duration);
}

AnimationClip AnimationClip::FromJson(const nlohmann::json& json)
{
    if (!json.is_object())
        throw std::invalid_argument("an animation clip must be an object");
    AnimationClip clip;
    // The name is read first because the later error messages quote it.
    const auto name = json.find("name");
    if (name == json.end() || !name->is_string() || name->get<std::string>().empty())
        throw std::invalid_argument("an animation clip needs a non-empty 'name'");
    clip.name = name->get<std::string>();
    const std::string where = "clip '" + clip.name + "'";
    clip.duration = Number(json, "duration", 0, where);
    if (clip.duration < 0)
        throw std::invalid_argument(where + ": 'duration' must not be negative");
    if (const auto loop = json.find("loop"); loop != json.end()) {
        if (!loop->is_boolean())
            throw std::invalid_argument(where + ": 'loop' must be true or false");
        clip.loop = loop->get<bool>();
    }
    const auto frames = json.find("keyframes");
    if (frames == json.end() || !frames->is_array() || frames->empty())
        throw std::invalid_argument(where + ": 'keyframes' must be a non-empty array");
    if (frames->size() > MaxKeyframes)
        throw std::invalid_argument(where + ": more than 256 keyframes");
    // Lies below every legal time, so a first keyframe at 0 passes. Equal times pass too; only a
    // falling one is refused.
    float lastTime = -1;
    for (const auto& frame : *frames) {
        if (!frame.is_object())
            throw std::invalid_argument(where + ": every keyframe must be an object");
        AnimationKeyframe keyframe;
        keyframe.time = Number(frame, "time", 0, where);
        if (keyframe.time < lastTime || keyframe.time < 0 || keyframe.time > clip.duration)
            throw std::invalid_argument(where + ": keyframe times must rise from 0 to the duration");
        lastTime = keyframe.time;
        // Omitted members take the neutral value, not the one from the previous keyframe.
        keyframe.pose.position = {Number(frame, "x", 0, where), Number(frame, "y", 0, where)};
        keyframe.pose.scale = Number(frame, "scale", 1, where);
        keyframe.pose.rotation = Number(frame, "rotation", 0, where);
        keyframe.pose.opacity = Number(frame, "opacity", 1, where);
        if (keyframe.pose.opacity < 0 || keyframe.pose.opacity > 1)
            throw std::invalid_argument(where + ": 'opacity' must be from 0 to 1");
        clip.keyframes.push_back(keyframe);
    }
    return clip;
}

}  // namespace Engine
