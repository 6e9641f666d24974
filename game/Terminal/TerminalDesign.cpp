/*
 * Turns a JSON design file into terminal settings and copies them onto the components of the
 * window. LoadFile and FromJson both go through FromFile, which starts from the built-in values
 * and replaces them key by key, so one bad setting does not cost the others. Each ApplyTo overload
 * then writes the part of the settings that its component uses.
 */
#include "game/Terminal/TerminalDesign.h"

#include "game/Terminal/TerminalAudio.h"
#include "game/Terminal/TerminalInput.h"
#include "game/Terminal/TerminalOutput.h"
#include "game/Terminal/TerminalOutputSound.h"
#include "game/Terminal/TerminalPopup.h"
#include "utils/Runtime/DesignFile.h"

namespace Keyloom::Terminal {

using Ostrel::Utils::DesignFile;

TerminalDesign TerminalDesign::LoadFile(const std::filesystem::path& path)
{
    return FromFile(DesignFile::Load(path));
}

TerminalDesign TerminalDesign::FromJson(std::string_view text, std::string_view sourceName)
{
    return FromFile(DesignFile::FromText(text, std::string(sourceName)));
}

TerminalDesign TerminalDesign::FromFile(const DesignFile& file)
{
    TerminalDesign design;
    const auto reader = file.Root();
    // A key read below has to be listed here too, or it is reported as unknown.
    reader.WarnUnknownKeys({"textOnStartup", "timeBetweenCharacters", "cursorCharacter", "cursorBlinkRate",
                            "popupFadeOutDelay", "popupFadeOutDuration", "errorSound", "successSound", "typingSound"});
    reader.Read("textOnStartup", design.textOnStartup);
    reader.Read("timeBetweenCharacters", design.timeBetweenCharacters, 0);
    // Seeded with the built-in character, so a missing key passes the check below unchanged. The
    // size test turns down "" and "ab", and also a character that takes several bytes in UTF-8.
    std::string cursor(1, design.cursorCharacter);
    reader.Read("cursorCharacter", cursor);
    if (cursor.size() == 1 && cursor[0] >= ' ' && cursor[0] <= '~')
        design.cursorCharacter = cursor[0];
    else
        reader.Reject("cursorCharacter", "must be one printable ASCII character");
    reader.ReadPositive("cursorBlinkRate", design.cursorBlinkRate);
    reader.Read("popupFadeOutDelay", design.popupFadeOutDelay, 0);
    reader.Read("popupFadeOutDuration", design.popupFadeOutDuration, 0);
    for (auto [key, clip] : {std::pair{"errorSound", &design.errorSound}, std::pair{"successSound", &design.successSound},
                             std::pair{"typingSound", &design.typingSound}}) {
        // Read into a copy, so an empty string in the file leaves the built-in clip in place.
        std::string value = *clip;
        reader.Read(key, value);
        if (value.empty())
            reader.Reject(key, "must name a sound clip");
        else
            *clip = value;
    }
    return design;
}

// TerminalInput reads both fields on each update, so new values show on its next one.
void TerminalDesign::ApplyTo(TerminalInput& input) const
{
    input.cursorCharacter = cursorCharacter;
    input.cursorBlinkRate = cursorBlinkRate;
}

void TerminalDesign::ApplyTo(TerminalOutput& output) const
{
    output.textOnStartup = textOnStartup;
    output.timeBetweenCharacters = timeBetweenCharacters;
}

void TerminalDesign::ApplyTo(TerminalOutputSound& sound) const { sound.typingClip = typingSound; }

void TerminalDesign::ApplyTo(TerminalPopup& popup) const
{
    popup.fadeOutDelay = popupFadeOutDelay;
    popup.fadeOutDuration = popupFadeOutDuration;
}

// TerminalAudio looks up its clip at each play, so these keys apply from the next sound on.
void TerminalDesign::ApplyTo(TerminalAudio& audio) const
{
    audio.errorSound = errorSound;
    audio.successSound = successSound;
}

}  // namespace Keyloom::Terminal
