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

#include <map>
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

    // Throws std::invalid_argument naming the first thing wrong with the document, so a designer
    // can find it ("landscape.MenuArea.anchorMin: ...").
    static ScreenLayout FromJson(const nlohmann::json& document);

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
};

}  // namespace Ostrel::Utils
