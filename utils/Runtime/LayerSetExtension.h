#pragma once
// Layer masks: a 32-bit set of layers, bit n for layer n.

#include <cstdint>

namespace Ostrel::Utils {

class LayerSetExtension {
public:
    LayerSetExtension() = delete;

    // True when bit `layer` of `mask` is set, the layer taken modulo 32 (its low five bits, so
    // layer 33 is layer 1 and layer -1 is layer 31).
    static constexpr bool Matches(std::uint32_t mask, int layer)
    {
        return ((mask >> (static_cast<unsigned>(layer) & 31u)) & 1u) != 0;
    }
};

}  // namespace Ostrel::Utils
