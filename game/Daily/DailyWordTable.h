#pragma once
// Which password each day plays. Every player with the same word list gets the same word on the
// same day number, whatever their random state: the table never touches the shared generator.
//
// The order: the list's distinct words sorted, then shuffled by Fisher-Yates (from the last place
// down, place i swaps with SplitMix64() % (i + 1)) with a SplitMix64 generator seeded with
// shuffleSeed + the cycle number. Day d plays place d % N of the shuffle of cycle d / N (N words),
// so no word comes back before the whole list has been played, and every cycle has an order of
// its own. Sorting first makes the table depend on the words only, not on the list's order.

#include <cstdint>
#include <string>
#include <vector>

namespace Keyloom::Daily {

class DailyWordTable {
public:
    // "KEYLOOM" in ASCII: fixed for good, since changing it changes every player's days.
    static constexpr std::uint64_t shuffleSeed = 0x4B45594C4F4F4DULL;

    // Throws std::invalid_argument for a list without words.
    explicit DailyWordTable(std::vector<std::string> words);

    // Throws std::out_of_range for a negative day.
    std::string WordForDay(std::int32_t day);
    std::size_t Size() const { return _sorted.size(); }

private:
    std::vector<std::string> _sorted;
    std::vector<std::string> _cycleOrder;
    std::int64_t _cycle = -1;
};

}  // namespace Keyloom::Daily
