#pragma once
// The command line of the `keyloom` executable. Every setting is a flag; the settings that also
// come from the environment are resolved where they are used (the data directory, for one).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Keyloom::App {

struct Options {
    bool help = false;
    bool headless = false;
    std::string dataDir;                    // empty: from KEYLOOM_DATA_DIR or the XDG location
    std::optional<std::uint64_t> seed;      // the shared random generator's seed
    std::optional<std::uint64_t> frames;    // run this many frames, then exit
    std::string screenshot;                 // after the frames (1 unless given), write a PNG here and exit
};

struct ParseResult {
    Options options;
    std::string error;  // non-empty when the command line is unusable
    bool Ok() const { return error.empty(); }
};

// Accepts "--flag value" and "--flag=value".
ParseResult ParseCommandLine(const std::vector<std::string>& arguments);
std::string Usage();

}  // namespace Keyloom::App
