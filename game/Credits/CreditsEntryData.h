#pragma once
// One credited work: its name, its licence's name and the web address of the licence text. The
// entries are designer data (assets/ui/Credits.json):
//     {"credits": [{"name": "SDL2", "licenseName": "zlib License",
//                   "licenseUrl": "https://www.libsdl.org/license.php"}]}

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Keyloom::Credits {

class CreditsEntryData {
public:
    CreditsEntryData() = default;
    CreditsEntryData(std::string name, std::string licenseName, std::string licenseUrl);

    const std::string& Name() const { return _name; }
    const std::string& LicenseName() const { return _licenseName; }
    const std::string& LicenseURL() const { return _licenseUrl; }

    // Throws std::invalid_argument naming the entry at fault: a missing or empty text, a text over
    // 200 bytes, an address that is not https, more than 64 entries.
    static std::vector<CreditsEntryData> ListFromJson(std::string_view text);
    // As ListFromJson; std::runtime_error when the file cannot be read.
    static std::vector<CreditsEntryData> LoadFile(const std::filesystem::path& path);

private:
    std::string _name;
    std::string _licenseName;
    std::string _licenseUrl;
};

}  // namespace Keyloom::Credits
