#include "app/scene/ShellDesign.h"

#include "utils/Runtime/TextFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "utils/Runtime/DebugX.h"

namespace Keyloom::App {

namespace {

std::string ReadText(const std::filesystem::path& path)
{
    return Ostrel::Utils::TextFile::Read(path);
}

template <typename Action>
void Guard(const std::filesystem::path& path, const char* fallback, Action action)
{
    try {
        action();
    } catch (const std::exception& e) {
        Ostrel::Utils::DebugX::LogWarning("Designer file " + path.string() + " is unusable (" + e.what() + "); " + fallback + ".");
    }
}

std::string OptionalText(const nlohmann::json& document, const char* key, const std::string& fallback)
{
    const auto found = document.find(key);
    if (found == document.end())
        return fallback;
    if (!found->is_string() || found->get<std::string>().size() > 2000)
        throw std::invalid_argument(std::string("'") + key + "' must be a text of at most 2000 bytes");
    return found->get<std::string>();
}

Keyboard::KeyboardButtonState StateNamed(const std::string& name)
{
    using Keyboard::KeyboardButtonState;
    if (name == "Normal")
        return KeyboardButtonState::Normal;
    if (name == "CorrectLetterAtIncorrectPosition")
        return KeyboardButtonState::CorrectLetterAtIncorrectPosition;
    if (name == "CorrectLetter")
        return KeyboardButtonState::CorrectLetter;
    if (name == "IncorrectLetter")
        return KeyboardButtonState::IncorrectLetter;
    throw std::invalid_argument("unknown key state '" + name + "'");
}

// Only a plain picture or sound key under assets/: no way out of the folder.
std::string AssetKey(const nlohmann::json& document, const char* key, const std::string& fallback)
{
    std::string value = OptionalText(document, key, fallback);
    if (value.empty() || value.find("..") != std::string::npos || value.front() == '/' ||
        value.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-/") != std::string::npos)
        throw std::invalid_argument(std::string("'") + key + "' must be a path under assets/");
    return value;
}

}  // namespace

Engine::AnimationClip ShellDesign::Clip(const std::string& name) const
{
    if (const auto found = clips.find(name); found != clips.end())
        return found->second;
    Engine::AnimationClip still;
    still.name = name;
    still.keyframes.push_back({});
    return still;
}

ShellDesign ShellDesign::LoadFolder(const std::filesystem::path& folder)
{
    ShellDesign design;

    Guard(folder / "ColorSchemes.json", "the interface keeps its built-in green", [&] {
        design.colorSchemes = Settings::ColorSchemeOption::ListFromJson(ReadText(folder / "ColorSchemes.json"));
    });
    if (design.colorSchemes.empty()) {
        Settings::ColorSchemeOption phosphor;
        phosphor.Name = "PHOSPHOR";
        phosphor.PrimaryColor = Engine::Color::FromRgb(0x33FF66);
        phosphor.SecondaryColor = Engine::Color::FromRgb(0x050A06);
        design.colorSchemes.push_back(phosphor);
    }

    Guard(folder / "Credits.json", "the credits stay empty",
          [&] { design.credits = Credits::CreditsEntryData::ListFromJson(ReadText(folder / "Credits.json")); });

    Guard(folder / "Animations.json", "pieces and pages show without animation", [&] {
        const nlohmann::json document = nlohmann::json::parse(ReadText(folder / "Animations.json"));
        const auto& list = document.at("clips");
        if (!list.is_array() || list.size() > 64)
            throw std::invalid_argument("'clips' must be an array of at most 64 clips");
        std::map<std::string, Engine::AnimationClip> clips;
        for (const auto& clip : list) {
            Engine::AnimationClip parsed = Engine::AnimationClip::FromJson(clip);
            clips[parsed.name] = std::move(parsed);
        }
        design.clips = std::move(clips);
    });

    Guard(folder / "Shell.json", "the help, the store address and the mute pictures keep their built-in values", [&] {
        const nlohmann::json document = nlohmann::json::parse(ReadText(folder / "Shell.json"));
        if (!document.is_object())
            throw std::invalid_argument("not a JSON object");
        ShellDesign read = design;
        read.storeUrl = OptionalText(document, "storeUrl", "");
        if (!read.storeUrl.empty() && (read.storeUrl.rfind("https://", 0) != 0 || read.storeUrl.find_first_of(" \"'<>\\") != std::string::npos))
            throw std::invalid_argument("'storeUrl' must be an https address");
        read.helpText = OptionalText(document, "helpText", read.helpText);
        read.helpLegend = OptionalText(document, "helpLegend", read.helpLegend);
        read.muteSprite = AssetKey(document, "muteSprite", read.muteSprite);
        read.unmuteSprite = AssetKey(document, "unmuteSprite", read.unmuteSprite);
        read.newCollectibleSound = AssetKey(document, "newCollectibleSound", read.newCollectibleSound);
        if (const auto word = document.find("exampleWord"); word != document.end()) {
            if (!word->is_array() || word->size() > 8)
                throw std::invalid_argument("'exampleWord' must be an array of at most 8 letters");
            for (const auto& entry : *word) {
                const std::string letter = entry.at("letter").get<std::string>();
                if (letter.size() != 1 || letter[0] < 'a' || letter[0] > 'z')
                    throw std::invalid_argument("every example letter must be one of a-z");
                read.exampleWord.push_back({letter[0], StateNamed(entry.at("state").get<std::string>())});
            }
        }
        design = std::move(read);
    });
    return design;
}

}  // namespace Keyloom::App
