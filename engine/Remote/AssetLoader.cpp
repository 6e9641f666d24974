/*
 * Drops each callback without running it and logs one warning per loader, which names the first
 * key asked for and, when given, the setting in brackets.
 */
#include "engine/Remote/AssetLoader.h"

#include "engine/Core/Scene.h"

namespace Engine {

void OfflineAssetLoader::Load(std::string_view key, Callback onComplete)
{
    (void)onComplete;
    if (_warned)
        return;
    _warned = true;
    const std::string how = _settingName.empty() ? "" : " (" + _settingName + ")";
    _scene.Log(LogSeverity::Warning, "warning: no assets service set" + how + "; '" + std::string(key) +
                                         "' and the other remote assets stay built in");
}

}  // namespace Engine
