/*
 * Feeds PlayFabError::FromReply replies built around a session ticket and checks that the text
 * from Report() does not contain it. Each EchoCase pairs one ticket with one reply. A single
 * parameterised test judges them, so a new case needs only another entry in the suite's list.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/PlayFab/PlayFabError.h"

namespace {

using Keyloom::PlayFab::PlayFabError;

// A server that echoes the session ticket in a form that cleaning the text for the log would
// spell out again. Found by the PlayFab reply fuzz target.
struct EchoCase {
    const char* name;
    std::string ticket;
    nlohmann::json reply;
};

void PrintTo(const EchoCase& c, std::ostream* out) { *out << c.name; }

class PlayFabErrorEchoTest : public ::testing::TestWithParam<EchoCase> {};

TEST_P(PlayFabErrorEchoTest, NoCleanedTextSpellsTheTicket)
{
    const EchoCase& c = GetParam();
    const PlayFabError error = PlayFabError::FromReply(400, &c.reply, {}, c.ticket);
    EXPECT_EQ(error.Report().find(c.ticket), std::string::npos) << error.Report();
    // An empty report would pass the search above without proving anything.
    EXPECT_FALSE(error.Report().empty());
}

// If the cleaned text put a marker ending in ] before twenty leftover A's, the two together would
// spell this ticket.
const std::string MarkerTicket = "]" + std::string(20, 'A');
const std::string QuestionTicket = std::string(20, 'A') + "?B";
const std::string DotsTicket = std::string(16, 'B') + "...";

// In ThroughTheCut, 284 + 16 = 300 characters precede the t's, so a cut at 300 followed by three
// dots would spell the ticket. The literal after \x01 is split because B is a hex digit and would
// otherwise join the escape.
INSTANTIATE_TEST_SUITE_P(
    PlayFab, PlayFabErrorEchoTest,
    ::testing::Values(
        EchoCase{"BesideTheMarker", MarkerTicket, {{"errorMessage", MarkerTicket + std::string(20, 'A')}}},
        EchoCase{"ThroughAControlCharacter", QuestionTicket, {{"errorMessage", std::string(20, 'A') + "\x01" "B"}}},
        EchoCase{"ThroughTheCut", DotsTicket, {{"errorMessage", std::string(284, 'x') + std::string(16, 'B') + std::string(40, 't')}}},
        EchoCase{"InADetailKey", MarkerTicket,
                 {{"error", "InvalidParams"}, {"errorDetails", {{MarkerTicket + std::string(20, 'A'), "bad"}}}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
