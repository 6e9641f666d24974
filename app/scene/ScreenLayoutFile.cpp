#include "app/scene/ScreenLayoutFile.h"

#include "app/scene/BuiltInScreens.h"
#include "utils/Runtime/DesignFile.h"

namespace Keyloom::App {

Ostrel::Utils::ScreenLayout ScreenLayoutFile::BuiltIn()
{
    return Ostrel::Utils::ScreenLayout::FromJson(nlohmann::json::parse(BuiltInScreens::LayoutText()));
}

Ostrel::Utils::ScreenLayout ScreenLayoutFile::Load(const std::filesystem::path& path)
{
    Ostrel::Utils::ScreenLayout builtIn = BuiltIn();
    const auto file = Ostrel::Utils::DesignFile::Load(path);
    if (!file.IsUsable())
        return builtIn;
    const auto root = file.Root();
    // A rectangle that cannot stand on its screen falls back on its own, the rest of the file stays.
    const auto refuse = [&root](const std::string& problem) { root.Warn(problem + "; its built-in rectangle stays"); };
    Ostrel::Utils::ScreenLayout layout = builtIn;
    root.ReadGroup("the screens keep their built-in layout",
                   [&] { layout = Ostrel::Utils::ScreenLayout::FromJson(root.Json(), refuse, &builtIn); });
    return layout;
}

}  // namespace Keyloom::App
