/*
 * Turns one fetched JSON document into the collection database the game plays with. An accepted
 * document is parked in _pending with its list of distinct picture paths, which AskForPictures
 * works through a few at a time. Each answer records a key in pictureKeys and calls AskForPictures
 * again, so the two drive each other until no path is left to ask and none is in flight. HandOver
 * then rebuilds the collections with those keys, gives them to the CollectionManager and clears
 * unused cache files. The shared state has no lock, so the loader's answers must not arrive on
 * another thread.
 */
#include "game/Collection/CollectionsRemoteDatabase.h"

#include "engine/Core/LogText.h"
#include "engine/Platform/DurableFile.h"

#include "engine/Core/SceneObject.h"
#include "engine/Remote/HttpAssetLoader.h"
#include "engine/Remote/Sha256.h"
#include "game/Collection/GameCollection.h"
#include "utils/Runtime/DebugX.h"


#include <fmt/core.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace Keyloom::Collection {

using Ostrel::Utils::DebugX;

namespace {

constexpr std::string_view pictureSuffix = ".png";
constexpr std::string_view temporaryMarker = ".tmp-";
constexpr std::size_t hashDigits = 64;

// Accepts lower case only, and an empty text passes; the caller therefore checks the length first.
bool IsHexDigits(std::string_view text)
{
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// Only files this component could have written are ever deleted, so a folder set by mistake to
// somewhere else loses nothing of anyone else's.
bool IsOwnFileName(std::string_view name)
{
    // The shortest own name is 64 digits plus ".png", 68 characters. Testing the size first also
    // keeps substr(hashDigits) below from throwing on a short name.
    if (name.size() < hashDigits + pictureSuffix.size() || !IsHexDigits(name.substr(0, hashDigits)))
        return false;
    const std::string_view rest = name.substr(hashDigits);
    // Either the finished picture or a leftover that begins with ".png.tmp-"; whatever follows
    // that marker is accepted.
    return rest == pictureSuffix
           || rest.substr(0, pictureSuffix.size() + temporaryMarker.size())
                  == std::string(pictureSuffix) + std::string(temporaryMarker);
}

bool HoldsExactly(const std::filesystem::path& path, std::string_view bytes)
{
    std::error_code error;
    // On failure file_size sets the error and returns the largest value instead of throwing, so a
    // missing file simply counts as different. Comparing sizes first avoids reading a file that
    // cannot match.
    if (std::filesystem::file_size(path, error) != bytes.size() || error)
        return false;
    std::ifstream in(path, std::ios::binary);
    std::string contents(bytes.size(), '\0');
    in.read(contents.data(), static_cast<std::streamsize>(contents.size()));
    return in.gcount() == static_cast<std::streamsize>(contents.size()) && contents == bytes;
}

// A crash leaves the old picture or the new one, never half of one. Empty on success, otherwise
// why not.
std::string WriteAtomically(const std::filesystem::path& path, std::string_view bytes)
{
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error)
        return fmt::format("cannot create the folder {} ({})", path.parent_path().string(), error.message());
    // An unchanged picture is not written again, yet it reports success, so the caller still lists
    // it among the names to keep.
    if (HoldsExactly(path, bytes))
        return {};
    return Engine::DurableFile::Write(path, bytes, temporaryMarker);
}

}  // namespace

std::filesystem::path CollectionsRemoteDatabase::CachedPicturePath(const std::filesystem::path& folder,
                                                                    std::string_view picturePath)
{
    // The name depends on the path alone, not on the bytes: a changed picture under the same path
    // replaces its old file.
    return folder / (Engine::Sha256::Hex(picturePath) + std::string(pictureSuffix));
}

void CollectionsRemoteDatabase::OnCreated()
{
    _collectionManager = Object().GetComponent<Collection::CollectionManager>();
    if (!_collectionManager)
        DebugX::LogError("CollectionsRemoteDatabase needs a CollectionManager on its own scene object '"
                         + Object().Name() + "'; the remote collection database cannot be used");
}

void CollectionsRemoteDatabase::OnStarted()
{
    if (!assetLoader) {
        DebugX::LogWarning("No asset loader is wired to the CollectionsRemoteDatabase; the built-in collections "
                           "stay in use");
        return;
    }
    // The loader answers on a later frame; by then this component may be gone.
    Engine::Handle<CollectionsRemoteDatabase> self(this);
    assetLoader->Load(assetKey, [self](std::optional<std::string> text) {
        if (CollectionsRemoteDatabase* alive = self.Get())
            alive->OnCollectionLoaded(text);
    });
}

void CollectionsRemoteDatabase::OnCollectionLoaded(const std::optional<std::string>& text)
{
    if (!_collectionManager || _answered)
        return;  // said when created; or a loader that answered twice
    // Set before the text is judged, so a refused document also uses up the one answer.
    _answered = true;
    if (!text) {
        DebugX::LogError("Failed to load the Collection Database from the cloud!");
        return;
    }
    auto pending = std::make_unique<PendingDatabase>();
    try {
        pending->database = Collection::GameCollectionDatabase::FromJson(*text);
    } catch (const std::invalid_argument& error) {
        DebugX::LogError(fmt::format("Failed to load the Collection Database from the cloud! ({})", error.what()));
        return;
    }
    if (pending->database.Collections().empty()) {
        DebugX::LogError("Collection Database fetched from the cloud is empty!");
        return;
    }

    // Pieces may share a picture: icons a.png, b.png, a.png give the paths a.png, b.png, because
    // insert reports true only for the first of equal entries.
    std::set<std::string> seen;
    for (const auto& collection : pending->database.Collections())
        for (const auto& collectible : collection->Collectibles())
            if (seen.insert(collectible->Icon()).second)
                pending->paths.push_back(collectible->Icon());
    if (pending->paths.size() > maxPictures)
        DebugX::LogWarning(fmt::format("The fetched collections name {} pictures; only the first {} are fetched, and "
                                       "the other pieces keep their built-in pictures",
                                       pending->paths.size(), maxPictures));
    pending->check = Engine::PngCheck::Make(pictureLimits, pictureDecoder);
    // The pending database must be in place before the first request, since an answer may come
    // from inside it and is dropped when _pending is null.
    _pending = std::move(pending);
    AskForPictures();
}

void CollectionsRemoteDatabase::AskForPictures()
{
    // A loader may answer from inside LoadBinary; the loop below then carries on from there.
    if (_asking)
        return;
    _asking = true;
    while (_pending && _pending->nextToAsk < _pending->paths.size() && _pending->inFlight < maxPicturesInFlight) {
        const std::size_t index = _pending->nextToAsk++;
        const std::string& path = _pending->paths[index];
        bool asked = false;
        // Paths past the limit still go through the loop so that they get a key: with 514 paths,
        // indices 512 and 513 are never requested and take the fallback at once.
        if (assetLoader && !pictureCacheFolder.empty() && index < maxPictures
            && Engine::HttpAssetLoader::IsValidRelativePath(path)) {
            // Counted before the call, because an answer from inside LoadBinary already lowers the
            // count. A request that is turned down takes its count back below.
            ++_pending->inFlight;
            Engine::Handle<CollectionsRemoteDatabase> self(this);
            asked = assetLoader->LoadBinary(
                path,
                [self, index](std::optional<std::string> bytes) {
                    if (CollectionsRemoteDatabase* alive = self.Get())
                        alive->OnPictureLoaded(index, bytes);
                },
                _pending->check);
            if (!asked)
                --_pending->inFlight;
        }
        if (!asked) {
            _pending->pictureKeys[path] = FallbackKey(path);
            if (_pending->failed++ == 0)
                _pending->firstFailure = "'" + path + "' is not a picture this game fetches";
        }
    }
    _asking = false;
    // Both conditions are needed: the last path may have been asked while earlier ones are still
    // out. Collections without any pieces have no paths and are handed over at once.
    if (_pending && _pending->nextToAsk == _pending->paths.size() && _pending->inFlight == 0)
        HandOver();
}

void CollectionsRemoteDatabase::OnPictureLoaded(std::size_t index, const std::optional<std::string>& bytes)
{
    // Drops answers that come after the hand-over and a second answer for the same path. This must
    // precede the decrement, as inFlight is unsigned and would wrap below zero.
    if (!_pending || index >= _pending->paths.size() || _pending->pictureKeys.count(_pending->paths[index]))
        return;
    --_pending->inFlight;
    const std::string& path = _pending->paths[index];
    std::string key;
    if (bytes) {
        const auto cached = CachedPicturePath(pictureCacheFolder, path);
        if (const std::string problem = WriteAtomically(cached, *bytes); problem.empty()) {
            // The renderer resolves keys against the assets folder, where an absolute path stays itself.
            std::error_code error;
            const auto absolute = std::filesystem::absolute(cached, error);
            // If the absolute path cannot be worked out, the path as configured serves as the key.
            key = error ? cached.string() : absolute.string();
            _pending->cachedNames.insert(cached.filename().string());
        } else if (_pending->firstFailure.empty()) {
            _pending->firstFailure = fmt::format("'{}' cannot be kept: {}", Engine::LogText::Quote(path), problem);
        }
    }
    // Reached with an empty key both when no bytes came and when they could not be written; the
    // piece then falls back the same way.
    if (key.empty()) {
        key = FallbackKey(path);
        // The increment stands first in the condition so that it runs for every failure, while the
        // loader is asked for a reason only at the first one.
        if (_pending->failed++ == 0 && _pending->firstFailure.empty())
            _pending->firstFailure = assetLoader ? assetLoader->LastFileFailure() : std::string();
    }
    // The key has to be stored before AskForPictures runs, because that call may hand over at once
    // and HandOver looks up every path.
    _pending->pictureKeys[path] = std::move(key);
    AskForPictures();
}

std::string CollectionsRemoteDatabase::FallbackKey(const std::string& path) const
{
    // The path is checked before it is joined, since joining an absolute path would discard
    // assetsFolder. The key returned is the relative path, not the joined one.
    if (!assetsFolder.empty() && Engine::HttpAssetLoader::IsValidRelativePath(path)) {
        std::error_code error;
        if (std::filesystem::is_regular_file(assetsFolder / path, error))
            return path;
    }
    return std::string(placeholderPictureKey);
}

void CollectionsRemoteDatabase::HandOver()
{
    // Emptying _pending first makes any later answer a no-op; the local owner frees the fetched
    // database on every way out.
    const std::unique_ptr<PendingDatabase> pending = std::move(_pending);
    Collection::CollectionManager* manager = _collectionManager.Get();
    if (!manager)
        return;

    std::vector<std::shared_ptr<Collection::GameCollection>> collections;
    for (const auto& fetched : pending->database.Collections()) {
        std::vector<Collection::GameCollection::CollectibleData> pieces;
        // Only the picture key changes. Names are carried over as they are because the unlock
        // flags are stored under them, so progress survives the swap. at() finds every icon, as
        // each path has been given a key by now.
        for (const auto& collectible : fetched->Collectibles())
            pieces.push_back({collectible->Name(), pending->pictureKeys.at(collectible->Icon())});
        collections.push_back(Collection::GameCollection::Create(pieces, fetched->CollectionName(),
                                                                 fetched->CollectionDescription(),
                                                                 fetched->CollectionSize()));
    }

    DebugX::Log(fmt::format("Fetched collection database of {} collections", collections.size()));
    if (pending->failed > 0)
        DebugX::LogWarning(fmt::format("{} of the {} pictures of the fetched collections could not be fetched or "
                                       "kept; their pieces keep the built-in pictures, or a placeholder where there "
                                       "is none{}",
                                       pending->failed, pending->paths.size(),
                                       pending->firstFailure.empty() ? std::string()
                                                                     : " (the first: " + pending->firstFailure + ")"));
    manager->SetCollectionDatabase(std::make_shared<const Collection::GameCollectionDatabase>(std::move(collections)));
    RemoveUnusedPictures(pending->cachedNames);
}

void CollectionsRemoteDatabase::RemoveUnusedPictures(const std::set<std::string>& kept) const
{
    if (pictureCacheFolder.empty())
        return;
    std::error_code error;
    // A linked folder was never written to; nothing where it points is ours to delete.
    if (std::filesystem::is_symlink(pictureCacheFolder, error))
        return;
    std::vector<std::filesystem::path> unused;
    // The error overloads end the walk instead of throwing, for instance when the folder does not
    // exist yet. Names are gathered first and removed afterwards, so the folder does not change
    // under the iterator.
    for (std::filesystem::directory_iterator it(pictureCacheFolder, error), end; !error && it != end;
         it.increment(error)) {
        const auto& path = it->path();
        const std::string name = path.filename().string();
        if (IsOwnFileName(name) && !kept.count(name))
            unused.push_back(path);
    }
    for (const auto& path : unused)
        std::filesystem::remove(path, error);
}

}  // namespace Keyloom::Collection
