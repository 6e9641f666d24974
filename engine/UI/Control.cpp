#include "engine/UI/Control.h"

#include <cctype>
#include <string_view>

#include "engine/Core/SceneObject.h"
#include "engine/UI/InputRouter.h"
#include "engine/UI/Label.h"
#include "engine/UI/RichText.h"

namespace Engine {
namespace {

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsAsciiAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Appends `text` with its runs of white space as single spaces.
void AppendWords(std::string& out, std::string_view text)
{
    for (char c : text) {
        if (!IsSpace(c))
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
}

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
        const bool startsWord = (std::isupper(static_cast<unsigned char>(c)) && std::islower(static_cast<unsigned char>(before))) ||
                                (std::isdigit(static_cast<unsigned char>(c)) && std::isalpha(static_cast<unsigned char>(before)));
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
        if (!label->IsEnabled())
            continue;
        if (!text.empty() && text.back() != ' ')
            text += ' ';
        AppendWords(text, RichText::StripMarkup(label->text));
    }
    std::size_t start = 0;
    while (start < text.size() && !IsAsciiAlnum(text[start]) && static_cast<unsigned char>(text[start]) < 0x80)
        ++start;
    text.erase(0, start);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text.empty() ? NameInWords(Object().Name()) : text;
}

}  // namespace Engine
