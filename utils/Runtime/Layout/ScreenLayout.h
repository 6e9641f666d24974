#pragma once
// Designer-set rectangles of a scene's screens, by key, one set for portrait canvases and one for
// landscape ones, so a layout can be moved without touching the code that builds the screens. An
// object takes its rectangle through a ScreenLayoutSlot (Components/ScreenLayoutSlot.h); a key
// the landscape set lacks takes its portrait rectangle, and one neither set has keeps the
// rectangle the code gave it.
//
// The document, in canvas units (origin top-left, y down):
//   {"portrait": {"MenuArea": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
//                              "size": [0, 660]}, ...},
//    "landscape": {...}}
// An entry's members: "anchor" [x, y] (sets both anchors and the pivot), "anchorMin",
// "anchorMax", "pivot", "offset" (the anchored position), "size" (the size delta), or, in place of
// "offset" and "size", "insets" [left, top, right, bottom] that stretch the rectangle between its
// anchors less those margins. Anchors and pivots are fractions of the parent from 0 to 1.
//
// Besides its form, an entry must make sense on its screen (the canvas of its set: 1080 units
// across the short side, and up to the 9:22 shape's 2640 along the long one). One that has no
// area inside any parent such a screen can hold (insets that take up the whole of it, insets
// between anchors that coincide, a negative size), or that reaches beyond it (a size larger than
// the screen, an offset or an inset longer than the screen), is refused on its own: `refuse` is
// told its place and why, and its key takes the `fallback` layout's rectangle in that orientation
// (or, without one, keeps the rectangle the code gives it).

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/Math.h"
#include "engine/Core/SceneObject.h"

namespace Ostrel::Utils {

enum class ScreenOrientation { Portrait, Landscape };

// Landscape exactly when the canvas is wider than it is tall.
ScreenOrientation OrientationOf(Engine::Vec2 canvas);

class ScreenLayout {
public:
    static constexpr std::size_t MaxEntries = 2000;

    // Throws std::invalid_argument naming the first thing wrong with the document's form, so a
    // designer can find it ("landscape.MenuArea.anchorMin: ..."). An entry that does not fit its
    // screen is left out, with one call of `refuse` ("\"portrait.MenuArea.size\" [0,99999] is
    // larger than its screen").
    using Refusal = std::function<void(const std::string& problem)>;
    static ScreenLayout FromJson(const nlohmann::json& document, const Refusal& refuse = {}, const ScreenLayout* fallback = nullptr);

    // The rectangle of `key` for `orientation`; a landscape key that is missing falls back to its
    // portrait rectangle. Null when neither set has the key.
    const Engine::RectLayout* Find(std::string_view key, ScreenOrientation orientation) const;
    bool Empty() const { return _portrait.empty() && _landscape.empty(); }
    // Every key of either set, once, in order.
    std::vector<std::string> Keys() const;

    // Sets an entry; for building layouts in code (tests, tools).
    void Set(ScreenOrientation orientation, std::string key, const Engine::RectLayout& rect);

private:
    std::map<std::string, Engine::RectLayout, std::less<>> _portrait;
    std::map<std::string, Engine::RectLayout, std::less<>> _landscape;
    // Keys whose landscape entry was refused: they keep the code's rectangle, not the portrait one.
    std::set<std::string, std::less<>> _refusedLandscape;
};

}  // namespace Ostrel::Utils
