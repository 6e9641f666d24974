/*
 * Turns a JSON file into a screen layout, empty if the file is unusable.
 */
#include "app/scene/ScreenLayoutFile.h"

#include "utils/Runtime/DesignFile.h"

namespace Keyloom::App {

Ostrel::Utils::ScreenLayout ScreenLayoutFile::Load(const std::filesystem::path& path)
{
    Ostrel::Utils::ScreenLayout layout;
    const auto file = Ostrel::Utils::DesignFile::Load(path);
    if (!file.IsUsable())
        return layout;
    const auto root = file.Root();
    // A throw in FromJson leaves layout unassigned, hence still empty.
    root.ReadGroup("the screens keep their built-in layout", [&] { layout = Ostrel::Utils::ScreenLayout::FromJson(root.Json()); });
    return layout;
}

}  // namespace Keyloom::App
