/*
 * Draws a character in white the first time it is asked for at a size, and hands out the kept
 * texture after that. Get looks in the glyph cache first; on a miss it takes the font for that
 * size from a second cache, renders to a surface and uploads it as a texture. Whatever fails on
 * the way leaves an empty glyph.
 */
#include "engine/backend/sdl/SdlGlyphCache.h"

#include <algorithm>

namespace Engine {

SdlGlyphCache::SdlGlyphCache(SDL_Renderer& renderer, std::filesystem::path fontFile, Logger log, std::size_t capacity)
    : _renderer(renderer), _fontFile(std::move(fontFile)), _log(std::move(log)), _glyphs(capacity)
{
    // SDL_ttf counts its initialisations, so every cache can hold one of its own.
    _ttfReady = TTF_Init() == 0;
    if (!_ttfReady) {
        _log(LogSeverity::Error, std::string("text cannot be drawn: SDL_ttf did not start: ") + TTF_GetError());
        _fontReported = true;
    }
}

SdlGlyphCache::~SdlGlyphCache()
{
    // Fonts must be closed while SDL_ttf still runs; left to the members' own destructors, they
    // would go after TTF_Quit.
    _glyphs.Clear();
    _fonts.Clear();
    if (_ttfReady)
        TTF_Quit();
}

TTF_Font* SdlGlyphCache::Font(int pixelSize)
{
    if (FontPtr* font = _fonts.Find(pixelSize))
        return font->get();
    if (!_ttfReady)
        return nullptr;
    FontPtr font(TTF_OpenFont(_fontFile.c_str(), pixelSize));
    if (!font) {
        if (!_fontReported)
            _log(LogSeverity::Error, "text cannot be drawn: the font '" + _fontFile.string() + "' does not open (" + TTF_GetError() +
                                         "); install fonts-jetbrains-mono with tools/setup and configure the build again");
        _fontReported = true;
        // The failure is not stored, so the next uncached glyph of this size tries the file again,
        // without a second report.
        return nullptr;
    }
    return _fonts.Insert(pixelSize, std::move(font)).get();
}

SdlGlyphCache::Glyph SdlGlyphCache::Get(char32_t codepoint, int pixelSize)
{
    pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
    // The clamped size, at most 512, fits in the low 16 bits, so no two pairs share a key: 'A'
    // (65) at size 20 gives 65 * 65536 + 20 = 4259860.
    const std::uint64_t key = (static_cast<std::uint64_t>(codepoint) << 16) | static_cast<std::uint64_t>(pixelSize);
    if (Entry* entry = _glyphs.Find(key))
        return {entry->texture.get(), entry->width, entry->height};

    Entry entry;
    if (TTF_Font* font = Font(pixelSize)) {
        Uint32 drawn = codepoint;
        // A character the font lacks shows as the replacement mark, or '?', never as nothing.
        if (!TTF_GlyphIsProvided32(font, drawn))
            drawn = TTF_GlyphIsProvided32(font, 0xFFFD) ? 0xFFFD : '?';
        SurfacePtr surface(TTF_RenderGlyph32_Blended(font, drawn, SDL_Color{255, 255, 255, 255}));
        if (surface) {
            entry.texture.reset(SDL_CreateTextureFromSurface(&_renderer, surface.get()));
            entry.width = surface->w;
            entry.height = surface->h;
            if (entry.texture)
                SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        }
    }
    // A glyph that failed is remembered as empty too, so it is not retried every frame.
    Entry& stored = _glyphs.Insert(key, std::move(entry));
    return {stored.texture.get(), stored.width, stored.height};
}

}  // namespace Engine
