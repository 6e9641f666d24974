#pragma once
// The designer's settings of the terminal window, kept in assets/terminal/Terminal.json: the
// text typed at start-up, the typewriter's pace, the cursor, the banner's timing and the sound
// clips. Assembly loads the file once and applies it to the components it creates; the member
// initialisers below are the built-in values, in force for any setting the file lacks or gets
// wrong (see Ostrel::Utils::DesignFile for what is logged).
//
//     {"textOnStartup": "...", "timeBetweenCharacters": 0.05, "cursorCharacter": "_",
//      "cursorBlinkRate": 0.5, "popupFadeOutDelay": 2, "popupFadeOutDuration": 2,
//      "errorSound": "sounds/error.wav", "successSound": "sounds/success.wav",
//      "typingSound": "sounds/typing.wav"}

#include <filesystem>
#include <string>
#include <string_view>

namespace Ostrel::Utils {
class DesignFile;
}

namespace Keyloom::Terminal {

class TerminalInput;
class TerminalOutput;
class TerminalOutputSound;
class TerminalPopup;
class TerminalAudio;

struct TerminalDesign {
    // Where the designer file lives, relative to the assets directory.
    static constexpr std::string_view assetPath = "terminal/Terminal.json";

    std::string textOnStartup = "KEYLOOM OS 0.1 - secure shell\nLink to remote host established.\nAwaiting command...";
    float timeBetweenCharacters = 0.05f;  // at least 0
    char cursorCharacter = '_';           // one printable ASCII character
    float cursorBlinkRate = 0.5f;         // greater than 0
    float popupFadeOutDelay = 2;          // at least 0
    float popupFadeOutDuration = 2;       // at least 0
    std::string errorSound = "sounds/error.wav";
    std::string successSound = "sounds/success.wav";
    std::string typingSound = "sounds/typing.wav";

    // Never throws.
    static TerminalDesign LoadFile(const std::filesystem::path& path);
    static TerminalDesign FromJson(std::string_view text, std::string_view sourceName);
    static TerminalDesign FromFile(const Ostrel::Utils::DesignFile& file);

    void ApplyTo(TerminalInput& input) const;
    void ApplyTo(TerminalOutput& output) const;
    // Before the sound component is created: it hands its clip to its player then.
    void ApplyTo(TerminalOutputSound& sound) const;
    void ApplyTo(TerminalPopup& popup) const;
    void ApplyTo(TerminalAudio& audio) const;

    friend bool operator==(const TerminalDesign&, const TerminalDesign&) = default;
};

}  // namespace Keyloom::Terminal
