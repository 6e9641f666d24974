// The collection database document, fetched under the remote key "GameCollectionDatabase".
//
// FromJson either throws std::invalid_argument or yields collections that keep every limit it
// promises: bounded names free of control characters, grids of 1 to maxGridSide a side with no
// more collectibles than cells, picture keys that stay inside the assets folder, and unique
// collection names and unlock keys. The database written back out as a document reads the same.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>

#include "game/Collection/GameCollectionDatabase.h"
#include "support/FuzzSupport.h"

using Keyloom::Collection::GameCollection;
using Keyloom::Collection::GameCollectionDatabase;
using Keyloom::Fuzz::Require;

namespace {

bool HasControlCharacter(const std::string& text)
{
    // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be negative
    // there and count as below 0x20.
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return true;
    return false;
}

// No absolute path, no empty, "." or ".." segment, nothing but file name characters.
bool StaysInsideAssets(const std::string& key)
{
    // With the ends ruled out, an empty segment further on can come only from two slashes in a
    // row.
    if (key.empty() || key.front() == '/' || key.back() == '/')
        return false;
    std::size_t start = 0;
    while (start <= key.size()) {
        // When no slash is left, find returns npos and min turns it into the key's length, so the
        // last segment is checked like the others. For "a/b" the segments are "a" and "b", after
        // which start is 4, past the size of 3, and the loop ends.
        const std::size_t slash = std::min(key.find('/', start), key.size());
        const std::string segment = key.substr(start, slash - start);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        start = slash + 1;
    }
    // The cast is needed because isalnum is undefined for negative values other than EOF.
    for (const char c : key)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_' && c != '/')
            return false;
    return true;
}

// Writes the same fields the parser reads, so its result serves both as new input and as the form
// in which two databases are compared.
nlohmann::json ToDocument(const GameCollectionDatabase& database)
{
    nlohmann::json collections = nlohmann::json::array();
    for (const auto& collection : database.Collections()) {
        nlohmann::json pieces = nlohmann::json::array();
        for (const auto& collectible : collection->Collectibles())
            pieces.push_back({{"name", collectible->Name()}, {"picture", collectible->Icon()}});
        const auto grid = collection->CollectionSize();
        collections.push_back({{"name", collection->CollectionName()},
                               {"description", collection->CollectionDescription()},
                               {"size", {{"x", grid.x}, {"y", grid.y}}},
                               {"collectibles", pieces}});
    }
    return {{"collections", collections}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    GameCollectionDatabase database;
    try {
        // Only invalid_argument counts as a proper refusal. Any other exception leaves this
        // function and is reported by the fuzzer as a crash.
        database = GameCollectionDatabase::FromJson(Keyloom::Fuzz::AsText(data, size));
    } catch (const std::invalid_argument&) {
        return 0;
    }

    Require(database.Collections().size() <= GameCollectionDatabase::maxCollections, "the collection count is limited");
    // Both sets live outside the loop, since names and unlock keys must be unique over the whole
    // database and not just within one collection.
    std::set<std::string> names;
    std::set<std::string> unlockKeys;
    for (const auto& collection : database.Collections()) {
        const std::string name = collection->CollectionName();
        Require(!name.empty() && name.size() <= GameCollectionDatabase::maxNameBytes, "a collection name is 1 to 64 bytes");
        Require(!HasControlCharacter(name) && !HasControlCharacter(collection->CollectionDescription()),
                "collection texts hold no control characters");
        Require(collection->CollectionDescription().size() <= GameCollectionDatabase::maxDescriptionBytes,
                "a description is within its limit");
        // The second part of insert's result is false when the name was already there.
        Require(names.insert(name).second, "collection names are unique");
        const auto grid = collection->CollectionSize();
        // Checked before the cell count below, which relies on both sides being positive and small
        // for its product and its cast to an unsigned type.
        Require(grid.x >= 1 && grid.x <= GameCollectionDatabase::maxGridSide && grid.y >= 1 &&
                    grid.y <= GameCollectionDatabase::maxGridSide,
                "a grid side is 1 to maxGridSide");
        const auto collectibles = collection->Collectibles();
        Require(collectibles.size() <= static_cast<std::size_t>(grid.x * grid.y), "no more collectibles than cells");
        for (const auto& collectible : collectibles) {
            const std::string piece = collectible->Name();
            Require(!piece.empty() && piece.size() <= GameCollectionDatabase::maxNameBytes && !HasControlCharacter(piece),
                    "a collectible name is 1 to 64 printable bytes");
            Require(collectible->Icon().size() <= GameCollectionDatabase::maxPictureKeyBytes &&
                        StaysInsideAssets(collectible->Icon()),
                    "a picture key is a plain relative path");
            // The key is made from both names, so two different pairs that run together into the
            // same key are caught here, even though the names themselves differ.
            Require(unlockKeys.insert(GameCollection::UnlockKey(name, piece)).second, "unlock keys are unique");
        }
    }

    const nlohmann::json document = ToDocument(database);
    // Outside the try on purpose: a database that was accepted once must not be refused when
    // written out, and an exception here is a finding. By default dump also throws on text that is
    // not valid UTF-8.
    const GameCollectionDatabase again = GameCollectionDatabase::FromJson(document.dump());
    // JSON values are compared, not text, so the order of keys and the spacing do not matter.
    Require(ToDocument(again) == document, "the database written out reads the same");
    return 0;
}
