#pragma once
// The page's drawing: a scene in draw order (DrawOrder) turned into the few commands the
// browser's 2D canvas carries out (the page's script draws them): flat rectangles, pictures the
// browser decoded, tinted by their colour, and runs of text on the monospace grid of TextLayout,
// each character in its own cell, so the page's letters stand where the window's stand.
//
// A frame is one text, so a frame that would look like the one before it is found by comparing
// the two and costs the browser nothing. Fields are split by U+001F and commands by U+001E (text
// never holds control characters: they become spaces):
//   C x y w h                      clip to the canvas's place in the output
//   F x y w h #rrggbbaa            a filled rectangle
//   P x y w h #rrggbbaa path       a picture scaled into the rectangle, tinted and faded
//   T x y cell height px #rrggbbaa text   characters from (x, y), one every `cell` pixels
// in output pixels. A picture the browser is still decoding is left out until it is ready (the
// lookup says so, and the page asks for a frame then); one that cannot be shown is reported
// once and drawn as its flat colour, as the window does.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_set>

#include "engine/Core/CanvasMapping.h"
#include "engine/Platform/Platform.h"
#include "engine/UI/LabelLayouts.h"

namespace Engine {

class Image;
class Label;
class Scene;

class WebCanvasRenderer {
public:
    using Logger = std::function<void(LogSeverity, const std::string&)>;

    struct Picture {
        enum class State : std::uint8_t { Loading, Ready, Failed };
        State state = State::Loading;
        int width = 0;
        int height = 0;
    };
    // What the browser knows of the picture in a file: asking starts its decoding.
    using PictureLookup = std::function<Picture(const std::string& file)>;

    struct Options {
        std::filesystem::path assetsDir;
        std::filesystem::path pictureCacheDir;  // downloaded pictures; empty: none
        Logger log;
        PictureLookup pictures;
    };

    explicit WebCanvasRenderer(Options options);

    // Collects the frame from the scene's last layout; `mapping` places the canvas in the output.
    // True when it differs from the frame collected before it.
    bool Prepare(const Scene& scene, const CanvasMapping& mapping);
    const std::string& Frame() const { return _frame; }

    static constexpr char FieldSeparator = '\x1f';
    static constexpr char CommandSeparator = '\x1e';

private:
    void CollectImage(const Image& image, float alpha);
    void CollectLabel(const Label& label, float alpha);
    bool Visible(const Rect& r) const;
    void Begin(char kind, const Rect& rect, const std::string& colour);
    void Number(float value);
    Picture PictureFor(const std::string& key);

    Options _options;
    CanvasMapping _mapping;
    Rect _clip;
    std::string _frame;
    std::string _previous;
    LabelLayouts _layouts;
    std::unordered_set<std::string> _failed;
};

}  // namespace Engine
