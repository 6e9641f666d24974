#pragma once
// One colour scheme: the primary colour (text, frames, button faces) and the secondary colour
// (backgrounds, text on button faces) that the whole interface is drawn in.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Math.h"

namespace Keyloom::Settings {

class ColorSchemeOption {
public:
    std::string Name;
    Engine::Color PrimaryColor{1, 1, 1, 1};
    Engine::Color SecondaryColor{0, 0, 0, 1};

    // The designer's list: {"schemes": [{"name": "AMBER", "primary": "#FFB000",
    // "secondary": "#0C0700"}]}. Throws std::invalid_argument naming the scheme at fault.
    static std::vector<ColorSchemeOption> ListFromJson(std::string_view text);
    // As ListFromJson; std::runtime_error when the file cannot be read.
    static std::vector<ColorSchemeOption> LoadFile(const std::filesystem::path& path);
};

}  // namespace Keyloom::Settings
