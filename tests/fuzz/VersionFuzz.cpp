// Version texts: the latest published version comes from the remote configuration, the
// designer defaults vouch for theirs with RemoteConfigDefaults::IsVersionText, and VersionManager
// compares them with the installed one.
//
// The bytes are up to three texts, one per line. A text that parses survives ToString and parsing
// again, and reads back as itself when it has no leading zeros; any text the defaults accept
// parses. Versions that parse are ordered: each equals itself, the order turns round with its
// operands, it is transitive, and equal versions have the same text form.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/Config/RemoteConfigDefaults.h"
#include "game/Version/Version.h"

using Keyloom::Version::Version;
#include "support/FuzzSupport.h"

using Keyloom::Config::RemoteConfigDefaults;
using Keyloom::Fuzz::Require;

namespace {

bool HasLeadingZero(std::string_view text)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '0' && (i == 0 || text[i - 1] == '.') && text[i + 1] != '.')
            return true;
    return false;
}

std::strong_ordering Reversed(std::strong_ordering order)
{
    return order < 0 ? std::strong_ordering::greater : order > 0 ? std::strong_ordering::less : order;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> texts(1);
    for (const char c : Keyloom::Fuzz::AsText(data, size)) {
        if (c == '\n' && texts.size() < 3)
            texts.emplace_back();
        else
            texts.back().push_back(c);
    }

    std::vector<Version> versions;
    for (const std::string& text : texts) {
        const std::optional<Version> version = Version::TryParse(text);
        if (RemoteConfigDefaults::IsVersionText(text))
            Require(version.has_value(), "every version the defaults accept parses");
        if (!version)
            continue;
        const std::string form = version->ToString();
        const std::optional<Version> again = Version::TryParse(form);
        Require(again && *again == *version && again->ToString() == form, "a version survives ToString");
        if (!HasLeadingZero(text))
            Require(form == text, "a version without leading zeros reads back as itself");
        Require(version->Major() >= 0 && version->Minor() >= 0 && version->Build() >= -1 && version->Revision() >= -1,
                "components are non-negative, absent ones -1");
        versions.push_back(*version);
    }

    for (const Version& a : versions) {
        Require((a <=> a) == 0, "a version equals itself");
        for (const Version& b : versions) {
            Require((a <=> b) == Reversed(b <=> a), "the order turns round with its operands");
            Require((a == b) == (a.ToString() == b.ToString()), "equal versions have the same text");
            for (const Version& c : versions)
                if (a <= b && b <= c)
                    Require(a <= c, "the order is transitive");
        }
    }
    return 0;
}
