#pragma once
// A preference holding any JSON-convertible value as compact JSON text, in its
// own StringPref `_json` on the same key.
//
//   write: the value as compact JSON (no whitespace between tokens) assigned to `_json`, a string
//          write with its own change check;
//   read:  `_json` missing or empty gives the default; otherwise the text parsed into T. Text that
//          is not valid JSON for T raises PrefsFormatError, naming the key; nothing is written and
//          the stored text stays as it was. Since a write starts by reading the old value, a
//          write over such text raises the same error and leaves the text in place too.
//
// The default is T's value-initialised state unless the constructor is given one; for a value
// that may be "none", use JsonPref<std::optional<X>> with a to_json/from_json of your own.
//
// The JSON is nlohmann::ordered_json, which keeps object members in order (OrderedDictionary
// relies on it). A type whose to_json/from_json exist only for nlohmann::json (what the
// NLOHMANN_DEFINE_TYPE_* macros of nlohmann-json 3.11.2 generate) goes through nlohmann::json
// instead, with nlohmann::json's member order (sorted by name).

#include "utils/Runtime/OrderedDictionary.h"
#include "utils/Runtime/JsonConversionError.h"
#include "utils/Runtime/Prefs/PrefsFormatError.h"
#include "utils/Runtime/Prefs/PrefsValue.h"
#include "utils/Runtime/Prefs/StringPref.h"

#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>

namespace Ostrel::Utils::Prefs {

namespace Detail {
template <typename Json, typename T>
concept JsonConvertible = requires(const T& value, const Json& json) {
    Json(value);
    json.template get<T>();
};

template <typename T>
using JsonFor = std::conditional_t<JsonConvertible<nlohmann::ordered_json, T>, nlohmann::ordered_json, nlohmann::json>;
}  // namespace Detail

template <typename T>
class JsonPref final : public PrefsValue<T> {
public:
    using Json = Detail::JsonFor<T>;
    static_assert(Detail::JsonConvertible<Json, T>, "JsonPref<T> needs to_json and from_json for T");

    explicit JsonPref(std::string key, T defaultValue = T{})
        : PrefsValue<T>(key, std::move(defaultValue)), _json(std::move(key))
    {
    }

    // The compact JSON text of `value`, as a write stores it.
    static std::string ToJsonText(const T& value) { return Json(value).dump(); }

protected:
    void SetValue(std::string_view, const T& value) override { _json.Value(ToJsonText(value)); }

    T GetValue(std::string_view key, const T& defaultValue) const override
    {
        const std::optional<std::string> text = _json.Value();
        if (!text || text->empty())
            return defaultValue;
        try {
            return Json::parse(*text).template get<T>();
        } catch (const nlohmann::json::exception& error) {
            throw PrefsFormatError(key, error.what());
        } catch (const JsonConversionError& error) {
            throw PrefsFormatError(key, error.what());
        }
    }

    // Values without == of their own are compared by their JSON text, which is what is stored.
    bool ValuesEqual(const T& oldValue, const T& newValue) const override
    {
        if constexpr (std::equality_comparable<T>)
            return oldValue == newValue;
        else
            return ToJsonText(oldValue) == ToJsonText(newValue);
    }

private:
    StringPref _json;
};

}  // namespace Ostrel::Utils::Prefs
