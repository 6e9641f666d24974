/*
 * Makes sure a control's scene has an input router and builds the name a screen reader speaks.
 * That name comes from the enabled labels on the object and below it. When they leave nothing to
 * say, the object's own name is split into words instead.
 */
#include "engine/UI/Control.h"

#include <string_view>

#include "engine/Core/SceneObject.h"
#include "engine/UI/InputRouter.h"
#include "engine/UI/Label.h"
#include "engine/UI/RichText.h"

namespace Engine {
namespace {

// ASCII only, whatever the locale: names and captions are the game's own.
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlnum(char c) { return IsUpper(c) || IsLower(c) || IsDigit(c); }

// "NextPageButton" reads "Next Page", "Scheme1" "Scheme 1": the name split into words, without
// the kind of control it ends with.
std::string NameInWords(std::string_view name)
{
    for (std::string_view kind : {"Button", "Toggle"})
        if (name.size() > kind.size() && name.substr(name.size() - kind.size()) == kind)
            name.remove_suffix(kind.size());
    std::string words;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const char before = i > 0 ? name[i - 1] : ' ';
        // A digit opens a word after a letter, a capital only after a small letter: "Level2Map"
        // reads "Level 2Map", and "HTML" stays whole.
        const bool startsWord = (IsUpper(c) && IsLower(before)) || (IsDigit(c) && (IsUpper(before) || IsLower(before)));
        if (startsWord)
            words += ' ';
        words += c == '_' ? ' ' : c;
    }
    return words;
}

}  // namespace

void Control::OnAttached() { InputRouter::Of(GetScene()); }

std::string Control::AccessibleLabel() const
{
    std::string text;
    for (const Label* label : Object().GetComponentsInChildren<Label>()) {
        const std::string line = label->IsEnabled() ? RichText::StripMarkupToLine(label->text) : std::string();
        if (line.empty())
            continue;
        if (!text.empty())
            text += ", ";
        text += line;
    }
    // Only ASCII symbols are skipped. A byte of 0x80 or more may belong to a letter outside ASCII,
    // so it ends the skipping.
    std::size_t start = 0;
    while (start < text.size() && !IsAlnum(text[start]) && static_cast<unsigned char>(text[start]) < 0x80)
        ++start;
    text.erase(0, start);
    // A text of ASCII symbols alone, such as ">>", is empty by now and gives way to the object's
    // name.
    return text.empty() ? NameInWords(Object().Name()) : text;
}

}  // namespace Engine
