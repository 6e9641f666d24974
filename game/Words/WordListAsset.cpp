/*
 * Parses, checks and writes word lists. Text enters through FromJson, or through LoadFile, which
 * feeds a file's text to FromJson; both end in Add, which keeps the vector and the hash set in
 * step. Faults go through Refuse, so callers need to handle one exception type for a malformed
 * document.
 */
#include "game/Words/WordListAsset.h"

#include "engine/Remote/JsonReader.h"
#include "utils/Runtime/DesignFile.h"

#include <nlohmann/json.hpp>

#include <fmt/core.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Keyloom::Words {

namespace {

// The stored form is an object of flat members: nothing in it nests deeper than the `words`
// array (two levels), so anything deeper is refused while parsing, before it is built.
constexpr int maxDepth = 2;

bool IsLowerCaseWord(const std::string& word)
{
    if (word.empty() || word.size() > WordListAsset::maxWordLength)
        return false;
    for (char c : word) {
        if (c < 'a' || c > 'z')
            return false;
    }
    return true;
}

[[noreturn]] void Refuse(const std::string& reason)
{
    throw std::invalid_argument("word list: " + reason);
}

}  // namespace

WordListAsset::WordListAsset(const std::vector<std::string>& words)
{
    _words.reserve(words.size());
    for (const auto& word : words)
        Add(word);
}

// The set takes a copy and the vector then takes the string itself, so the insert has to come
// before the move.
void WordListAsset::Add(std::string word)
{
    if (_wordSet.insert(word).second)
        _words.push_back(std::move(word));
}

WordListAsset WordListAsset::FromJson(std::string_view text)
{
    std::string problem;
    auto parsed = Engine::JsonReader::ParseDocument(text, {maxDocumentBytes, maxDepth},
                                                    "the document nests deeper than {\"words\": [...]}", problem);
    if (!parsed)
        Refuse(problem);
    const nlohmann::json document = std::move(*parsed);

    const auto words = document.find("words");
    if (words == document.end())
        Refuse("the document has no \"words\" member");
    if (!words->is_array())
        Refuse(fmt::format("\"words\" is a JSON {}, not an array", words->type_name()));
    // Counts raw entries, duplicates included, and runs before any memory is reserved for them.
    if (words->size() > maxWordCount)
        Refuse(fmt::format("\"words\" holds {} entries, more than the limit of {}", words->size(), maxWordCount));

    WordListAsset asset;
    asset._words.reserve(words->size());
    for (std::size_t i = 0; i < words->size(); ++i) {
        const auto& entry = (*words)[i];
        // Checked first because get_ref on another type throws nlohmann's own type_error, which a
        // handler for std::invalid_argument would miss.
        if (!entry.is_string())
            Refuse(fmt::format("\"words\"[{}] is a JSON {}, not a string", i, entry.type_name()));
        const auto& word = entry.get_ref<const std::string&>();
        if (!IsLowerCaseWord(word))
            Refuse(fmt::format("\"words\"[{}] is not 1 to {} lower-case letters a-z", i, maxWordLength));
        asset.Add(word);
    }

    // A missing member leaves the default, false.
    const auto locked = document.find("locked");
    if (locked != document.end()) {
        if (!locked->is_boolean())
            Refuse(fmt::format("\"locked\" is a JSON {}, not a boolean", locked->type_name()));
        asset._locked = locked->get<bool>();
    }
    return asset;
}

WordListAsset WordListAsset::LoadFile(const std::filesystem::path& path)
{
    return Ostrel::Utils::DesignFile::ReadDocument(path, FromJson);
}

// Duplicates are gone by now: a document with aback, abase, aback is written as
// {"words":["aback","abase"],"locked":false}, on one line because dump() gets no indent.
std::string WordListAsset::ToJson() const
{
    // ordered_json keeps `words` ahead of `locked`, as in the stored form.
    nlohmann::ordered_json document;
    document["words"] = _words;
    document["locked"] = _locked;
    return document.dump();
}

}  // namespace Keyloom::Words
