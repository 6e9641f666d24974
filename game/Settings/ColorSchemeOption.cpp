#include "game/Settings/ColorSchemeOption.h"

#include "utils/Runtime/TextFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/UI/RichText.h"

namespace Keyloom::Settings {

namespace {

Engine::Color ParseHex(const nlohmann::json& scheme, const char* key, std::size_t index)
{
    const auto found = scheme.find(key);
    if (found != scheme.end() && found->is_string()) {
        const std::string text = found->get<std::string>();
        if (text.size() == 7 && text[0] == '#')
            if (auto color = Engine::RichText::ParseColor(text))
                return *color;
    }
    throw std::invalid_argument("colour scheme " + std::to_string(index + 1) + " needs '" + key + "' as #RRGGBB");
}

}  // namespace

std::vector<ColorSchemeOption> ColorSchemeOption::ListFromJson(std::string_view text)
{
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object())
        throw std::invalid_argument("the colour schemes are not a JSON object");
    const auto list = document.find("schemes");
    if (list == document.end() || !list->is_array() || list->empty())
        throw std::invalid_argument("the colour schemes need a non-empty 'schemes' array");
    if (list->size() > 32)
        throw std::invalid_argument("more than 32 colour schemes");
    std::vector<ColorSchemeOption> options;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& scheme = (*list)[i];
        if (!scheme.is_object())
            throw std::invalid_argument("colour scheme " + std::to_string(i + 1) + " is not an object");
        const auto name = scheme.find("name");
        if (name == scheme.end() || !name->is_string() || name->get<std::string>().empty() || name->get<std::string>().size() > 24)
            throw std::invalid_argument("colour scheme " + std::to_string(i + 1) + " needs a 'name' of 1 to 24 bytes");
        ColorSchemeOption option;
        option.Name = name->get<std::string>();
        option.PrimaryColor = ParseHex(scheme, "primary", i);
        option.SecondaryColor = ParseHex(scheme, "secondary", i);
        options.push_back(std::move(option));
    }
    return options;
}

std::vector<ColorSchemeOption> ColorSchemeOption::LoadFile(const std::filesystem::path& path)
{
    return ListFromJson(Ostrel::Utils::TextFile::Read(path));
}

}  // namespace Keyloom::Settings
