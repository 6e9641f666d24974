#include "game/Resume/SavedGameManager.h"

#include "engine/Core/Scene.h"
#include "engine/Core/LogText.h"
#include "engine/Core/Services.h"
#include "engine/UI/Label.h"
#include "game/Collection/CollectionManager.h"
#include "game/Pieces/IGameCollection.h"
#include "game/Pieces/IGameCollectionsDatabase.h"
#include "game/Collection/CollectionManager.h"
#include "game/Common/UI/IScreenNavigator.h"
#include "game/Daily/DailyArchive.h"
#include "game/Daily/DailyManager.h"
#include "game/Keyboard/KeyboardWriter.h"
#include "game/Modal/ModalWindowManager.h"
#include "game/Resume/SavedGame.h"
#include "game/Session/GameSession.h"
#include "game/Terminal/Terminal.h"
#include "game/Terminal/TerminalOutput.h"
#include "game/Words/WordsDatabase.h"
#include "utils/Runtime/DebugX.h"
#include "utils/Runtime/Prefs/PrefsTransaction.h"

#include <fmt/core.h>

#include <exception>
#include <memory>
#include <utility>

namespace Keyloom::Resume {

namespace {

using Ostrel::Utils::DebugX;

Pieces::GameCollectiblePtr FindLocked(const Pieces::IGameCollectionsDatabase* database,
                                                      const std::string& collection, const std::string& name)
{
    if (!database)
        return nullptr;
    for (const auto& set : database->Collections())
        if (set && set->CollectionName() == collection)
            for (const auto& piece : set->Collectibles())
                if (piece && piece->Name() == name && !piece->IsUnlocked())
                    return piece;
    return nullptr;
}

bool OurDialogIsOpen(const Modal::ModalWindowManager* modals)
{
    const Modal::ModalWindow* window = modals ? modals->modalWindow.Get() : nullptr;
    const Engine::Label* title = window ? window->titleText.Get() : nullptr;
    return title && modals->IsOpen() && title->text == SavedGameManager::DialogTitle;
}

}  // namespace

Ostrel::Utils::Prefs::StringPref SavedGameManager::SavedGamePref("SavedGame");
Ostrel::Utils::Prefs::BoolPref SavedGameManager::SavedGameHardModePref("SavedGameHardMode", false);

void SavedGameManager::OnEnabled()
{
    Session::GameSession* source = session.Get();
    if (!source)
        return;
    _progress = source->Progressed.SubscribeScoped([this](const Puzzle::Puzzle& puzzle) {
        // Another game has begun: the one on offer is given up.
        if (_offered)
            Discard();
        Keep(puzzle);
    });
    _ended = source->Ended.SubscribeScoped([this](const Puzzle::Puzzle& puzzle) {
        if (&puzzle != _ownPuzzle)
            return;
        // Another copy's game in the store is not this one's to forget.
        const std::string kept = SavedGamePref.Value().value_or(std::string());
        if (!kept.empty() && SavedGame::IdOf(kept) == _ownId)
            SavedGamePref.Value(std::string());
        ReleaseClaim(_ownId);
        _ownPuzzle = nullptr;
        _ownId.clear();
    });
}

void SavedGameManager::OnDisabled()
{
    _progress.Reset();
    _ended.Reset();
}

void SavedGameManager::Keep(const Puzzle::Puzzle& puzzle)
{
    if (&puzzle != _ownPuzzle) {
        // A game taken up again keeps the id it was claimed under; a new one gets its own.
        _ownPuzzle = &puzzle;
        _ownKept = !_takenUpId.empty();
        _ownId = _ownKept ? std::exchange(_takenUpId, std::string()) : SavedGame::NewId();
        HoldClaim(_ownId);
        _toldNotKept = false;
    }
    try {
        const std::optional<std::int32_t> day = daily ? daily->DailyDayOf(puzzle) : std::nullopt;
        // A game without a guess has nothing to lose, but the daily's day is used up at its start,
        // and a piece it carries is owed to the next game if the program ends before its first guess.
        if (puzzle.Tries() == 0 && !day && !puzzle.CarriedCollectible())
            return;
        // Read inside the guess's transaction, which holds the store against the other copies:
        // the store keeps this game only while it holds this game, or nothing yet.
        const std::string stored = SavedGamePref.Value().value_or(std::string());
        if (stored.empty() ? _ownKept : SavedGame::IdOf(stored) != _ownId) {
            if (!_toldNotKept)
                DebugX::LogWarning("The running game is not kept for the next start: the store keeps a game of "
                                   "another copy of the game, or that copy has taken this one over");
            _toldNotKept = true;
            return;
        }
        SavedGame record = SavedGame::FromPuzzle(puzzle, day, _ownId);
        record.archiveDay = archive ? archive->ArchiveDayOf(puzzle) : std::nullopt;
        SavedGamePref.Value(record.ToJson());
        SavedGameHardModePref.Value(puzzle.IsHard());
        _ownKept = true;
    } catch (const std::exception& error) {
        DebugX::LogError(fmt::format("Could not keep the running game for the next start: {}", error.what()));
    }
}

void SavedGameManager::OnStarted() { LookForKeptGame(); }

void SavedGameManager::OnUpdate(float deltaTime)
{
    // A game another copy was playing is offered once that copy has let it go (quit, killed,
    // its tab closed), as soon as this copy is between games with no dialog up.
    if (_waitingFor.empty())
        return;
    _sinceLook += deltaTime;
    if (_sinceLook < LookAgainSeconds)
        return;
    _sinceLook = 0;
    const Session::GameSession* game = session.Get();
    const Modal::ModalWindowManager* modals = dialogs.Get();
    if ((game && game->Running()) || _offered || (modals && modals->IsOpen()))
        return;
    if (SavedGame::IdOf(SavedGamePref.Value().value_or(std::string())) != _waitingFor) {
        _waitingFor.clear();  // ended or replaced meanwhile
        return;
    }
    if (!HoldClaim(_waitingFor))
        return;
    ReleaseClaim(std::exchange(_waitingFor, std::string()));
    LookForKeptGame();
}

void SavedGameManager::LookForKeptGame()
{
    const std::optional<std::string> text = SavedGamePref.Value();
    if (!text || text->empty() || !words)
        return;
    std::optional<std::string> runningDaily;
    if (daily)
        if (const auto record = daily->TodayRecord(); record && record->status == Puzzle::PuzzleStatus::InProgress)
            runningDaily = record->solution;
    const SavedGame::Facts facts{
        *words,
        [dictionary = words](const std::string& word) { return dictionary->PuzzleWordList().Contains(word) || dictionary->IsWord(word); },
        daily ? daily->TodayNumber() : 0,
        runningDaily,
        [pieces = collection](const std::string& set, const std::string& name) { return FindLocked(pieces.Get(), set, name); },
        SavedGameHardModePref.Value() ? Puzzle::PuzzleMode::Hard : Puzzle::PuzzleMode::Normal,
        [days = archive](std::int32_t day, const std::string& solution) { return days && days->IsOpenPastDay(day, solution); },
    };
    // A game another running copy plays is its own: not offered, not touched.
    if (const std::string id = SavedGame::IdOf(*text); !id.empty() && !HoldClaim(id)) {
        if (_waitingFor != id)
            DebugX::Log("The kept game is being played by another copy of the game; it is offered here once that copy lets it go");
        _waitingFor = id;
        return;
    }
    SavedGame::Inspection inspection = SavedGame::Inspect(*text, facts);
    if (inspection.verdict != SavedGame::Verdict::Broken) {
        _offeredText = *text;
        _offeredId = inspection.id.empty() ? SavedGame::NewId() : inspection.id;
        HoldClaim(_offeredId);
    }
    switch (inspection.verdict) {
    case SavedGame::Verdict::Broken:
        DebugX::LogWarning(fmt::format("The kept game under \"{}\" is dropped, {}: {}", SavedGamePref.Key(),
                                       inspection.problem, Engine::LogText::Quote(*text, 200)));
        SavedGamePref.Value(std::string());
        ReleaseClaim(SavedGame::IdOf(*text));
        return;
    case SavedGame::Verdict::Expired:
        DebugX::Log(fmt::format("The daily game of day {} was left unfinished and counts as abandoned", *inspection.day));
        _offered.emplace(std::move(*inspection.puzzle));
        _offeredDay = inspection.day;
        Discard();
        return;
    case SavedGame::Verdict::Offer:
        if (!inspection.archiveProblem.empty())
            DebugX::LogWarning(fmt::format("The kept game under \"{}\" goes on as an ordinary game, {}: {}", SavedGamePref.Key(),
                                           inspection.archiveProblem, Engine::LogText::Quote(*text, 200)));
        if (inspection.puzzle->Tries() == 0 && !inspection.day) {
            // Cut off before its first guess: nothing to go on with, but its piece is not lost.
            Ostrel::Utils::Prefs::PrefsTransaction transaction;
            if (inspection.puzzle->CarriedCollectible())
                Collection::CollectionManager::KeepPieceForNextGame();
            SavedGamePref.Value(std::string());
            transaction.Commit();
            ReleaseClaim(std::exchange(_offeredId, std::string()));
            return;
        }
        _offered.emplace(std::move(*inspection.puzzle));
        _offeredDay = inspection.day;
        _offeredArchiveDay = inspection.archiveDay;
        Offer();
        return;
    }
}

void SavedGameManager::Offer()
{
    Engine::Handle<SavedGameManager> self(this);
    // Once offered, the command stays for the run: after the game is taken up or declined it says
    // that there is nothing left to resume rather than that there is no such command.
    if (Terminal::Terminal* prompt = terminal.Get())
        _command = prompt->Commands().Register("resume", [self] {
            if (!self)
                return;
            if (self->_offered)
                self->GoOn(false);
            else if (Terminal::Terminal* answering = self->terminal.Get())
                answering->Output().Print(NothingToResume, false);
        });
    Modal::ModalWindowManager* modals = dialogs.Get();
    if (!modals)
        return;
    const std::int32_t left = _offered->MaxTries() - _offered->Tries();
    const std::optional<std::int32_t> named = _offeredDay ? _offeredDay : _offeredArchiveDay;
    const std::string what = named ? fmt::format("Daily #{}", *named) : std::string("A game");
    // Going on loses nothing, so YES is what Return and Escape answer.
    modals->ShowYesNo(
        fmt::format("{} was interrupted with {} of {} tries left. Go on with it? NO counts it as a loss.", what, left,
                    _offered->MaxTries()),
        std::string(DialogTitle),
        [self] {
            if (self)
                self->GoOn(true);
        },
        [self] {
            if (self)
                self->Discard();
        },
        Modal::ModalWindow::SafeAnswer::Yes);
}

void SavedGameManager::GoOn(bool typeCommand)
{
    if (!_offered)
        return;
    if (Common::UI::IScreenNavigator* navigator = screens.Get())
        navigator->ShowGame();
    // Like the menu's buttons, the dialog's answer types its command and acts once it is typed.
    Keyboard::KeyboardWriter* writer = typeCommand ? keyboardWriter.Get() : nullptr;
    if (!writer) {
        Resume();
        return;
    }
    Engine::Handle<SavedGameManager> self(this);
    writer->Write("resume", [self] {
        if (self)
            self->Resume();
    });
}

void SavedGameManager::Settle()
{
    _offered.reset();
    _offeredDay.reset();
    _offeredArchiveDay.reset();
    if (OurDialogIsOpen(dialogs.Get()))
        dialogs->Hide();
}

bool SavedGameManager::Resume()
{
    if (!_offered || !session)
        return false;
    Puzzle::Puzzle puzzle = std::move(*_offered);
    const std::optional<std::int32_t> day = _offeredDay;
    const std::optional<std::int32_t> archiveDay = _offeredArchiveDay;
    const std::string id = std::exchange(_offeredId, std::string());
    const std::string offeredText = std::exchange(_offeredText, std::string());
    Settle();
    // Taken up only if no other copy has taken it up, declined or finished it since it was
    // offered: the record is claimed under this copy's id in one transaction with that check.
    Ostrel::Utils::Prefs::PrefsTransaction transaction;
    if (SavedGamePref.Value().value_or(std::string()) != offeredText) {
        transaction.Commit();
        ReleaseClaim(id);
        DebugX::Log("The kept game was taken up or ended by another copy of the game meanwhile");
        if (Common::UI::IScreenNavigator* navigator = screens.Get())
            navigator->ShowMenu();
        if (Modal::ModalWindowManager* modals = dialogs.Get())
            modals->ShowOk(std::string(TakenElsewhere), std::string(DialogTitle));
        return false;
    }
    SavedGame record = SavedGame::FromPuzzle(puzzle, day, id);
    record.archiveDay = archiveDay;
    SavedGamePref.Value(record.ToJson());
    transaction.Commit();
    _takenUpId = id;
    if (Daily::DailyManager* dailyGames = daily.Get(); dailyGames && day)
        dailyGames->ResumeDailyGame(*day, std::move(puzzle));
    else if (Daily::DailyArchive* pastDays = archive.Get(); pastDays && archiveDay)
        pastDays->Resume(*archiveDay, std::move(puzzle));
    else
        session->Start(std::make_shared<Puzzle::Puzzle>(std::move(puzzle)));
    return true;
}

void SavedGameManager::Discard()
{
    if (!_offered)
        return;
    Puzzle::Puzzle puzzle = std::move(*_offered);
    const std::optional<std::int32_t> day = _offeredDay;
    const std::optional<std::int32_t> archiveDay = _offeredArchiveDay;
    const std::string id = std::exchange(_offeredId, std::string());
    const std::string offeredText = std::exchange(_offeredText, std::string());
    Settle();
    // Ended as the abort dialog would have ended it, in one transaction with forgetting it, unless
    // another copy has taken it up or ended it since: then it is that copy's to count.
    Ostrel::Utils::Prefs::PrefsTransaction transaction;
    if (SavedGamePref.Value().value_or(std::string()) == offeredText) {
        if (Daily::DailyManager* dailyGames = daily.Get(); dailyGames && day)
            dailyGames->AdoptEndingDailyGame(*day, puzzle);
        if (Daily::DailyArchive* pastDays = archive.Get(); pastDays && archiveDay)
            pastDays->AdoptEnding(*archiveDay, puzzle);
        if (session)
            session->Abandon(puzzle);
        SavedGamePref.Value(std::string());
    }
    transaction.Commit();
    ReleaseClaim(id);
}

bool SavedGameManager::HoldClaim(const std::string& id)
{
    return id.empty() || !Engine::Services::HasPlatform() || Engine::Services::GetPlatform().HoldClaim(id);
}

void SavedGameManager::ReleaseClaim(const std::string& id)
{
    if (!id.empty() && Engine::Services::HasPlatform())
        Engine::Services::GetPlatform().ReleaseClaim(id);
}

}  // namespace Keyloom::Resume
