/*
 * Turns designer JSON into a DesignFile that holds either a parsed object or the reason it has
 * none. Parsed does that work and only records the problem; FromText logs it and still returns the
 * file, while Parse throws it as a DesignError. Load checks the size and reads the text, logs a
 * failure of its own, and otherwise continues through FromText, so a problem is logged once.
 */
#include "utils/Runtime/DesignFile.h"

#include "engine/Remote/JsonReader.h"
#include "utils/Runtime/DebugX.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

namespace Ostrel::Utils {

namespace {

// "line 3, column 7" of the character the parser stopped at; `read` counts the characters it read,
// that one included.
std::string LineAndColumn(std::string_view text, std::size_t read)
{
    const std::size_t at = std::min(read > 0 ? read - 1 : 0, text.size());
    const std::string_view before = text.substr(0, at);
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    const auto lastBreak = before.rfind('\n');
    const auto column = lastBreak == std::string_view::npos ? at + 1 : at - lastBreak;
    return fmt::format("line {}, column {}", line, column);
}

}  // namespace

DesignFile DesignFile::Parsed(std::string_view text, std::string name, const Limits& limits)
{
    DesignFile file(std::move(name));
    Engine::JsonReader::Failure failure;
    auto document = Engine::JsonReader::Parse(text, {limits.maxBytes, limits.maxDepth}, failure);
    // On either failure _document keeps its default null value, which is why IsUsable() then
    // returns false.
    if (!document)
        file._problem = failure.refusal == Engine::JsonReader::Refusal::NotJson
                            ? fmt::format("{} ({})", failure.problem, LineAndColumn(text, failure.offset))
                            : failure.problem;
    else if (!document->is_object())
        file._problem = fmt::format("it is a JSON {}, not an object", document->type_name());
    else
        file._document = std::move(*document);
    return file;
}

void DesignFile::LogProblem(std::string_view verb) const
{
    // Passing LogSource picks the overload with an explicit path; having no slash or dot, it
    // appears unchanged as the line's source.
    DebugX::LogError(fmt::format("Cannot {} the designer file {}: {}. The built-in values stay in force; fix the file "
                                 "to change them.",
                                 verb, _name, _problem),
                     LogSource);
}

DesignFile DesignFile::Load(const std::filesystem::path& path, Limits limits)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    std::string problem = error ? error.message() : "";
    // An oversized file is refused by its reported size before it is read; the read below gets the
    // same limit, which matters if the file grows in between.
    if (!error && size > limits.maxBytes)
        problem = fmt::format("it is larger than {} bytes", limits.maxBytes);
    std::string text;
    if (problem.empty()) {
        try {
            text = TextFile::Read(path, limits.maxBytes);
        } catch (const std::exception& e) {
            problem = e.what();
        }
    }
    if (!problem.empty()) {
        DesignFile file(path.string());
        file._problem = std::move(problem);
        file.LogProblem("read");
        return file;
    }
    return FromText(text, path.string(), limits);
}

DesignFile DesignFile::FromText(std::string_view text, std::string name, Limits limits)
{
    DesignFile file = Parsed(text, std::move(name), limits);
    if (!file.IsUsable())
        file.LogProblem("use");
    return file;
}

DesignFile DesignFile::Parse(std::string_view text, std::string name, Limits limits)
{
    DesignFile file = Parsed(text, std::move(name), limits);
    if (!file.IsUsable())
        throw DesignError(fmt::format("{}: {}", file._name, file._problem));
    return file;
}

DesignObject DesignFile::Root() const& { return DesignObject(_document, _name, ""); }

}  // namespace Ostrel::Utils
