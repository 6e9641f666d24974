#pragma once
// Typed configuration entries: a key under which the remote configuration service
// holds a value, the designer's default for it, and the value taken from the service once a fetch
// has completed.
//
// Both the non-generic base and the generic entry are called RemoteConfigEntry; C++ cannot
// give one name to a class and a class template, so the base is the specialisation
// RemoteConfigEntry<> (T = void) and every RemoteConfigEntry<T> derives from it. Entries of
// different value types sit in one list as RemoteConfigEntry<>*.
//
// Update(config), on every completed fetch:
//   1. a missing key logs the warning "Config key <key> not found in config" and goes on;
//   2. GetValueFromConfig(config, key, defaultValue) asks the typed getter of the entry's kind,
//      which yields the default for a missing key or a value of the wrong type;
//   3. a value that `check` refuses logs one warning with the reason, and the value in force
//      stays (a fetched document is untrusted: it must pass the rules of the designer defaults);
//   4. otherwise SetValue stores the result, marks the entry set and logs "Config key <key> set
//      to <value>" (a boolean as True or False, an integer in decimal, a text through LogText, so
//      a fetched value cannot forge log lines or reach the terminal as a control sequence).
// So after a completed fetch every entry counts as set, also where its key was missing.

#include "engine/Core/LogText.h"
#include "game/Config/RemoteConfigValues.h"
#include "utils/Runtime/DebugX.h"

#include <fmt/core.h>

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace Keyloom::Config::Entries {

template <typename T = void>
class RemoteConfigEntry;

// The non-generic base of all entries.
template <>
class RemoteConfigEntry<void> {
public:
    virtual ~RemoteConfigEntry() = default;

    // Takes the service's current application configuration.
    virtual void Update(const RemoteConfigValues& config) = 0;
};

template <typename T>
class RemoteConfigEntry : public RemoteConfigEntry<> {
public:
    // Designer settings, set per entry when the scene is assembled; not changed afterwards.
    std::string key;
    T defaultValue;
    // The rule a fetched value must pass: empty when it does, else why not ("it must be at least
    // 1"). The configuration at hand is passed for rules that tie entries together.
    std::function<std::string(const T& value, const RemoteConfigValues& config)> check;

    // The service's value once a fetch has completed, the default until then.
    const T& Value() const { return _valueSet ? _value : defaultValue; }
    operator T() const { return Value(); }
    bool IsValueSet() const { return _valueSet; }

    void Update(const RemoteConfigValues& config) final
    {
        if (!config.HasKey(key))
            Ostrel::Utils::DebugX::LogWarning("Config key " + key + " not found in config");
        T value = GetValueFromConfig(config, key, defaultValue);
        if (check) {
            if (const std::string problem = check(value, config); !problem.empty()) {
                Ostrel::Utils::DebugX::LogWarning(fmt::format("Config key {} is {}, but {}; {} stays in force", key,
                                                              ValueText(value), problem, ValueText(Value())));
                return;
            }
        }
        SetValue(std::move(value));
    }

    void SetValue(T value)
    {
        _value = std::move(value);
        _valueSet = true;
        Ostrel::Utils::DebugX::Log(fmt::format("Config key {} set to {}", key, ValueText(_value)));
    }

protected:
    RemoteConfigEntry(std::string entryKey, T entryDefault)
        : key(std::move(entryKey)), defaultValue(std::move(entryDefault))
    {
    }

    // The service's value for `key` through the kind's typed getter, `defaultValue` when missing.
    virtual T GetValueFromConfig(const RemoteConfigValues& config, const std::string& key,
                                 const T& defaultValue) const = 0;

private:
    // The value's ordinary text form, as the log line shows it.
    static std::string ValueText(const T& value)
    {
        if constexpr (std::is_same_v<T, bool>)
            return value ? "True" : "False";
        else if constexpr (std::is_same_v<T, std::string>)
            return Engine::LogText::Quote(value, 200);
        else
            return fmt::format("{}", value);
    }

    T _value{};
    bool _valueSet = false;
};

}  // namespace Keyloom::Config::Entries
