#pragma once
// One credited work: its name, its licence's name and the web address of the licence text. The
// entries are designer data (assets/ui/Credits.json):
//     {"credits": [{"name": "SDL2", "licenseName": "zlib License",
//                   "licenseUrl": "https://www.libsdl.org/license.php"}]}

#include <string>
#include <string_view>
#include <vector>

namespace Ostrel::Utils {
class DesignObject;
}

namespace Keyloom::Credits {

class CreditsEntryData {
public:
    CreditsEntryData() = default;
    CreditsEntryData(std::string name, std::string licenseName, std::string licenseUrl);

    const std::string& Name() const { return _name; }
    const std::string& LicenseName() const { return _licenseName; }
    const std::string& LicenseURL() const { return _licenseUrl; }

    // The list of a designer file's object. Throws Ostrel::Utils::DesignError (a
    // std::invalid_argument) naming the place at fault: a missing or empty text, a text over 200
    // bytes or with a control character, an address that is not https, more than 64 entries.
    static std::vector<CreditsEntryData> ListFrom(const Ostrel::Utils::DesignObject& document);
    // As ListFrom for a text at hand, which must also be a JSON object.
    static std::vector<CreditsEntryData> ListFromJson(std::string_view text);

private:
    std::string _name;
    std::string _licenseName;
    std::string _licenseUrl;
};

}  // namespace Keyloom::Credits
