#pragma once
// SHA-256, for checking that a cached copy of a remote document is the one that was written.
// Written out here rather than borrowed from a TLS library because the web build has none, and
// the cache must work the same on every target.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;

    Sha256();
    void Update(std::string_view data);
    // Ends the hash; the object must not be updated afterwards.
    Digest Finish();

    // The digest of `data` as 64 lower-case hex digits.
    static std::string Hex(std::string_view data);

private:
    void Block(const std::uint8_t* block);

    std::array<std::uint32_t, 8> _state;
    std::array<std::uint8_t, 64> _buffer{};
    std::size_t _buffered = 0;
    std::uint64_t _length = 0;
};

}  // namespace Engine
