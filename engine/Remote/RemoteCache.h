#pragma once
// The last good copy of each remote document, kept on disk so the game can use it when the network
// fails and can ask the server whether it changed (ETag) instead of downloading it again.
//
// Each entry is two files under the cache folder: `<name>` with the body exactly as received, and
// `<name>.meta`, a small JSON object with the body's size and SHA-256, its ETag and the address it
// came from. Both are written to a temporary file in the same folder, synced, and renamed into
// place, so a crash leaves the old entry or the new one, never half of one (a body whose record
// does not match it fails the check below).
//
// Reading checks the body against its record; an entry that fails (wrong size, wrong hash, a
// missing or unreadable record) is deleted and reported, and the caller goes on as if there were
// none. Names are relative paths of plain segments (see IsSafeName): a name from a server never
// reaches outside the folder.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class RemoteCache {
public:
    struct Entry {
        std::string body;
        std::string etag;
        std::string url;
    };

    static constexpr std::string_view RecordSuffix = ".meta";
    static constexpr std::size_t MaxNameLength = 200;

    // An empty folder makes a cache that holds nothing and writes nothing.
    explicit RemoteCache(std::filesystem::path folder) : _folder(std::move(folder)) {}

    // Segments of [A-Za-z0-9_.-] joined by '/', none empty, none starting with '.', at most
    // MaxNameLength characters, and not ending in RecordSuffix.
    static bool IsSafeName(std::string_view name);
    // An ETag worth keeping and sending back: 1 to 256 printable ASCII characters. Anything else
    // is dropped, and the next request simply downloads the document again.
    static bool IsStorableEtag(std::string_view etag);

    // The entry when it is present and passes its check. An entry that fails is deleted and
    // `problem` says why; when there simply is none, `problem` is left empty. Bodies larger than
    // `maxBytes` are not read.
    std::optional<Entry> Read(std::string_view name, std::size_t maxBytes, std::string& problem) const;
    // Empty on success, otherwise why the entry could not be written (the old one then stays).
    std::string Write(std::string_view name, const Entry& entry) const;
    void Remove(std::string_view name) const;

    const std::filesystem::path& Folder() const { return _folder; }

private:
    std::filesystem::path _folder;
};

}  // namespace Engine
