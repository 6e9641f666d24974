#include "app/scene/GameScene.h"

#include <stdexcept>

#include "engine/Audio/AudioSource.h"
#include "engine/Core/Scene.h"
#include "engine/Remote/AssetLoader.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/LinearLayoutGroup.h"
#include "engine/UI/PanelGroup.h"
#include "game/Collection/CollectionManager.h"
#include "game/Collection/GameCollectionDatabase.h"
#include "game/Common/Game.h"
#include "game/Common/UI/Colors/ColorListenerUI.h"
#include "game/Modal/ModalWindowManager.h"
#include "game/Common/UI/UIManager.h"
#include "game/Config/OfflineRemoteConfigService.h"
#include "game/Config/RemoteConfigDefaults.h"
#include "game/Config/RemoteConfigManager.h"
#include "game/Daily/DailyManager.h"
#include "game/Keyboard/Keyboard.h"
#include "game/Keyboard/KeyboardAudio.h"
#include "game/Keyboard/KeyboardDesign.h"
#include "game/Keyboard/KeyboardEditorAdapter.h"
#include "game/Keyboard/KeyboardHider.h"
#include "game/Keyboard/KeyboardKeyUI.h"
#include "game/Keyboard/KeyboardTerminalConnector.h"
#include "game/Keyboard/KeyboardWriter.h"
#include "game/Audio/AudioManager.h"
#include "game/Feedback/FeedbackManager.h"
#include "game/PlayFab/PlayFabManager.h"
#include "game/Puzzle/PuzzleFactoryManager.h"
#include "game/Statistics/StatisticsManager.h"
#include "game/Terminal/InputKey.h"
#include "game/Terminal/Terminal.h"
#include "game/Terminal/TerminalAudio.h"
#include "game/Terminal/TerminalDesign.h"
#include "game/Terminal/TerminalInput.h"
#include "game/Terminal/TerminalOutput.h"
#include "game/Terminal/TerminalOutputSound.h"
#include "game/Terminal/TerminalPopup.h"
#include "game/Common/UI/SavingProblemNotice.h"
#include "game/Words/WordListAsset.h"
#include "game/Words/WordsDatabase.h"
#include "game/Words/CollectionsRemoteDatabase.h"
#include "game/Words/WordsRemoteDatabase.h"
#include "utils/Runtime/DebugX.h"

namespace Keyloom::App {
namespace {

using Engine::Color;
using Engine::RectLayout;
using Engine::Vec2;

// The look of the green-screen terminal.
constexpr Color ScreenColor = Color::FromRgb(0x060A07);
constexpr Color PhosphorColor = Color::FromRgb(0x33FF66);
constexpr Color PanelColor = Color::FromRgb(0x0E1A11);
constexpr float PopupFrameWidth = 6;
constexpr float Margin = 24;
constexpr float KeyboardHeight = 660;
constexpr float KeySpacing = 10;
constexpr float KeyRowHeight = 190;
constexpr float TopBarHeight = 160;

enum class Tint { Primary, Secondary };

// Colours a graphic from the colour scheme in force.
void Listen(Engine::SceneObject& object, Engine::Graphic& graphic, Tint tint)
{
    auto& listener = object.AddComponent<Common::UI::Colors::ColorListenerUI>();
    if (tint == Tint::Primary)
        listener.primaryColorGraphicS.emplace_back(&graphic);
    else
        listener.secondaryColorGraphicS.emplace_back(&graphic);
}

std::shared_ptr<const Words::WordListAsset> LoadWords(const std::filesystem::path& path)
{
    try {
        return std::make_shared<const Words::WordListAsset>(Words::WordListAsset::LoadFile(path));
    } catch (const std::exception& e) {
        throw std::runtime_error("the built-in word list " + path.string() + " cannot be read: " + e.what() +
                                 " (is the assets folder right? see --assets-dir)");
    }
}

Engine::Label& AddLabel(Engine::SceneObject& object, float fontSize, Engine::TextAlignment alignment, Color color = PhosphorColor)
{
    auto& label = object.AddComponent<Engine::Label>();
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.color = color;
    return label;
}

Engine::Image& AddImage(Engine::SceneObject& object, Color color, bool catchesTouches)
{
    auto& image = object.AddComponent<Engine::Image>();
    image.color = color;
    image.raycastTarget = catchesTouches;
    return image;
}

}  // namespace

GameScene::GameScene(Engine::Scene& scene, GameSceneSettings settings) : _scene(scene), _settings(std::move(settings))
{
    if (!_settings.assetLoader) {
        _offlineAssets = std::make_unique<Engine::OfflineAssetLoader>(_scene, _settings.settingNames.assets);
        _settings.assetLoader = _offlineAssets.get();
    }
    if (!_settings.configService) {
        _offlineConfig = std::make_unique<Config::OfflineRemoteConfigService>(_settings.settingNames.config);
        _settings.configService = _offlineConfig.get();
    }

    auto& background = _scene.CreateObject("Background");
    background.Layout() = RectLayout::Stretch();
    Listen(background, AddImage(background, ScreenColor, false), Tint::Secondary);

    BuildManagers();
    auto& panel = _scene.CreateObject("TerminalPanel");
    panel.Layout() = RectLayout::Stretch();
    panel.AddComponent<Engine::PanelGroup>();
    BuildTerminal(panel);
    BuildKeyboard();

    BuildShell(*_scene.FindObject("Managers"));
    WireLocator();
}

void GameScene::WireLocator()
{
    // The one place the locator learns where the managers are; the scene holds one of each.
    auto& game = *_scene.FindComponent<Common::Game>();
    game.ui = _ui.Get();
    game.terminal = _terminal.Get();
    game.keyboard = _keyboard.Get();
    game.audio = _scene.FindComponent<Audio::AudioManager>();
    game.puzzleFactory = _scene.FindComponent<Puzzle::PuzzleFactoryManager>();
    game.wordDatabase = _words.Get();
    game.collection = _collection.Get();
    game.playFab = _scene.FindComponent<PlayFab::PlayFabManager>();
    game.feedback = _scene.FindComponent<Feedback::FeedbackManager>();
    game.remoteConfig = _config.Get();
    game.daily = _scene.FindComponent<Daily::DailyManager>();
}

GameScene::~GameScene()
{
    // The components point at the services this object owns: they go first.
    _scene.Clear();
}

void GameScene::BuildManagers()
{
    const auto& assets = _settings.assetsDir;
    auto& managers = _scene.CreateObject("Managers");
    managers.AddComponent<Common::Game>();
    _ui = &managers.AddComponent<Common::UI::UIManager>();
    _savingNotice = &managers.AddComponent<Common::UI::SavingProblemNotice>();

    auto& wordsObject = _scene.CreateObject("Words", &managers);
    _words = &wordsObject.AddComponent<Words::WordsDatabase>(LoadWords(assets / "words" / "PuzzleWordList.json"),
                                                              LoadWords(assets / "words" / "ValidationWordList.json"));
    wordsObject.AddComponent<Words::WordsRemoteDatabase>().assetLoader = _settings.assetLoader;

    auto& config = _scene.CreateObject("Config", &managers)
                       .AddComponent<Config::RemoteConfigManager>(
                           Config::RemoteConfigDefaults::LoadFile(assets / "config" / "RemoteConfigDefaults.json"));
    config.service = _settings.configService;
    _config = &config;

    std::shared_ptr<const Collection::GameCollectionDatabase> database;
    try {
        database = std::make_shared<const Collection::GameCollectionDatabase>(
            Collection::GameCollectionDatabase::LoadFile(assets / "collections" / "GameCollectionDatabase.json"));
    } catch (const std::exception& e) {
        Ostrel::Utils::DebugX::LogWarning(std::string("The built-in collections are unusable (") + e.what() + "); playing without collectibles.");
    }
    auto& collectionObject = _scene.CreateObject("Collection", &managers);
    _collection = &collectionObject.AddComponent<Collection::CollectionManager>(database);
    auto& remoteCollections = collectionObject.AddComponent<Words::CollectionsRemoteDatabase>();
    remoteCollections.assetLoader = _settings.assetLoader;
    remoteCollections.pictureCacheFolder = _settings.pictureCacheFolder;
    remoteCollections.assetsFolder = assets;
    remoteCollections.pictureDecoder = _settings.pictureDecoder;
    _scene.CreateObject("Statistics", &managers).AddComponent<Statistics::StatisticsManager>();
    auto& daily = _scene.CreateObject("Daily", &managers).AddComponent<Daily::DailyManager>();
    daily.words = _words.Get();
    daily.pinnedToday = _settings.today;
    managers.AddComponent<Puzzle::PuzzleFactoryManager>();
}

void GameScene::BuildTerminal(Engine::SceneObject& panel)
{
    const auto design = Keyloom::Terminal::TerminalDesign::LoadFile(_settings.assetsDir / Keyloom::Terminal::TerminalDesign::assetPath);

    auto& root = _scene.CreateObject("Terminal", &panel);
    root.Layout() = RectLayout::Stretch();
    auto& column = root.AddComponent<Engine::LinearLayoutGroup>();
    // The terminal keeps the middle of the screen: below the top bar, above the bottom area where
    // the keyboard, the menu and the summary take turns, so no screen ever covers its last lines.
    column.padding = {Margin, TopBarHeight + Margin, Margin, KeyboardHeight + Margin};
    column.spacing = 12;
    _terminalRoot = &root;
    auto& terminal = root.AddComponent<Keyloom::Terminal::Terminal>();
    _terminal = &terminal;

    auto& outputObject = _scene.CreateObject("TerminalOutput", &root);
    outputObject.Layout().sizeDelta = {0, 0};  // takes what the input line leaves
    auto& outputLabel = AddLabel(outputObject, 40, Engine::TextAlignment::BottomLeft);
    // The oldest lines leave at the top rather than run over the top bar.
    outputLabel.verticalOverflow = Engine::VerticalOverflow::Truncate;
    Listen(outputObject, outputLabel, Tint::Primary);
    auto& output = outputObject.AddComponent<Keyloom::Terminal::TerminalOutput>();
    output.text = &outputLabel;
    design.ApplyTo(output);
    auto& typingSource = outputObject.AddComponent<Engine::AudioSource>();
    auto& typingSound = outputObject.AddComponent<Keyloom::Terminal::TerminalOutputSound>();
    typingSound.output = &output;
    typingSound.soundSource = &typingSource;
    design.ApplyTo(typingSound);

    auto& inputObject = _scene.CreateObject("TerminalInput", &root);
    inputObject.Layout().sizeDelta = {0, 72};
    auto& inputLabel = AddLabel(inputObject, 48, Engine::TextAlignment::Left);
    Listen(inputObject, inputLabel, Tint::Primary);
    auto& input = inputObject.AddComponent<Keyloom::Terminal::TerminalInput>();
    input.text = &inputLabel;
    design.ApplyTo(input);

    // The banner floats over the terminal and lets touches through.
    auto& popupObject = _scene.CreateObject("Popup", &panel);
    popupObject.Layout() = RectLayout::At({0.5f, 0}, {960, 300}, {0, 240});
    auto& popupGroup = popupObject.AddComponent<Engine::PanelGroup>();
    popupGroup.alpha = 0;
    popupGroup.interactable = false;
    popupGroup.blocksRaycasts = false;
    // The message, in the banner's colour, sits on a box of the scheme's background inside a
    // border of that colour drawn as four edges: a filled frame behind the box would show through
    // it as the banner fades.
    auto& boxObject = _scene.CreateObject("PopupBox", &popupObject);
    boxObject.Layout() = RectLayout::Stretch();
    Listen(boxObject, AddImage(boxObject, ScreenColor, false), Tint::Secondary);
    const auto edge = [&](const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 size) -> Engine::Image& {
        auto& object = _scene.CreateObject(name, &popupObject);
        object.Layout() = RectLayout{anchorMin, anchorMax, {anchorMin.x, anchorMin.y}, {0, 0}, size};
        return AddImage(object, PanelColor, false);
    };
    auto& frame = edge("PopupFrame", {0, 0}, {1, 0}, {0, PopupFrameWidth});
    auto& frameBottom = edge("PopupFrameBottom", {0, 1}, {1, 1}, {0, PopupFrameWidth});
    auto& frameLeft = edge("PopupFrameLeft", {0, 0}, {0, 1}, {PopupFrameWidth, 0});
    auto& frameRight = edge("PopupFrameRight", {1, 0}, {1, 1}, {PopupFrameWidth, 0});
    auto& titleBackgroundObject = _scene.CreateObject("PopupTitleBackground", &popupObject);
    titleBackgroundObject.Layout() = RectLayout::At({0.5f, 0}, {960, 90});
    auto& titleBackground = AddImage(titleBackgroundObject, PhosphorColor, false);
    auto& titleObject = _scene.CreateObject("PopupTitle", &popupObject);
    titleObject.Layout() = RectLayout::At({0.5f, 0}, {920, 90});
    auto& title = AddLabel(titleObject, 52, Engine::TextAlignment::Center, ScreenColor);
    auto& bodyObject = _scene.CreateObject("PopupBody", &popupObject);
    bodyObject.Layout() = RectLayout::Stretch(Margin, 100, Margin, Margin);
    auto& body = AddLabel(bodyObject, 48, Engine::TextAlignment::Center);
    auto& popup = popupObject.AddComponent<Keyloom::Terminal::TerminalPopup>();
    popup.frame = &frame;
    popup.frameSides = {&frameBottom, &frameLeft, &frameRight};
    popup.titleBackground = &titleBackground;
    popup.titleText = &title;
    popup.bodyText = &body;
    design.ApplyTo(popup);
    _popup = &popup;

    auto& audioObject = _scene.CreateObject("TerminalAudio", &panel);
    audioObject.AddComponent<Engine::AudioSource>();
    auto& audio = audioObject.AddComponent<Keyloom::Terminal::TerminalAudio>();
    design.ApplyTo(audio);

    terminal.input = &input;
    terminal.output = &output;
    terminal.popup = &popup;
    terminal.audio = &audio;
}

void GameScene::BuildKeyboard()
{
    using Keyloom::Terminal::InputKey;
    _keyboardDesign = std::make_unique<const Keyloom::Keyboard::KeyboardDesign>(
        Keyloom::Keyboard::KeyboardDesign::LoadFile(_settings.assetsDir / Keyloom::Keyboard::KeyboardDesign::assetPath));
    const auto& design = *_keyboardDesign;

    // Anchored to the bottom edge; y = 0 is the shown place, the hider slides it down by its height.
    auto& keyboardObject = _scene.CreateObject("Keyboard");
    keyboardObject.Layout().anchorMin = {0, 1};
    keyboardObject.Layout().anchorMax = {1, 1};
    keyboardObject.Layout().pivot = {0.5f, 1};
    keyboardObject.Layout().sizeDelta = {0, KeyboardHeight};
    // The game opens on the menu: the keyboard waits hidden, one height down, until Play.
    keyboardObject.Layout().anchoredPosition = {0, KeyboardHeight};
    Listen(keyboardObject, AddImage(keyboardObject, PanelColor, true), Tint::Secondary);
    auto& group = keyboardObject.AddComponent<Engine::PanelGroup>();
    group.alpha = 0;
    group.interactable = false;
    group.blocksRaycasts = false;

    auto& rows = _scene.CreateObject("Keys", &keyboardObject);
    rows.Layout() = RectLayout::Stretch();
    auto& rowLayout = rows.AddComponent<Engine::LinearLayoutGroup>();
    rowLayout.padding = {Margin / 2, Margin, Margin / 2, Margin};
    rowLayout.spacing = KeySpacing;
    rowLayout.childAlignment = {0.5f, 0.5f};

    std::size_t widest = 1;
    for (const auto& row : design.rows) {
        float units = 0;
        for (InputKey key : row)
            units += design.Width(key);
        // NOLINTNEXTLINE(bugprone-incorrect-roundings): key widths are positive, where a half rounds.
        widest = std::max(widest, static_cast<std::size_t>(units + 0.5f));
    }
    const float unit = (1080 - Margin - KeySpacing * static_cast<float>(widest - 1)) / static_cast<float>(widest);

    int rowIndex = 0;
    for (const auto& row : design.rows) {
        auto& rowObject = _scene.CreateObject("KeyRow" + std::to_string(++rowIndex), &rows);
        rowObject.Layout().sizeDelta = {0, KeyRowHeight};
        auto& keysLayout = rowObject.AddComponent<Engine::LinearLayoutGroup>();
        keysLayout.direction = Engine::LinearLayoutGroup::Direction::Horizontal;
        keysLayout.spacing = KeySpacing;
        keysLayout.childAlignment = {0.5f, 0.5f};
        for (InputKey code : row) {
            const std::string name = Keyloom::Terminal::InputKeyName(code);
            auto& keyObject = _scene.CreateObject("Key" + name, &rowObject);
            keyObject.Layout().sizeDelta = {unit * design.Width(code) + KeySpacing * (design.Width(code) - 1), KeyRowHeight};
            // The face is a child so that a layout group never undoes its press movement.
            auto& faceObject = _scene.CreateObject("Key" + name + "Face", &keyObject);
            faceObject.Layout() = RectLayout::Stretch();
            auto& face = AddImage(faceObject, design.ColorsOf(Keyloom::Keyboard::KeyboardButtonState::Normal).background, true);
            auto& captionObject = _scene.CreateObject("Key" + name + "Caption", &faceObject);
            captionObject.Layout() = RectLayout::Stretch();
            auto& caption = AddLabel(captionObject, design.Width(code) > 1 ? 44 : 56, Engine::TextAlignment::Center);
            caption.wordWrap = false;
            caption.text = design.Caption(code);
            auto& key = keyObject.AddComponent<Keyloom::Keyboard::KeyboardKeyUI>();
            key.key = code;
            key.background = &face;
            key.text = &caption;
            design.ApplyTo(key);
        }
    }

    auto& keyboard = keyboardObject.AddComponent<Keyloom::Keyboard::Keyboard>();
    keyboard.keyboardRect = &keyboardObject;
    keyboard.panelGroup = &group;
    _keyboard = &keyboard;
    auto& writer = keyboardObject.AddComponent<Keyloom::Keyboard::KeyboardWriter>();
    design.ApplyTo(writer);
    writer.terminal = _terminal.Get();
    _writer = &writer;
    keyboardObject.AddComponent<Keyloom::Keyboard::KeyboardEditorAdapter>();
    keyboardObject.AddComponent<Engine::AudioSource>();
    design.ApplyTo(keyboardObject.AddComponent<Keyloom::Keyboard::KeyboardAudio>());
    auto& hider = keyboardObject.AddComponent<Keyloom::Keyboard::KeyboardHider>();
    hider.panelGroup = &group;
    hider.keyboardRect = &keyboardObject;
    design.ApplyTo(hider);
    auto& connector = keyboardObject.AddComponent<Keyloom::Keyboard::KeyboardTerminalConnector>();
    connector.keyboard = &keyboard;
    connector.terminal = _terminal.Get();
    // No terminal resizer: the terminal's bottom edge stays at the top of the bottom area whether
    // the keyboard or a menu fills that area.
}

}  // namespace Keyloom::App
