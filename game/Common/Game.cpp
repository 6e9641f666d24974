/*
 * Gives static access to the managers wired into the scene's Game, and starts or abandons games
 * through them. Every accessor passes a pointer to its field to FieldOf, which finds the instance
 * and reads the handle afresh, so nothing is cached between calls. The accessors answer nullptr
 * when something is absent, whereas the two start methods turn a missing essential manager into a
 * std::logic_error.
 */
#include "game/Common/Game.h"

#include <stdexcept>

#include "game/Puzzle/IPuzzleFactory.h"
#include "game/Session/GameSession.h"
#include "game/Terminal/Terminal.h"

#include "game/Collection/CollectionManager.h"
#include "game/Config/RemoteConfigManager.h"
#include "game/Daily/DailyManager.h"
#include "game/Puzzle/PuzzleFactoryManager.h"
#include "game/Resume/SavedGameManager.h"
#include "game/Words/WordsDatabase.h"

#include <utility>

namespace Keyloom::Common {

namespace {

// The field of the scene's Game, or none when there is no Game to be had (no active scene, or
// the surviving instance already destroyed).
template <typename Field>
auto FieldOf(Field Game::*field) -> decltype((std::declval<Game&>().*field).Get())
{
    // The instance is tested before the member pointer is applied to it, so the accessors can be
    // called even while there is no Game.
    Game* game = Game::Instance();
    return game ? (game->*field).Get() : nullptr;
}

}  // namespace

::Keyloom::Common::UI::UIManager* Game::UI()
{
    return FieldOf(&Game::ui);
}

::Keyloom::Terminal::Terminal* Game::Terminal()
{
    return FieldOf(&Game::terminal);
}

::Keyloom::Keyboard::Keyboard* Game::Keyboard()
{
    return FieldOf(&Game::keyboard);
}

::Keyloom::Audio::AudioManager* Game::Audio()
{
    return FieldOf(&Game::audio);
}

::Keyloom::Puzzle::IPuzzleFactory* Game::PuzzleFactory()
{
    return FieldOf(&Game::puzzleFactory);
}

::Keyloom::Words::IWordSource* Game::WordSource()
{
    // Returning the database as one of its interfaces is an implicit pointer conversion that needs
    // the complete class, hence the include of WordsDatabase.h; a forward declaration would not
    // compile here.
    return FieldOf(&Game::wordDatabase);
}

::Keyloom::Words::IWordPuzzleValidator* Game::WordValidator()
{
    return FieldOf(&Game::wordDatabase);
}

::Keyloom::Collection::Interfaces::IGameCollectionsDatabase* Game::Collection()
{
    return FieldOf(&Game::collection);
}

::Keyloom::PlayFab::PlayFabManager* Game::PlayFab()
{
    return FieldOf(&Game::playFab);
}

::Keyloom::Feedback::FeedbackManager* Game::Feedback()
{
    return FieldOf(&Game::feedback);
}

::Keyloom::Config::Scopes::IPuzzleConfiguration* Game::PuzzleConfiguration()
{
    // This and the next two accessors convert the same manager to different interfaces, so each
    // caller sees only the settings of its own scope.
    return FieldOf(&Game::remoteConfig);
}

::Keyloom::Config::Scopes::ICollectibleConfiguration* Game::CollectibleConfiguration()
{
    return FieldOf(&Game::remoteConfig);
}

::Keyloom::Config::Scopes::IApplicationConfiguration* Game::ApplicationConfiguration()
{
    return FieldOf(&Game::remoteConfig);
}

::Keyloom::Daily::DailyManager* Game::Daily()
{
    return FieldOf(&Game::daily);
}

::Keyloom::Resume::SavedGameManager* Game::SavedGame()
{
    return FieldOf(&Game::savedGame);
}

void Game::StartDailyGame()
{
    auto* daily = Daily();
    // Only the daily manager is required. Without a saved game manager the method goes on and
    // starts the daily afresh.
    if (!daily)
        throw std::logic_error("Game::StartDailyGame needs a wired daily manager");
    // The saved game is offered by day number, so one that does not match today's number leads to
    // a fresh start instead of Resume.
    auto* saved = SavedGame();
    if (saved && saved->OffersDaily(daily->TodayNumber()))
        saved->Resume();
    else
        daily->StartDailyGame();
}

void Game::StartGame()
{
    auto* factory = PuzzleFactory();
    Game* game = Instance();
    auto* session = game ? game->session.Get() : nullptr;
    // Both parts are checked before a puzzle is created, so a wiring mistake ends in the exception
    // with the session untouched.
    if (!factory || !session)
        throw std::logic_error("Game::StartGame needs a wired puzzle factory and game session");
    session->Start(std::make_shared<::Keyloom::Puzzle::Puzzle>(factory->CreatePuzzle()));
}

void Game::Abort()
{
    // Unlike StartGame, a missing instance or session is passed over silently, as there is then no
    // game to abandon.
    if (Game* game = Instance(); game && game->session)
        game->session->Abort();
}

}  // namespace Keyloom::Common
