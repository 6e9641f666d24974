#pragma once
// The day a typed `daily` command names: a date ("2026-02-10") or a day number ("#40"), checked
// against today's number. Anything that names no daily (a malformed text, a day before the first
// daily, a day that has not come yet) comes back as the answer the terminal prints instead.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Keyloom::Daily {

class DailyDayArgument {
public:
    struct Result {
        std::optional<std::int32_t> day;  // 0 .. today
        std::string problem;              // set when there is no day
    };

    static Result Resolve(std::string_view text, std::int32_t today);
};

}  // namespace Keyloom::Daily
