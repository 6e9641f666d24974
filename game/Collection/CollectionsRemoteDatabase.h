#pragma once
// The remote collection database: when it starts, it asks the asset loader for the document under
// the key "GameCollectionDatabase" and, if that document is usable, makes it the current database
// of the CollectionManager on its own scene object. Until then, and for good if loading fails, the
// scheduler keeps the database it was given at design time. One load per run, no retry.
//
// The document is untrusted. It is refused, and the current database stays, with one error line:
//   no text (loading failed)          "Failed to load the Collection Database from the cloud!"
//   not a collection database         "Failed to load the Collection Database from the cloud! (<reason>)"
//   no collections                    "Collection Database fetched from the cloud is empty!"
// GameCollectionDatabase::FromJson is the gate, so a picture path is already a plain relative path
// when it gets here; it is checked again before it becomes a request or a file name all the same.
//
// Pictures. A usable document names a picture per collectible, relative to the assets base. Each
// distinct path (at most maxPictures of them) is fetched through AssetLoader::LoadBinary, judged by
// PngCheck, and the accepted bytes are written into `pictureCacheFolder` under a name made from a
// hash of the path (the remote text never becomes a file name). The database handed over is the
// fetched one with each picture key replaced by the absolute path of its cached file; a picture
// that could not be had or kept stays on its key when the assets folder has a file of that name
// (the built-in piece), and otherwise becomes placeholderPictureKey. A warning counts the pictures
// that failed. The hand-over happens once, after every picture has answered, and logs
// "Fetched collection database of <count> collections". Cached pictures that the new database no
// longer names are deleted then.
//
// Set in the scene (each must outlive this component where it is a pointer):
//   assetLoader         the remote asset loader; without one the start logs a warning and the
//                       built-in database stays
//   pictureCacheFolder  where accepted pictures are kept (e.g. <data dir>/cache/pictures); empty
//                       keeps none, and every piece keeps its built-in picture
//   assetsFolder        the built-in assets, to tell whether a piece has a built-in picture
//   pictureLimits, pictureDecoder
//                       what PngCheck enforces; without a decoder only the signature, the header
//                       and the limits are checked
// A CollectionManager must sit on the same object.

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "engine/Remote/AssetLoader.h"
#include "engine/Remote/PngCheck.h"
#include "game/Collection/CollectionManager.h"
#include "game/Collection/GameCollectionDatabase.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Keyloom::Collection {

class CollectionsRemoteDatabase final : public Engine::Component {
public:
    static constexpr std::string_view assetKey = "GameCollectionDatabase";
    // The key a piece gets when its picture failed and the assets folder has none of that name;
    // the renderer draws the image's flat colour when no such file exists either.
    static constexpr std::string_view placeholderPictureKey = "collections/placeholder.png";
    // Distinct pictures fetched per document; the pieces of any further ones keep their built-in
    // pictures. FromJson admits far more collectibles than any real collection has.
    static constexpr std::size_t maxPictures = 512;
    // Pictures asked for at once, so that a large database does not open hundreds of connections.
    static constexpr std::size_t maxPicturesInFlight = 4;

    Engine::AssetLoader* assetLoader = nullptr;
    std::filesystem::path pictureCacheFolder;
    std::filesystem::path assetsFolder;
    Engine::PngCheck::Limits pictureLimits;
    Engine::PngCheck::Decoder pictureDecoder;

    // The cached file of a picture path: <folder>/<SHA-256 of the path in hex>.png.
    static std::filesystem::path CachedPicturePath(const std::filesystem::path& folder, std::string_view picturePath);

protected:
    void OnCreated() override;
    void OnStarted() override;

private:
    // A fetched database waiting for its pictures.
    struct PendingDatabase {
        Collection::GameCollectionDatabase database;
        Engine::AssetLoader::BinaryCheck check;
        std::vector<std::string> paths;                  // distinct picture paths, in document order
        std::map<std::string, std::string> pictureKeys;  // path -> key, once answered
        std::set<std::string> cachedNames;               // file names written or confirmed this run
        std::size_t nextToAsk = 0;
        std::size_t inFlight = 0;
        std::size_t failed = 0;
        std::string firstFailure;  // why the first picture that failed did, for the summary line
    };

    // The completion handler of the document: applies the rules above (none: loading failed).
    void OnCollectionLoaded(const std::optional<std::string>& text);
    void OnPictureLoaded(std::size_t index, const std::optional<std::string>& bytes);
    // Asks for more pictures while there is room, and hands over once all have answered.
    void AskForPictures();
    // The key of a piece whose picture could not be had or kept.
    std::string FallbackKey(const std::string& path) const;
    void HandOver();
    // Deletes the cached pictures (and leftover temporary files) whose names are not in `kept`.
    void RemoveUnusedPictures(const std::set<std::string>& kept) const;

    Engine::Handle<Collection::CollectionManager> _collectionManager;
    std::unique_ptr<PendingDatabase> _pending;
    bool _answered = false;
    bool _asking = false;
};

}  // namespace Keyloom::Collection
