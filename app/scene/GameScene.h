#pragma once
// Builds the one scene of the game: every object and component, wired to one another as the
// game's parts expect, with the designer data read from the assets folder. The GameScene object
// owns the services the components point at (the offline asset loader and configuration
// service), and clears the scene before they go.
//
// Object names are stable: the headless driver and tests find controls by the names in
// app/scene/ObjectNames.h. The screens' rectangles come from the designer layout
// (assets/ui/Layout.json), portrait or landscape as the canvas's shape asks, and switch when the
// canvas changes shape.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Core/Handle.h"
#include "engine/Remote/PngCheck.h"
#include "game/Daily/DailyCalendar.h"

#include <optional>

namespace Engine {
class AssetLoader;
class Scene;
class SceneObject;
}  // namespace Engine

namespace Keyloom::PlayFab {
class PlayFabClient;
}
namespace Keyloom::Config {
class IRemoteConfigService;
class RemoteConfigManager;
}  // namespace Keyloom::Config
namespace Keyloom::Shell {
class UIManager;
class SavingProblemNotice;
}
namespace Keyloom::Keyboard {
class Keyboard;
class KeyboardAudio;
struct KeyboardDesign;
class KeyboardWriter;
class TerminalKeyboardResizerUI;
}  // namespace Keyloom::Keyboard
namespace Ostrel::Utils {
class ScreenLayout;
class ScreenLayoutSwitcher;
}  // namespace Ostrel::Utils
namespace Keyloom::Resume {
class SavedGameManager;
}
namespace Keyloom::Session {
class GameSession;
}
namespace Keyloom::Statistics {
class StatisticsManager;
}
namespace Keyloom::Daily {
class DailyArchive;
class DailyManager;
}
namespace Keyloom::Terminal {
class Terminal;
struct TerminalDesign;
class TerminalOutputSound;
class TerminalPopup;
}  // namespace Keyloom::Terminal
namespace Keyloom::Words {
class WordsDatabase;
}
namespace Keyloom::Collection {
class CollectionManager;
}
namespace Keyloom::Modal {
class ModalWindowManager;
}
namespace Keyloom::Settings {
class AccessibilitySettings;
}
namespace Keyloom::Settings::Colors {
class UIColorsManager;
}

namespace Keyloom::App {

struct Appearance;

struct GameSceneSettings {
    std::filesystem::path assetsDir;
    // Remote services; null means offline (the built-in data and defaults stay in force).
    Engine::AssetLoader* assetLoader = nullptr;
    Config::IRemoteConfigService* configService = nullptr;
    PlayFab::PlayFabClient* playFab = nullptr;
    // Where fetched collection pictures are kept (<data dir>/cache/pictures); empty keeps none.
    std::filesystem::path pictureCacheFolder;
    // Decodes a fetched picture before it is accepted (the window backend's image library).
    Engine::PngCheck::Decoder pictureDecoder;
    // How the player sets each remote service on this platform (a flag on the desktop, a
    // query-string parameter on the page), named by the warnings of the services left unset.
    struct SettingNames {
        std::string assets;
        std::string config;
        std::string playFab;
    };
    SettingNames settingNames;
    // The date the daily password goes by; none: the player's local date.
    std::optional<Daily::CalendarDate> today;
};

class GameScene {
public:
    // Throws std::runtime_error when designer data the game cannot play without is unusable
    // (the word lists); other designer files fall back to built-in values with a logged warning.
    GameScene(Engine::Scene& scene, GameSceneSettings settings);
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    Engine::Scene& Scene() const { return _scene; }
    Terminal::Terminal& Terminal() const { return *_terminal; }
    Terminal::TerminalPopup& Popup() const { return *_popup; }
    Keyboard::Keyboard& Keyboard() const { return *_keyboard; }
    Keyboard::KeyboardWriter& Writer() const { return *_writer; }
    // The sounds of printed characters and of key presses, with the clips the designer files named.
    const Terminal::TerminalOutputSound& TypingSound() const { return *_typingSound; }
    const Keyboard::KeyboardAudio& KeyAudio() const { return *_keyAudio; }
    Keyloom::Shell::UIManager& UI() const { return *_ui; }
    Keyloom::Session::GameSession& Session() const { return *_session; }
    Words::WordsDatabase& Words() const { return *_words; }
    Collection::CollectionManager& Collection() const { return *_collection; }
    Config::RemoteConfigManager& Config() const { return *_config; }
    Modal::ModalWindowManager& Modals() const { return *_modals; }
    Settings::AccessibilitySettings& Accessibility() const { return *_accessibility; }
    Keyloom::Shell::SavingProblemNotice& SavingNotice() const { return *_savingNotice; }
    // Switches the screens' arrangement when the canvas changes shape; ApplyAll does it at once.
    Ostrel::Utils::ScreenLayoutSwitcher& Layouts() const { return *_layouts; }

private:
    // In GameManagers.cpp; returns the managers' object.
    Engine::SceneObject& BuildManagers();
    // What the screens' colours and text sizes follow, once the managers are built.
    Appearance Looks() const;
    void BuildTerminal(Engine::SceneObject& panel);
    void BuildKeyboard();
    // The banner over the terminal, in its safe area.
    Keyloom::Terminal::TerminalPopup& BuildPopup(Engine::SceneObject& safe, const Keyloom::Terminal::TerminalDesign& design);
    // A row of keys for each row of the keyboard file, each key as wide as the file says.
    void BuildKeyRows(Engine::SceneObject& rows, const Keyloom::Keyboard::KeyboardDesign& design);
    // The screens around the terminal, in ShellScreens.cpp.
    void BuildShell(Engine::SceneObject& managers);

    Engine::Scene& _scene;
    GameSceneSettings _settings;
    std::unique_ptr<Engine::AssetLoader> _offlineAssets;
    std::unique_ptr<Config::IRemoteConfigService> _offlineConfig;
    // Read once by BuildKeyboard; the help dialog's example keys take their colours from it too.
    std::unique_ptr<const Keyboard::KeyboardDesign> _keyboardDesign;
    // Read once, before anything is built; empty when the file is missing or broken.
    std::shared_ptr<const Ostrel::Utils::ScreenLayout> _layout;

    Engine::Handle<Keyloom::Terminal::Terminal> _terminal;
    Engine::Handle<Keyloom::Terminal::TerminalPopup> _popup;
    Engine::Handle<Keyloom::Keyboard::Keyboard> _keyboard;
    Engine::Handle<Keyloom::Keyboard::KeyboardWriter> _writer;
    Engine::Handle<Keyloom::Terminal::TerminalOutputSound> _typingSound;
    Engine::Handle<Keyloom::Keyboard::KeyboardAudio> _keyAudio;
    Engine::Handle<Keyloom::Shell::UIManager> _ui;
    Engine::Handle<Keyloom::Session::GameSession> _session;
    Engine::Handle<Keyloom::Resume::SavedGameManager> _savedGame;
    Engine::Handle<Keyloom::Statistics::StatisticsManager> _statistics;
    Engine::Handle<Keyloom::Daily::DailyManager> _daily;
    Engine::Handle<Keyloom::Daily::DailyArchive> _archive;
    Engine::Handle<Keyloom::Words::WordsDatabase> _words;
    Engine::Handle<Keyloom::Collection::CollectionManager> _collection;
    Engine::Handle<Keyloom::Config::RemoteConfigManager> _config;
    Engine::Handle<Keyloom::Modal::ModalWindowManager> _modals;
    Engine::Handle<Keyloom::Settings::Colors::UIColorsManager> _colors;
    Engine::Handle<Keyloom::Settings::AccessibilitySettings> _accessibility;
    Engine::Handle<Keyloom::Shell::SavingProblemNotice> _savingNotice;
    Engine::Handle<Ostrel::Utils::ScreenLayoutSwitcher> _layouts;
    Engine::Handle<Keyloom::Keyboard::TerminalKeyboardResizerUI> _terminalResizer;
    Engine::SceneObject* _terminalRoot = nullptr;
};

}  // namespace Keyloom::App
