/*
 * Computes a SHA-256 digest over data supplied in pieces of any size. Update compresses full
 * 64-byte blocks and keeps the remainder in _buffer, Finish pads that remainder and turns _state
 * into bytes, and Hex runs the whole sequence on a single string. Between calls _buffered stays
 * below 64, which leaves room for the first padding byte. Finish mixes the padding into _state, so
 * each object serves one message.
 */
#include "engine/Remote/Sha256.h"

namespace Engine {
namespace {

constexpr std::array<std::uint32_t, 64> RoundConstants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// bits must lie between 1 and 31: with 0 the left shift would be by 32, which is undefined.
constexpr std::uint32_t RotateRight(std::uint32_t value, int bits) { return (value >> bits) | (value << (32 - bits)); }

}  // namespace

Sha256::Sha256()
    : _state{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19}
{
}

void Sha256::Update(std::string_view data)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
    std::size_t size = data.size();
    _length += size;
    // Bytes held from an earlier call go first, to keep the message in order. With 60 held and 10
    // arriving, 4 complete the block and the other 6 end up in the buffer.
    if (_buffered > 0) {
        while (size > 0 && _buffered < _buffer.size()) {
            _buffer[_buffered++] = *bytes++;
            --size;
        }
        if (_buffered < _buffer.size())
            return;
        Block(_buffer.data());
        _buffered = 0;
    }
    while (size >= _buffer.size()) {
        Block(bytes);
        bytes += _buffer.size();
        size -= _buffer.size();
    }
    for (; size > 0; --size)
        _buffer[_buffered++] = *bytes++;
}

Sha256::Digest Sha256::Finish()
{
    const std::uint64_t bits = _length * 8;
    _buffer[_buffered++] = 0x80;
    // The last 8 bytes of the final block hold the length in bits, so padding must stop at 56. A
    // 55-byte message plus the marker fills exactly 56; a 56-byte one reaches 57 and needs an
    // extra block.
    if (_buffered > 56) {
        while (_buffered < 64)
            _buffer[_buffered++] = 0;
        Block(_buffer.data());
        _buffered = 0;
    }
    while (_buffered < 56)
        _buffer[_buffered++] = 0;
    for (int i = 7; i >= 0; --i)
        _buffer[_buffered++] = static_cast<std::uint8_t>(bits >> (i * 8));
    Block(_buffer.data());
    _buffered = 0;

    Digest digest{};
    for (std::size_t i = 0; i < _state.size(); ++i)
        for (std::size_t b = 0; b < 4; ++b)
            digest[i * 4 + b] = static_cast<std::uint8_t>(_state[i] >> (24 - 8 * b));
    return digest;
}

void Sha256::Block(const std::uint8_t* block)
{
    std::array<std::uint32_t, 64> w{};
    // Shifting reads the words big-endian whatever the host's byte order; the casts keep a high
    // byte shifted by 24 out of signed arithmetic.
    for (std::size_t i = 0; i < 16; ++i)
        w[i] = (std::uint32_t(block[i * 4]) << 24) | (std::uint32_t(block[i * 4 + 1]) << 16) |
               (std::uint32_t(block[i * 4 + 2]) << 8) | std::uint32_t(block[i * 4 + 3]);
    for (std::size_t i = 16; i < 64; ++i) {
        const std::uint32_t s0 = RotateRight(w[i - 15], 7) ^ RotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = RotateRight(w[i - 2], 17) ^ RotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    // The binding works on a copy, since _state must keep its old value for the addition at the
    // end.
    auto [a, b, c, d, e, f, g, h] = _state;
    for (std::size_t i = 0; i < 64; ++i) {
        const std::uint32_t s1 = RotateRight(e, 6) ^ RotateRight(e, 11) ^ RotateRight(e, 25);
        const std::uint32_t choose = (e & f) ^ (~e & g);
        const std::uint32_t t1 = h + s1 + choose + RoundConstants[i] + w[i];
        const std::uint32_t s0 = RotateRight(a, 2) ^ RotateRight(a, 13) ^ RotateRight(a, 22);
        const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        const std::uint32_t t2 = s0 + majority;
        // Moved from h back to a, so each variable is read before it is overwritten; e needs the
        // old d.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    const std::array<std::uint32_t, 8> add{a, b, c, d, e, f, g, h};
    for (std::size_t i = 0; i < _state.size(); ++i)
        _state[i] += add[i];
}

std::string Sha256::Hex(std::string_view data)
{
    Sha256 hash;
    hash.Update(data);
    const Digest digest = hash.Finish();
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(digest.size() * 2);
    // High half first, with leading zeros kept: 0x07 becomes "07", so the text always has 64
    // digits.
    for (std::uint8_t byte : digest) {
        text.push_back(Digits[byte >> 4]);
        text.push_back(Digits[byte & 0x0f]);
    }
    return text;
}

}  // namespace Engine
