/*
 * Fills a ShellDesign from four JSON files of one folder, starting from the struct's own initial
 * values. LoadFolder takes the files in turn, and none depends on another. The readers fail in two
 * ways: the texts and asset keys of Shell.json are checked one at a time, and a refused one keeps
 * its old value, whereas a list is built apart inside ReadGroup and stored only when complete, so
 * one bad element drops the list. Clip is the lookup used afterwards and has an answer for unknown
 * names too.
 */
#include "app/scene/ShellDesign.h"

#include <fmt/format.h>

#include <stdexcept>

#include "utils/Runtime/DesignFile.h"

namespace Keyloom::App {

namespace {

using Ostrel::Utils::DesignError;
using Ostrel::Utils::DesignFile;
using Ostrel::Utils::DesignObject;

constexpr std::size_t MaxText = 2000;

// A text of at most MaxText bytes; `accept` may refuse it with its reason.
template <typename Accept>
void ReadText(const DesignObject& document, std::string_view key, std::string& value, Accept accept)
{
    // Read into a copy, so that a text refused below, for its length or by accept, leaves value as
    // it was.
    std::string read = value;
    if (!document.Read(key, read))
        return;
    if (read.size() > MaxText)
        document.Reject(key, "is longer than 2000 bytes");
    else if (const char* problem = accept(read))
        document.Reject(key, problem);
    else
        value = std::move(read);
}

void ReadText(const DesignObject& document, std::string_view key, std::string& value)
{
    ReadText(document, key, value, [](const std::string&) -> const char* { return nullptr; });
}

// Only a plain picture or sound key under assets/: no way out of the folder.
void ReadAssetKey(const DesignObject& document, std::string_view key, std::string& value)
{
    ReadText(document, key, value, [](const std::string& read) -> const char* {
        // Emptiness is tested before front(), which needs a character. Any ".." is refused, even
        // inside a name such as "a..b.png"; backslash, colon and space fail the character list,
        // while "ui/sound-off.png" passes.
        const bool plain = !read.empty() && read.find("..") == std::string::npos && read.front() != '/'
                           && read.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-/")
                                  == std::string::npos;
        return plain ? nullptr : "must be a path under assets/";
    });
}

Common::UI::KeyboardButtonState StateNamed(const DesignObject& entry)
{
    using Common::UI::KeyboardButtonState;
    const auto& state = entry.Required("state");
    // A state that is not a string becomes an empty name, which matches nothing below and so ends
    // in Fail.
    const std::string name = state.is_string() ? state.get<std::string>() : "";
    if (name == "Normal")
        return KeyboardButtonState::Normal;
    if (name == "CorrectLetterAtIncorrectPosition")
        return KeyboardButtonState::CorrectLetterAtIncorrectPosition;
    if (name == "CorrectLetter")
        return KeyboardButtonState::CorrectLetter;
    if (name == "IncorrectLetter")
        return KeyboardButtonState::IncorrectLetter;
    entry.Fail("state", "is not a key state");
}

void ReadShell(const DesignObject& document, ShellDesign& design)
{
    ReadText(document, "storeUrl", design.storeUrl, [](const std::string& url) -> const char* {
        const bool https = url.empty() || (url.rfind("https://", 0) == 0 && url.find_first_of(" \"'<>\\") == std::string::npos);
        return https ? nullptr : "must be an https address";
    });
    ReadText(document, "helpText", design.helpText);
    ReadText(document, "helpLegend", design.helpLegend);
    ReadAssetKey(document, "muteSprite", design.muteSprite);
    ReadAssetKey(document, "unmuteSprite", design.unmuteSprite);
    ReadAssetKey(document, "newCollectibleSound", design.newCollectibleSound);
    // Ends the function, so a setting read after this point would be skipped whenever the data has
    // no example word.
    if (!document.Find("exampleWord"))
        return;
    document.ReadGroup("the help shows no example word", [&] {
        const auto& list = document.Array("exampleWord", 8);
        std::vector<ShellDesign::ExampleLetter> word;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const DesignObject entry = document.ObjectAt("exampleWord", i);
            const auto& letter = entry.Required("letter");
            // The type is tested first because get_ref throws on a value that is not a string.
            // Lower case matters to BuildHelpExample, which computes the capital as letter - 'a' +
            // 'A': 'c' gives 'C'.
            if (!letter.is_string() || letter.get_ref<const std::string&>().size() != 1 || letter.get<std::string>()[0] < 'a'
                || letter.get<std::string>()[0] > 'z')
                entry.Fail("letter", "must be one of a-z");
            word.push_back({letter.get<std::string>()[0], StateNamed(entry)});
        }
        design.exampleWord = std::move(word);
    });
}

void ReadClips(const DesignObject& document, ShellDesign& design)
{
    document.ReadGroup("pieces and pages show without animation", [&] {
        const auto& list = document.Array("clips", 64);
        std::map<std::string, Engine::AnimationClip> clips;
        for (std::size_t i = 0; i < list.size(); ++i) {
            try {
                Engine::AnimationClip parsed = Engine::AnimationClip::FromJson(list[i]);
                // A repeated name keeps the last clip. std::move is only a cast, so parsed.name is
                // still whole when it is used as the key.
                clips[parsed.name] = std::move(parsed);
            } catch (const std::invalid_argument& e) {
                // Turned into the loader's own error, with the position counted from zero: the
                // third clip is reported as "clips[2]".
                throw DesignError(fmt::format("\"clips[{}]\": {}", i, e.what()));
            }
        }
        design.clips = std::move(clips);
    });
}

}  // namespace

Engine::AnimationClip ShellDesign::Clip(const std::string& name) const
{
    if (const auto found = clips.find(name); found != clips.end())
        return found->second;
    // An unknown name is no error: the caller gets a clip with one default keyframe, under the
    // name it asked for.
    Engine::AnimationClip still;
    still.name = name;
    still.keyframes.push_back({});
    return still;
}

ShellDesign ShellDesign::LoadFolder(const std::filesystem::path& folder)
{
    ShellDesign design;

    // Each file once; one that is unusable has said so and leaves its part built in.
    if (const auto file = DesignFile::Load(folder / "ColorSchemes.json"); file.IsUsable()) {
        const auto document = file.Root();
        document.ReadGroup("the interface keeps its built-in green",
                           [&] { design.colorSchemes = Settings::ColorSchemeOption::ListFrom(document); });
    }
    // Covers an unusable file, a failed group and an empty list alike, so a loaded design has at
    // least one colour scheme.
    if (design.colorSchemes.empty()) {
        Settings::ColorSchemeOption phosphor;
        phosphor.Name = "PHOSPHOR";
        phosphor.PrimaryColor = Engine::Color::FromRgb(0xA6FFC0);
        phosphor.SecondaryColor = Engine::Color::FromRgb(0x050A06);
        design.colorSchemes.push_back(phosphor);
    }

    if (const auto file = DesignFile::Load(folder / "Credits.json"); file.IsUsable()) {
        const auto document = file.Root();
        document.ReadGroup("the credits stay empty", [&] { design.credits = Credits::CreditsEntryData::ListFrom(document); });
    }

    if (const auto file = DesignFile::Load(folder / "Animations.json"); file.IsUsable())
        ReadClips(file.Root(), design);

    if (const auto file = DesignFile::Load(folder / "Shell.json"); file.IsUsable())
        ReadShell(file.Root(), design);
    return design;
}

}  // namespace Keyloom::App
