/*
 * Turns the JSON of the screens' texts into a map of looks and answers lookups by key. ReadLooks
 * does the reading for the three ways in: BuiltIn runs it over an empty map, while Load and
 * FromText make the built-in map first and run it again over that. ReadLook changes only the
 * settings that pass their checks, so a look is layered as struct defaults, then built-in entry,
 * then file entry.
 */
#include "app/scene/ScreenTexts.h"

#include "app/scene/BuiltInScreens.h"
#include "utils/Runtime/DesignFile.h"

#include <array>
#include <utility>

namespace Keyloom::App {

namespace {

using Ostrel::Utils::DesignFile;
using Ostrel::Utils::DesignObject;

// Counted in bytes, not characters, so accented text reaches it sooner; exactly 400 is accepted.
// The Reject message repeats the number.
constexpr std::size_t MaxText = 400;
constexpr float MaxFontSize = 400;

// The 9 must equal the number of pairs: with fewer, a spare slot would hold an empty name, and an
// empty "align" would match it. The Reject message in ReadLook lists the same names.
constexpr std::array<std::pair<std::string_view, Engine::TextAlignment>, 9> Alignments{{
    {"topLeft", Engine::TextAlignment::TopLeft},
    {"top", Engine::TextAlignment::Top},
    {"topRight", Engine::TextAlignment::TopRight},
    {"left", Engine::TextAlignment::Left},
    {"center", Engine::TextAlignment::Center},
    {"right", Engine::TextAlignment::Right},
    {"bottomLeft", Engine::TextAlignment::BottomLeft},
    {"bottom", Engine::TextAlignment::Bottom},
    {"bottomRight", Engine::TextAlignment::BottomRight},
}};

using Looks = std::map<std::string, ScreenTexts::Look, std::less<>>;

ScreenTexts::Look LookOf(const Looks& looks, std::string_view key)
{
    const auto found = looks.find(key);
    return found == looks.end() ? ScreenTexts::Look{} : found->second;
}

// Each setting the entry holds over `look`; a bad one keeps what `look` had.
ScreenTexts::Look ReadLook(const DesignObject& entry, ScreenTexts::Look look)
{
    entry.WarnUnknownKeys({"text", "fontSize", "align", "tint"});
    std::string text;
    if (entry.Read("text", text)) {
        if (text.size() > MaxText)
            entry.Reject("text", "is longer than 400 bytes");
        else
            look.text = std::move(text);
    }
    // With a built-in size of 40, an entry of 500 is read into this copy and refused, so the look
    // stays at 40.
    float size = look.fontSize;
    if (entry.ReadPositive("fontSize", size)) {
        if (size > MaxFontSize)
            entry.Reject("fontSize", "is larger than 400 units");
        else
            look.fontSize = size;
    }
    std::string align;
    if (entry.Read("align", align)) {
        bool known = false;
        for (const auto& [name, alignment] : Alignments)
            if (name == align) {
                look.alignment = alignment;
                known = true;
            }
        if (!known)
            entry.Reject("align", "is none of topLeft, top, topRight, left, center, right, bottomLeft, bottom, bottomRight");
    }
    std::string tint;
    // Tint::None has no name here, so a file cannot ask for it.
    if (entry.Read("tint", tint)) {
        if (tint == "primary")
            look.tint = Tint::Primary;
        else if (tint == "secondary")
            look.tint = Tint::Secondary;
        else
            entry.Reject("tint", "is neither primary nor secondary");
    }
    return look;
}

// The file's looks, each setting over the built-in look of its key; the built-in looks when the
// file is unusable.
Looks ReadLooks(const DesignFile& file, const Looks& builtIn)
{
    if (!file.IsUsable())
        return builtIn;
    // Starts empty, not as a copy of builtIn: a key the file leaves out gets no entry, and Find
    // answers it with a default Look without text.
    Looks looks;
    const DesignObject root = file.Root();
    root.WarnUnknownKeys({"texts"});
    const std::optional<DesignObject> entries = root.ReadObject("texts");
    if (!entries)
        return looks;
    for (const auto& [key, value] : entries->Json().items())
        if (const std::optional<DesignObject> entry = entries->ReadObject(key))
            looks[key] = ReadLook(*entry, LookOf(builtIn, key));
    return looks;
}

}  // namespace

ScreenTexts ScreenTexts::BuiltIn()
{
    ScreenTexts texts;
    texts._looks = ReadLooks(DesignFile::FromText(BuiltInScreens::TextsText(), "the built-in Screens.json"), {});
    return texts;
}

ScreenTexts ScreenTexts::Load(const std::filesystem::path& path)
{
    ScreenTexts texts = BuiltIn();
    // The built-in map is only read while the new one is built, then replaced by it.
    texts._looks = ReadLooks(DesignFile::Load(path), texts._looks);
    return texts;
}

ScreenTexts ScreenTexts::FromText(std::string_view text, std::string name)
{
    ScreenTexts texts = BuiltIn();
    texts._looks = ReadLooks(DesignFile::FromText(text, std::move(name)), texts._looks);
    return texts;
}

ScreenTexts::Look ScreenTexts::Find(std::string_view key) const
{
    return LookOf(_looks, key);
}

}  // namespace Keyloom::App
