#pragma once
// Reads the designer layout of the screens (assets/ui/Layout.json) once, at start-up, through the
// project's designer-data loader: the one place that knows where the file is and how it is read.
// A file that is missing or is not a JSON object logs the loader's one error; one that holds an
// entry of the wrong form logs one warning naming the entry. Either way the screens take the
// built-in layout: the shipped file as it was built into the program (BuiltInScreens.h). An entry
// of the right form that cannot stand on its screen (no area, insets beyond its parent, off the
// screen) logs one warning naming its place and only that key takes its built-in rectangle.

#include <filesystem>

#include "utils/Runtime/Layout/ScreenLayout.h"

namespace Keyloom::App {

class ScreenLayoutFile {
public:
    static constexpr const char* assetPath = "ui/Layout.json";

    static Ostrel::Utils::ScreenLayout Load(const std::filesystem::path& path);
    // The shipped file as built into the program.
    static Ostrel::Utils::ScreenLayout BuiltIn();
};

}  // namespace Keyloom::App
