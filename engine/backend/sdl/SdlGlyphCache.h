#pragma once
// Rendered characters of the monospace font, one white texture per character and pixel size,
// tinted when drawn. A terminal that has printed thousands of lines draws every frame from these
// without shaping a single glyph again; only a character never seen before at that size is
// rendered. Bounded: the characters used longest ago are forgotten first.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/Platform/Platform.h"
#include "engine/Core/LruCache.h"
#include "engine/backend/sdl/SdlHandles.h"

namespace Engine {

class SdlGlyphCache {
public:
    using Logger = std::function<void(LogSeverity, const std::string&)>;

    struct Glyph {
        SDL_Texture* texture = nullptr;  // null: nothing to draw (no font, or an empty glyph)
        int width = 0;
        int height = 0;
    };

    // Initialises SDL_ttf for as long as the cache lives; a font that cannot be opened is
    // reported once through `log` and every glyph then comes back empty.
    SdlGlyphCache(SDL_Renderer& renderer, std::filesystem::path fontFile, Logger log, std::size_t capacity = 2048);
    ~SdlGlyphCache();
    SdlGlyphCache(const SdlGlyphCache&) = delete;
    SdlGlyphCache& operator=(const SdlGlyphCache&) = delete;

    // Valid until the next call (which may forget it).
    Glyph Get(char32_t codepoint, int pixelSize);
    std::size_t Size() const { return _glyphs.Size(); }

    // Sizes outside this range are clamped; a label scaled past it would only waste memory.
    static constexpr int MinPixelSize = 1;
    static constexpr int MaxPixelSize = 512;

private:
    struct Entry {
        TexturePtr texture;
        int width = 0;
        int height = 0;
    };

    TTF_Font* Font(int pixelSize);

    SDL_Renderer& _renderer;
    std::filesystem::path _fontFile;
    Logger _log;
    bool _ttfReady = false;
    bool _fontReported = false;
    LruCache<int, FontPtr> _fonts{16};
    LruCache<std::uint64_t, Entry> _glyphs;
};

}  // namespace Engine
