/*
 * Gives each day its word from a sorted, duplicate-free list that is shuffled anew for every
 * cycle. The constructor fixes the sorted base, and WordForDay keeps the shuffle of the last cycle
 * asked for, so days of the same cycle share it.
 */
#include "game/Daily/DailyWordTable.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Keyloom::Daily {

namespace {

// SplitMix64: small, fully specified and the same on every platform and standard library, which
// std::shuffle and the standard distributions are not.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : _state(seed) {}

    std::uint64_t Next()
    {
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t _state;
};

}  // namespace

DailyWordTable::DailyWordTable(std::vector<std::string> words) : _sorted(std::move(words))
{
    std::sort(_sorted.begin(), _sorted.end());
    // std::unique drops adjacent repeats only, so the sort has to come first.
    _sorted.erase(std::unique(_sorted.begin(), _sorted.end()), _sorted.end());
    // WordForDay divides by the size, which therefore must not be 0.
    if (_sorted.empty())
        throw std::invalid_argument("DailyWordTable: the word list is empty");
}

std::string DailyWordTable::WordForDay(std::int32_t day)
{
    if (day < 0)
        throw std::out_of_range("DailyWordTable: day numbers start at 0");
    const auto size = static_cast<std::int64_t>(_sorted.size());
    // With 3 words, day 7 falls in cycle 2 and plays place 1.
    const std::int64_t cycle = day / size;
    if (cycle != _cycle) {
        // Starts from the sorted base, not from the last shuffle, or the word would depend on
        // which days were asked for before.
        _cycleOrder = _sorted;
        SplitMix64 random(shuffleSeed + static_cast<std::uint64_t>(cycle));
        for (std::size_t i = _cycleOrder.size() - 1; i > 0; --i)
            std::swap(_cycleOrder[i], _cycleOrder[static_cast<std::size_t>(random.Next() % (i + 1))]);
        _cycle = cycle;
    }
    return _cycleOrder[static_cast<std::size_t>(day % size)];
}

}  // namespace Keyloom::Daily
