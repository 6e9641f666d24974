/*
 * Picks one absolute, normalized folder path from an explicit value, a variable lookup and the
 * program's names, and can make that folder ready for use. Resolve only computes the path; Prepare
 * calls it first, then creates and checks the folder on disk. No state is kept between calls, and
 * the errors built here end with the same advice text.
 */
#include "engine/Platform/desktop/DataDirectory.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace Engine {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> NonEmpty(const DataDirectory::EnvironmentLookup& environment, std::string_view name)
{
    std::optional<std::string> value = environment(name);
    if (value && value->empty())
        return std::nullopt;
    return value;
}

// The clean-up is purely textual: with working directory /work, "../data/./x" becomes /data/x, and
// symbolic links are not followed.
fs::path Absolute(const std::string& value) { return fs::absolute(fs::path(value)).lexically_normal(); }

std::string Advice(const DataDirectory::Names& names)
{
    return fmt::format("pass {} or set {} to a writable folder", names.flag, names.environmentVariable);
}

}  // namespace

DataDirectory::EnvironmentLookup DataDirectory::ProcessEnvironment()
{
    return [](std::string_view name) -> std::optional<std::string> {
        // getenv needs a terminated string, which a string_view does not promise; the temporary
        // copy lives until the call returns.
        const char* value = std::getenv(std::string(name).c_str());
        if (!value)
            return std::nullopt;
        return std::string(value);
    };
}

fs::path DataDirectory::Resolve(std::string_view explicitValue, const EnvironmentLookup& environment, const Names& names)
{
    if (!explicitValue.empty())
        return Absolute(std::string(explicitValue));
    if (auto value = NonEmpty(environment, names.environmentVariable))
        return Absolute(*value);
    // A relative value is skipped here, not made absolute, so the search goes on to HOME.
    if (auto value = NonEmpty(environment, "XDG_DATA_HOME"); value && fs::path(*value).is_absolute())
        return (fs::path(*value) / names.folderName).lexically_normal();
    if (auto value = NonEmpty(environment, "HOME"); value && fs::path(*value).is_absolute())
        return (fs::path(*value) / ".local" / "share" / names.folderName).lexically_normal();
    throw std::runtime_error(fmt::format("cannot find a data directory: neither {}, XDG_DATA_HOME "
                                         "nor HOME is set to an absolute path; {}",
                                         names.environmentVariable, Advice(names)));
}

fs::path DataDirectory::Prepare(std::string_view explicitValue, const EnvironmentLookup& environment, const Names& names)
{
    const fs::path directory = Resolve(explicitValue, environment, names);
    const std::string advice = Advice(names);
    std::error_code error;
    fs::create_directories(directory, error);
    if (error)
        throw std::runtime_error(
            fmt::format("cannot create the data directory {}: {}; {}", directory.string(), error.message(), advice));
    if (!fs::is_directory(directory, error))
        throw std::runtime_error(
            fmt::format("the data directory {} exists but is not a directory; {}", directory.string(), advice));
    // An existing folder passes the steps above even when read-only. Adding files to a folder
    // takes both write and search permission, hence the two flags.
    if (access(directory.c_str(), W_OK | X_OK) != 0)
        throw std::runtime_error(fmt::format("the data directory {} is not writable: {}; {}", directory.string(),
                                             std::strerror(errno), advice));
    return directory;
}

}  // namespace Engine
