// The scene's managers: the game session and what keeps something of a game (statistics, the
// daily, the collection, the kept game), the words, the configuration, the puzzle factory, and
// what the screens' colours and sizes follow. Part of GameScene; the screens are built in
// GameScene.cpp and ShellScreens.cpp.

#include "app/scene/GameScene.h"

#include "app/scene/WidgetFactory.h"

#include <stdexcept>

#include "engine/Core/Scene.h"
#include "game/Collection/CollectionManager.h"
#include "game/Collection/CollectionsRemoteDatabase.h"
#include "game/Collection/GameCollectionDatabase.h"
#include "game/Config/RemoteConfigDefaults.h"
#include "game/Config/RemoteConfigManager.h"
#include "game/Daily/DailyArchive.h"
#include "game/Daily/DailyManager.h"
#include "game/Puzzle/PuzzleFactoryManager.h"
#include "game/Resume/SavedGameManager.h"
#include "game/ScreenReader/GuessAnnouncer.h"
#include "game/Session/GameSession.h"
#include "game/Settings/AccessibilitySettings.h"
#include "game/Settings/Colors/UIColorsManager.h"
#include "game/Settings/HardModeSetting.h"
#include "game/Shell/SavingProblemNotice.h"
#include "game/Shell/UIManager.h"
#include "game/Statistics/StatisticsManager.h"
#include "game/Words/WordListAsset.h"
#include "game/Words/WordsDatabase.h"
#include "game/Words/WordsRemoteDatabase.h"
#include "utils/Runtime/Components/ScreenLayoutSwitcher.h"
#include "utils/Runtime/DebugX.h"

namespace Keyloom::App {
namespace {

// Returns the list as a shared, read-only asset. The words are required: unlike the collections
// further down, a failure here is not recovered from and leaves BuildManagers, and with it the
// GameScene constructor, as an exception.
std::shared_ptr<const Words::WordListAsset> LoadWords(const std::filesystem::path& path)
{
    try {
        return std::make_shared<const Words::WordListAsset>(Words::WordListAsset::LoadFile(path));
    } catch (const std::exception& e) {
        // Whatever kind of std::exception was thrown, the caller gets a std::runtime_error that
        // names the path and keeps the first message.
        throw std::runtime_error("the built-in word list " + path.string() + " cannot be read: " + e.what() +
                                 " (is the assets folder right? see --assets-dir)");
    }
}

}  // namespace

// Reads both handles afresh on each call, so BuildManagers must have set them first; the
// constructor and the build methods make their WidgetFactory from the result only after that.
Appearance GameScene::Looks() const
{
    return {_colors.Get(), _accessibility.Get()};
}

// Creates the managers under one "Managers" object and wires them by hand. Later ones take
// pointers to earlier ones, so the order below follows the dependencies. The handles it fills are
// what BuildTerminal and BuildKeyboard read afterwards.
Engine::SceneObject& GameScene::BuildManagers()
{
    const auto& assets = _settings.assetsDir;
    auto& managers = _scene.CreateObject("Managers");
    // First of all, so a change of the canvas's shape rearranges the screens before they update.
    _layouts = &managers.AddComponent<Ostrel::Utils::ScreenLayoutSwitcher>();
    _session = &managers.AddComponent<Keyloom::Session::GameSession>();
    managers.AddComponent<ScreenReader::GuessAnnouncer>().session = _session.Get();
    _ui = &managers.AddComponent<Keyloom::Shell::UIManager>();
    _savingNotice = &managers.AddComponent<Keyloom::Shell::SavingProblemNotice>();
    // Before anything coloured or sized by them is built.
    _colors = &managers.AddComponent<Settings::Colors::UIColorsManager>();
    _accessibility = &managers.AddComponent<Settings::AccessibilitySettings>();

    auto& wordsObject = _scene.CreateObject("Words", &managers);
    // The puzzle list comes first and the validation list second; both have the same type, so
    // swapping them would still compile.
    _words = &wordsObject.AddComponent<Words::WordsDatabase>(LoadWords(assets / "words" / "PuzzleWordList.json"),
                                                              LoadWords(assets / "words" / "ValidationWordList.json"));
    // The constructor puts an offline loader into the settings when none was given, so there is
    // one here by now.
    wordsObject.AddComponent<Words::WordsRemoteDatabase>().assetLoader = _settings.assetLoader;

    auto& config = _scene.CreateObject("Config", &managers)
                       .AddComponent<Config::RemoteConfigManager>(
                           Config::RemoteConfigDefaults::LoadFile(assets / "config" / "RemoteConfigDefaults.json"));
    config.service = _settings.configService;
    _config = &config;

    std::shared_ptr<const Collection::GameCollectionDatabase> database;
    // A bad collections file costs only the collectibles: the exception stops here with a warning,
    // `database` stays null and the CollectionManager is built with that null pointer.
    try {
        database = std::make_shared<const Collection::GameCollectionDatabase>(
            Collection::GameCollectionDatabase::LoadFile(assets / "collections" / "GameCollectionDatabase.json"));
    } catch (const std::exception& e) {
        Ostrel::Utils::DebugX::LogWarning(std::string("The built-in collections are unusable (") + e.what() + "); playing without collectibles.");
    }
    auto& collectionObject = _scene.CreateObject("Collection", &managers);
    _collection = &collectionObject.AddComponent<Collection::CollectionManager>(database);
    _collection->session = _session.Get();
    _collection->SetCollectibleConfiguration(&config);
    auto& remoteCollections = collectionObject.AddComponent<Collection::CollectionsRemoteDatabase>();
    remoteCollections.assetLoader = _settings.assetLoader;
    remoteCollections.pictureCacheFolder = _settings.pictureCacheFolder;
    remoteCollections.assetsFolder = assets;
    remoteCollections.pictureDecoder = _settings.pictureDecoder;
    _statistics = &_scene.CreateObject("Statistics", &managers).AddComponent<Statistics::StatisticsManager>();
    _statistics->session = _session.Get();
    auto& daily = _scene.CreateObject("Daily", &managers).AddComponent<Daily::DailyManager>();
    _daily = &daily;
    daily.words = _words.Get();
    daily.session = _session.Get();
    daily.pinnedToday = _settings.today;
    auto& archive = daily.Object().AddComponent<Daily::DailyArchive>();
    _archive = &archive;
    archive.daily = &daily;
    archive.session = _session.Get();
    // Captures a handle, not the reference, so the collection can still ask for the day after the
    // DailyManager has gone; the local calendar day answers then.
    _collection->today = [calendar = Engine::Handle<Daily::DailyManager>(&daily)] {
        return calendar ? calendar->Today() : Daily::DailyCalendar::LocalToday();
    };
    // Comes after the five managers it points at: session, daily, archive, words and collection.
    auto& saved = _scene.CreateObject("SavedGame", &managers).AddComponent<Resume::SavedGameManager>();
    saved.session = _session.Get();
    saved.daily = &daily;
    saved.archive = &archive;
    saved.words = _words.Get();
    saved.collection = _collection.Get();
    _savedGame = &saved;
    auto& factory = managers.AddComponent<Puzzle::PuzzleFactoryManager>();
    factory.dictionary = _words.Get();
    factory.wordSource = _words.Get();
    factory.configuration = &config;
    factory.collections = _collection.Get();
    // The function itself is passed, not its result, so the mode is whatever the setting gives
    // when the factory calls it.
    factory.modeForNewGame = &Settings::HardModeSetting::ModeForNewGame;
    // Closes the circle: the session was made before the things the factory needs, so it is given
    // its factory only now, when that is fully wired.
    _session->factory = &factory;
    return managers;
}

}  // namespace Keyloom::App
