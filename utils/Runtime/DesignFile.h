#pragma once
// The one loader of designer data: the JSON files under assets/ that say how the game looks and
// plays (the terminal, the keyboard, the screens, the configuration defaults, colours, credits).
// Every such file is read through it, once, by the code that assembles the scene, and every part
// reads its settings through the DesignObject it hands out. The policy, the same for every file:
//
// - Required: the file itself, as one JSON object within the size and nesting limits below. A
//   file that is missing, unreadable, too large, not JSON or not an object logs one ERROR naming
//   the file and, for bad syntax, the line and column; the part keeps all its built-in values.
// - Fallback: each setting falls back to its built-in value on its own. A setting that is absent
//   is silent, unless the part calls it required (the configuration defaults); a setting of the
//   wrong type or out of its range logs one WARNING naming the file and the setting's place
//   ("colors.Normal.text") and keeps its built-in value. A group of settings that only make sense
//   together (a keyboard layout, the colour schemes, the credits) falls back as a whole at its
//   first fault, with one WARNING. An unknown key logs a WARNING where the part lists its keys
//   (most likely a misspelt one).
// - Logging: through the one log (DebugX), under the source "DesignFile", each problem once.
//
// Documents that may also come from a server (the word lists, the collections) keep the gate they
// pass when fetched, which throws: ReadDocument reads their file and names it in the refusal, and
// the caller decides. The built-in word lists are required outright (the game cannot be played
// without them: start-up stops with that message); without the collections the game plays
// without collectibles, with one warning. Parse is FromText without logging, for parts whose own
// API throws.

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "utils/Runtime/DesignObject.h"
#include "utils/Runtime/TextFile.h"

namespace Ostrel::Utils {

class DesignFile {
public:
    struct Limits {
        // Designer files are a few kilobytes; a wrong path (a device, a huge file) is refused.
        std::size_t maxBytes = 256 * 1024;
        // Container levels, the file's object counting as one (JsonReader's measure).
        int maxDepth = 8;
    };

    // The source every designer-data line is logged under.
    static constexpr std::string_view LogSource = "DesignFile";

    // Reads and parses the file; one ERROR when it is unusable. `path` names it in the log.
    static DesignFile Load(const std::filesystem::path& path, Limits limits);
    static DesignFile Load(const std::filesystem::path& path) { return Load(path, Limits{}); }
    // The same for a text at hand, named `name` in the log.
    static DesignFile FromText(std::string_view text, std::string name, Limits limits);
    static DesignFile FromText(std::string_view text, std::string name) { return FromText(text, std::move(name), Limits{}); }
    // As FromText without logging: DesignError saying why the text is unusable.
    static DesignFile Parse(std::string_view text, std::string name, Limits limits);
    static DesignFile Parse(std::string_view text, std::string name) { return Parse(text, std::move(name), Limits{}); }

    // `gate(text)` over the file's text (TextFile's limit); its std::invalid_argument comes back
    // naming the file, and TextFile's std::runtime_error as it is.
    template <typename Gate>
    static auto ReadDocument(const std::filesystem::path& path, Gate gate)
    {
        const std::string text = TextFile::Read(path);
        try {
            return gate(std::string_view(text));
        } catch (const std::invalid_argument& error) {
            throw std::invalid_argument(std::string(error.what()) + " (in '" + path.string() + "')");
        }
    }

    bool IsUsable() const { return _document.is_object(); }
    const std::string& Name() const { return _name; }
    // Why the file is unusable ("it is not valid JSON (line 3, column 7)"); empty when usable.
    const std::string& Problem() const { return _problem; }

    // The file's object, empty when the file is unusable. Valid while this file lives.
    DesignObject Root() const&;
    DesignObject Root() const&& = delete;

private:
    explicit DesignFile(std::string name) : _name(std::move(name)) {}
    static DesignFile Parsed(std::string_view text, std::string name, const Limits& limits);
    void LogProblem(std::string_view verb) const;

    std::string _name;
    nlohmann::json _document;
    std::string _problem;
};

}  // namespace Ostrel::Utils
