#pragma once
// Reads the designer layout of the screens (assets/ui/Layout.json) once, at start-up: the one
// place that knows where the file is and how it is read. A file that is missing, is not JSON or
// holds a wrong entry gives an empty layout and one warning naming the file and what is wrong;
// the screens then keep the built-in rectangles their build functions give them.

#include <filesystem>

#include "utils/Runtime/Layout/ScreenLayout.h"

namespace Keyloom::App {

class ScreenLayoutFile {
public:
    static constexpr const char* assetPath = "ui/Layout.json";
    static constexpr std::size_t MaxBytes = 512 * 1024;

    static Ostrel::Utils::ScreenLayout Load(const std::filesystem::path& path);
};

}  // namespace Keyloom::App
