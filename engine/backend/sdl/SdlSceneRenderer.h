#pragma once
// Draws a scene with any SDL_Renderer: the window's, or a software renderer on a surface for
// screenshots and tests with no display. It walks the active objects in draw order (parents
// before children, siblings in order) and draws each enabled Image (a picture, or its flat
// colour) and Label (rich text on the monospace grid of TextLayout), with every colour's alpha
// multiplied by the object's panel groups.
//
// Drawing comes in two steps so that a frame that would look like the last one costs almost
// nothing: Prepare collects the frame's draw commands and says whether they changed; Execute
// draws them. Layouts of labels are kept between frames while a label's text, size and
// rectangle stay the same, and characters come from a glyph cache.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Platform/Platform.h"
#include "engine/UI/LabelLayouts.h"
#include "engine/Core/CanvasMapping.h"
#include "engine/backend/sdl/SdlGlyphCache.h"
#include "engine/backend/sdl/SdlPictureCache.h"

namespace Engine {

class Image;
class Label;
class Scene;
class SceneObject;

class SdlSceneRenderer {
public:
    using Logger = std::function<void(LogSeverity, const std::string&)>;

    struct Options {
        std::filesystem::path assetsDir;
        std::filesystem::path fontFile;  // empty: DefaultFontFile(assetsDir)
        Logger log;                      // empty: standard error
        std::filesystem::path pictureCacheDir;  // downloaded pictures; empty: none
    };

    // The renderer must outlive this object.
    SdlSceneRenderer(SDL_Renderer& renderer, Options options);

    // The font in the assets folder when one was packaged there ("fonts/JetBrainsMono-Regular.ttf"),
    // else the copy the build made.
    static std::filesystem::path DefaultFontFile(const std::filesystem::path& assetsDir);

    // Collects the frame from the scene's last layout; `mapping` places the canvas in the output.
    // True when the frame differs from the one collected before it.
    bool Prepare(const Scene& scene, const CanvasMapping& mapping);
    // Draws the collected frame over whatever the target holds, clipped to the canvas.
    void Execute();
    // Draws only where the collected frame differs from the one collected before it, onto a
    // target that still shows that earlier frame: the part that changed is filled with black and
    // drawn again. False, having drawn nothing, when there is no earlier frame or a scaled
    // picture lies in that part (a clipped copy may sample its edge a pixel off); the caller
    // then draws the whole frame.
    bool ExecuteChanged();
    // The pixels the last successful ExecuteChanged drew (empty when nothing differed): all that
    // a window keeping its last frame must show anew.
    const SDL_Rect& ChangedArea() const { return _changedArea; }
    void Draw(const Scene& scene, const CanvasMapping& mapping)
    {
        Prepare(scene, mapping);
        Execute();
    }

    std::size_t CommandCount() const { return _commands.size(); }
    std::size_t CachedGlyphCount() const { return _glyphs.Size(); }

private:
    struct Command {
        enum class Kind : std::uint8_t { Fill, Picture, Glyph };
        Kind kind = Kind::Fill;
        SDL_FRect dst{};
        SDL_Color color{};
        std::uint64_t key = 0;  // picture id, or codepoint
        int size = 0;           // pixel size of a glyph; index into _pictureKeys for a picture
        bool operator==(const Command& o) const;
    };

    void CollectImage(const Image& image, float alpha);
    void CollectLabel(const Label& label, float alpha);
    void Add(const Command& command);
    SDL_Rect CanvasClip() const;
    static SDL_Rect GlyphRect(const Command& command, const SdlGlyphCache::Glyph& glyph);
    // The pixels a command may touch, whichever way the renderer rounds.
    SDL_Rect DrawnRect(const Command& command);
    void Run(const SDL_Rect& clip, bool onlyOverlapping);

    SDL_Renderer& _renderer;
    Logger _log;
    SdlGlyphCache _glyphs;
    SdlPictureCache _pictures;
    CanvasMapping _mapping;
    SDL_FRect _clip{};
    std::vector<Command> _commands;
    std::vector<Command> _previous;
    SDL_Rect _changedArea{};
    std::vector<std::string> _pictureKeys;
    LabelLayouts _layouts;
    std::uint64_t _frame = 0;
};

}  // namespace Engine
