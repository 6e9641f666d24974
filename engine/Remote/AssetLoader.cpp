#include "engine/Remote/AssetLoader.h"

#include "engine/Core/Scene.h"

namespace Engine {

void OfflineAssetLoader::Load(std::string_view key, Callback onComplete)
{
    _scene.Log(LogSeverity::Warning,
               "warning: no assets service set (--assets-url / KEYLOOM_ASSETS_URL); '" + std::string(key) + "' stays built in");
    _scene.Defer([callback = std::move(onComplete)] {
        if (callback)
            callback(std::nullopt);
    });
}

}  // namespace Engine
