#pragma once
// Where a program keeps the user's files (the preference store, the device id, caches) on a
// desktop: the first of
//   1. the explicit value (a command-line flag),
//   2. the program's own environment variable (Names::environmentVariable),
//   3. $XDG_DATA_HOME/<folder> (only when XDG_DATA_HOME is absolute, as XDG requires),
//   4. $HOME/.local/share/<folder>,
// skipping values that are unset or empty. A relative explicit or environment value is taken
// relative to the working directory and returned absolute. The program names its flag, its
// variable and its folder; the engine knows none of them.
//
// The environment is read through an injectable lookup, so tests pass a table instead of
// calling setenv.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class DataDirectory {
public:
    // Returns the variable's value, or nothing when it is unset.
    using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

    // The program's names for its data directory, used in the lookup and in the advice of errors.
    struct Names {
        std::string flag;                 // "--data-dir"
        std::string environmentVariable;  // "MYGAME_DATA_DIR"
        std::string folderName;           // "mygame"
    };

    // The lookup into this process's environment (getenv).
    static EnvironmentLookup ProcessEnvironment();

    // The data directory by the rules above, without touching the disk. Throws
    // std::runtime_error when none of the sources gives a usable value (no HOME either).
    static std::filesystem::path Resolve(std::string_view explicitValue, const EnvironmentLookup& environment,
                                         const Names& names);

    // Resolve, then create the directory with its parents when missing. Throws
    // std::runtime_error naming the directory when it cannot be resolved or created, when it
    // is not a directory, or when it is not writable.
    static std::filesystem::path Prepare(std::string_view explicitValue, const EnvironmentLookup& environment,
                                         const Names& names);
};

}  // namespace Engine
