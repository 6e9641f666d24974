/*
 * Turns a JSON text into a list of collections, or throws at the first rule it finds broken.
 * FromJson parses under byte and depth limits, then passes each entry to ReadCollection, which
 * checks name, description, grid and pieces before it builds the collection. A path such as
 * collections[1].size.x is built up on the way down through the helpers, so a refusal names the
 * spot. Clashes inside one collection are found there, clashes between collections in FromJson,
 * which sees them together. The database object is built last, so a refused document yields none.
 */
#include "game/Collection/GameCollectionDatabase.h"

#include "engine/Core/LogText.h"
#include "engine/Remote/JsonReader.h"
#include "utils/Runtime/DesignFile.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

namespace Keyloom::Collection {

namespace {

using Json = nlohmann::json;

// Document, collections array, collection, collectibles array, collectible (five levels):
// nothing legitimate nests deeper, so anything deeper is refused while parsing, before it is built.
constexpr int maxDepth = 5;

// Marked as never returning, so code after a failed check can rely on the checked condition:
// Member dereferences its iterator straight after.
[[noreturn]] void Refuse(const std::string& reason)
{
    throw std::invalid_argument("collection database: " + reason);
}

// Also covers a value that is no object: nlohmann's find then gives end(), so an array as the
// whole document is refused for lacking "collections". The reference returned points into the
// document and is good only while that lives.
const Json& Member(const Json& object, const std::string& where, const char* name)
{
    const auto found = object.find(name);
    if (found == object.end())
        Refuse(fmt::format("{} has no \"{}\" member", where, name));
    return *found;
}

// Text shown to the player and used in preference keys: no control characters, which the
// terminal cannot print and which would make keys unreadable in a store dump.
std::string Text(const Json& value, const std::string& where, std::size_t maxBytes, bool allowEmpty)
{
    if (!value.is_string())
        Refuse(fmt::format("{} is a JSON {}, not a string", where, value.type_name()));
    const auto& text = value.get_ref<const std::string&>();
    if (text.empty() && !allowEmpty)
        Refuse(fmt::format("{} is empty", where));
    // Counts bytes, not characters: at 64 bytes a name has room for 32 letters of two UTF-8 bytes
    // each.
    if (text.size() > maxBytes)
        Refuse(fmt::format("{} is {} bytes long, more than the limit of {}", where, text.size(), maxBytes));
    for (const char c : text) {
        // Where char is signed, the bytes of a non-ASCII UTF-8 letter are negative and would pass
        // for values below 0x20; as unsigned they are 0x80 or more and are accepted.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f)
            Refuse(fmt::format("{} holds a control character", where));
    }
    return text;
}

// A picture key is a relative path under assets/ that the UI opens; keep it to plain file name
// characters so that remote data cannot point outside the assets folder.
std::string PictureKey(const Json& value, const std::string& where)
{
    std::string key = Text(value, where, GameCollectionDatabase::maxPictureKeyBytes, false);
    std::size_t segmentStart = 0;
    // Runs one step past the last character so that the final segment is checked like the others.
    // A leading, double or trailing slash leaves an empty segment: "a/" gives "a" at i = 1 and an
    // empty one at i = 2.
    for (std::size_t i = 0; i <= key.size(); ++i) {
        if (i == key.size() || key[i] == '/') {
            const std::string_view segment(key.data() + segmentStart, i - segmentStart);
            if (segment.empty() || segment == "." || segment == "..")
                Refuse(fmt::format("{} \"{}\" is not a relative path of named folders and a file", where, key));
            segmentStart = i + 1;
            continue;
        }
        const char c = key[i];
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.'
                           || c == '-' || c == '_';
        if (!plain)
            Refuse(fmt::format("{} \"{}\" may hold only letters, digits, '.', '-', '_' and '/'", where, key));
    }
    return key;
}

int GridSide(const Json& size, const std::string& where, const char* name)
{
    const Json& value = Member(size, where, name);
    const std::string at = fmt::format("{}.{}", where, name);
    if (!value.is_number_integer())
        Refuse(fmt::format("{} is a JSON {}, not an integer", at, value.type_name()));
    // An unsigned number too large for 64 signed bits turns negative here, 18446744073709551615
    // into -1, and the range check refuses it. That check comes before the narrowing to int, which
    // could otherwise change the value.
    const auto side = value.get<std::int64_t>();
    if (side < 1 || side > GameCollectionDatabase::maxGridSide)
        Refuse(fmt::format("{} is {}, not between 1 and {}", at, side, GameCollectionDatabase::maxGridSide));
    return static_cast<int>(side);
}

std::shared_ptr<GameCollection> ReadCollection(const Json& entry, const std::string& where)
{
    if (!entry.is_object())
        Refuse(fmt::format("{} is a JSON {}, not an object", where, entry.type_name()));

    std::string name = Text(Member(entry, where, "name"), where + ".name", GameCollectionDatabase::maxNameBytes, false);
    std::string description;
    // Only an absent description is replaced by the empty string; one given as null is not a
    // string and is refused.
    if (const auto found = entry.find("description"); found != entry.end())
        description = Text(*found, where + ".description", GameCollectionDatabase::maxDescriptionBytes, true);

    const Json& size = Member(entry, where, "size");
    if (!size.is_object())
        Refuse(fmt::format("{}.size is a JSON {}, not an object", where, size.type_name()));
    const Pieces::CollectionGridSize grid{GridSide(size, where + ".size", "x"), GridSide(size, where + ".size", "y")};

    const Json& pieces = Member(entry, where, "collectibles");
    if (!pieces.is_array())
        Refuse(fmt::format("{}.collectibles is a JSON {}, not an array", where, pieces.type_name()));
    // With sides of at most 16 the product is at most 256, which bounds the pieces of one
    // collection. Fewer pieces than cells are accepted, none included.
    const auto cells = static_cast<std::size_t>(grid.x) * static_cast<std::size_t>(grid.y);
    if (pieces.size() > cells)
        Refuse(fmt::format("{}.collectibles holds {} entries, more than the {} cells of its {}x{} grid", where,
                           pieces.size(), cells, grid.x, grid.y));

    std::vector<GameCollection::CollectibleData> collectibles;
    std::set<std::string> names;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string at = fmt::format("{}.collectibles[{}]", where, i);
        const Json& piece = pieces[i];
        if (!piece.is_object())
            Refuse(fmt::format("{} is a JSON {}, not an object", at, piece.type_name()));
        std::string pieceName = Text(Member(piece, at, "name"), at + ".name", GameCollectionDatabase::maxNameBytes, false);
        if (!names.insert(pieceName).second)
            Refuse(fmt::format("{}.name \"{}\" is used twice in its collection", at, Engine::LogText::Quote(pieceName)));
        collectibles.push_back({std::move(pieceName), PictureKey(Member(piece, at, "picture"), at + ".picture")});
    }
    return GameCollection::Create(collectibles, std::move(name), std::move(description), grid);
}

}  // namespace

GameCollectionDatabase::GameCollectionDatabase(std::vector<std::shared_ptr<GameCollection>> collections)
    : _collections(std::move(collections))
{
}

void GameCollectionDatabase::SetCollections(std::vector<std::shared_ptr<GameCollection>> collections)
{
    // Replaces the list without running the checks of FromJson. An old collection lives on while
    // another shared_ptr still holds it.
    _collections = std::move(collections);
}

GameCollectionDatabase GameCollectionDatabase::FromJson(std::string_view text)
{
    std::string problem;
    auto parsed = Engine::JsonReader::ParseDocument(
        text, {maxDocumentBytes, maxDepth}, "the document nests deeper than collections, collectibles and their members", problem);
    if (!parsed)
        Refuse(problem);
    const Json document = std::move(*parsed);

    const Json& entries = Member(document, "the document", "collections");
    if (!entries.is_array())
        Refuse(fmt::format("\"collections\" is a JSON {}, not an array", entries.type_name()));
    if (entries.size() > maxCollections)
        Refuse(fmt::format("\"collections\" holds {} entries, more than the limit of {}", entries.size(), maxCollections));

    std::vector<std::shared_ptr<GameCollection>> collections;
    std::set<std::string> collectionNames;
    std::set<std::string> unlockKeys;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string where = fmt::format("collections[{}]", i);
        auto collection = ReadCollection(entries[i], where);
        if (!collectionNames.insert(collection->CollectionName()).second)
            Refuse(fmt::format("{}.name \"{}\" is used by an earlier collection", where,
                               Engine::LogText::Quote(collection->CollectionName())));
        // Names unique on their own are not enough: collection "A" with piece "B_C" and collection
        // "A_B" with piece "C" both give the key "A_B_C". The set therefore spans the whole
        // document.
        for (const auto& collectible : collection->Collectibles()) {
            const std::string key = GameCollection::UnlockKey(collection->CollectionName(), collectible->Name());
            if (!unlockKeys.insert(key).second)
                Refuse(fmt::format("{} has a collectible whose unlock key \"{}\" is already another collectible's", where,
                                   key));
        }
        collections.push_back(std::move(collection));
    }
    return GameCollectionDatabase(std::move(collections));
}

GameCollectionDatabase GameCollectionDatabase::LoadFile(const std::filesystem::path& path)
{
    // FromJson goes in as the parser, so files read here meet the same limits as remote data.
    return Ostrel::Utils::DesignFile::ReadDocument(path, FromJson);
}

}  // namespace Keyloom::Collection
