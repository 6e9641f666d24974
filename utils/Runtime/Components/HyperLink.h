#pragma once
// Where one link of a rich-text label leads: the `<link=ID>` of the text and the web address.

#include <string>

namespace Ostrel::Utils {

struct HyperLink {
    std::string id;
    std::string url;
};

}  // namespace Ostrel::Utils
