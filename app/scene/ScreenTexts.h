#pragma once
// The texts of the screens that are built from data (assets/ui/Screens.json): what each label or
// button caption says, its font size, its alignment and its tint, by the object's name without
// digits, as the designer layout keys rectangles. The code binds behaviour to the names; this
// file and Layout.json say what the player sees.
//
//   {"texts": {"HardModeCaption": {"text": "HARD MODE", "fontSize": 40, "align": "left",
//                                  "tint": "primary"}, ...}}
//
// Read once through the designer-data loader (Ostrel::Utils::DesignFile) and under its policy: an
// unusable file logs its one error and the screens take the built-in texts, the shipped file as
// built into the program (BuiltInScreens.h); a bad setting of an entry logs one warning and that
// setting keeps its built-in value; an unknown member is reported.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/UI/Label.h"

namespace Keyloom::App {

enum class Tint { Primary, Secondary, None };

class ScreenTexts {
public:
    static constexpr const char* assetPath = "ui/Screens.json";

    struct Look {
        std::string text;
        float fontSize = 40;
        Engine::TextAlignment alignment = Engine::TextAlignment::Left;
        Tint tint = Tint::Primary;
    };

    static ScreenTexts Load(const std::filesystem::path& path);
    static ScreenTexts FromText(std::string_view text, std::string name);
    // The shipped file as built into the program.
    static ScreenTexts BuiltIn();

    // The look of `key`; the built-in look (no text) when the file has none.
    Look Find(std::string_view key) const;

private:
    std::map<std::string, Look, std::less<>> _looks;
};

}  // namespace Keyloom::App
