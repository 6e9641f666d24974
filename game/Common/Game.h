#pragma once
// The service locator: the one place where the game's long-lived parts find each
// other. The scene wires one Game to every manager when it is assembled; everything else reaches a
// manager through a static accessor here instead of holding references of its own.
//
// Fields: scene references, set at assembly and never reassigned by the game. Each is a handle,
// so a manager destroyed before Game reads as none. The manager types are only declared here, so
// this header does not pull in every manager (UI, terminal, keyboard, audio, back-end, feedback);
// a handle needs the complete type only where it is assigned, which is the scene assembly
// (GameScene::WireLocator) that includes the manager's header.
//
// Accessors: each takes the singleton instance (Instance(): the scene's Game, or a new one made
// on demand, which has no wired fields) and returns one field, typed as the accessor says, on
// every call. None (nullptr) means "not wired" or "destroyed"; accessors do not check, so the
// caller fails when it uses a manager the scene did not wire. Several accessors return one object
// under different interfaces: WordSource and WordValidator the word database, the three
// configuration accessors the remote configuration manager.
//
// Game::StartGame and Game::Abort start and abandon a game through the game session.

#include "engine/Core/Handle.h"
#include "utils/Runtime/SingletonComponent.h"

#include <string_view>

namespace Keyloom::Common::UI {
class UIManager;
}
namespace Keyloom::Terminal {
class Terminal;
}
namespace Keyloom::Keyboard {
class Keyboard;
}
namespace Keyloom::Audio {
class AudioManager;
}
namespace Keyloom::Collection {
class CollectionManager;
}
namespace Keyloom::Collection::Interfaces {
class IGameCollectionsDatabase;
}
namespace Keyloom::Puzzle {
class IPuzzleFactory;
class PuzzleFactoryManager;
}  // namespace Keyloom::Puzzle
namespace Keyloom::Words {
class IWordPuzzleValidator;
class IWordSource;
class WordsDatabase;
}  // namespace Keyloom::Words
namespace Keyloom::PlayFab {
class PlayFabManager;
}
namespace Keyloom::Feedback {
class FeedbackManager;
}
namespace Keyloom::Config {
class RemoteConfigManager;
}
namespace Keyloom::Daily {
class DailyManager;
}
namespace Keyloom::Resume {
class SavedGameManager;
}
namespace Keyloom::Session {
class GameSession;
}
namespace Keyloom::Config::Scopes {
class IApplicationConfiguration;
class ICollectibleConfiguration;
class IPuzzleConfiguration;
}  // namespace Keyloom::Config::Scopes

namespace Keyloom::Common {

// Names are spelt from the global namespace throughout: the accessors UI, Terminal, Keyboard,
// Audio, Collection, PlayFab and Feedback hide the namespaces of the same names inside Game.
class Game final : public ::Ostrel::Utils::SingletonComponent<Game> {
public:
    static constexpr std::string_view SingletonName = "Game";

    // Scene references, wired when the scene is assembled.
    ::Engine::Handle<::Keyloom::Common::UI::UIManager> ui;
    ::Engine::Handle<::Keyloom::Terminal::Terminal> terminal;
    ::Engine::Handle<::Keyloom::Keyboard::Keyboard> keyboard;
    ::Engine::Handle<::Keyloom::Audio::AudioManager> audio;
    ::Engine::Handle<::Keyloom::Puzzle::PuzzleFactoryManager> puzzleFactory;
    ::Engine::Handle<::Keyloom::Words::WordsDatabase> wordDatabase;
    ::Engine::Handle<::Keyloom::Collection::CollectionManager> collection;
    ::Engine::Handle<::Keyloom::PlayFab::PlayFabManager> playFab;
    ::Engine::Handle<::Keyloom::Feedback::FeedbackManager> feedback;
    ::Engine::Handle<::Keyloom::Config::RemoteConfigManager> remoteConfig;
    ::Engine::Handle<::Keyloom::Daily::DailyManager> daily;
    ::Engine::Handle<::Keyloom::Resume::SavedGameManager> savedGame;
    ::Engine::Handle<::Keyloom::Session::GameSession> session;

    static ::Keyloom::Common::UI::UIManager* UI();
    static ::Keyloom::Terminal::Terminal* Terminal();
    static ::Keyloom::Keyboard::Keyboard* Keyboard();
    static ::Keyloom::Audio::AudioManager* Audio();
    static ::Keyloom::Puzzle::IPuzzleFactory* PuzzleFactory();
    static ::Keyloom::Words::IWordSource* WordSource();
    static ::Keyloom::Words::IWordPuzzleValidator* WordValidator();
    static ::Keyloom::Collection::Interfaces::IGameCollectionsDatabase* Collection();
    static ::Keyloom::PlayFab::PlayFabManager* PlayFab();
    static ::Keyloom::Feedback::FeedbackManager* Feedback();
    static ::Keyloom::Config::Scopes::IPuzzleConfiguration* PuzzleConfiguration();
    static ::Keyloom::Config::Scopes::ICollectibleConfiguration* CollectibleConfiguration();
    static ::Keyloom::Config::Scopes::IApplicationConfiguration* ApplicationConfiguration();
    static ::Keyloom::Daily::DailyManager* Daily();
    static ::Keyloom::Resume::SavedGameManager* SavedGame();

    // Starts a new game: the puzzle is made first, so a factory error leaves the running game in
    // place; then the session shows it in place of whatever game runs.
    static void StartGame();
    // Starts today's daily game (see DailyManager::StartDailyGame), or goes on with it when it was
    // cut off earlier today.
    static void StartDailyGame();
    // Abandons the running game (GameSession::Abort).
    static void Abort();
};

}  // namespace Keyloom::Common
