/*
 * Keeps each cached document as two files in one folder: the body under its own name, and beside
 * it a small JSON record with the body's size, SHA-256, ETag and address. Write stores the body
 * and then the record; Read hands out an entry only if the two agree, and otherwise deletes both,
 * so a damaged pair costs a new download. Names are checked before they are joined to the folder,
 * and an empty folder setting turns reading, writing and removing into no-ops.
 */
#include "engine/Remote/RemoteCache.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/Platform/DurableFile.h"
#include "engine/Remote/JsonReader.h"
#include "engine/Remote/Sha256.h"

namespace Engine {
namespace {

// Caps the record when it is read, both as a file size and as the JSON limit.
constexpr std::size_t MaxRecordBytes = 8 * 1024;

bool IsNameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
}

bool EndsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Reads a file of at most maxBytes, comparing its size before allocating the buffer. tooLarge is
// reset on each call, so after a failure it tells an oversized file from one that could not be
// read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes, bool& tooLarge)
{
    tooLarge = false;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return std::nullopt;
    if (size > maxBytes) {
        tooLarge = true;
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string data(static_cast<std::size_t>(size), '\0');
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    // A short read means the file no longer has the length measured above, so the partial data is
    // dropped.
    if (in.gcount() != static_cast<std::streamsize>(data.size()))
        return std::nullopt;
    return data;
}


}  // namespace

bool RemoteCache::IsSafeName(std::string_view name)
{
    // A name ending in the record suffix is refused because it could name the record of another
    // entry.
    if (name.empty() || name.size() > MaxNameLength || EndsWith(name, RecordSuffix))
        return false;
    std::size_t start = 0;
    // The comparison is <= so that a trailing slash is caught: for "a/" start becomes 2, equal to
    // the size, and the extra round finds an empty segment and refuses the name.
    while (start <= name.size()) {
        const auto slash = name.find('/', start);
        const std::string_view segment = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // A leading dot rules out "." and ".." and hidden files in one go.
        if (segment.empty() || segment.front() == '.')
            return false;
        for (char c : segment)
            if (!IsNameCharacter(c))
                return false;
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return true;
}

bool RemoteCache::IsStorableEtag(std::string_view etag)
{
    if (etag.empty() || etag.size() > 256)
        return false;
    // Only printable ASCII passes. Bytes from 0x80 up fail whether char is signed or not: as
    // negative values they are below 0x20, otherwise they are above 0x7e.
    for (char c : etag)
        if (c < 0x20 || c > 0x7e)
            return false;
    return true;
}

// Nothing with an empty problem means there was no copy to read; nothing with a problem means a
// copy existed and has been discarded. The stored address is returned in the entry, not compared
// here, so matching it is up to the caller.
std::optional<RemoteCache::Entry> RemoteCache::Read(std::string_view name, std::size_t maxBytes, std::string& problem) const
{
    problem.clear();
    if (_folder.empty() || !IsSafeName(name))
        return std::nullopt;
    const std::filesystem::path bodyPath = _folder / std::string(name);
    const std::filesystem::path recordPath = _folder / (std::string(name) + std::string(RecordSuffix));
    std::error_code error;
    const bool hasBody = std::filesystem::exists(bodyPath, error);
    const bool hasRecord = std::filesystem::exists(recordPath, error);
    if (!hasBody && !hasRecord)
        return std::nullopt;

    // Every failed check below leaves through here, which removes body and record together so that
    // no half remains to be reported again.
    auto discard = [&](const std::string& why) -> std::optional<Entry> {
        Remove(name);
        problem = "the cached copy of '" + std::string(name) + "' was discarded: " + why;
        return std::nullopt;
    };
    if (!hasBody)
        return discard("its body is missing");
    if (!hasRecord)
        return discard("its record is missing");

    bool tooLarge = false;
    const auto recordText = ReadWholeFile(recordPath, MaxRecordBytes, tooLarge);
    if (!recordText)
        return discard("its record cannot be read");
    std::string parseProblem;
    // The record is a flat object, so a nesting limit of 2 is ample.
    const auto record = JsonReader::ParseObject(*recordText, {MaxRecordBytes, 2}, parseProblem);
    if (!record)
        return discard("its record is damaged (" + parseProblem + ")");
    const auto size = record->find("size");
    const auto hash = record->find("sha256");
    const auto etag = record->find("etag");
    const auto url = record->find("url");
    // Types are tested before the get calls further down, which would throw on a mismatch. A
    // negative size is not an unsigned number and fails here too.
    if (size == record->end() || !size->is_number_unsigned() || hash == record->end() || !hash->is_string() ||
        etag == record->end() || !etag->is_string() || url == record->end() || !url->is_string())
        return discard("its record is damaged (a field is missing or of the wrong type)");

    auto body = ReadWholeFile(bodyPath, maxBytes, tooLarge);
    if (!body)
        return discard(tooLarge ? "it is larger than " + std::to_string(maxBytes) + " bytes" : "its body cannot be read");
    // The cheap comparison comes first; the hash then catches a body of the right length with
    // changed content.
    if (body->size() != size->get<std::uint64_t>())
        return discard("its size does not match its record");
    if (Sha256::Hex(*body) != hash->get<std::string>())
        return discard("its SHA-256 does not match its record");
    return Entry{std::move(*body), etag->get<std::string>(), url->get<std::string>()};
}

// Returns an empty string on success, and also when there is no cache folder, since keeping no
// copies is not an error.
std::string RemoteCache::Write(std::string_view name, const Entry& entry) const
{
    if (_folder.empty())
        return {};
    if (!IsSafeName(name))
        return std::string("'").append(name).append("' is not a safe cache name");
    const std::filesystem::path bodyPath = _folder / std::string(name);
    std::error_code error;
    // A name may contain slashes, so the parent can be a subfolder that does not exist yet.
    std::filesystem::create_directories(bodyPath.parent_path(), error);
    if (error)
        return "cannot create " + bodyPath.parent_path().string() + ": " + error.message();

    const nlohmann::json record = {
        {"size", entry.body.size()},
        {"sha256", Sha256::Hex(entry.body)},
        {"etag", entry.etag},
        {"url", entry.url},
    };
    // The body goes first: should the record fail, the old record no longer matches the new body
    // and the next read discards the pair rather than trusting it.
    if (auto problem = DurableFile::Write(bodyPath, entry.body); !problem.empty())
        return problem;
    // dump's replacement mode keeps a server's odd bytes in an ETag from making the record invalid.
    return DurableFile::Write(_folder / (std::string(name) + std::string(RecordSuffix)),
                           record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void RemoteCache::Remove(std::string_view name) const
{
    if (_folder.empty() || !IsSafeName(name))
        return;
    // Errors are ignored, a missing file included. If only one of the two goes, the next Read
    // finds half a pair and discards it.
    std::error_code ignored;
    std::filesystem::remove(_folder / std::string(name), ignored);
    std::filesystem::remove(_folder / (std::string(name) + std::string(RecordSuffix)), ignored);
}

}  // namespace Engine
