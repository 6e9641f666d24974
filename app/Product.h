#pragma once
// The program's own names. The engine knows none of them: they are handed to it here, so that
// its messages, folders and headers name this game.

#include <string_view>

#ifndef KEYLOOM_VERSION
#error "KEYLOOM_VERSION must be defined by the build (CMake sets it from the project version)"
#endif

namespace Keyloom::App {

struct Product {
    static constexpr std::string_view Name = "Keyloom";
    static constexpr std::string_view Version = KEYLOOM_VERSION;
    // The data directory's flag, variable and folder under the XDG data home.
    static constexpr std::string_view DataDirFlag = "--data-dir";
    static constexpr std::string_view DataDirVariable = "KEYLOOM_DATA_DIR";
    static constexpr std::string_view DataFolder = "keyloom";
};

}  // namespace Keyloom::App
