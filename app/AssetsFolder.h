#pragma once
// Where the game's designer data is for this run. The same program runs from its build folder,
// from /usr and from any other prefix it was installed to, so the folder is found from where the
// program itself is rather than from a path fixed at build time:
//   <prefix>/bin/keyloom or <prefix>/games/keyloom  ->  <prefix>/share/keyloom
//   <build>/keyloom                                   ->  <build>/assets (the build tree's copy)
// --assets-dir (or KEYLOOM_ASSETS_DIR) names the folder outright.

#include <filesystem>
#include <string>
#include <vector>

namespace Keyloom::App {

class AssetsFolder {
public:
    // The folders looked in, in order, for a program at `programFile`; none when it is unknown.
    static std::vector<std::filesystem::path> Candidates(const std::filesystem::path& programFile);

    // `chosen` when it is set, else the first candidate that is a folder. Throws
    // std::runtime_error naming every folder it looked in when there is none, so that a broken
    // installation says where its data should have been.
    static std::filesystem::path Locate(const std::string& chosen, const std::filesystem::path& programFile);

    // The running program's own file (from /proc/self/exe, so links to it are followed); empty
    // when the system does not say.
    static std::filesystem::path RunningProgram();
};

}  // namespace Keyloom::App
