#pragma once
// A word list as designer data: the built-in puzzle and validation lists under assets/words/, and
// the remote puzzle list that replaces the built-in one.
//
// Stored form (a JSON document):   {"words": ["aback", "abase", ...], "locked": false}
//   words   the words; duplicates are allowed in the document and collapse on loading.
//   locked  stored with the asset and written back; the game never reads it.
// In memory the words are a set that keeps the order in which words were first added; all
// reading goes through it, and saving rewrites `words` from it.
//
// FromJson is the gate for untrusted documents (remote lists): it enforces the limits below and
// throws std::invalid_argument, naming the fault, for a document of the wrong shape.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Keyloom::Words {

class WordListAsset {
public:
    // Limits of FromJson. The built-in validation list is about 60 KB and 7,000 words.
    static constexpr std::size_t maxDocumentBytes = 8 * 1024 * 1024;
    static constexpr std::size_t maxWordCount = 500'000;
    static constexpr std::size_t maxWordLength = 32;

    using const_iterator = std::vector<std::string>::const_iterator;

    WordListAsset() = default;
    // Takes the words as given (duplicates collapse, first occurrence wins); no content checks.
    explicit WordListAsset(const std::vector<std::string>& words);

    // Parses the stored form. Throws std::invalid_argument if the text is larger than
    // maxDocumentBytes, is not JSON, is not an object, lacks a `words` array, holds more than
    // maxWordCount words or a word that is not 1 to maxWordLength lower-case letters a-z, or has a
    // `locked` member that is not a boolean. Members other than `words` and `locked` are ignored.
    static WordListAsset FromJson(std::string_view text);
    // Reads a built-in asset file and parses it with FromJson. Throws std::runtime_error if the
    // file cannot be read and std::invalid_argument (naming the file) if it is malformed.
    static WordListAsset LoadFile(const std::filesystem::path& path);

    // The stored form, `words` first, in set order.
    std::string ToJson() const;

    // The distinct words in set order; valid as long as this asset lives.
    const std::vector<std::string>& Words() const { return _words; }
    std::size_t Count() const { return _words.size(); }
    bool Contains(const std::string& word) const { return _wordSet.count(word) != 0; }
    bool Empty() const { return _words.empty(); }

    const_iterator begin() const { return _words.begin(); }
    const_iterator end() const { return _words.end(); }

    bool Locked() const { return _locked; }
    void SetLocked(bool locked) { _locked = locked; }

private:
    void Add(std::string word);

    // Together the two are the insertion-ordered set: the order in `_words`, the lookup in
    // `_wordSet`.
    std::vector<std::string> _words;
    std::unordered_set<std::string> _wordSet;
    bool _locked = false;
};

}  // namespace Keyloom::Words
