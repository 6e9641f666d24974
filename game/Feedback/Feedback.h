#pragma once
// A player's rating of a finished puzzle. The back-end receives the member's name, never its
// number.

#include <array>
#include <cstdint>

#include "utils/Runtime/EnumNames.h"

namespace Keyloom::Feedback {

enum class Feedback : std::int32_t {
    Positive = 0,
    Neutral = 1,
    Negative = 2,
};

}  // namespace Keyloom::Feedback

template <>
struct Ostrel::Utils::EnumNames<Keyloom::Feedback::Feedback> {
    static constexpr std::array<EnumName<Keyloom::Feedback::Feedback>, 3> entries{{
        {Keyloom::Feedback::Feedback::Positive, "Positive"},
        {Keyloom::Feedback::Feedback::Neutral, "Neutral"},
        {Keyloom::Feedback::Feedback::Negative, "Negative"},
    }};
};
