// Dates in the store: the "MM/dd/yyyy HH:mm:ss" text, and the round trip SetUtc -> GetUtc in
// more than one time zone.
//
// The fault mended here: GetUtc used to take the stored reading as local time and
// converted it to UTC while SetUtc stored the UTC reading as it was, so on a machine whose zone is
// not UTC every round trip moved the instant by the zone's offset. DescribedGetUtc below is that
// reading, kept to show the fault; the library now reads the text as the UTC reading it is.

#include "utils/support/PrefsFixture.h"
#include "utils/support/ScopedTimeZone.h"
#include "utils/Runtime/Prefs/DatePref.h"
#include "utils/Runtime/Prefs/PrefsDate.h"
#include "utils/Runtime/Prefs/PrefsExtras.h"

#include <cctype>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace Ostrel::Utils::Tests {
namespace {

using namespace Ostrel::Utils::Prefs;
using std::chrono::hours;
using std::chrono::seconds;

DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return PrefsDate::FromCivil({year, month, day, hour, minute, second});
}

// The old reading: the text as local time, converted to UTC.
DateTime DescribedGetUtc(const std::string& text)
{
    const CivilDateTime c = PrefsDate::ToCivil(*PrefsDate::Parse(text));
    std::tm local{};
    local.tm_year = c.year - 1900;
    local.tm_mon = c.month - 1;
    local.tm_mday = c.day;
    local.tm_hour = c.hour;
    local.tm_min = c.minute;
    local.tm_sec = c.second;
    local.tm_isdst = -1;
    return DateTime(seconds(std::mktime(&local)));
}

struct FormatCase {
    CivilDateTime civil;
    const char* text;
};

TEST(PrefsDateTest, FormatsTheInvariantPatternAndParsesItBack)
{
    const std::vector<FormatCase> cases = {
        {{1, 1, 1, 0, 0, 0}, "01/01/0001 00:00:00"},
        {{1970, 1, 1, 0, 0, 0}, "01/01/1970 00:00:00"},
        {{1969, 12, 31, 23, 59, 59}, "12/31/1969 23:59:59"},
        {{2024, 2, 29, 7, 8, 9}, "02/29/2024 07:08:09"},
        {{2000, 2, 29, 12, 0, 0}, "02/29/2000 12:00:00"},
        {{999, 10, 5, 1, 2, 3}, "10/05/0999 01:02:03"},
        {{9999, 12, 31, 23, 59, 59}, "12/31/9999 23:59:59"},
    };
    for (const FormatCase& c : cases) {
        const DateTime time = PrefsDate::FromCivil(c.civil);
        EXPECT_EQ(PrefsDate::ToCivil(time), c.civil) << c.text;
        EXPECT_EQ(PrefsDate::Format(time), c.text);
        EXPECT_EQ(PrefsDate::Parse(c.text), std::optional<DateTime>(time)) << c.text;
    }
    EXPECT_EQ(PrefsDate::FromCivil({1970, 1, 1, 0, 0, 0}).time_since_epoch(), seconds(0));
    EXPECT_EQ(PrefsDate::Zero().time_since_epoch(), seconds(-62135596800));
}

TEST(PrefsDateTest, RefusesWhatIsNotTheNotation)
{
    for (const char* text : {"", " 01/01/2020 00:00:00", "01/01/2020 00:00:00 ", "01/01/20 00:00:00", "13/01/2020",
                             "00/10/2020", "02/29/2023", "04/31/2020", "01/01/0000 00:00:00", "01/01/2020 00:00",
                             "01/01/2020 00:60:00", "01/01/2020 00:00:60", "01/01/2020T00:00:00", "01-01-2020",
                             "001/01/2020", "01/01/12020"})
        EXPECT_EQ(PrefsDate::Parse(text), std::nullopt) << '"' << text << '"';
}

TEST(PrefsDateTest, YearsWithoutAStoredFormAreRefusedOnWrite)
{
    EXPECT_THROW(PrefsDate::Format(PrefsDate::Zero() - seconds(1)), std::out_of_range);
    EXPECT_THROW(PrefsDate::Format(At(9999, 12, 31, 23, 59, 59) + seconds(1)), std::out_of_range);
}

class PrefsDateStoreTest : public PrefsFixture {};

class PrefsDateZoneTest : public PrefsFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(PrefsDateZoneTest, SetUtcThenGetUtcIsTheSameInstant)
{
    ScopedTimeZone zone(GetParam());
    const DateTime noon = At(2024, 3, 7, 12, 0, 0);

    PrefsExtras::SetUtc("when", noon);

    EXPECT_EQ(Stored("when"), StoredValue(std::string("03/07/2024 12:00:00")));
    EXPECT_EQ(PrefsExtras::GetUtc("when", PrefsDate::Zero()), noon);
    DatePref pref("when");
    EXPECT_EQ(pref.Value(), noon);
}

TEST_P(PrefsDateZoneTest, OldStoredStringsReadAsTheUtcReadingTheyHold)
{
    ScopedTimeZone zone(GetParam());
    store.SetString("when", "12/31/2023 23:30:00");
    EXPECT_EQ(DatePref("when").Value(), At(2023, 12, 31, 23, 30, 0));
}

// POSIX zone strings, so that no zone database is needed: UTC, nine hours east, and three and a
// half hours west of it.
INSTANTIATE_TEST_SUITE_P(Zones, PrefsDateZoneTest, ::testing::Values("UTC0", "JST-9", "NST+3:30"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST_F(PrefsDateStoreTest, TheDescribedReadingMovedTheInstantOutsideUtc)
{
    const DateTime noon = At(2024, 3, 7, 12, 0, 0);
    PrefsExtras::SetUtc("when", noon);
    const std::string text = PrefsExtras::GetString("when", "");
    {
        ScopedTimeZone zone("UTC0");
        EXPECT_EQ(DescribedGetUtc(text), noon);
    }
    {
        ScopedTimeZone zone("JST-9");
        EXPECT_EQ(DescribedGetUtc(text), noon - hours(9)) << "the fault: 12:00 UTC came back as 03:00 UTC";
        EXPECT_EQ(PrefsExtras::GetUtc("when", PrefsDate::Zero()), noon) << "the mended reading";
    }
}

TEST_F(PrefsDateStoreTest, GetUtcYieldsTheCallersDefaultForNothingOrNoDate)
{
    const DateTime fallback = At(2001, 2, 3, 4, 5, 6);
    EXPECT_EQ(PrefsExtras::GetUtc("absent", fallback), fallback);
    store.SetString("bad", "yesterday");
    EXPECT_EQ(PrefsExtras::GetUtc("bad", fallback), fallback);
    store.SetString("empty", "");
    EXPECT_EQ(PrefsExtras::GetUtc("empty", fallback), fallback);
    store.SetInt("int", 5);
    EXPECT_EQ(PrefsExtras::GetUtc("int", fallback), fallback);
}

}  // namespace
}  // namespace Ostrel::Utils::Tests
