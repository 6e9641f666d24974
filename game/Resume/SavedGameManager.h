#pragma once
// Keeps the running game in the store after every guess and offers it again at the next start,
// so a game survives a closed window, a killed program or a page the browser dropped. Ending the
// game (won, lost) or leaving it on purpose (the abort dialog) removes it; only a game cut off in
// the middle is offered.
//
// Kept in the store (a new key): "SavedGame", the running game's SavedGame record, written after
// each valid guess in the guess's own transaction (the daily game's from its start, since its day
// is used up then), and emptied in the transaction that records the game's end. Beside it, added
// later, "SavedGameHardMode": 1 when that game is played in hard mode, written with each record.
// A past day's daily played from the archive keeps its day in the record and goes on as that
// day's game: its end is that day's outcome, as a game of the archive started afresh.
//
// At start a sound record is offered in the "RESUME" dialog and by the typed command "resume".
// Going on installs the game again, guesses printed and keys coloured, and it is still the same
// game: it is counted once, when it ends. Declining (the dialog says so), or starting any other
// game, abandons it: it counts as an abandoned game, a loss to the statistics; "resume" then
// answers NothingToResume. Today's daily game is taken up by the daily button too;
// a daily of an earlier day is no longer offered and counts as abandoned. A record that does not
// hold up is dropped with a warning that says why; no other key is touched.
//
// Two copies on one store (two processes on one data folder, two tabs of the page): each game has
// an id in its record, and the copy playing it holds the platform's claim of that id. A record
// whose claim another running copy holds is not offered until that copy lets it go. Taking a game up and declining it check,
// in one transaction, that the record is still the one offered; a copy writes the record after a
// guess only while it holds that copy's own game (or nothing yet), so a game another copy has
// taken over or finished is never written back.

#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "game/Puzzle/Puzzle.h"
#include "utils/Runtime/Prefs/BoolPref.h"
#include "utils/Runtime/Prefs/StringPref.h"
#include "engine/Core/Component.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Keyloom::Session {
class GameSession;
}
namespace Keyloom::Daily {
class DailyManager;
class DailyArchive;
}  // namespace Keyloom::Daily
namespace Keyloom::Words {
class WordsDatabase;
}
namespace Keyloom::Collection {
class CollectionManager;
}
namespace Keyloom::Terminal {
class Terminal;
}
namespace Keyloom::Keyboard {
class KeyboardWriter;
}
namespace Keyloom::Modal {
class ModalWindowManager;
}
namespace Keyloom::Common::UI {
class IScreenNavigator;
}

namespace Keyloom::Resume {

class SavedGameManager final : public Engine::Component {
public:
    static constexpr std::string_view DialogTitle = "RESUME";
    static constexpr std::string_view NothingToResume = "There is no game to resume.";
    static constexpr std::string_view TakenElsewhere = "That game has been taken up or ended in another window.";
    static Ostrel::Utils::Prefs::StringPref SavedGamePref;
    static Ostrel::Utils::Prefs::BoolPref SavedGameHardModePref;

    // Scene settings.
    Engine::Handle<Session::GameSession> session;
    Engine::Handle<Daily::DailyManager> daily;
    Engine::Handle<Daily::DailyArchive> archive;
    Engine::Handle<Words::WordsDatabase> words;
    Engine::Handle<Collection::CollectionManager> collection;
    // Where "resume" is a command, and what types it when the dialog's YES is pressed.
    Engine::Handle<Terminal::Terminal> terminal;
    Engine::Handle<Keyboard::KeyboardWriter> keyboardWriter;
    Engine::Handle<Modal::ModalWindowManager> dialogs;
    Engine::Handle<Common::UI::IScreenNavigator> screens;

    // The kept game on offer; null when there is none (anymore).
    const Puzzle::Puzzle* Offered() const { return _offered ? &*_offered : nullptr; }
    // Whether the game on offer is the daily game of `day`.
    bool OffersDaily(std::int32_t day) const { return _offered && _offeredDay == day; }

    // Goes on with the game on offer in the session; false when none is offered.
    bool Resume();
    // Abandons the game on offer: it ends as an abandoned game and is forgotten.
    void Discard();

protected:
    void OnStarted() override;
    void OnUpdate(float deltaTime) override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    // Offers the store's kept game, drops it when broken, or waits while another copy plays it.
    void LookForKeptGame();
    void Offer();
    // The game screen, then the game on offer, after typing "resume" when `typeCommand`.
    void GoOn(bool typeCommand);
    void Settle();
    void Keep(const Puzzle::Puzzle& puzzle);
    // The platform's claims on game ids (another process, another tab); an empty id is always ours.
    static bool HoldClaim(const std::string& id);
    static void ReleaseClaim(const std::string& id);

    std::optional<Puzzle::Puzzle> _offered;
    std::optional<std::int32_t> _offeredDay;
    std::optional<std::int32_t> _offeredArchiveDay;
    // The record as it was offered, and the id this copy claimed it under.
    std::string _offeredText;
    std::string _offeredId;
    // The game this copy plays, under its id: kept in the store by this copy alone. `_ownKept` once
    // the store has held it; `_takenUpId` hands a taken-up game's id to its start.
    const Puzzle::Puzzle* _ownPuzzle = nullptr;
    std::string _ownId;
    std::string _takenUpId;
    bool _ownKept = false;
    bool _toldNotKept = false;
    // The id of a kept game another copy plays, looked at again every LookAgainSeconds.
    static constexpr float LookAgainSeconds = 2.0f;
    std::string _waitingFor;
    float _sinceLook = 0;
    Engine::Subscription _progress;
    Engine::Subscription _ended;
    Engine::Subscription _command;
};

}  // namespace Keyloom::Resume
