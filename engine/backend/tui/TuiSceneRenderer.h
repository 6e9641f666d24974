#pragma once
// Draws a scene into a grid of character cells, generically from its widgets, so that every
// screen the game has (and every one it gains) shows in a text terminal without code of its own.
// It draws in the scene's DrawOrder, as the window's renderer does, with every colour's opacity
// multiplied by the object's panel groups:
// - an Image fills the cells it covers with its colour, or with its picture's colours cell by
//   cell; one less than half a cell across becomes a line of block characters;
// - a Label is laid out again on the cell grid (one character per cell, one line per row) with
//   its alignment, wrapping and colour markup, so text never overlaps however the canvas is
//   stretched.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/UI/TextLayout.h"
#include "engine/backend/tui/CellGrid.h"
#include "engine/backend/tui/CellMapping.h"
#include "engine/backend/tui/PictureSampler.h"

namespace Engine {

class Image;
class Label;
class Scene;
class SceneObject;

class TuiSceneRenderer {
public:
    using Logger = PictureSampler::Logger;

    struct Options {
        std::filesystem::path assetsDir;
        std::filesystem::path pictureCacheDir;  // downloaded pictures; empty: none
        Logger log;                             // empty: nothing is reported
    };

    explicit TuiSceneRenderer(Options options);

    // Draws the scene's last layout into `grid`, which must have the mapping's size.
    void Draw(const Scene& scene, const CellMapping& mapping, CellGrid& grid);

private:
    struct CachedLayout {
        std::string text;
        Rect rect;
        Vec2 cell;
        TextAlignment alignment = TextAlignment::TopLeft;
        bool richText = true;
        bool wordWrap = true;
        TextLayout layout;
        std::uint64_t frame = 0;
    };
    struct CachedPicture {
        std::string key;
        Rect rect;
        Vec2 cell;
        bool preserveAspect = false;
        CellRect cells;
        std::vector<Color> colors;  // row by row over `cells`
        std::uint64_t frame = 0;
    };

    void DrawImage(const Image& image, float alpha);
    void DrawLine(const SceneObject& object, Rgb color, float alpha);
    void DrawLabel(const Label& label, float alpha);
    const TextLayout& LayoutOf(const Label& label);
    const CachedPicture* SampleOf(const Image& image);

    PictureSampler _pictures;
    CellMapping _mapping;
    CellGrid* _grid = nullptr;
    std::unordered_map<const Label*, CachedLayout> _layouts;
    std::unordered_map<const Image*, CachedPicture> _samples;
    std::uint64_t _frame = 0;
};

}  // namespace Engine
