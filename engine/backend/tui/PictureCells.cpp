/*
 * Draws an image's picture onto the cell grid from averaged colours kept per image. Draw asks
 * SampleOf for the sample, which is either reused or rebuilt by fitting the picture into the
 * rectangle and averaging the pixels under each cell. Tint and alpha are applied at drawing time,
 * so changing them costs no new sampling. KeepOnly drops samples whose frame stamp differs.
 */
#include "engine/backend/tui/PictureCells.h"

#include <algorithm>

#include "engine/Core/SceneObject.h"
#include "engine/UI/Image.h"

namespace Engine {

PictureCells::PictureCells(PictureSampler pictures) : _pictures(std::move(pictures)) {}

bool PictureCells::Draw(const Image& image, const CellMapping& mapping, CellGrid& grid, float alpha, std::uint64_t frame)
{
    const Sample* sample = SampleOf(image, mapping, frame);
    if (!sample)
        return false;
    const CellRect& cells = sample->cells;
    for (int row = cells.top; row < cells.bottom; ++row)
        for (int column = cells.left; column < cells.right; ++column) {
            // The colours start at the sample's own corner: with left 10, top 5 and width 4,
            // column 12 of row 6 is index 1 * 4 + 2 = 6.
            const auto index = static_cast<std::size_t>(row - cells.top) * static_cast<std::size_t>(cells.Width()) +
                               static_cast<std::size_t>(column - cells.left);
            const Color& c = sample->colors[index];
            // The tint's alpha stays 1 because the picture's opacity goes to Cover separately.
            const Color tinted{c.r * image.color.r, c.g * image.color.g, c.b * image.color.b, 1};
            grid.Cover(column, row, Rgb::From(tinted), c.a * alpha);
        }
    return true;
}

void PictureCells::KeepOnly(std::uint64_t frame)
{
    std::erase_if(_samples, [&](const auto& entry) { return entry.second.frame != frame; });
}

const PictureCells::Sample* PictureCells::SampleOf(const Image& image, const CellMapping& mapping, std::uint64_t frame)
{
    const Rect& rect = image.Object().WorldRect();
    const Vec2 cell = mapping.CellSize();
    Sample& cached = _samples[&image];
    // Stamped before the lookup can fail, so KeepOnly judges entries without a picture by the same
    // rule.
    cached.frame = frame;
    // An entry without colours never counts as a hit, so a picture that could not be had is asked
    // for again at the next draw.
    if (!cached.colors.empty() && cached.key == image.picture && cached.rect == rect && cached.cell == cell &&
        cached.preserveAspect == image.preserveAspect)
        return &cached;
    const PictureSampler::Picture* picture = _pictures.Get(image.picture);
    if (!picture || picture->width <= 0 || picture->height <= 0)
        return nullptr;
    Rect dst = rect;
    if (image.preserveAspect) {
        // The smaller ratio fits both sides: a 200 x 100 picture in a 50 x 50 rectangle gets scale
        // 0.25, becomes 50 x 25 and moves down 12.5 to sit centred.
        const float scale = std::min(dst.width / static_cast<float>(picture->width), dst.height / static_cast<float>(picture->height));
        const float w = static_cast<float>(picture->width) * scale;
        const float h = static_cast<float>(picture->height) * scale;
        dst = {dst.x + (dst.width - w) / 2, dst.y + (dst.height - h) / 2, w, h};
    }
    cached.key = image.picture;
    cached.rect = rect;
    cached.cell = cell;
    cached.preserveAspect = image.preserveAspect;
    cached.cells = mapping.ToCells(dst);
    cached.colors.clear();
    if (cached.cells.Empty() || !(dst.width > 0 && dst.height > 0))
        return &cached;
    const float toPictureX = static_cast<float>(picture->width) / dst.width;
    const float toPictureY = static_cast<float>(picture->height) / dst.height;
    for (int row = cached.cells.top; row < cached.cells.bottom; ++row)
        for (int column = cached.cells.left; column < cached.cells.right; ++column) {
            const Rect area = mapping.ToCanvas(column, row);
            // Pushed row by row, the order in which Draw computes its index.
            cached.colors.push_back(picture->Average(
                {(area.x - dst.x) * toPictureX, (area.y - dst.y) * toPictureY, area.width * toPictureX, area.height * toPictureY}));
        }
    return &cached;
}

}  // namespace Engine
