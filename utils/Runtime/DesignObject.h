#pragma once
// One JSON object of a designer file (the file's own, or one nested in it), with its place in the
// file for messages. Handed out by DesignFile, whose policy it carries out; valid while that file
// lives.
//
// Two kinds of access:
// - Read...: one setting. `value` holds the built-in value on entry and is left untouched unless
//   the object holds a usable value for `key`; a present but unusable value logs one warning. They
//   return whether the file's value was taken.
// - Required, Array, ObjectAt, Fail: the strict accessors of a group of settings that falls back
//   as a whole. They throw DesignError naming the place; ReadGroup runs such a reading and logs
//   its fault once.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/Math.h"
#include "utils/Runtime/DesignError.h"

namespace Ostrel::Utils {

class DesignObject {
public:
    // `object` must be a JSON object or null (an empty object); `place` is "" for the file's own.
    DesignObject(const nlohmann::json& object, const std::string& file, std::string place);

    const std::string& File() const { return *_file; }
    // The place of a member: "key" in the file's object, "colors.Normal.key" deeper down.
    std::string Place(std::string_view key) const;
    // The raw value under `key`, or null; for settings of a shape of their own.
    const nlohmann::json* Find(std::string_view key) const;
    const nlohmann::json& Json() const { return *_object; }

    // One warning for each key not in `known`.
    void WarnUnknownKeys(std::initializer_list<std::string_view> known) const;
    // One warning "<file>: <message>", for faults that involve more than one setting.
    void Warn(std::string_view message) const;
    // One warning that `key` is unusable (`problem` says why) and keeps its built-in value.
    void Reject(std::string_view key, std::string_view problem) const;
    void Reject(std::string_view key, std::string_view problem, std::string_view builtIn) const;

    // Whether the setting is present; a required one that is absent logs one warning naming
    // `builtIn`, the value that stays.
    bool Require(std::string_view key, std::string_view builtIn) const;

    // A finite number of at least `minimum` (and at most 1e6: no setting needs more).
    bool Read(std::string_view key, float& value, float minimum) const;
    // A finite number greater than 0.
    bool ReadPositive(std::string_view key, float& value) const;
    // A whole number of 32 bits of at least `minimum`.
    bool Read(std::string_view key, std::int32_t& value, std::int32_t minimum) const;
    // A whole number from `minimum` to `maximum`.
    bool Read(std::string_view key, std::int32_t& value, std::int32_t minimum, std::int32_t maximum) const;
    bool Read(std::string_view key, std::string& value) const;
    // A non-empty array of non-empty strings.
    bool Read(std::string_view key, std::vector<std::string>& value) const;
    // "#RRGGBB" or "#RRGGBBAA".
    bool Read(std::string_view key, Engine::Color& value) const;

    // The object under `key`, or none (with a warning when the value is there but no object).
    std::optional<DesignObject> ReadObject(std::string_view key) const;

    // Runs `read`, which reads a group of settings with the strict accessors; at its first fault
    // logs one warning "<file>: <fault>; <fallback>" and returns false. The group's reader commits
    // its values only at its end, so a fault leaves the built-in values in place.
    bool ReadGroup(std::string_view fallback, const std::function<void()>& read) const;

    // Strict accessors: DesignError naming the place.
    const nlohmann::json& Required(std::string_view key) const;
    // The array under `key`, of at most `maxItems` items.
    const nlohmann::json& Array(std::string_view key, std::size_t maxItems) const;
    // Item `index` of the array under `key`, which must be an object.
    DesignObject ObjectAt(std::string_view key, std::size_t index) const;
    [[noreturn]] void Fail(std::string_view key, std::string_view problem) const;

private:
    static std::string Join(std::string_view place, std::string_view key);
    std::optional<double> Number(std::string_view key, std::string_view builtIn) const;

    const nlohmann::json* _object;
    const std::string* _file;
    std::string _place;
};

}  // namespace Ostrel::Utils
