#pragma once
// The pictures of Image components drawn cell by cell, each cell in the average colour of the
// part of the picture under it (fitted into the image's rectangle when it keeps its aspect),
// sampled again only when the picture, its rectangle or the cell size change.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/backend/tui/CellGrid.h"
#include "engine/backend/tui/CellMapping.h"
#include "engine/backend/tui/PictureSampler.h"

namespace Engine {

class Image;

class PictureCells {
public:
    explicit PictureCells(PictureSampler pictures);

    // Draws the image's picture, tinted by its colour, at `alpha`; false when the picture cannot
    // be shown (the image is then drawn as its flat colour).
    bool Draw(const Image& image, const CellMapping& mapping, CellGrid& grid, float alpha, std::uint64_t frame);
    // Forgets the samples of images not drawn in `frame`.
    void KeepOnly(std::uint64_t frame);

private:
    struct Sample {
        std::string key;
        Rect rect;
        Vec2 cell;
        bool preserveAspect = false;
        CellRect cells;
        std::vector<Color> colors;  // row by row over `cells`
        std::uint64_t frame = 0;
    };

    const Sample* SampleOf(const Image& image, const CellMapping& mapping, std::uint64_t frame);

    PictureSampler _pictures;
    std::unordered_map<const Image*, Sample> _samples;
};

}  // namespace Engine
