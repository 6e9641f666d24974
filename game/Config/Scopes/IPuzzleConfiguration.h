#pragma once
// The configuration the puzzle factory reads: the try budget of every new puzzle. Read on demand,
// so a configuration update takes effect with the next puzzle.

#include <cstdint>

namespace Keyloom::Config::Scopes {

class IPuzzleConfiguration {
public:
    virtual ~IPuzzleConfiguration() = default;

    // The number of tries of a new puzzle; at least 1 with sensible designer defaults.
    virtual std::int32_t MaxTries() const = 0;
};

}  // namespace Keyloom::Config::Scopes
