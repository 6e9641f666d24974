/*
 * Turns a scene into a flat list of draw commands in output pixels, then replays that list on an
 * SDL renderer. Prepare must come first: it sets the previous list aside, collects the new one and
 * compares the two. Execute replays the whole list, while ExecuteChanged repaints only the area
 * where the two lists differ, and so needs a target that still shows the previous one. Commands
 * hold keys rather than textures, because the glyph and picture caches may drop a texture between
 * collecting and drawing.
 */
#include "engine/backend/sdl/SdlSceneRenderer.h"

#include "engine/Core/LogLine.h"
#include "engine/Core/Services.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Scene.h"
#include "engine/UI/DrawOrder.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"

namespace Engine {
namespace {

// NaN, which a broken tween could leave in a colour, draws as 0 rather than as anything at all.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround((v > 0 ? (v < 1 ? v : 1) : 0) * 255.f)); }

// The two alphas are multiplied before rounding: 0.5 in a group at 0.5 gives 0.25, which becomes
// 64.
SDL_Color ToSdl(const Color& c, float alpha) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a * alpha)}; }

// Strict comparisons: rectangles that only share an edge do not overlap, and a NaN coordinate or
// size makes the answer false.
bool Overlaps(const SDL_FRect& a, const SDL_FRect& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_FRect ToSdl(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

SdlSceneRenderer::Logger OrStandardError(SdlSceneRenderer::Logger log)
{
    if (log)
        return log;
    return [](LogSeverity severity, const std::string& line) {
        Services::Log(severity, LogLine::Format(severity, "SdlSceneRenderer", line));
    };
}

}  // namespace

// A picture's size field is its index in _pictureKeys, which shifts when another picture appears
// earlier in the frame. Comparing it would report unmoved pictures as changed; the id in key
// already tells one load from another.
bool SdlSceneRenderer::Command::operator==(const Command& o) const
{
    return kind == o.kind && dst.x == o.dst.x && dst.y == o.dst.y && dst.w == o.dst.w && dst.h == o.dst.h && color.r == o.color.r &&
           color.g == o.color.g && color.b == o.color.b && color.a == o.color.a && key == o.key &&
           (kind == Kind::Picture || size == o.size);
}

// The caches take _log, not options.log, which has been moved from by then. This relies on _log
// being declared before them, since members are initialised in declaration order.
SdlSceneRenderer::SdlSceneRenderer(SDL_Renderer& renderer, Options options)
    : _renderer(renderer),
      _log(OrStandardError(std::move(options.log))),
      _glyphs(renderer, options.fontFile.empty() ? DefaultFontFile(options.assetsDir) : options.fontFile, _log),
      _pictures(renderer, options.assetsDir, _log, 256, options.pictureCacheDir)
{
}

std::filesystem::path SdlSceneRenderer::DefaultFontFile(const std::filesystem::path& assetsDir)
{
    // With an error code the check returns false instead of throwing, so a folder that cannot be
    // read leads to the built-in path.
    std::error_code ignored;
    const auto packaged = assetsDir / "fonts" / "JetBrainsMono-Regular.ttf";
    if (!assetsDir.empty() && std::filesystem::is_regular_file(packaged, ignored))
        return packaged;
    return ENGINE_DEFAULT_FONT_FILE;
}

bool SdlSceneRenderer::Prepare(const Scene& scene, const CanvasMapping& mapping)
{
    ++_frame;
    _layouts.BeginFrame();
    _mapping = mapping;
    _clip = ToSdl(mapping.Viewport());
    // Swapping keeps both buffers' memory for reuse. It has to happen before collecting, or the
    // frame to compare with would be lost.
    std::swap(_previous, _commands);
    _commands.clear();
    // From here the picture indices in _previous no longer match this list, so its commands may be
    // measured but must not be drawn.
    _pictureKeys.clear();
    DrawOrder::Visit(
        scene, [this](const Image& image, float alpha) { CollectImage(image, alpha); }, [this](const Label& label, float alpha) { CollectLabel(label, alpha); });
    _layouts.EndFrame();
    return _commands != _previous;
}

void SdlSceneRenderer::Add(const Command& command)
{
    // What leaves no mark is dropped here, so movement outside the canvas or under zero alpha does
    // not count as a changed frame.
    if (command.color.a == 0 || command.dst.w <= 0 || command.dst.h <= 0 || !Overlaps(command.dst, _clip))
        return;
    _commands.push_back(command);
}

void SdlSceneRenderer::CollectImage(const Image& image, float alpha)
{
    const Rect rect = image.Object().WorldRect();
    SDL_FRect dst = ToSdl(_mapping.ToOutputRect(rect));
    const SDL_Color color = ToSdl(image.color, alpha);
    if (!image.picture.empty()) {
        const auto picture = _pictures.Get(image.picture);
        if (picture.texture) {
            if (image.preserveAspect && picture.width > 0 && picture.height > 0) {
                // The smaller ratio makes the whole picture fit: 200x100 in a 100x100 rectangle
                // gives scale 0.5, so 100x50 placed 25 down from the top.
                const float scale = std::min(dst.w / static_cast<float>(picture.width), dst.h / static_cast<float>(picture.height));
                const float w = static_cast<float>(picture.width) * scale;
                const float h = static_cast<float>(picture.height) * scale;
                dst = {dst.x + (dst.w - w) / 2, dst.y + (dst.h - h) / 2, w, h};
            }
            // The key goes in before Add so that the index is known. If Add drops the command, the
            // key merely stays unused and later indices still hold.
            _pictureKeys.push_back(image.picture);
            Add({Command::Kind::Picture, dst, color, picture.id, static_cast<int>(_pictureKeys.size() - 1)});
            return;
        }
    }
    Add({Command::Kind::Fill, dst, color, 0, 0});
}

void SdlSceneRenderer::CollectLabel(const Label& label, float alpha)
{
    // Written as a negated range so that a NaN font size is turned away too.
    if (label.text.empty() || !(label.fontSize > 0 && label.fontSize < 1e5f))
        return;
    const TextLayout& layout = _layouts.Of(label);
    const float scale = _mapping.Scale();
    const float cellWidth = layout.Metrics().advance * scale;
    const float cellHeight = layout.Metrics().lineHeight * scale;
    // A size under half a pixel rounds to 0 and the label is skipped; 20 at scale 1.5 asks for
    // glyphs of 30.
    const int pixelSize = static_cast<int>(std::lround(label.fontSize * scale));
    if (pixelSize < 1)
        return;

    // Colours are worked out once per style, and spans pick theirs by index.
    std::vector<SDL_Color> styleColors;
    styleColors.reserve(layout.Styles().size());
    for (const auto& style : layout.Styles())
        styleColors.push_back(ToSdl(SpanColor(style, label), alpha));

    for (const auto& line : layout.Lines()) {
        if (!LineShows(layout, line, label))
            continue;
        const Vec2 origin = _mapping.ToOutput(line.origin);
        // Lines wholly above or below the canvas are skipped before their characters are visited,
        // so a long scrolled label costs little more than its visible lines.
        if (origin.y + cellHeight <= _clip.y || origin.y >= _clip.y + _clip.h)
            continue;
        for (const auto& span : line.spans) {
            const SDL_Color color = styleColors[span.style];
            if (color.a == 0)
                continue;
            for (std::size_t k = 0; k < span.text.size(); ++k) {
                const char32_t cp = span.text[k];
                if (cp == U' ')
                    continue;
                // Computed from the column, not added up along the line, so rounding errors do not
                // grow: column 4, k 2 and a cell of 12 give 72 from the origin.
                const float x = origin.x + static_cast<float>(span.column + static_cast<int>(k)) * cellWidth;
                Add({Command::Kind::Glyph, {x, origin.y, cellWidth, cellHeight}, color, cp, pixelSize});
            }
        }
    }
}

SDL_Rect SdlSceneRenderer::CanvasClip() const
{
    return {static_cast<int>(std::lround(_clip.x)), static_cast<int>(std::lround(_clip.y)), static_cast<int>(std::lround(_clip.w)),
            static_cast<int>(std::lround(_clip.h))};
}

SDL_Rect SdlSceneRenderer::GlyphRect(const Command& c, const SdlGlyphCache::Glyph& glyph)
{
    // Whole pixels and the glyph's own size keep text sharp; the glyph sits centred in its cell,
    // which is what the layout reserved for it.
    return {static_cast<int>(std::lround(c.dst.x)), static_cast<int>(std::lround(c.dst.y + (c.dst.h - static_cast<float>(glyph.height)) / 2)),
            glyph.width, glyph.height};
}

// Glyphs are measured by their texture, which may be larger than the cell, so this can make the
// cache render one.
SDL_Rect SdlSceneRenderer::DrawnRect(const Command& c)
{
    if (c.kind == Command::Kind::Glyph)
        return GlyphRect(c, _glyphs.Get(static_cast<char32_t>(c.key), c.size));
    // Whichever way a renderer rounds a rectangle, it stays inside this one.
    const int x = static_cast<int>(std::floor(c.dst.x)) - 1;
    const int y = static_cast<int>(std::floor(c.dst.y)) - 1;
    // For x 10.4 and width 5.2, the left edge is 10 - 1 = 9 and the right 16 + 1 = 17, so the
    // width is 8.
    return {x, y, static_cast<int>(std::ceil(c.dst.x + c.dst.w)) + 1 - x, static_cast<int>(std::ceil(c.dst.y + c.dst.h)) + 1 - y};
}

void SdlSceneRenderer::Execute() { Run(CanvasClip(), false); }

bool SdlSceneRenderer::ExecuteChanged()
{
    // Cleared first, so that the early returns below leave no area from an earlier call.
    _changedArea = {};
    // _frame counts calls to Prepare; after only one there is no earlier frame on the target.
    if (_frame < 2)
        return false;
    // The frames share a beginning and an end in draw order; what lies between, in either frame,
    // covers every pixel that can differ.
    const std::size_t count = _commands.size();
    const std::size_t before = _previous.size();
    // Going from A B C D to A B X C D gives head 2 and tail 2, leaving only X to repaint.
    std::size_t head = 0;
    while (head < count && head < before && _commands[head] == _previous[head])
        ++head;
    std::size_t tail = 0;
    // The limits stop the tail from running into the head. From A A to A, head is 1 and tail stays
    // 0, so the second old A still counts as changed.
    while (tail < count - head && tail < before - head && _commands[count - 1 - tail] == _previous[before - 1 - tail])
        ++tail;
    SDL_Rect area{};
    const auto add = [&](const Command& c) {
        const SDL_Rect r = DrawnRect(c);
        if (SDL_RectEmpty(&area))
            area = r;
        else
            SDL_UnionRect(&area, &r, &area);
    };
    for (std::size_t i = head; i < count - tail; ++i)
        add(_commands[i]);
    // Old commands count too: where something moved away or vanished, its former pixels must be
    // repainted.
    for (std::size_t i = head; i < before - tail; ++i)
        add(_previous[i]);
    const SDL_Rect canvas = CanvasClip();
    // Cuts the area to the canvas. No overlap, or no difference at all, means the target is
    // already right, hence true with nothing drawn.
    if (!SDL_IntersectRect(&area, &canvas, &area))
        return true;
    // A scaled picture copied through a clip may be sampled a pixel off at the clip's edge.
    for (const Command& c : _commands) {
        // Only the new list matters, as a vanished picture is painted over and not copied. The
        // test comes before any drawing, so the target is untouched when it fails.
        const SDL_Rect r = DrawnRect(c);
        if (c.kind == Command::Kind::Picture && SDL_HasIntersection(&r, &area))
            return false;
    }
    SDL_RenderSetClipRect(&_renderer, &area);
    // Blending is off so that black replaces the old pixels; otherwise translucent commands would
    // be blended onto the last frame's result.
    SDL_SetRenderDrawBlendMode(&_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&_renderer, 0, 0, 0, 255);
    SDL_RenderFillRect(&_renderer, &area);
    Run(area, true);
    _changedArea = area;
    return true;
}

// Replays the list in order, since later commands blend over earlier ones. A partial redraw
// includes unchanged commands that touch the clip, because the black fill erased them as well.
void SdlSceneRenderer::Run(const SDL_Rect& clip, bool onlyOverlapping)
{
    SDL_RenderSetClipRect(&_renderer, &clip);
    SDL_SetRenderDrawBlendMode(&_renderer, SDL_BLENDMODE_BLEND);
    for (const Command& c : _commands) {
        if (onlyOverlapping) {
            const SDL_Rect r = DrawnRect(c);
            if (!SDL_HasIntersection(&r, &clip))
                continue;
        }
        switch (c.kind) {
        case Command::Kind::Fill:
            // An opaque fill replaces what is under it, and replacing costs far less than blending
            // on renderers that draw in software.
            SDL_SetRenderDrawBlendMode(&_renderer, c.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(&_renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(&_renderer, &c.dst);
            break;
        case Command::Kind::Picture: {
            // Looked up again rather than kept from Prepare: the cache may have dropped it since.
            const auto picture = _pictures.Get(_pictureKeys[static_cast<std::size_t>(c.size)]);
            if (!picture.texture)
                break;
            // Tint and alpha stay with the texture, which several commands may share, so both are
            // set before each copy.
            SDL_SetTextureColorMod(picture.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(picture.texture, c.color.a);
            SDL_RenderCopyF(&_renderer, picture.texture, nullptr, &c.dst);
            break;
        }
        case Command::Kind::Glyph: {
            const auto glyph = _glyphs.Get(static_cast<char32_t>(c.key), c.size);
            if (!glyph.texture)
                break;
            SDL_SetTextureColorMod(glyph.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(glyph.texture, c.color.a);
            const SDL_Rect dst = GlyphRect(c, glyph);
            SDL_RenderCopy(&_renderer, glyph.texture, nullptr, &dst);
            break;
        }
        }
    }
    // The clip is state of the renderer, which the caller also uses, so it is lifted again here.
    SDL_RenderSetClipRect(&_renderer, nullptr);
}

}  // namespace Engine
