#pragma once
// A typed preference value: a handle on one key of the store, with a default,
// that its owner keeps as a field and reads or writes like a variable. It holds no copy of the
// value: every read goes to the store, so two handles on one key see each other's writes at once.
//
// Writing, in this order:
//   1. read the old value from the store;
//   2. write the new value (always, also when it is unchanged);
//   3. when old and new differ (ValuesEqual) and there are subscribers, raise
//      OnValueChanged(oldValue, newValue).
// A write does not ask the store to save. A handler may unsubscribe during the raise, and may
// destroy the handle (the event's state outlives the raise); nothing touches the handle after it.
//
// The kinds implement the two slots SetValue(key, value) and GetValue(key, defaultValue) on
// PrefsExtras. Handles are neither copyable nor movable: subscribers hold on to the handle's event.

#include "engine/Core/Event.h"

#include <concepts>
#include <string>
#include <string_view>
#include <utility>

namespace Ostrel::Utils::Prefs {

template <typename T>
class PrefsValue {
public:
    using ValueType = T;

    virtual ~PrefsValue() = default;
    PrefsValue(const PrefsValue&) = delete;
    PrefsValue& operator=(const PrefsValue&) = delete;

    // A read from the store; the default when it holds nothing usable under the key.
    T Value() const { return GetValue(_key, _defaultValue); }
    // The write described above.
    void Value(const T& value)
    {
        T oldValue = GetValue(_key, _defaultValue);
        SetValue(_key, value);
        if (!ValuesEqual(oldValue, value) && OnValueChanged.HasSubscribers())
            OnValueChanged.Raise(oldValue, value);
    }
    // The same as reading Value.
    operator T() const { return Value(); }

    const std::string& Key() const noexcept { return _key; }
    const T& DefaultValue() const noexcept { return _defaultValue; }

    // Raised after a write that changed the value, with (oldValue, newValue).
    Engine::Event<const T&, const T&> OnValueChanged;

protected:
    explicit PrefsValue(std::string key, T defaultValue = T{})
        : _key(std::move(key)), _defaultValue(std::move(defaultValue))
    {
    }

    virtual void SetValue(std::string_view key, const T& value) = 0;
    virtual T GetValue(std::string_view key, const T& defaultValue) const = 0;

    // The value type's own equality. A type without one cannot tell an unchanged write, so every
    // write of it counts as a change.
    virtual bool ValuesEqual(const T& oldValue, const T& newValue) const
    {
        if constexpr (std::equality_comparable<T>)
            return oldValue == newValue;
        else
            return false;
    }

private:
    const std::string _key;
    const T _defaultValue;
};

}  // namespace Ostrel::Utils::Prefs
