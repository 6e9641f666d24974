#pragma once
// Whole games through the headless driver, run in-process: each test has a data folder of its
// own, plays a script of driver commands on it and gets the answers back parsed. The store is read
// from the folder's file afterwards, so a test sees what the game kept rather than what it meant
// to keep.
//
// A script is written before it runs, so a test cannot look at a state and then decide. Two
// things stand in for that: the same seed on the same fresh data plays the same games, so a
// rehearsal on a scratch folder tells the password a later `start` will draw; and polling
// ("frames 1" then "state", many times over) records every frame, so a test finds the frame where
// something happened afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace KeyloomTests {

using Answers = std::vector<nlohmann::json>;

class DriverFixture : public ::testing::Test {
protected:
    static constexpr int DefaultSeed = 7;

    void SetUp() override;
    void TearDown() override;

    // Plays `script` (one command a line) with `--headless --seed seed` on `folder` (the test's
    // data folder when empty). Fails the test unless the program exits 0, says nothing on standard
    // output but lines of JSON, and ends each of them with a line break.
    Answers Drive(const std::string& script, int seed = DefaultSeed, const std::filesystem::path& folder = {});

    // The password of the game that the last `start` of `script` begins, from a rehearsal of the
    // script on a scratch folder. Empty (and a failure) when the script starts no game.
    std::string PasswordAfter(const std::string& script, int seed = DefaultSeed);

    // The answers of a rehearsal of `script` on a scratch folder.
    Answers Rehearse(const std::string& script, int seed = DefaultSeed);

    // What the data folder's store holds: "TotalGamesByOutcome" parsed ({} when absent) and
    // "CurrentWinStreak" (0 when absent).
    nlohmann::json StoredOutcomes() const;
    int StoredWinStreak() const;

    std::filesystem::path dataDir;
    // Given to every run after the fixture's own arguments (--today 2026-03-01, say).
    std::vector<std::string> extraArguments;
    // What the last run wrote to standard error.
    std::string errors;
};

// One guess: the letters, then Return.
std::string Guess(const std::string& word);
// `count` times "frames 1" and "state": one state for each of the next `count` frames.
std::string PollFrames(int count);
// Six valid guesses, none of them `password`: what a lost game is typed with.
std::vector<std::string> WrongGuesses(const std::string& password);
// The daily password of `date` ("2026-02-10"), from the built-in word list.
std::string DailyWord(const std::string& date);

// The answers that are states (they have a "frame"), in order.
Answers States(const Answers& answers);
// The answers that are errors.
Answers Errors(const Answers& answers);
// The index of the first of `states`, from `from` on, for which `holds` is true; -1 when none is.
int FirstWhere(const Answers& states, const std::function<bool(const nlohmann::json&)>& holds, int from = 0);

// Whether `text` is one of the state's visible texts.
bool HasText(const nlohmann::json& state, const std::string& text);

// The plain text a closing text shows once typed: its markup removed.
std::string Plain(std::string_view markup);

}  // namespace KeyloomTests
