/*
 * Turns the designer's JSON list of colour schemes into options, checking each entry on the way.
 * Text and file input differ only in how the document is opened; both end in ListFrom. The list is
 * accepted whole or not at all: the first bad name or colour throws, and no partial list is
 * returned.
 */
#include "game/Settings/ColorSchemeOption.h"

#include "engine/UI/RichText.h"
#include "utils/Runtime/DesignFile.h"

namespace Keyloom::Settings {

namespace {

using Ostrel::Utils::DesignFile;
using Ostrel::Utils::DesignObject;

constexpr std::size_t MaxSchemes = 32;

// Accepts only a string of seven characters starting with '#', such as "#FFB000"; any other form
// is refused before ParseColor sees it. A missing key, a wrong type and a bad colour all end in
// the same Fail, which throws, so no return follows it.
Engine::Color ParseHex(const DesignObject& scheme, std::string_view key)
{
    if (const auto* found = scheme.Find(key); found && found->is_string()) {
        const std::string& text = found->get_ref<const std::string&>();
        if (text.size() == 7 && text[0] == '#')
            if (auto color = Engine::RichText::ParseColor(text))
                return *color;
    }
    scheme.Fail(key, "must be a colour as #RRGGBB");
}

}  // namespace

std::vector<ColorSchemeOption> ColorSchemeOption::ListFrom(const DesignObject& document)
{
    const auto& list = document.Array("schemes", MaxSchemes);
    if (list.empty())
        document.Fail("schemes", "holds no scheme");
    std::vector<ColorSchemeOption> options;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const DesignObject scheme = document.ObjectAt("schemes", i);
        const auto& name = scheme.Required("name");
        // The type is tested first because get_ref throws an error of its own on a value that is
        // no string. The limit counts bytes, so a letter outside ASCII uses up more than one in
        // UTF-8.
        if (!name.is_string() || name.get_ref<const std::string&>().empty() || name.get_ref<const std::string&>().size() > 24)
            scheme.Fail("name", "must be a name of 1 to 24 bytes");
        ColorSchemeOption option;
        option.Name = name.get<std::string>();
        option.PrimaryColor = ParseHex(scheme, "primary");
        option.SecondaryColor = ParseHex(scheme, "secondary");
        options.push_back(std::move(option));
    }
    return options;
}

std::vector<ColorSchemeOption> ColorSchemeOption::ListFromJson(std::string_view text)
{
    const auto file = DesignFile::Parse(text, "the colour schemes");
    return ListFrom(file.Root());
}

std::vector<ColorSchemeOption> ColorSchemeOption::LoadFile(const std::filesystem::path& path)
{
    const auto file = DesignFile::Load(path);
    return ListFrom(file.Root());
}

}  // namespace Keyloom::Settings
