/*
 * Reads typed settings out of one node of an already parsed JSON document, without copying or
 * changing it. The lenient readers find the key, check type and range, and assign to the caller's
 * variable only after the last check; their faults go through Reject to Warn, the one place that
 * logs. The strict accessors throw instead, and ReadGroup turns that exception into a single
 * warning. Nested objects are new views that share the document and the file name by pointer and
 * carry a longer place, so a fault deep down still names its full path.
 */
#include "utils/Runtime/DesignObject.h"

#include "engine/UI/RichText.h"
#include "utils/Runtime/DebugX.h"
#include "utils/Runtime/DesignFile.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace Ostrel::Utils {

namespace {

// Numbers beyond this are refused as well: no designer setting needs them, and a float must hold them.
constexpr double MaxNumber = 1e6;

const nlohmann::json& EmptyObject()
{
    // Static because DesignObject keeps a pointer to it; a local object would leave that pointer
    // dangling.
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

// A built-in text short enough to repeat in a message, quoted; else nothing.
std::string Quoted(const std::string& text) { return text.size() <= 40 ? nlohmann::json(text).dump() : ""; }

}  // namespace

// Anything that is not an object is replaced by the shared empty one, so `_object` is never null
// and lookups need no check. Both `object` and `file` are kept by address, so temporaries must not
// be passed.
DesignObject::DesignObject(const nlohmann::json& object, const std::string& file, std::string place)
    : _object(object.is_object() ? &object : &EmptyObject()), _file(&file), _place(std::move(place))
{
}

std::string DesignObject::Join(std::string_view place, std::string_view key)
{
    return place.empty() ? std::string(key) : fmt::format("{}.{}", place, key);
}

std::string DesignObject::Place(std::string_view key) const { return Join(_place, key); }

const nlohmann::json* DesignObject::Find(std::string_view key) const
{
    // A member holding JSON null is found like any other, so it counts as present: the typed
    // readers reject it with a warning instead of passing over it silently.
    const auto it = _object->find(key);
    return it == _object->end() ? nullptr : &*it;
}

void DesignObject::WarnUnknownKeys(std::initializer_list<std::string_view> known) const
{
    std::string list;
    std::size_t i = 0;
    // `i` is already incremented when compared with the size, so the last key gets " and ": three
    // keys give "a, b and c", a single key stands alone.
    for (std::string_view key : known)
        list += fmt::format("{}{}", i++ == 0 ? "" : i == known.size() ? " and " : ", ", key);
    for (const auto& item : _object->items()) {
        bool isKnown = false;
        for (std::string_view key : known)
            isKnown = isKnown || item.key() == key;
        if (!isKnown)
            Warn(fmt::format("unknown key \"{}\" is ignored (the keys are {})", Place(item.key()), list));
    }
}

void DesignObject::Warn(std::string_view message) const
{
    DebugX::LogWarning(fmt::format("{}: {}", *_file, message), DesignFile::LogSource);
}

void DesignObject::Reject(std::string_view key, std::string_view problem) const { Reject(key, problem, ""); }

void DesignObject::Reject(std::string_view key, std::string_view problem, std::string_view builtIn) const
{
    // The extra space depends on `builtIn`: "the built-in value 0.5 stays", or "the built-in value
    // stays" when none is given.
    Warn(fmt::format("\"{}\" {}; the built-in value {}{}stays", Place(key), problem, builtIn, builtIn.empty() ? "" : " "));
}

// Checks presence only. A value of the wrong type passes here and is reported by the Read that
// follows, while an absent one is reported here and skipped silently by Read, so neither is logged
// twice.
bool DesignObject::Require(std::string_view key, std::string_view builtIn) const
{
    if (Find(key))
        return true;
    Reject(key, "is missing", builtIn);
    return false;
}

std::optional<double> DesignObject::Number(std::string_view key, std::string_view builtIn) const
{
    const nlohmann::json* found = Find(key);
    if (!found)
        return std::nullopt;
    if (!found->is_number()) {
        Reject(key, fmt::format("is a JSON {}, not a number", found->type_name()), builtIn);
        return std::nullopt;
    }
    const double number = found->get<double>();
    // Checked as a double, before the callers narrow to float. The limit is inclusive and applies
    // to both signs: 1000000 passes, -1000001 is refused.
    if (!std::isfinite(number) || std::fabs(number) > MaxNumber) {
        Reject(key, fmt::format("is {}, which is out of range", found->dump()), builtIn);
        return std::nullopt;
    }
    return number;
}

bool DesignObject::Read(std::string_view key, float& value, float minimum) const
{
    const std::string builtIn = fmt::format("{}", value);
    const auto number = Number(key, builtIn);
    if (!number)
        return false;
    if (*number < minimum) {
        Reject(key, fmt::format("is {}, but it must be at least {}", *number, minimum), builtIn);
        return false;
    }
    value = static_cast<float>(*number);
    return true;
}

// Separate from Read because that one's minimum is inclusive and could not refuse exactly 0.
bool DesignObject::ReadPositive(std::string_view key, float& value) const
{
    const std::string builtIn = fmt::format("{}", value);
    const auto number = Number(key, builtIn);
    if (!number)
        return false;
    if (!(*number > 0)) {
        Reject(key, fmt::format("is {}, but it must be greater than 0", *number), builtIn);
        return false;
    }
    value = static_cast<float>(*number);
    return true;
}

bool DesignObject::Read(std::string_view key, std::int32_t& value, std::int32_t minimum) const
{
    // The largest 32-bit value stands for "no upper bound"; the other overload recognises it when
    // wording its message.
    return Read(key, value, minimum, std::numeric_limits<std::int32_t>::max());
}

bool DesignObject::Read(std::string_view key, std::int32_t& value, std::int32_t minimum, std::int32_t maximum) const
{
    const nlohmann::json* found = Find(key);
    if (!found)
        return false;
    const std::string builtIn = fmt::format("{}", value);
    // Goes by how the number is stored, so 3.0 is refused although it is whole.
    if (!found->is_number_integer()) {
        Reject(key, fmt::format("is a JSON {}, not an integer", found->type_name()), builtIn);
        return false;
    }
    // An unsigned value is compared in its own type first, because converting 18446744073709551615
    // to a signed 64-bit integer would give -1, which could pass the range check below.
    const bool fits = found->is_number_unsigned()
                          ? found->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                          : found->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min()
                                && found->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!fits || found->get<std::int64_t>() < minimum || found->get<std::int64_t>() > maximum) {
        const std::string range = maximum == std::numeric_limits<std::int32_t>::max()
                                      ? fmt::format("of at least {}", minimum)
                                      : fmt::format("from {} to {}", minimum, maximum);
        Reject(key, fmt::format("is {}, but it must be a whole number {}", found->dump(), range), builtIn);
        return false;
    }
    value = static_cast<std::int32_t>(found->get<std::int64_t>());
    return true;
}

bool DesignObject::Read(std::string_view key, std::string& value) const
{
    const nlohmann::json* found = Find(key);
    if (!found)
        return false;
    if (!found->is_string()) {
        Reject(key, fmt::format("is a JSON {}, not a string", found->type_name()), Quoted(value));
        return false;
    }
    // An empty string is accepted here, unlike in the list reader below.
    value = found->get<std::string>();
    return true;
}

bool DesignObject::Read(std::string_view key, std::vector<std::string>& value) const
{
    const nlohmann::json* found = Find(key);
    if (!found)
        return false;
    if (!found->is_array() || found->empty()) {
        Reject(key, "must be a non-empty list of strings");
        return false;
    }
    // Collected aside so that a bad item late in the list, as in ["a", 3], leaves `value` whole.
    std::vector<std::string> items;
    for (const auto& item : *found) {
        if (!item.is_string() || item.get_ref<const std::string&>().empty()) {
            Reject(key, fmt::format("holds {}, which is not a non-empty string", item.dump()));
            return false;
        }
        items.push_back(item.get<std::string>());
    }
    value = std::move(items);
    return true;
}

bool DesignObject::Read(std::string_view key, Engine::Color& value) const
{
    const nlohmann::json* found = Find(key);
    if (!found)
        return false;
    // The markup's own parser, less its colour names.
    const bool hex = found->is_string() && !found->get_ref<const std::string&>().empty()
                     && found->get_ref<const std::string&>().front() == '#';
    // Wrong type, missing '#' and a text the parser refuses all end as no colour, so one message
    // covers them.
    const auto color = hex ? Engine::RichText::ParseColor(found->get<std::string>()) : std::nullopt;
    if (!color) {
        Reject(key, fmt::format("is {}, not a colour such as \"#00FF00\"", found->dump()));
        return false;
    }
    value = *color;
    return true;
}

std::optional<DesignObject> DesignObject::ReadObject(std::string_view key) const
{
    const nlohmann::json* found = Find(key);
    if (!found)
        return std::nullopt;
    if (!found->is_object()) {
        Reject(key, fmt::format("is a JSON {}, not an object", found->type_name()));
        return std::nullopt;
    }
    return DesignObject(*found, *_file, Place(key));
}

// Nothing is rolled back here: whatever `read` assigned before throwing stays assigned. Every
// std::exception is caught, not just DesignError; other exception types pass through.
bool DesignObject::ReadGroup(std::string_view fallback, const std::function<void()>& read) const
{
    try {
        read();
        return true;
    } catch (const std::exception& e) {
        // Parts' own parsers (an animation clip's) throw std::invalid_argument with their own words.
        Warn(fmt::format("{}; {}", e.what(), fallback));
        return false;
    }
}

const nlohmann::json& DesignObject::Required(std::string_view key) const
{
    const nlohmann::json* found = Find(key);
    if (!found)
        Fail(key, "is missing");
    // Reached only with a value found, since Fail always throws.
    return *found;
}

const nlohmann::json& DesignObject::Array(std::string_view key, std::size_t maxItems) const
{
    const nlohmann::json& found = Required(key);
    // Must precede the size check: size() is 1 for a number or a string, which would pass the
    // limit. An empty array is accepted.
    if (!found.is_array())
        Fail(key, fmt::format("is a JSON {}, not an array", found.type_name()));
    if (found.size() > maxItems)
        Fail(key, fmt::format("holds {} items, more than the limit of {}", found.size(), maxItems));
    return found;
}

DesignObject DesignObject::ObjectAt(std::string_view key, std::size_t index) const
{
    const nlohmann::json& list = Required(key);
    const std::string place = fmt::format("{}[{}]", Place(key), index);
    // The order matters: the index is compared with the size before `list[index]`, which does no
    // bounds check on a const array. With two items, index 2 is refused.
    if (!list.is_array() || index >= list.size() || !list[index].is_object())
        throw DesignError(fmt::format("\"{}\" is not an object", place));
    return DesignObject(list[index], *_file, place);
}

void DesignObject::Fail(std::string_view key, std::string_view problem) const
{
    // Carries the place but not the file, which Warn puts in front when ReadGroup logs it.
    throw DesignError(fmt::format("\"{}\" {}", Place(key), problem));
}

}  // namespace Ostrel::Utils
