#pragma once
// The try budgets the game plays with: how many guesses a puzzle may take. The configuration
// (its defaults file and a fetched document) refuses any other, and every record that keeps a
// budget (the saved game, the daily game) is written and read within the same range, so a game
// written is a game read back.
//
// The top is what the screens can show: the statistics screen draws one row per try and the
// landscape window has room for ten rows with space between them. A puzzle built by hand may
// have any budget (the model validates nothing); the statistics keep what they were given.

#include <cstdint>

namespace Keyloom::Config {

struct TryBudget {
    static constexpr std::int32_t minimum = 1;
    static constexpr std::int32_t maximum = 10;

    static constexpr bool Holds(std::int64_t budget) { return budget >= minimum && budget <= maximum; }
};

}  // namespace Keyloom::Config
