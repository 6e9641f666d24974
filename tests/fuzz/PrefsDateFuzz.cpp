// The stored form of dates, "MM/dd/yyyy HH:mm:ss", read back from the player's preference file.
//
// Raw bytes as stored text: a date that parses is a real UTC reading of the years 1 to 9999; it
// formats to the canonical pattern, which parses back to the same instant, and text already in
// that pattern formats back to itself. Then the same bytes pick an instant in the stored range,
// which must survive Format and Parse, and its broken-down reading, which must survive FromCivil.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

#include "support/FuzzSupport.h"
#include "utils/Runtime/Prefs/PrefsDate.h"

using Keyloom::Fuzz::Require;
using Ostrel::Utils::Prefs::CivilDateTime;
using Ostrel::Utils::Prefs::DateTime;
using Ostrel::Utils::Prefs::PrefsDate;

namespace {

constexpr std::int64_t FirstStorable = -62135596800;  // 0001-01-01 00:00:00
constexpr std::int64_t LastStorable = 253402300799;   // 9999-12-31 23:59:59

bool IsCanonical(std::string_view text)
{
    if (text.size() != 19)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char expected = i == 2 || i == 5 ? '/' : i == 10 ? ' ' : i == 13 || i == 16 ? ':' : '9';
        if (expected == '9' ? text[i] < '0' || text[i] > '9' : text[i] != expected)
            return false;
    }
    return true;
}

void CheckInstant(DateTime time)
{
    const std::string text = PrefsDate::Format(time);
    Require(IsCanonical(text), "Format writes the canonical pattern");
    Require(PrefsDate::Parse(text) == time, "Parse(Format(t)) == t");
    const CivilDateTime civil = PrefsDate::ToCivil(time);
    Require(PrefsDate::FromCivil(civil) == time, "FromCivil(ToCivil(t)) == t");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = Keyloom::Fuzz::AsText(data, size);
    if (const auto parsed = PrefsDate::Parse(text)) {
        const std::int64_t seconds = parsed->time_since_epoch().count();
        Require(seconds >= FirstStorable && seconds <= LastStorable, "a parsed date is in the years 1 to 9999");
        CheckInstant(*parsed);
        if (IsCanonical(text))
            Require(PrefsDate::Format(*parsed) == text, "canonical text formats back to itself");
    }

    FuzzedDataProvider input(data, size);
    CheckInstant(DateTime(std::chrono::seconds(input.ConsumeIntegralInRange<std::int64_t>(FirstStorable, LastStorable))));
    const auto outside = input.ConsumeBool() ? input.ConsumeIntegralInRange<std::int64_t>(LastStorable + 1, INT64_MAX / 2)
                                             : input.ConsumeIntegralInRange<std::int64_t>(INT64_MIN / 2, FirstStorable - 1);
    bool refused = false;
    try {
        PrefsDate::Format(DateTime(std::chrono::seconds(outside)));
    } catch (const std::out_of_range&) {
        refused = true;
    }
    Require(refused, "Format refuses years outside 1 to 9999");
    return 0;
}
