/*
 * Turns a JSON document of rectangles by key into a ScreenLayout and answers lookups in it by key
 * and orientation. FromJson walks the two sets, has Entry check and read a rectangle, then has
 * Misfit judge that rectangle against the screen of its set. The two kinds of trouble part here: a
 * malformed document throws through Refuse and yields no layout, while a well-formed rectangle
 * that cannot fit is reported and skipped, and reading goes on. Find depends on what FromJson left
 * in the two maps and in the set of refused landscape keys.
 */
#include "utils/Runtime/Layout/ScreenLayout.h"

#include "engine/Core/CanvasShape.h"
#include "utils/Runtime/DesignError.h"

#include <cmath>
#include <set>
#include <stdexcept>

namespace Ostrel::Utils {
namespace {

constexpr float MaxUnits = 100000;

// In the designer-data loader's words: the place, then what is wrong there.
[[noreturn]] void Refuse(const std::string& where, const std::string& why)
{
    throw DesignError("\"" + where + "\" " + why);
}

float Number(const nlohmann::json& value, const std::string& where)
{
    if (!value.is_number())
        Refuse(where, "must be a number");
    // Checked as a double before narrowing, since a value such as 1e300 has no float to convert
    // to. The finiteness test is needed as well: a NaN would pass the range comparison.
    const auto number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > MaxUnits)
        Refuse(where, "must be a number between -100000 and 100000");
    return static_cast<float>(number);
}

std::vector<float> Numbers(const nlohmann::json& value, std::size_t count, const std::string& where)
{
    // The type is tested as well as the count because an object with the same number of members
    // reports the same size.
    if (!value.is_array() || value.size() != count)
        Refuse(where, "must be an array of " + std::to_string(count) + " numbers");
    std::vector<float> numbers;
    for (std::size_t i = 0; i < count; ++i)
        numbers.push_back(Number(value[i], where));
    return numbers;
}

Engine::Vec2 Pair(const nlohmann::json& value, const std::string& where)
{
    const auto numbers = Numbers(value, 2, where);
    return {numbers[0], numbers[1]};
}

Engine::Vec2 Fraction(const nlohmann::json& value, const std::string& where)
{
    const Engine::Vec2 pair = Pair(value, where);
    if (pair.x < 0 || pair.x > 1 || pair.y < 0 || pair.y > 1)
        Refuse(where, "must hold fractions from 0 to 1");
    return pair;
}

Engine::RectLayout Entry(const nlohmann::json& entry, const std::string& where)
{
    if (!entry.is_object())
        Refuse(where, "must be an object");
    // An unknown member is an error, so a misspelt name cannot be skipped silently and leave a
    // default in its place.
    static const std::set<std::string> known{"anchor", "anchorMin", "anchorMax", "pivot", "offset", "size", "insets"};
    for (const auto& [name, value] : entry.items())
        if (known.count(name) == 0)
            Refuse(where + "." + name, "is not one of anchor, anchorMin, anchorMax, pivot, offset, size, insets");
    // Both forms write anchoredPosition and sizeDelta, so together one would overwrite the other.
    if (entry.contains("insets") && (entry.contains("offset") || entry.contains("size")))
        Refuse(where, "takes either insets or offset and size, not both");

    // The order of the reads matters: "anchor" fills both anchors and the pivot first, so the
    // specific members after it override their part. With "anchor" [0, 0] and "pivot" [0.5, 0],
    // the anchors stay at the corner and only the pivot moves.
    Engine::RectLayout rect;
    if (const auto anchor = entry.find("anchor"); anchor != entry.end())
        rect.anchorMin = rect.anchorMax = rect.pivot = Fraction(*anchor, where + ".anchor");
    if (const auto value = entry.find("anchorMin"); value != entry.end())
        rect.anchorMin = Fraction(*value, where + ".anchorMin");
    if (const auto value = entry.find("anchorMax"); value != entry.end())
        rect.anchorMax = Fraction(*value, where + ".anchorMax");
    if (const auto value = entry.find("pivot"); value != entry.end())
        rect.pivot = Fraction(*value, where + ".pivot");
    // Compared after every anchor member has been read, since the two corners may come from
    // different members.
    if (rect.anchorMin.x > rect.anchorMax.x || rect.anchorMin.y > rect.anchorMax.y)
        Refuse(where + ".anchorMin", "must not lie right of or below anchorMax");
    if (const auto value = entry.find("offset"); value != entry.end())
        rect.anchoredPosition = Pair(*value, where + ".offset");
    if (const auto value = entry.find("size"); value != entry.end())
        rect.sizeDelta = Pair(*value, where + ".size");
    if (const auto value = entry.find("insets"); value != entry.end()) {
        const auto m = Numbers(*value, 4, where + ".insets");
        // Margins become a size delta and a position that depends on the pivot, which must be
        // final by now. Left 20 and right 40 with pivot x 0.5 give a width delta of -60 and a
        // position of 20 - 0.5 * 60 = -10.
        rect.sizeDelta = {-(m[0] + m[2]), -(m[1] + m[3])};
        rect.anchoredPosition = {m[0] - rect.pivot.x * (m[0] + m[2]), m[1] - rect.pivot.y * (m[1] + m[3])};
    }
    return rect;
}

// The longest a screen of the set reaches on each axis: the short side is 1080 units, the long
// one 2640 at the narrowest shape the canvas fills (9:22).
Engine::Vec2 ScreenReach(ScreenOrientation orientation)
{
    constexpr float shortSide = Engine::CanvasShape::ShortSide;
    // Multiplying first keeps this in float; 22 / 9 by itself would be integer division and give
    // 2.
    constexpr float longSide = shortSide * 22 / 9;
    return orientation == ScreenOrientation::Portrait ? Engine::Vec2{shortSide, longSide} : Engine::Vec2{longSide, shortSide};
}

// Why `rect`, read from `entry`, cannot stand on its screen; empty when it can. Only what is so in
// every parent the screen can hold is judged: a parent is never larger than the screen, and a
// size of 0 across coinciding anchors is what a layout group's children are given.
std::string Misfit(const nlohmann::json& entry, const Engine::RectLayout& rect, ScreenOrientation orientation, const std::string& where)
{
    // Returns the first problem found, the horizontal axis before the vertical. The members are
    // read from the JSON again without type checks, so Entry must have accepted the entry
    // beforehand.
    const Engine::Vec2 reach = ScreenReach(orientation);
    const auto quoted = [&](const char* member) { return "\"" + where + "." + member + "\" " + entry.at(member).dump() + " "; };
    for (int axis = 0; axis < 2; ++axis) {
        const float screen = axis == 0 ? reach.x : reach.y;
        const float span = axis == 0 ? rect.anchorMax.x - rect.anchorMin.x : rect.anchorMax.y - rect.anchorMin.y;
        if (const auto insets = entry.find("insets"); insets != entry.end()) {
            // Insets run left, top, right, bottom, so an axis has its two margins two places
            // apart: 0 and 2, then 1 and 3.
            const float first = (*insets)[axis].get<float>();
            const float second = (*insets)[axis + 2].get<float>();
            if (std::fabs(first) > screen || std::fabs(second) > screen)
                return quoted("insets") + "reach beyond its screen";
            // On a 1080 wide screen, anchors 0 to 0.5 span 540 units, so margins of 300 and 240
            // leave 0 and are refused. Between coinciding anchors the span is 0, and only margins
            // with a negative sum give an area.
            if (screen * span - (first + second) <= 0)
                return quoted("insets") + (span > 0 ? "leave it no room in its parent" : "stretch it between anchors that coincide: it has no area");
        }
        if (const auto size = entry.find("size"); size != entry.end()) {
            const float delta = (*size)[axis].get<float>();
            if (span == 0 && delta < 0)
                return quoted("size") + "is negative";
            // With stretched anchors the size is added to the span, so a negative one is fine
            // while something remains: over 540 units, -500 passes and -540 does not.
            if (span > 0 && screen * span + delta <= 0)
                return quoted("size") + "leaves it no area in its parent";
            if (delta > screen)
                return quoted("size") + "is larger than its screen";
        }
        if (const auto offset = entry.find("offset"); offset != entry.end()) {
            if (std::fabs((*offset)[axis].get<float>()) > screen)
                return quoted("offset") + "moves it off its screen";
        }
    }
    return {};
}

}  // namespace

ScreenOrientation OrientationOf(Engine::Vec2 canvas)
{
    return canvas.x > canvas.y ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
}

ScreenLayout ScreenLayout::FromJson(const nlohmann::json& document, const Refusal& refuse, const ScreenLayout* fallback)
{
    if (!document.is_object())
        Refuse("the layout", "must be a JSON object");
    ScreenLayout layout;
    // Counts both sets together, refused entries included.
    std::size_t entries = 0;
    for (const auto& [name, set] : document.items()) {
        if (name != "portrait" && name != "landscape")
            Refuse(name, "is not one of portrait, landscape");
        if (!set.is_object())
            Refuse(name, "must be an object of rectangles by key");
        const ScreenOrientation orientation = name == "portrait" ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
        auto& target = orientation == ScreenOrientation::Portrait ? layout._portrait : layout._landscape;
        for (const auto& [key, entry] : set.items()) {
            if (key.empty() || key.size() > 100)
                Refuse(name, "has a key that is empty or longer than 100 characters");
            if (++entries > MaxEntries)
                Refuse(name, "holds more than " + std::to_string(MaxEntries) + " rectangles");
            const Engine::RectLayout rect = Entry(entry, name + "." + key);
            if (const std::string misfit = Misfit(entry, rect, orientation, name + "." + key); !misfit.empty()) {
                // An empty std::function throws when called, and the callback is optional.
                if (refuse)
                    refuse(misfit);
                // The fallback's own Find is used, so a landscape key may receive the fallback's
                // portrait rectangle. Without any, a landscape key is marked so that Find does not
                // go on to this layout's portrait entry; a portrait key needs no mark, as its
                // absence already gives null.
                if (const Engine::RectLayout* kept = fallback ? fallback->Find(key, orientation) : nullptr)
                    target[key] = *kept;
                else if (orientation == ScreenOrientation::Landscape)
                    layout._refusedLandscape.insert(key);
                continue;
            }
            target[key] = rect;
        }
    }
    return layout;
}

const Engine::RectLayout* ScreenLayout::Find(std::string_view key, ScreenOrientation orientation) const
{
    if (orientation == ScreenOrientation::Landscape) {
        // Looked up before the refused keys, so a rectangle taken from the fallback or stored
        // later through Set wins over a refusal mark.
        if (const auto found = _landscape.find(key); found != _landscape.end())
            return &found->second;
        if (_refusedLandscape.count(key) != 0)
            return nullptr;
    }
    // Reached for portrait, and for a landscape key that is neither stored nor refused. The
    // pointer refers into the map, so it must not outlive this layout.
    const auto found = _portrait.find(key);
    return found != _portrait.end() ? &found->second : nullptr;
}

std::vector<std::string> ScreenLayout::Keys() const
{
    // The set merges keys found in both orientations and sorts them. A refused key without a
    // fallback rectangle is in neither map and adds nothing here.
    std::set<std::string> keys;
    for (const auto& [key, rect] : _portrait)
        keys.insert(key);
    for (const auto& [key, rect] : _landscape)
        keys.insert(key);
    return {keys.begin(), keys.end()};
}

// Stores the rectangle as given, replacing an earlier one; the checks of Entry and Misfit and the
// MaxEntries limit are not applied.
void ScreenLayout::Set(ScreenOrientation orientation, std::string key, const Engine::RectLayout& rect)
{
    (orientation == ScreenOrientation::Portrait ? _portrait : _landscape)[std::move(key)] = rect;
}

}  // namespace Ostrel::Utils
