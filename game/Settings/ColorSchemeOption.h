#pragma once
// One colour scheme: the primary colour (text, frames, button faces) and the secondary colour
// (backgrounds, text on button faces) that the whole interface is drawn in.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Math.h"

namespace Ostrel::Utils {
class DesignObject;
}

namespace Keyloom::Settings {

class ColorSchemeOption {
public:
    std::string Name;
    Engine::Color PrimaryColor{1, 1, 1, 1};
    Engine::Color SecondaryColor{0, 0, 0, 1};

    // The designer's list: {"schemes": [{"name": "AMBER", "primary": "#FFB000",
    // "secondary": "#0C0700"}]}. Throws Ostrel::Utils::DesignError (a std::invalid_argument)
    // naming the place at fault; other keys are left to their readers.
    static std::vector<ColorSchemeOption> ListFrom(const Ostrel::Utils::DesignObject& document);
    // As ListFrom for a text at hand, which must also be a JSON object.
    static std::vector<ColorSchemeOption> ListFromJson(std::string_view text);
    // As ListFrom for the designer file; an unusable file is logged and then refused as well.
    static std::vector<ColorSchemeOption> LoadFile(const std::filesystem::path& path);
};

}  // namespace Keyloom::Settings
