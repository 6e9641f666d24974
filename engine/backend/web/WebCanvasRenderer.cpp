/*
 * Turns a scene into one string of drawing commands and tells whether it differs from the string
 * collected just before. Prepare writes the clip first, then DrawOrder::Visit hands over images
 * and labels, and each collector appends to _frame, so later commands paint over earlier ones. The
 * collectors place things through _mapping and skip what lies outside _clip, so both must be set
 * before the visit. Colours are compared and skipped in their final hex form. Failed pictures are
 * remembered in _failed from frame to frame.
 */
#include "engine/backend/web/WebCanvasRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Core/AssetPath.h"
#include "engine/Core/LogLine.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Services.h"
#include "engine/UI/DrawOrder.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"

namespace Engine {
namespace {

// Remote data could name endless distinct missing pictures; the memory of them is bounded.
constexpr std::size_t MaxRememberedFailures = 1024;

// NaN, which a broken tween could leave in a colour, draws as 0 rather than as anything at all.
unsigned ToByte(float v) { return static_cast<unsigned>(std::lround((v > 0 ? (v < 1 ? v : 1) : 0) * 255.f)); }

std::string Hex(const Color& c, float alpha)
{
    // Ten bytes hold '#', eight digits and the terminator exactly; this relies on ToByte staying
    // within 0 to 255, two digits a channel. A colour alpha of 1 with an alpha of 0.5 gives 127.5,
    // rounded to 128 and written as 80.
    char text[10];
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a * alpha));
    return text;
}

// Expects the "#rrggbbaa" form of Hex and reads its last two digits. Testing after rounding also
// drops nearly invisible colours: an alpha of 0.001 becomes 0.255, then 00.
bool Clear(const std::string& hex) { return hex.compare(7, 2, "00") == 0; }

void AppendUtf8(std::string& out, char32_t c)
{
    // Surrogates and values above 0x10ffff have no UTF-8 form, and control characters could split
    // a command. A space rather than nothing keeps the characters after it in their cells.
    if (c < 0x20 || c == 0x7f || (c >= 0xd800 && c < 0xe000) || c > 0x10ffff)
        c = U' ';
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // The lead byte carries the top five bits, the next byte the low six: U+00E9 becomes 0xc3
        // 0xa9. The longer forms below split the bits the same way.
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

WebCanvasRenderer::Logger OrStandardError(WebCanvasRenderer::Logger log)
{
    // Calling an empty std::function throws, so the constructor fills the gap once and PictureFor
    // can log without checking.
    if (log)
        return log;
    return [](LogSeverity severity, const std::string& line) { Services::Log(severity, LogLine::Format(severity, "WebCanvasRenderer", line)); };
}

}  // namespace

WebCanvasRenderer::WebCanvasRenderer(Options options) : _options(std::move(options)) { _options.log = OrStandardError(std::move(_options.log)); }

bool WebCanvasRenderer::Prepare(const Scene& scene, const CanvasMapping& mapping)
{
    _layouts.BeginFrame();
    _mapping = mapping;
    _clip = mapping.Viewport();
    // The last frame becomes the one to compare with, and the older buffer is reused for the new
    // text. Before the first call both are empty, so the first frame counts as changed.
    std::swap(_previous, _frame);
    _frame.clear();
    _frame += 'C';
    for (float value : {_clip.x, _clip.y, _clip.width, _clip.height})
        Number(value);
    DrawOrder::Visit(
        scene, [this](const Image& image, float alpha) { CollectImage(image, alpha); },
        [this](const Label& label, float alpha) { CollectLabel(label, alpha); });
    _layouts.EndFrame();
    // The comparison is with the last frame collected, not the last one drawn: a caller that
    // ignores true gets false for the same scene next time.
    return _frame != _previous;
}

void WebCanvasRenderer::Number(float value)
{
    char text[32];
    // Hundredths of a pixel: finer than any canvas draws, and a frame's text stays short.
    const int length = std::snprintf(text, sizeof text, "%.2f", std::isfinite(value) ? static_cast<double>(value) : 0.0);
    _frame += FieldSeparator;
    std::string_view number(text, static_cast<std::size_t>(std::max(length, 0)));
    // Shortens 12.50 to 12.5 and 100.00 to 100. The loop ends once the point is gone, so the zeros
    // of a whole number stay.
    while (number.size() > 1 && number.find('.') != std::string_view::npos && (number.back() == '0' || number.back() == '.')) {
        const bool point = number.back() == '.';
        number.remove_suffix(1);
        if (point)
            break;
    }
    // A tiny negative value prints as -0.00 and is trimmed to -0; writing 0 keeps a jitter around
    // zero from looking like a new frame.
    _frame += number == "-0" ? "0" : number;
}

bool WebCanvasRenderer::Visible(const Rect& r) const
{
    // Strict comparisons leave out a rectangle that only touches the clip's edge, and any NaN
    // makes the result false.
    return r.width > 0 && r.height > 0 && r.x < _clip.x + _clip.width && _clip.x < r.x + r.width && r.y < _clip.y + _clip.height &&
           _clip.y < r.y + r.height;
}

void WebCanvasRenderer::Begin(char kind, const Rect& rect, const std::string& colour)
{
    _frame += CommandSeparator;
    _frame += kind;
    for (float value : {rect.x, rect.y, rect.width, rect.height})
        Number(value);
    _frame += FieldSeparator;
    _frame += colour;
}

WebCanvasRenderer::Picture WebCanvasRenderer::PictureFor(const std::string& key)
{
    if (_failed.count(key))
        return {Picture::State::Failed};
    const auto fail = [&](const std::string& why) {
        // Emptying the whole set keeps the bound simple; a key that still fails is then looked up
        // and logged once more.
        if (_failed.size() >= MaxRememberedFailures)
            _failed.clear();
        _failed.insert(key);
        _options.log(LogSeverity::Warning, "picture '" + key + "' is drawn as a plain rectangle: " + why);
        return Picture{Picture::State::Failed};
    };
    const auto path = AssetPath::ResolvePicture(_options.assetsDir, _options.pictureCacheDir, key);
    if (!path)
        return fail("the key must name a file inside the assets folder or the picture cache");
    // With no lookup given, every picture counts as failed and its image becomes a flat rectangle.
    const Picture picture = _options.pictures ? _options.pictures(path->string()) : Picture{Picture::State::Failed};
    if (picture.state == Picture::State::Failed)
        return fail("the browser cannot show '" + path->string() + "'");
    return picture;
}

void WebCanvasRenderer::CollectImage(const Image& image, float alpha)
{
    Rect dst = _mapping.ToOutputRect(image.Object().WorldRect());
    const std::string colour = Hex(image.color, alpha);
    // Comes before the picture lookup, so an image that is clear or off the canvas does not start
    // a decode.
    if (Clear(colour) || !Visible(dst))
        return;
    if (!image.picture.empty()) {
        const Picture picture = PictureFor(image.picture);
        if (picture.state == Picture::State::Loading)
            return;
        if (picture.state == Picture::State::Ready) {
            if (image.preserveAspect && picture.width > 0 && picture.height > 0) {
                // The smaller ratio fits the whole picture inside, centred: 200 by 100 in a 100 by
                // 100 rectangle gives scale 0.5, a size of 100 by 50 and 25 pixels free above and
                // below.
                const float scale = std::min(dst.width / static_cast<float>(picture.width), dst.height / static_cast<float>(picture.height));
                const float w = static_cast<float>(picture.width) * scale;
                const float h = static_cast<float>(picture.height) * scale;
                dst = {dst.x + (dst.width - w) / 2, dst.y + (dst.height - h) / 2, w, h};
            }
            Begin('P', dst, colour);
            _frame += FieldSeparator;
            // PictureFor reports Ready only after this key resolved to a path, which is what the
            // dereference relies on.
            _frame += AssetPath::ResolvePicture(_options.assetsDir, _options.pictureCacheDir, image.picture)->string();
            return;
        }
    }
    Begin('F', dst, colour);
}

void WebCanvasRenderer::CollectLabel(const Label& label, float alpha)
{
    // Written as a negated range so that a NaN font size is refused too.
    if (label.text.empty() || !(label.fontSize > 0 && label.fontSize < 1e5f))
        return;
    const TextLayout& layout = _layouts.Of(label);
    const float scale = _mapping.Scale();
    const float cellWidth = layout.Metrics().advance * scale;
    const float cellHeight = layout.Metrics().lineHeight * scale;
    // Whole pixel sizes, as the window's glyphs have.
    const long pixelSize = std::lround(label.fontSize * scale);
    if (pixelSize < 1)
        return;

    // One colour for each style, at the style's own index, because spans refer to their style by
    // number.
    std::vector<std::string> styleColours;
    styleColours.reserve(layout.Styles().size());
    for (const auto& style : layout.Styles())
        styleColours.push_back(Hex(SpanColor(style, label), alpha));

    for (const auto& line : layout.Lines()) {
        if (!LineShows(layout, line, label))
            continue;
        const Vec2 origin = _mapping.ToOutput(line.origin);
        // Only lines wholly above or below the clip are skipped here; text running past the sides
        // is left to the clip command.
        if (origin.y + cellHeight <= _clip.y || origin.y >= _clip.y + _clip.height)
            continue;
        for (const auto& span : line.spans) {
            const std::string& colour = styleColours[span.style];
            // A span of spaces would draw nothing. Dropping it moves no other span, as each is
            // placed by its own column.
            if (Clear(colour) || span.text.find_first_not_of(U' ') == std::u32string::npos)
                continue;
            _frame += CommandSeparator;
            _frame += 'T';
            Number(origin.x + static_cast<float>(span.column) * cellWidth);
            Number(origin.y);
            Number(cellWidth);
            Number(cellHeight);
            _frame += FieldSeparator;
            _frame += std::to_string(pixelSize);
            _frame += FieldSeparator;
            _frame += colour;
            _frame += FieldSeparator;
            for (char32_t c : span.text)
                AppendUtf8(_frame, c);
        }
    }
}

}  // namespace Engine
