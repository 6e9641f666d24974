#pragma once
// The list of collections the game offers: the built-in one from assets/collections/, later the
// one fetched under the remote key "GameCollectionDatabase". The unlock scheduler holds the
// current database; the collections in it are shared, so handles taken from an old database stay
// usable after it has been replaced.
//
// Stored form (a JSON document; assets/collections/README.md has a worked example):
//   {"collections": [
//      {"name": "Circuits",                  shown to the player; prefix of the unlock keys
//       "description": "Boards and parts",   optional, defaults to ""
//       "size": {"x": 3, "y": 2},            mosaic grid: x columns, y rows, each 1..maxGridSide
//       "collectibles": [                    in mosaic order, at most x * y of them
//          {"name": "Relay", "picture": "collections/circuits/relay.png"}, ...]}, ...]}
// Members not named here are ignored, so newer data can carry more.
//
// FromJson is the gate for untrusted documents: it enforces the limits below and throws
// std::invalid_argument, naming the member at fault, for a document of the wrong shape. Besides
// the shape it refuses data whose unlock flags would clash: two collections of one name, two
// collectibles of one name in a collection, or two collectibles whose keys (collection name + "_"
// + collectible name) are equal, since those would share one flag.

#include "game/Collection/GameCollection.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace Keyloom::Collection {

class GameCollectionDatabase {
public:
    // Limits of FromJson. The built-in database is a few kilobytes.
    static constexpr std::size_t maxDocumentBytes = 1024 * 1024;
    static constexpr std::size_t maxCollections = 256;
    static constexpr int maxGridSide = 16;
    static constexpr std::size_t maxNameBytes = 64;
    static constexpr std::size_t maxDescriptionBytes = 1024;
    static constexpr std::size_t maxPictureKeyBytes = 256;

    GameCollectionDatabase() = default;
    explicit GameCollectionDatabase(std::vector<std::shared_ptr<GameCollection>> collections);

    const std::vector<std::shared_ptr<GameCollection>>& Collections() const { return _collections; }
    void SetCollections(std::vector<std::shared_ptr<GameCollection>> collections);

    // Parses the stored form; see above for what it refuses.
    static GameCollectionDatabase FromJson(std::string_view text);
    // Reads a built-in asset file and parses it with FromJson. Throws std::runtime_error if the
    // file cannot be read and std::invalid_argument (naming the file) if it is malformed.
    static GameCollectionDatabase LoadFile(const std::filesystem::path& path);

private:
    std::vector<std::shared_ptr<GameCollection>> _collections;
};

}  // namespace Keyloom::Collection
