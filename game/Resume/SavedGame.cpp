/*
 * Turns a running puzzle into compact JSON and judges such text when it is read back. FromPuzzle
 * and ToJson write; Inspect reads, first through Parse, which checks shape and limits without any
 * game data, then against the caller's facts, and last by replaying the guesses on a fresh puzzle.
 * The number of tries spent is therefore never stored but follows from the replay. A fault in the
 * past day travels in a string of its own, since it does not reject the record.
 */
#include "game/Resume/SavedGame.h"

#include "game/Pieces/IGameCollection.h"
#include "game/Config/TryBudget.h"
#include "game/Puzzle/Validation/SolutionValidator.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <memory>
#include <random>
#include <utility>

namespace Keyloom::Resume {

namespace {

using Puzzle::PuzzleStatus;

// Upper case is refused rather than converted, because the validator compares bytes as they are:
// "crane" passes, "Crane" and "cranes" do not.
bool IsWordShape(const std::string& text)
{
    return text.size() == SavedGame::passwordLength &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// An empty name passes; Inspect then treats a record with an empty collection name as one that
// carries no piece.
bool IsName(const nlohmann::json& json) { return json.is_string() && json.get_ref<const std::string&>().size() <= 200; }

// Wider than what NewId makes (16 hex digits). Empty is refused because an empty id stands for a
// record without one.
bool IsId(const nlohmann::json& json)
{
    if (!json.is_string())
        return false;
    const auto& text = json.get_ref<const std::string&>();
    return !text.empty() && text.size() <= 64 &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

// The verdict needs no setting: a new Inspection starts out as Broken, with no puzzle.
SavedGame::Inspection Broken(std::string problem)
{
    SavedGame::Inspection inspection;
    inspection.problem = std::move(problem);
    return inspection;
}

// The past day a record names; a member of another shape leaves it none and says why in
// `problem`, without making the rest of the record unsound.
std::optional<std::int32_t> ArchiveDay(const nlohmann::json& json, std::string& problem)
{
    const auto day = json.find("archiveDay");
    if (day == json.end())
        return std::nullopt;
    // Compared in 64 bits, so 2147483648 is found out of range here instead of wrapping in the
    // narrowing cast below.
    if (!day->is_number_integer() || day->get<std::int64_t>() < 0 || day->get<std::int64_t>() > INT32_MAX) {
        problem = "its past day is not a day number";
        return std::nullopt;
    }
    // When both are named, `day` stays in the record and only the past day is dropped.
    if (json.contains("day")) {
        problem = "it names both today's daily and a past day";
        return std::nullopt;
    }
    return static_cast<std::int32_t>(day->get<std::int64_t>());
}

// The record's shape, or why it has none.
std::optional<SavedGame> Parse(std::string_view text, std::string& problem, std::string& archiveProblem)
{
    // Checked before parsing, so the size of the stored text bounds the work done on it.
    if (text.size() > SavedGame::maxTextBytes) {
        problem = "it is too long";
        return std::nullopt;
    }
    // With exceptions off, malformed text yields a discarded value, which is no object, so it ends
    // in the same refusal as a valid array or number.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        problem = "it is not a JSON object";
        return std::nullopt;
    }
    const auto solution = json.find("solution");
    const auto maxTries = json.find("maxTries");
    const auto guesses = json.find("guesses");
    if (solution == json.end() || !solution->is_string() || maxTries == json.end() || !maxTries->is_number_integer() ||
        guesses == json.end() || !guesses->is_array()) {
        problem = "it lacks a solution, a try budget or a list of guesses";
        return std::nullopt;
    }
    SavedGame record;
    const auto tries = maxTries->get<std::int64_t>();
    if (!Config::TryBudget::Holds(tries)) {
        problem = "its try budget is out of range";
        return std::nullopt;
    }
    record.maxTries = static_cast<std::int32_t>(tries);
    record.solution = solution->get<std::string>();
    if (!IsWordShape(record.solution)) {
        problem = "its password is not five lower-case letters";
        return std::nullopt;
    }
    // A running game has at least one try left: with a budget of 6, five guesses pass and six are
    // refused.
    if (guesses->size() >= static_cast<std::size_t>(record.maxTries)) {
        problem = "it has as many guesses as tries or more";
        return std::nullopt;
    }
    for (const auto& guess : *guesses) {
        if (!guess.is_string() || !IsWordShape(guess.get<std::string>())) {
            problem = "a guess is not five lower-case letters";
            return std::nullopt;
        }
        record.guesses.push_back(guess.get<std::string>());
    }
    // Unlike a past day, a `day` of the wrong shape rejects the whole record; a missing one just
    // means no daily of today.
    if (const auto day = json.find("day"); day != json.end()) {
        if (!day->is_number_integer() || day->get<std::int64_t>() < 0 || day->get<std::int64_t>() > INT32_MAX) {
            problem = "its day is not a day number";
            return std::nullopt;
        }
        record.day = static_cast<std::int32_t>(day->get<std::int64_t>());
    }
    const auto collection = json.find("collection");
    const auto collectible = json.find("collectible");
    // The two names come together or not at all: comparing the two "missing" flags catches one
    // without the other.
    if ((collection == json.end()) != (collectible == json.end()) ||
        (collection != json.end() && (!IsName(*collection) || !IsName(*collectible)))) {
        problem = "its collectible is not named by a collection and a piece";
        return std::nullopt;
    }
    if (collection != json.end()) {
        record.collection = collection->get<std::string>();
        record.collectible = collectible->get<std::string>();
    }
    if (const auto id = json.find("id"); id != json.end()) {
        if (!IsId(*id)) {
            problem = "its id is not 1 to 64 lower-case letters and digits";
            return std::nullopt;
        }
        record.id = id->get<std::string>();
    }
    record.archiveDay = ArchiveDay(json, archiveProblem);
    return record;
}

}  // namespace

// Looks at nothing but the id, so {"id":"ab"} gives "ab" although Parse would refuse it.
// SavedGameManager relies on this to claim a game before inspecting it.
std::string SavedGame::IdOf(std::string_view text)
{
    if (text.size() > maxTextBytes)
        return {};
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object())
        return {};
    const auto id = json.find("id");
    return id != json.end() && IsId(*id) ? id->get<std::string>() : std::string();
}

std::string SavedGame::NewId()
{
    // Not the game's own random numbers: a seeded run draws the same passwords whatever ids it makes.
    std::random_device device;
    // Widened before the shift, since shifting a 32-bit value by 32 is undefined. The second draw
    // fills the low half.
    const std::uint64_t bits = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    // Padded with zeros to a fixed width: 255 becomes 00000000000000ff.
    return fmt::format("{:016x}", bits);
}

// Leaves `archiveDay` empty; the caller sets it afterwards.
SavedGame SavedGame::FromPuzzle(const Puzzle::Puzzle& puzzle, std::optional<std::int32_t> day, std::string id)
{
    SavedGame record;
    record.id = std::move(id);
    record.solution = puzzle.Solution();
    record.maxTries = puzzle.MaxTries();
    record.day = day;
    // Refused guesses must stay out, because Inspect calls a record broken when a replayed guess
    // is not valid.
    for (const auto& result : puzzle.PreviousTries())
        if (result.IsValid())
            record.guesses.push_back(result.ValidatedString());
    if (const auto& piece = puzzle.CarriedCollectible()) {
        record.collection = piece->Collection().CollectionName();
        record.collectible = piece->Name();
    }
    return record;
}

std::string SavedGame::ToJson() const
{
    // Optional members are left out rather than written as null, which Parse would refuse for
    // `day`.
    nlohmann::json json{{"solution", solution}, {"maxTries", maxTries}, {"guesses", guesses}};
    if (day)
        json["day"] = *day;
    if (archiveDay)
        json["archiveDay"] = *archiveDay;
    if (!collection.empty()) {
        json["collection"] = collection;
        json["collectible"] = collectible;
    }
    if (!id.empty())
        json["id"] = id;
    return json.dump();
}

SavedGame::Inspection SavedGame::Inspect(std::string_view text, const Facts& facts)
{
    // The caller's functions and the replay may throw too; an exception from either becomes a
    // Broken verdict with its message as the problem.
    try {
        std::string problem;
        std::string archiveProblem;
        std::optional<SavedGame> record = Parse(text, problem, archiveProblem);
        if (!record)
            return Broken(problem);
        if (!facts.isPassword(record->solution))
            return Broken("its password \"" + record->solution + "\" is in no word list");
        // An empty `runningDaily` differs from every password, so today's daily also breaks when
        // none is running. Dailies of other days skip this test and end as Expired.
        if (record->day && *record->day == facts.today && facts.runningDaily != record->solution)
            return Broken("today's daily game is not running in the store");

        Pieces::GameCollectiblePtr piece;
        // A null piece does not break the record: if the collectible has been unlocked since, the
        // game goes on without it.
        if (!record->collection.empty() && facts.findLocked)
            piece = facts.findLocked(record->collection, record->collectible);
        Puzzle::Puzzle puzzle(record->solution, record->maxTries,
                              std::make_shared<const Puzzle::Validation::SolutionValidator>(facts.dictionary), std::move(piece));
        // Set before the replay, so guesses are judged by the rules they were played under. With
        // password "crane", "slate" reveals a and e; "pious" after it is refused in a hard game
        // but can stand in a normal one.
        puzzle.SetMode(facts.mode);
        for (const auto& guess : record->guesses) {
            // Tested apart from validity, because the password itself is a valid guess and would
            // pass the check below.
            if (guess == record->solution)
                return Broken("a guess is the password: that game was over");
            if (!puzzle.SubmitSolution(guess).IsValid())
                return Broken("the guess \"" + guess + "\" is not a word the game takes");
        }
        Inspection inspection;
        // A daily of a later day (the clock was set back) cannot go on today either, but it was
        // played: it counts, as one of an earlier day does.
        inspection.verdict = record->day && *record->day != facts.today ? Verdict::Expired : Verdict::Offer;
        // Set whenever the verdict is Expired, which lets SavedGameManager read it there without a
        // test.
        inspection.day = record->day;
        // Without a past day this falls to the else branch, which keeps the problem Parse may have
        // noted. A missing `isOpenPastDay` counts as not open.
        if (record->archiveDay && !(facts.isOpenPastDay && facts.isOpenPastDay(*record->archiveDay, record->solution)))
            archiveProblem = fmt::format("its past day {} is not one still open with that password", *record->archiveDay);
        else
            inspection.archiveDay = record->archiveDay;
        inspection.archiveProblem = std::move(archiveProblem);
        inspection.id = record->id;
        inspection.puzzle.emplace(std::move(puzzle));
        return inspection;
    } catch (const std::exception& error) {
        return Broken(error.what());
    }
}

}  // namespace Keyloom::Resume
