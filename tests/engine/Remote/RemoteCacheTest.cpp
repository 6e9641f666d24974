/*
 * Checks the on-disk cache and the SHA-256 code it uses to recognise damage. The hash is compared
 * with known digests and with itself when fed in pieces. The cache tests then write entries, each
 * a body file with a .meta record beside it, damage one half or the other and read them back. Read
 * returns the entry or nothing, and gives its reason through the problem text, which stays empty
 * when there was simply no entry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/TemporaryDirectory.h"
#include "engine/Remote/RemoteCache.h"
#include "engine/Remote/Sha256.h"

namespace {

using Engine::RemoteCache;
using Engine::Sha256;

// The published test vectors, including the lengths where padding spills into a second block.
TEST(RemoteCacheSha256Test, MatchesKnownDigests)
{
    // The third input is 56 bytes: with the marker byte and the 8-byte length that makes 65, one
    // more than a block holds. A million letters fill 15625 blocks exactly, so the padding there
    // needs a block of its own.
    const std::pair<std::string, const char*> cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1'000'000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& [input, digest] : cases)
        EXPECT_EQ(Sha256::Hex(input), digest) << input.size() << " bytes";
}

TEST(RemoteCacheSha256Test, PiecewiseUpdatesGiveTheSameDigest)
{
    std::string data;
    // Multiplying by 37 and keeping the low byte runs through all 256 byte values, zero and those
    // above 127 included, so sign or terminator mistakes would change the digest.
    for (int i = 0; i < 1000; ++i)
        data.push_back(static_cast<char>(i * 37));
    const std::string whole = Sha256::Hex(data);
    // The sizes lie below, at and just above the 64-byte block, and 200 spans several blocks in
    // one call. The last piece may be shorter, as substr stops at the end: with 55, the final call
    // gets 10 bytes.
    for (std::size_t piece : {1u, 7u, 55u, 56u, 63u, 64u, 65u, 200u}) {
        Sha256 hash;
        for (std::size_t at = 0; at < data.size(); at += piece)
            hash.Update(std::string_view(data).substr(at, piece));
        const auto digest = hash.Finish();
        static constexpr char Digits[] = "0123456789abcdef";
        std::string hex;
        for (auto byte : digest) {
            // High half first: a byte of 0xe3 gives 'e' and then '3', the order Hex uses.
            hex.push_back(Digits[byte >> 4]);
            hex.push_back(Digits[byte & 0x0f]);
        }
        EXPECT_EQ(hex, whole) << "pieces of " << piece;
    }
}

TEST(RemoteCacheTest, SafeNamesStayInsideTheFolder)
{
    // Slashes between plain parts are allowed, since pictures are stored in subfolders.
    for (const char* name : {"PuzzleWordList.json", "files/pictures/cats/tom.png", "a-b_c.d", "x"})
        EXPECT_TRUE(RemoteCache::IsSafeName(name)) << name;
    // Names ending in .meta are refused because records use that suffix, so such a body could
    // overwrite the record of another entry. The backslash and the colon matter on Windows, where
    // they separate folders and drives.
    for (const char* name : {"", ".", "..", "../x", "a/../b", "/etc/passwd", "a//b", "a/", ".hidden", "a/.b", "a b", "a\\b",
                             "a:b", "x.meta", "C:/x", "a/b\n"})
        EXPECT_FALSE(RemoteCache::IsSafeName(name)) << name;
    EXPECT_FALSE(RemoteCache::IsSafeName(std::string(RemoteCache::MaxNameLength + 1, 'a')));
}

// Every way a stored entry can stop matching its record makes it read as absent, and removes it.
TEST(RemoteCacheTest, AnEntryThatFailsItsCheckIsDiscarded)
{
    Engine::Testing::TemporaryDirectory folder;
    const RemoteCache cache(folder.Path());
    const RemoteCache::Entry entry{R"({"words":["crane"]})", "\"e1\"", "https://example.org/PuzzleWordList.json"};
    const auto body = folder.Path() / "doc.json";
    const auto record = folder.Path() / "doc.json.meta";

    struct Damage {
        const char* name;
        std::function<void()> apply;
        const char* reason;
    };
    const Damage damages[] = {
        {"ByteChanged", [&] { std::ofstream(body, std::ios::trunc) << R"({"words":["crabe"]})"; }, "SHA-256"},
        {"Truncated", [&] { std::ofstream(body, std::ios::trunc) << R"({"words":)"; }, "size"},
        {"RecordMissing", [&] { std::filesystem::remove(record); }, "record is missing"},
        {"BodyMissing", [&] { std::filesystem::remove(body); }, "body is missing"},
        {"RecordGarbage", [&] { std::ofstream(record, std::ios::trunc) << "not json"; }, "record is damaged"},
        {"RecordWrongTypes", [&] { std::ofstream(record, std::ios::trunc) << R"({"size":"20","sha256":1,"etag":"","url":""})"; },
         "record is damaged"},
    };
    for (const Damage& damage : damages) {
        // Every round starts with a fresh write, because the round before ended with both files
        // removed. Write returns an error text, so empty means success.
        ASSERT_EQ(cache.Write("doc.json", entry), "");
        std::string problem;
        // The intact entry has to be readable first; otherwise the failure below could not be put
        // down to the damage.
        ASSERT_TRUE(cache.Read("doc.json", 1024, problem)) << damage.name;
        damage.apply();

        const auto read = cache.Read("doc.json", 1024, problem);
        EXPECT_FALSE(read) << damage.name;
        EXPECT_NE(problem.find(damage.reason), std::string::npos) << damage.name << ": " << problem;
        // Both files must be gone even where the damage removed just one, so the remaining half
        // does not linger.
        EXPECT_FALSE(std::filesystem::exists(body)) << damage.name;
        EXPECT_FALSE(std::filesystem::exists(record)) << damage.name;
    }
}

TEST(RemoteCacheTest, RoundTripsAnEntryAndReportsNothingWhenThereIsNone)
{
    Engine::Testing::TemporaryDirectory folder;
    const RemoteCache cache(folder.Path() / "nested" / "cache");
    // Starts with a leftover text to show that Read clears it: an absent entry is no problem to
    // report.
    std::string problem = "stale";
    EXPECT_FALSE(cache.Read("files/a.png", 1024, problem));
    EXPECT_EQ(problem, "");

    // The explicit length of 16 keeps the zero bytes, where a plain literal would end at the
    // first. They must come back from disk too, as must the quotes within the tag.
    const std::string binary("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    ASSERT_EQ(cache.Write("files/a.png", {binary, "W/\"x\"", "file:///srv/a.png"}), "");
    const auto read = cache.Read("files/a.png", 1024, problem);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->body, binary);
    EXPECT_EQ(read->etag, "W/\"x\"");
    EXPECT_EQ(read->url, "file:///srv/a.png");
    // The stored body has 16 bytes, so a limit of 8 refuses an entry that was readable a moment
    // ago with 1024.
    EXPECT_FALSE(cache.Read("files/a.png", 8, problem)) << "larger than the caller's limit";
    EXPECT_NE(problem.find("larger than 8 bytes"), std::string::npos) << problem;
}

}  // namespace
