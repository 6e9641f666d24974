// The record beside each cached remote document (`<name>.meta`), read back from disk at start-up,
// where a crash, a full disk or a hand edit may have left anything in it.
//
// A read either returns exactly the body that is on disk, with a record that matches it, or
// deletes the pair and says why. A body written with an ETag and address reads back with both.
// Names the cache takes never reach outside its folder.

#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Remote/RemoteCache.h"
#include "engine/Remote/Sha256.h"
#include "support/FuzzSupport.h"

using Engine::RemoteCache;
using Keyloom::Fuzz::Require;

namespace {

constexpr const char* Name = "assets/words.json";

const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = [] {
        const std::filesystem::path shm = "/dev/shm";
        const auto base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        auto path = base / ("keyloom-fuzz-cache-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path / "assets");
        return path;
    }();
    return folder;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool IsAscii(const std::string& text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

void CheckName(const std::string& name)
{
    if (!RemoteCache::IsSafeName(name))
        return;
    const std::filesystem::path path(name);
    Require(path.is_relative(), "a safe name is relative");
    for (const auto& part : path)
        Require(part != ".." && part != "." && !part.empty(), "a safe name has no dot segments");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const RemoteCache cache(Folder());
    const std::string body = input.ConsumeRandomLengthString(256);
    const std::string record = input.ConsumeRandomLengthString(1024);
    const std::string etag = input.ConsumeRandomLengthString(64);
    const std::string url = input.ConsumeRandomLengthString(64);
    CheckName(input.ConsumeRemainingBytesAsString());

    const auto bodyPath = Folder() / Name;
    const auto recordPath = Folder() / (std::string(Name) + std::string(RemoteCache::RecordSuffix));
    WriteFile(bodyPath, body);
    WriteFile(recordPath, record);
    std::string problem;
    if (const auto entry = cache.Read(Name, 1024, problem)) {
        Require(problem.empty(), "an entry that passes has no problem");
        Require(entry->body == body, "the entry is the body on disk");
    } else {
        Require(!problem.empty(), "a refused entry says why");
        Require(!std::filesystem::exists(bodyPath) && !std::filesystem::exists(recordPath), "a refused entry is deleted");
    }

    // ETags and addresses come from servers as ASCII; those must come back as they went in.
    if (!IsAscii(etag) || !IsAscii(url))
        return 0;
    Require(cache.Write(Name, {body, etag, url}).empty(), "an entry can be written");
    const auto entry = cache.Read(Name, 1024, problem);
    Require(entry && entry->body == body && entry->etag == etag && entry->url == url, "a written entry reads back whole");
    return 0;
}
