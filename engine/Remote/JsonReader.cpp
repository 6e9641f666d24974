/*
 * Turns untrusted text into a JSON value in two passes. The Parse that fills a Failure does the
 * work: it compares the size, runs the text through DepthCheck, and only then builds the tree. The
 * other entry points end in it and differ in what they demand of the result and how they word a
 * refusal. Nothing is kept between calls.
 */
#include "engine/Remote/JsonReader.h"

namespace Engine {
namespace {

// Walks the text once without building anything, to refuse deep nesting and bad syntax before
// the real parse allocates a tree.
class DepthCheck final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit DepthCheck(int maxDepth) : _maxDepth(maxDepth) {}

    bool TooDeep() const { return _tooDeep; }
    std::size_t ErrorOffset() const { return _errorOffset; }

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override
    {
        _errorOffset = position;
        return false;
    }

private:
    // Called for each '[' or '{'. Returning false makes the parser stop at once, so the rest of
    // the text is never scanned. The outermost container counts as level 1: with a limit of 2,
    // "[[1]]" passes, while the third bracket of "[[[" raises the depth to 3 and is refused.
    bool Enter()
    {
        if (++_depth > _maxDepth) {
            _tooDeep = true;
            return false;
        }
        return true;
    }
    bool Leave()
    {
        --_depth;
        return true;
    }

    int _maxDepth;
    int _depth = 0;
    bool _tooDeep = false;
    // Set by a syntax error only. A stop for depth does not go through parse_error, so the offset
    // stays 0 then.
    std::size_t _errorOffset = 0;
};

}  // namespace

std::optional<nlohmann::json> JsonReader::Parse(std::string_view text, const Limits& limits, std::string& problem)
{
    Failure failure;
    auto value = Parse(text, limits, failure);
    // On success the caller's string is left untouched, so the returned value, not an empty
    // problem, tells whether parsing worked.
    if (!value)
        problem = std::move(failure.problem);
    return value;
}

std::optional<nlohmann::json> JsonReader::Parse(std::string_view text, const Limits& limits, Failure& failure)
{
    failure = {};
    if (text.size() > limits.maxBytes) {
        failure.refusal = Refusal::TooLarge;
        failure.problem = "it is larger than " + std::to_string(limits.maxBytes) + " bytes";
        return std::nullopt;
    }
    DepthCheck check(limits.maxDepth);
    bool valid = false;
    try {
        // The final true is strict mode: anything but whitespace after the value, as in "{} x", is
        // refused.
        valid = nlohmann::json::sax_parse(text, &check, nlohmann::json::input_format_t::json, true);
    } catch (const std::exception&) {
        valid = false;
    }
    if (!valid) {
        // Depth is asked first because both refusals arrive here as the same false from the
        // parser.
        failure.refusal = check.TooDeep() ? Refusal::TooDeep : Refusal::NotJson;
        failure.problem = check.TooDeep() ? "it is nested more than " + std::to_string(limits.maxDepth) + " levels deep"
                                          : "it is not valid JSON";
        failure.offset = check.ErrorOffset();
        return std::nullopt;
    }
    // With exceptions turned off, a failure comes back as a discarded value instead of a throw,
    // hence the test below.
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        failure.refusal = Refusal::NotJson;
        failure.problem = "it is not valid JSON";
        return std::nullopt;
    }
    return value;
}

std::optional<nlohmann::json> JsonReader::ParseDocument(std::string_view text, const Limits& limits,
                                                        std::string_view tooDeep, std::string& problem)
{
    // Checked here although Parse checks it again, because this message gives the actual size as
    // well as the limit.
    if (text.size() > limits.maxBytes) {
        problem = "the document is " + std::to_string(text.size()) + " bytes, more than the limit of "
                  + std::to_string(limits.maxBytes);
        return std::nullopt;
    }
    Failure failure;
    auto value = Parse(text, limits, failure);
    if (!value) {
        problem = failure.refusal == Refusal::TooDeep ? std::string(tooDeep) : "not a JSON document (" + failure.problem + ")";
        return std::nullopt;
    }
    if (!value->is_object()) {
        problem = std::string("the document is a JSON ") + value->type_name() + ", not an object";
        return std::nullopt;
    }
    return value;
}

std::optional<nlohmann::json> JsonReader::ParseObject(std::string_view text, const Limits& limits, std::string& problem)
{
    auto value = Parse(text, limits, problem);
    // When Parse has failed, its own problem stands; the text is replaced only for valid JSON of
    // another type.
    if (value && !value->is_object()) {
        problem = "it is not a JSON object";
        return std::nullopt;
    }
    return value;
}

}  // namespace Engine
