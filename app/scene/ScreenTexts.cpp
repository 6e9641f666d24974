#include "app/scene/ScreenTexts.h"

#include "utils/Runtime/DesignFile.h"

#include <array>
#include <utility>

namespace Keyloom::App {

namespace {

using Ostrel::Utils::DesignFile;
using Ostrel::Utils::DesignObject;

constexpr std::size_t MaxText = 400;
constexpr float MaxFontSize = 400;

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

ScreenTexts::Look ReadLook(const DesignObject& entry)
{
    entry.WarnUnknownKeys({"text", "fontSize", "align", "tint"});
    ScreenTexts::Look look;
    std::string text;
    if (entry.Read("text", text)) {
        if (text.size() > MaxText)
            entry.Reject("text", "is longer than 400 bytes");
        else
            look.text = std::move(text);
    }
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

std::map<std::string, ScreenTexts::Look, std::less<>> ReadLooks(const DesignFile& file)
{
    std::map<std::string, ScreenTexts::Look, std::less<>> looks;
    if (!file.IsUsable())
        return looks;
    const DesignObject root = file.Root();
    root.WarnUnknownKeys({"texts"});
    const std::optional<DesignObject> entries = root.ReadObject("texts");
    if (!entries)
        return looks;
    for (const auto& [key, value] : entries->Json().items())
        if (const std::optional<DesignObject> entry = entries->ReadObject(key))
            looks[key] = ReadLook(*entry);
    return looks;
}

}  // namespace

ScreenTexts ScreenTexts::Load(const std::filesystem::path& path)
{
    ScreenTexts texts;
    texts._looks = ReadLooks(DesignFile::Load(path));
    return texts;
}

ScreenTexts ScreenTexts::FromText(std::string_view text, std::string name)
{
    ScreenTexts texts;
    texts._looks = ReadLooks(DesignFile::FromText(text, std::move(name)));
    return texts;
}

ScreenTexts::Look ScreenTexts::Find(std::string_view key) const
{
    const auto found = _looks.find(key);
    return found == _looks.end() ? Look{} : found->second;
}

}  // namespace Keyloom::App
