#include "engine/Remote/AssetLoader.h"

#include "engine/Core/Scene.h"

namespace Engine {

void OfflineAssetLoader::Load(std::string_view key, Callback onComplete)
{
    (void)onComplete;
    if (_warned)
        return;
    _warned = true;
    _scene.Log(LogSeverity::Warning, "warning: no assets service set (--assets-url / KEYLOOM_ASSETS_URL); '" + std::string(key) +
                                         "' and the other remote assets stay built in");
}

}  // namespace Engine
