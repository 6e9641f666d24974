#pragma once
// The designer data of the screens around the terminal (assets/ui/): colour schemes, credits,
// animation clips, the help content, the store address and the mute pictures. Each file is read
// once through the designer-data loader (Ostrel::Utils::DesignFile) and follows its policy: an
// unusable file leaves its part on the built-in values below; the colour schemes, the credits, the
// clips and the example word fall back as a whole, the other settings one by one.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/UI/AnimationClip.h"
#include "game/Credits/CreditsEntryData.h"
#include "game/Common/UI/KeyboardButtonState.h"
#include "game/Settings/ColorSchemeOption.h"

namespace Keyloom::App {

struct ShellDesign {
    struct ExampleLetter {
        char letter;
        Common::UI::KeyboardButtonState state;
    };

    std::vector<Settings::ColorSchemeOption> colorSchemes;
    std::vector<Credits::CreditsEntryData> credits;
    std::map<std::string, Engine::AnimationClip> clips;
    std::string storeUrl;  // empty: the update banner's button only logs that none is set
    std::string helpText = "Find the five-letter password.";
    std::string helpLegend;
    std::vector<ExampleLetter> exampleWord;
    std::string muteSprite = "ui/sound-off.png";
    std::string unmuteSprite = "ui/sound-on.png";
    std::string newCollectibleSound = "sounds/success.wav";

    // The clip of that name, or a still neutral clip of that name when the data has none.
    Engine::AnimationClip Clip(const std::string& name) const;

    static ShellDesign LoadFolder(const std::filesystem::path& uiFolder);
};

}  // namespace Keyloom::App
