#pragma once
// The designer's settings of the on-screen keyboard, kept in assets/keyboard/Keyboard.json: the
// key layout (rows of key names, captions and relative widths), the colours of each key state,
// how far a pressed key moves, the keyboard writer's pauses, the key sounds and the hider's
// timing. Assembly loads the file once, builds the keys row by row and applies the settings to
// the components it creates; the member initialisers below are the built-in values, in force for
// any setting the file lacks or gets wrong (see Ostrel::Utils::DesignFile for what is logged).
//
// Key names are those of InputKeyName: "A" to "Z", "Return", "Backspace". A layout must hold
// every letter, Return and Backspace exactly once (the game could not be played otherwise), or
// the built-in layout is used.

#include "engine/Core/Math.h"
#include "game/Common/UI/KeyboardButtonState.h"
#include "game/Terminal/InputKey.h"

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Ostrel::Utils {
class DesignFile;
}

namespace Keyloom::Keyboard {

using Common::UI::KeyboardButtonState;

class KeyboardAudio;
class KeyboardHider;
class KeyboardKeyUI;
class KeyboardWriter;

struct KeyboardDesign {
    struct KeyColors {
        Engine::Color background;
        Engine::Color text;
        friend bool operator==(const KeyColors&, const KeyColors&) = default;
    };

    // Where the designer file lives, relative to the assets directory.
    static constexpr std::string_view assetPath = "keyboard/Keyboard.json";

    static std::vector<std::vector<Terminal::InputKey>> DefaultRows();

    std::vector<std::vector<Terminal::InputKey>> rows = DefaultRows();
    std::map<Terminal::InputKey, std::string> captions{{Terminal::InputKey::Return, "ENTER"},
                                                       {Terminal::InputKey::Backspace, "DEL"}};
    // Relative to a letter key's width of 1; 0 < width <= 10.
    std::map<Terminal::InputKey, float> widths{{Terminal::InputKey::Return, 1.5f}, {Terminal::InputKey::Backspace, 1.5f}};
    float keyStroke = 6;  // canvas units, at least 0
    // Indexed by KeyboardButtonState.
    std::array<KeyColors, 4> colors{{
        {Engine::Color::FromRgb(0x5A6E60), Engine::Color::FromRgb(0xF0FFF0)},
        {Engine::Color::FromRgb(0xFFEB04), Engine::Color::FromRgb(0x101010)},
        {Engine::Color::FromRgb(0x00FF00), Engine::Color::FromRgb(0x101010)},
        {Engine::Color::FromRgb(0x1A1A1A), Engine::Color::FromRgb(0x8C8C8C)},
    }};
    float timeBetweenWritingCharacters = 0.05f;  // at least 0
    float timeBetweenWritingLines = 0.5f;        // at least 0
    std::vector<std::string> keySounds{"sounds/keypress.wav"};
    std::vector<std::string> backSpaceSounds{"sounds/keypress.wav"};
    std::vector<std::string> enterSounds{"sounds/keypress.wav"};
    float fadeDuration = 0.3f;  // at least 0
    float hideDuration = 0.3f;  // at least 0
    float showDuration = 0.3f;  // at least 0

    // Never throws.
    static KeyboardDesign LoadFile(const std::filesystem::path& path);
    static KeyboardDesign FromJson(std::string_view text, std::string_view sourceName);
    static KeyboardDesign FromFile(const Ostrel::Utils::DesignFile& file);

    // The caption of a key: its entry in `captions`, else its name.
    std::string Caption(Terminal::InputKey key) const;
    // The relative width of a key: its entry in `widths`, else 1.
    float Width(Terminal::InputKey key) const;
    const KeyColors& ColorsOf(KeyboardButtonState state) const { return colors.at(static_cast<std::size_t>(state)); }

    // The eight colours and the stroke, the caption into the key's label, and the Normal look.
    void ApplyTo(KeyboardKeyUI& key) const;
    void ApplyTo(KeyboardWriter& writer) const;
    void ApplyTo(KeyboardAudio& audio) const;
    void ApplyTo(KeyboardHider& hider) const;

    friend bool operator==(const KeyboardDesign&, const KeyboardDesign&) = default;
};

}  // namespace Keyloom::Keyboard
