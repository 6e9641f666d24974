/*
 * Reads the credits list from designer JSON and checks it on the way. ListFromJson parses the text
 * and hands its root to ListFrom, which takes the three texts of each entry through Text; the
 * first fault ends the whole load, so no partial list is returned.
 */
#include "game/Credits/CreditsEntryData.h"

#include "utils/Runtime/DesignFile.h"

namespace Keyloom::Credits {

namespace {

using Ostrel::Utils::DesignFile;
using Ostrel::Utils::DesignObject;

constexpr std::size_t MaxEntries = 64;
constexpr std::size_t MaxText = 200;

std::string Text(const DesignObject& entry, std::string_view key)
{
    const auto& found = entry.Required(key);
    if (!found.is_string() || found.get_ref<const std::string&>().empty())
        entry.Fail(key, "must be a non-empty text");
    std::string value = found.get<std::string>();
    // The size is in bytes: 100 two-byte letters fill the limit.
    if (value.size() > MaxText)
        entry.Fail(key, "is longer than 200 bytes");
    // The bytes are compared as unsigned; as signed chars, those of accented UTF-8 letters would
    // be negative and pass for control characters.
    for (unsigned char c : value)
        if (c < 0x20)
            entry.Fail(key, "has a control character");
    return value;
}

}  // namespace

CreditsEntryData::CreditsEntryData(std::string name, std::string licenseName, std::string licenseUrl)
    : _name(std::move(name)), _licenseName(std::move(licenseName)), _licenseUrl(std::move(licenseUrl))
{
}

std::vector<CreditsEntryData> CreditsEntryData::ListFromJson(std::string_view text)
{
    const auto file = DesignFile::Parse(text, "the credits");
    return ListFrom(file.Root());
}

std::vector<CreditsEntryData> CreditsEntryData::ListFrom(const DesignObject& document)
{
    const auto& list = document.Array("credits", MaxEntries);
    std::vector<CreditsEntryData> entries;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const DesignObject entry = document.ObjectAt("credits", i);
        // The address is checked before the entry is built, so its fault is named first when other
        // texts are bad too.
        std::string url = Text(entry, "licenseUrl");
        // The address is opened by the platform as it stands: nothing but a web page may be asked for.
        if (url.rfind("https://", 0) != 0 || url.find_first_of(" \"'<>\\") != std::string::npos)
            entry.Fail("licenseUrl", "must be an https address");
        entries.emplace_back(Text(entry, "name"), Text(entry, "licenseName"), std::move(url));
    }
    return entries;
}

}  // namespace Keyloom::Credits
