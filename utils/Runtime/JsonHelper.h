#pragma once
// Lists as JSON through a wrapper record: {"items":[...]}, the shape a simple
// object serializer gives a record whose one field is the list. Nothing of the game stores or
// sends this text; member order and escaping are nlohmann-json's.

#include "utils/Runtime/JsonConversionError.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Ostrel::Utils {

class JsonHelper {
public:
    JsonHelper() = delete;

    // The record the list is wrapped in; its one member is "items".
    template <typename T>
    struct Wrapper {
        std::vector<T> items;

        friend void to_json(nlohmann::json& json, const Wrapper& wrapper)
        {
            json = nlohmann::json::object();
            json["items"] = wrapper.items;
        }
        // An object without "items" (or with a null one) gives an empty list.
        friend void from_json(const nlohmann::json& json, Wrapper& wrapper)
        {
            if (!json.is_object())
                throw JsonConversionError(std::string("JsonHelper: expected an object with \"items\", found ")
                                          + json.type_name());
            const auto items = json.find("items");
            if (items == json.end() || items->is_null()) {
                wrapper.items.clear();
                return;
            }
            if (!items->is_array())
                throw JsonConversionError(std::string("JsonHelper: \"items\" is not an array but ") + items->type_name());
            wrapper.items = items->template get<std::vector<T>>();
        }
    };

    // The list wrapped in a Wrapper, compact; with `prettyPrint`, indented by four blanks.
    template <typename T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false)
    {
        const nlohmann::json json = Wrapper<T>{array};
        return prettyPrint ? json.dump(4) : json.dump();
    }

    // The "items" list of such an object. nlohmann-json's errors for text that is not JSON or
    // items of the wrong type; JsonConversionError for JSON that is not an object or whose
    // "items" is not an array.
    template <typename T>
    static std::vector<T> ListFromJson(std::string_view json)
    {
        return nlohmann::json::parse(json).get<Wrapper<T>>().items;
    }
};

}  // namespace Ostrel::Utils
