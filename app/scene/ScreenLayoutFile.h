#pragma once
// Reads the designer layout of the screens (assets/ui/Layout.json) once, at start-up, through the
// project's designer-data loader: the one place that knows where the file is and how it is read.
// A file that is missing or is not a JSON object logs the loader's one error; one that holds a
// wrong entry logs one warning naming the entry. Either way the layout is empty and the screens
// keep the built-in rectangles their build functions give them.

#include <filesystem>

#include "utils/Runtime/Layout/ScreenLayout.h"

namespace Keyloom::App {

class ScreenLayoutFile {
public:
    static constexpr const char* assetPath = "ui/Layout.json";

    static Ostrel::Utils::ScreenLayout Load(const std::filesystem::path& path);
};

}  // namespace Keyloom::App
