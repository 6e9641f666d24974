/*
 * Finds a picture's texture in three steps: the pictures already loaded, then the keys known to
 * have failed, then the disk, where the key is resolved to a path, loaded as a surface and turned
 * into a texture. Both outcomes are remembered, so a key asked for frame after frame does not go
 * back to the disk while its entry is kept.
 */
#include "engine/backend/sdl/SdlPictureCache.h"

#include <SDL_image.h>

#include "engine/Core/AssetPath.h"

namespace Engine {
namespace {

// Failed keys are remembered so that each is reported once; remote data could name endless
// distinct keys, so the memory of them is bounded too.
constexpr std::size_t MaxRememberedFailures = 1024;

}  // namespace

SdlPictureCache::SdlPictureCache(SDL_Renderer& renderer, std::filesystem::path assetsDir, Logger log, std::size_t capacity,
                                 std::filesystem::path cacheDir)
    : _renderer(renderer), _assetsDir(std::move(assetsDir)), _cacheDir(std::move(cacheDir)), _log(std::move(log)), _pictures(capacity)
{
}

SdlPictureCache::Picture SdlPictureCache::Get(const std::string& key)
{
    if (Entry* entry = _pictures.Find(key))
        return {entry->texture.get(), entry->width, entry->height, entry->id};
    if (_failed.count(key))
        return {};

    auto fail = [&](const std::string& why) {
        // Emptied whole when full: with 1024 keys held, the next failure leaves a set of one, and
        // an earlier key is tried and reported again if asked for.
        if (_failed.size() >= MaxRememberedFailures)
            _failed.clear();
        _failed.insert(key);
        _log(LogSeverity::Warning, "picture '" + key + "' is drawn as a plain rectangle: " + why);
        return Picture{};
    };
    const auto path = AssetPath::ResolvePicture(_assetsDir, _cacheDir, key);
    if (!path)
        return fail("the key must name a file inside the assets folder or the picture cache");
    SurfacePtr surface(IMG_Load(path->c_str()));
    if (!surface)
        return fail("cannot load '" + path->string() + "' (" + IMG_GetError() + ")");
    TexturePtr texture(SDL_CreateTextureFromSurface(&_renderer, surface.get()));
    if (!texture)
        return fail(std::string("cannot make a texture (") + SDL_GetError() + ")");
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    // Ids start at 1, so the 0 of an absent picture never matches a loaded one.
    Entry& stored = _pictures.Insert(key, {std::move(texture), surface->w, surface->h, ++_nextId});
    return {stored.texture.get(), stored.width, stored.height, stored.id};
}

}  // namespace Engine
