#pragma once
// Where the game keeps the user's files (the preference store, the device id, caches) on a
// desktop: the first of
//   1. the explicit value (the `--data-dir` flag),
//   2. the environment variable KEYLOOM_DATA_DIR,
//   3. $XDG_DATA_HOME/keyloom (only when XDG_DATA_HOME is absolute, as XDG requires),
//   4. $HOME/.local/share/keyloom,
// skipping values that are unset or empty. A relative explicit or KEYLOOM_DATA_DIR value is
// taken relative to the working directory and returned absolute.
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

    static constexpr std::string_view EnvironmentVariable = "KEYLOOM_DATA_DIR";
    static constexpr std::string_view FolderName = "keyloom";

    // The lookup into this process's environment (getenv).
    static EnvironmentLookup ProcessEnvironment();

    // The data directory by the rules above, without touching the disk. Throws
    // std::runtime_error when none of the sources gives a usable value (no HOME either).
    static std::filesystem::path Resolve(std::string_view explicitValue, const EnvironmentLookup& environment);

    // Resolve, then create the directory with its parents when missing. Throws
    // std::runtime_error naming the directory when it cannot be resolved or created, when it
    // is not a directory, or when it is not writable.
    static std::filesystem::path Prepare(std::string_view explicitValue, const EnvironmentLookup& environment);
};

}  // namespace Engine
