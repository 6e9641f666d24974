/*
 * Turns the place of the program's own file into the folder its data is read from. A chosen folder
 * wins and must exist; otherwise the candidates derived from the program's path are tried in order
 * and the first real folder is returned. Nothing is cached, so each call looks at the disk again.
 */
#include "app/AssetsFolder.h"

#include <stdexcept>
#include <system_error>

namespace Keyloom::App {

std::vector<std::filesystem::path> AssetsFolder::Candidates(const std::filesystem::path& programFile)
{
    if (programFile.empty() || !programFile.has_parent_path())
        return {};
    // /usr/bin/keyloom gives /usr/share/keyloom, then /usr/bin/assets.
    const auto folder = programFile.parent_path();
    // The installed layout comes first: a build folder never has a share/ beside it by accident.
    return {(folder.parent_path() / "share" / "keyloom").lexically_normal(), folder / "assets"};
}

std::filesystem::path AssetsFolder::Locate(const std::string& chosen, const std::filesystem::path& programFile)
{
    std::error_code ignored;
    if (!chosen.empty()) {
        // The error_code overload answers false for an unreadable path instead of throwing
        // filesystem_error, so the failure is the message below.
        if (!std::filesystem::is_directory(chosen, ignored))
            throw std::runtime_error("the game's data folder " + chosen + " (from --assets-dir or KEYLOOM_ASSETS_DIR) is not there");
        return chosen;
    }
    const auto candidates = Candidates(programFile);
    if (candidates.empty())
        throw std::runtime_error("cannot tell where the program is installed, so its data folder is unknown; "
                                 "name it with --assets-dir DIR");
    std::string lookedIn;
    for (const auto& candidate : candidates) {
        if (std::filesystem::is_directory(candidate, ignored))
            return candidate;
        lookedIn += (lookedIn.empty() ? "" : " nor ") + candidate.string();
    }
    throw std::runtime_error("the game's data folder is missing: nothing in " + lookedIn +
                             "; reinstall the game, or name the folder with --assets-dir DIR");
}

std::filesystem::path AssetsFolder::RunningProgram()
{
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return self;
}

}  // namespace Keyloom::App
