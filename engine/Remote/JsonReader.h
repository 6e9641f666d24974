#pragma once
// Reads JSON that came from outside (a server, a cache file) with limits: a size cap, a nesting
// cap (so a hostile "[[[[..." cannot exhaust the stack of whatever walks the result later), and
// strict syntax. Never throws on bad input: it says why in one short phrase.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

class JsonReader {
public:
    struct Limits {
        std::size_t maxBytes = 4 * 1024 * 1024;
        int maxDepth = 32;
    };

    // Which limit refused a text.
    enum class Refusal { None, TooLarge, TooDeep, NotJson };

    // Why a text was refused, and for text that is not JSON the byte offset the parser stopped at.
    struct Failure {
        Refusal refusal = Refusal::None;
        std::string problem;
        std::size_t offset = 0;
    };

    // The parsed value, or nothing with `problem` set ("it is not valid JSON", ...).
    static std::optional<nlohmann::json> Parse(std::string_view text, const Limits& limits, std::string& problem);
    static std::optional<nlohmann::json> Parse(std::string_view text, const Limits& limits, Failure& failure);
    // The gate of a document from outside whose messages speak of "the document": the JSON object,
    // or nothing with `problem` set ("the document is 9 bytes, more than the limit of 8", `tooDeep`
    // when it nests too deeply, "not a JSON document (...)", "the document is a JSON array, not an
    // object").
    static std::optional<nlohmann::json> ParseDocument(std::string_view text, const Limits& limits,
                                                       std::string_view tooDeep, std::string& problem);
    // As Parse, and the value must be a JSON object.
    static std::optional<nlohmann::json> ParseObject(std::string_view text, const Limits& limits, std::string& problem);
};

}  // namespace Engine
