/*
 * Turns the designer's JSON into a KeyboardDesign and copies the result onto the keyboard's
 * components. LoadFile and FromJson both go through FromFile, which starts from the built-in
 * values and overwrites only what the readers accept, so one bad setting is reported without
 * losing the others. The layout is taken whole or not at all, while captions, widths and colours
 * are accepted entry by entry. Each ApplyTo overload then copies its share of the settings into
 * one component, so a later change to the design does not reach a component until it is applied
 * again.
 */
#include "game/Keyboard/KeyboardDesign.h"

#include "game/Keyboard/KeyboardAudio.h"
#include "game/Keyboard/KeyboardHider.h"
#include "game/Keyboard/KeyboardKeyUI.h"
#include "game/Keyboard/KeyboardWriter.h"
#include "utils/Runtime/DesignFile.h"

#include <fmt/format.h>

#include <set>

namespace Keyloom::Keyboard {

using Ostrel::Utils::DesignFile;
using Ostrel::Utils::DesignObject;
using Terminal::InputKey;

namespace {

// Compared with std::string::size(), so it counts bytes: a caption with accented letters reaches
// the limit with fewer than 16 visible characters.
constexpr std::size_t MaxCaptionLength = 16;
constexpr float MaxWidth = 10;

// The keys the on-screen keyboard has: the letters, Return and Backspace (a command's other
// characters come from the physical keyboard only).
std::optional<Terminal::InputKey> KeyFromName(const std::string& name)
{
    const auto key = Terminal::InputKeyFromName(name);
    if (key && (Terminal::IsLetterKey(*key) || *key == Terminal::InputKey::Return || *key == Terminal::InputKey::Backspace))
        return key;
    return std::nullopt;
}
// The position of a name is the index into KeyboardDesign::colors and must match the value of the
// KeyboardButtonState it names; reordering one without the others would give keys the wrong
// colours.
constexpr std::array<std::string_view, 4> StateNames{"Normal", "CorrectLetterAtIncorrectPosition", "CorrectLetter",
                                                     "IncorrectLetter"};

// Letter key codes are the lower-case character codes ('a' is 97), so the argument must be lower
// case.
std::vector<InputKey> Keys(std::string_view letters)
{
    std::vector<InputKey> keys;
    for (char c : letters)
        keys.push_back(static_cast<InputKey>(c));
    return keys;
}

void ReadRows(const DesignObject& reader, KeyboardDesign& design)
{
    const nlohmann::json* found = reader.Find("rows");
    if (!found)
        return;
    if (!found->is_array() || found->empty()) {
        reader.Reject("rows", "must be a non-empty list of rows of key names");
        return;
    }
    // The layout is built aside and moved into the design only after every check, so a fault in
    // the last row still leaves the built-in rows intact.
    std::vector<std::vector<InputKey>> rows;
    std::set<InputKey> seen;
    for (const auto& row : *found) {
        if (!row.is_array() || row.empty()) {
            reader.Reject("rows", fmt::format("holds {}, which is not a non-empty list of key names", row.dump()));
            return;
        }
        std::vector<InputKey> keys;
        for (const auto& name : row) {
            const auto key = name.is_string() ? KeyFromName(name.get<std::string>()) : std::nullopt;
            if (!key) {
                reader.Reject("rows", fmt::format("holds {}, which is not a key name (\"A\" to \"Z\", \"Return\", "
                                                  "\"Backspace\")",
                                                  name.dump()));
                return;
            }
            // `seen` spans all rows, so a key repeated in a different row is refused as well.
            if (!seen.insert(*key).second) {
                reader.Reject("rows", fmt::format("holds the key {} twice", name.dump()));
                return;
            }
            keys.push_back(*key);
        }
        rows.push_back(std::move(keys));
    }
    // KeyFromName admits 26 letters plus Return and Backspace, and repeats were refused above, so
    // a count of 28 proves that each key is there. A layout lacking only "Q" gives 27 and is
    // rejected.
    if (seen.size() != 28) {
        reader.Reject("rows", "must hold every letter, Return and Backspace");
        return;
    }
    design.rows = std::move(rows);
}

// An object from key names to values; each entry that `accept` refuses is reported and skipped.
template <typename Accept>
void ReadKeyMap(const DesignObject& reader, std::string_view setting, Accept accept)
{
    const nlohmann::json* found = reader.Find(setting);
    if (!found)
        return;
    if (!found->is_object()) {
        reader.Reject(setting, "must be an object from key names to values");
        return;
    }
    // `accept` both checks and stores the value, and is not called for an unknown key name.
    // Entries add to or replace the built-in ones: a file that captions only "A" keeps "ENTER" and
    // "DEL".
    for (const auto& item : found->items()) {
        const auto key = KeyFromName(item.key());
        if (!key || !accept(*key, item.value()))
            reader.Reject(fmt::format("{}.{}", setting, item.key()),
                          fmt::format("is {}, which this setting cannot use", item.value().dump()));
    }
}

void ReadColors(const DesignObject& reader, KeyboardDesign& design)
{
    const auto colors = reader.ReadObject("colors");
    if (!colors)
        return;
    for (const auto& item : colors->Json().items()) {
        // An index equal to the number of names means that no state matched.
        std::size_t index = StateNames.size();
        for (std::size_t i = 0; i < StateNames.size(); ++i)
            if (item.key() == StateNames[i])
                index = i;
        if (index == StateNames.size() || !item.value().is_object()) {
            colors->Reject(item.key(), "is not a key state with an object of colours");
            continue;
        }
        const auto state = colors->ReadObject(item.key());
        state->WarnUnknownKeys({"background", "text"});
        // The two colours are read separately, so an entry with only "text" keeps that state's
        // built-in background.
        state->Read("background", design.colors[index].background);
        state->Read("text", design.colors[index].text);
    }
}

}  // namespace

std::vector<std::vector<InputKey>> KeyboardDesign::DefaultRows()
{
    // Gives rows of 10, 9 and 9 keys, the 28 that ReadRows also demands. With the built-in widths
    // the last row measures 1.5 + 7 + 1.5 = 10, as wide as the first.
    std::vector<std::vector<InputKey>> rows{Keys("qwertyuiop"), Keys("asdfghjkl"), Keys("zxcvbnm")};
    rows[2].insert(rows[2].begin(), InputKey::Return);
    rows[2].push_back(InputKey::Backspace);
    return rows;
}

KeyboardDesign KeyboardDesign::LoadFile(const std::filesystem::path& path)
{
    return FromFile(DesignFile::Load(path));
}

KeyboardDesign KeyboardDesign::FromJson(std::string_view text, std::string_view sourceName)
{
    return FromFile(DesignFile::FromText(text, std::string(sourceName)));
}

KeyboardDesign KeyboardDesign::FromFile(const DesignFile& file)
{
    KeyboardDesign design;
    const DesignObject reader = file.Root();
    // A new setting must be added to this list as well as read below, or files that use it are
    // warned about.
    reader.WarnUnknownKeys({"rows", "captions", "widths", "keyStroke", "colors", "timeBetweenWritingCharacters",
                            "timeBetweenWritingLines", "keySounds", "backSpaceSounds", "enterSounds", "fadeDuration",
                            "hideDuration", "showDuration"});
    ReadRows(reader, design);
    ReadKeyMap(reader, "captions", [&](InputKey key, const nlohmann::json& value) {
        if (!value.is_string() || value.get_ref<const std::string&>().size() > MaxCaptionLength)
            return false;
        design.captions[key] = value.get<std::string>();
        return true;
    });
    ReadKeyMap(reader, "widths", [&](InputKey key, const nlohmann::json& value) {
        if (!value.is_number() || !(value.get<double>() > 0) || !(value.get<double>() <= MaxWidth))
            return false;
        design.widths[key] = value.get<float>();
        return true;
    });
    reader.Read("keyStroke", design.keyStroke, 0);
    ReadColors(reader, design);
    reader.Read("timeBetweenWritingCharacters", design.timeBetweenWritingCharacters, 0);
    reader.Read("timeBetweenWritingLines", design.timeBetweenWritingLines, 0);
    reader.Read("keySounds", design.keySounds);
    reader.Read("backSpaceSounds", design.backSpaceSounds);
    reader.Read("enterSounds", design.enterSounds);
    reader.Read("fadeDuration", design.fadeDuration, 0);
    reader.Read("hideDuration", design.hideDuration, 0);
    reader.Read("showDuration", design.showDuration, 0);
    return design;
}

std::string KeyboardDesign::Caption(InputKey key) const
{
    // With the built-in captions, Return shows "ENTER", while the A key has no entry and shows its
    // name, "A".
    const auto it = captions.find(key);
    return it != captions.end() ? it->second : Terminal::InputKeyName(key);
}

float KeyboardDesign::Width(InputKey key) const
{
    const auto it = widths.find(key);
    return it != widths.end() ? it->second : 1.f;
}

void KeyboardDesign::ApplyTo(KeyboardKeyUI& key) const
{
    key.keyStroke = keyStroke;
    key.normalBackgroundColor = colors[0].background;
    key.normalTextColor = colors[0].text;
    key.correctLetterAtIncorrectPositionBackgroundColor = colors[1].background;
    key.correctLetterAtIncorrectPositionTextColor = colors[1].text;
    key.correctLetterBackgroundColor = colors[2].background;
    key.correctLetterTextColor = colors[2].text;
    key.incorrectLetterBackgroundColor = colors[3].background;
    key.incorrectLetterTextColor = colors[3].text;
    if (Engine::Label* label = key.text.Get())
        label->text = Caption(key.Key());
    // Must come last: SetState paints the key from the colours set above and may add a cue mark as
    // a second line of the label, which writing the caption afterwards would erase.
    key.SetState(KeyboardButtonState::Normal);
}

void KeyboardDesign::ApplyTo(KeyboardWriter& writer) const
{
    writer.timeBetweenWritingCharacters = timeBetweenWritingCharacters;
    writer.timeBetweenWritingLines = timeBetweenWritingLines;
}

void KeyboardDesign::ApplyTo(KeyboardAudio& audio) const
{
    audio.keySounds = keySounds;
    audio.backSpaceSounds = backSpaceSounds;
    audio.enterSounds = enterSounds;
}

void KeyboardDesign::ApplyTo(KeyboardHider& hider) const
{
    // Only the timing comes from the design; the hider keeps its own easing curves and its handles
    // to the panel and rectangle.
    hider.fadeDuration = fadeDuration;
    hider.hideDuration = hideDuration;
    hider.showDuration = showDuration;
}

}  // namespace Keyloom::Keyboard
