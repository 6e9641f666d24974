#include "game/Credits/CreditsEntryData.h"

#include "utils/Runtime/TextFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Keyloom::Credits {

namespace {

constexpr std::size_t MaxEntries = 64;
constexpr std::size_t MaxText = 200;

std::string Text(const nlohmann::json& entry, const char* key, std::size_t index)
{
    const auto found = entry.find(key);
    if (found == entry.end() || !found->is_string() || found->get<std::string>().empty())
        throw std::invalid_argument("credits entry " + std::to_string(index + 1) + " needs a non-empty '" + key + "'");
    std::string value = found->get<std::string>();
    if (value.size() > MaxText)
        throw std::invalid_argument("credits entry " + std::to_string(index + 1) + ": '" + key + "' is longer than 200 bytes");
    for (unsigned char c : value)
        if (c < 0x20)
            throw std::invalid_argument("credits entry " + std::to_string(index + 1) + ": '" + key + "' has a control character");
    return value;
}

}  // namespace

CreditsEntryData::CreditsEntryData(std::string name, std::string licenseName, std::string licenseUrl)
    : _name(std::move(name)), _licenseName(std::move(licenseName)), _licenseUrl(std::move(licenseUrl))
{
}

std::vector<CreditsEntryData> CreditsEntryData::ListFromJson(std::string_view text)
{
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object())
        throw std::invalid_argument("the credits are not a JSON object");
    const auto list = document.find("credits");
    if (list == document.end() || !list->is_array())
        throw std::invalid_argument("the credits need a 'credits' array");
    if (list->size() > MaxEntries)
        throw std::invalid_argument("more than 64 credits entries");
    std::vector<CreditsEntryData> entries;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        if (!entry.is_object())
            throw std::invalid_argument("credits entry " + std::to_string(i + 1) + " is not an object");
        std::string url = Text(entry, "licenseUrl", i);
        // The address is opened by the platform as it stands: nothing but a web page may be asked for.
        if (url.rfind("https://", 0) != 0 || url.find_first_of(" \"'<>\\") != std::string::npos)
            throw std::invalid_argument("credits entry " + std::to_string(i + 1) + ": 'licenseUrl' must be an https address");
        entries.emplace_back(Text(entry, "name", i), Text(entry, "licenseName", i), std::move(url));
    }
    return entries;
}

std::vector<CreditsEntryData> CreditsEntryData::LoadFile(const std::filesystem::path& path)
{
    return ListFromJson(Ostrel::Utils::TextFile::Read(path));
}

}  // namespace Keyloom::Credits
