/*
 * Builds the game's scene in the constructor: services, managers, terminal, keyboard, shell, then
 * the screen layouts. The steps hand results on through members: BuildManagers sets the session
 * and the UI manager, BuildTerminal leaves the terminal, its root and the popup, and BuildKeyboard
 * joins the keyboard to them, so these calls cannot be reordered. Widgets that follow the colour
 * scheme or the text size are registered through a WidgetFactory made from the shared layout and
 * Looks(). The object owns the offline services its components may point at, and clears the scene
 * before they are destroyed.
 */
#include "app/scene/GameScene.h"

#include "app/scene/ObjectNames.h"
#include "app/scene/ScreenMeasures.h"
#include "app/scene/ScreenLayoutFile.h"
#include "app/scene/WidgetFactory.h"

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
#include "game/Settings/Colors/ColorListenerUI.h"
#include "game/Settings/AccessibilitySettings.h"
#include "game/Settings/Colors/UIColorsManager.h"
#include "game/Modal/ModalWindowManager.h"
#include "game/Shell/UIManager.h"
#include "game/Terminal/TerminalSkip.h"
#include "game/Config/OfflineRemoteConfigService.h"
#include "game/Config/RemoteConfigDefaults.h"
#include "game/Config/RemoteConfigManager.h"
#include "game/Daily/DailyArchive.h"
#include "game/Daily/DailyManager.h"
#include "game/Resume/SavedGameManager.h"
#include "game/Keyboard/Keyboard.h"
#include "game/Keyboard/KeyboardAudio.h"
#include "game/Keyboard/KeyboardDesign.h"
#include "game/Keyboard/KeyboardEditorAdapter.h"
#include "game/Keyboard/KeyboardHider.h"
#include "game/Keyboard/KeyboardKeyUI.h"
#include "game/Keyboard/KeyboardRowLayout.h"
#include "game/Keyboard/KeyboardTerminalConnector.h"
#include "game/Keyboard/KeyboardWriter.h"
#include "game/Keyboard/TerminalKeyboardResizerUI.h"
#include "game/Audio/AudioManager.h"
#include "game/Feedback/FeedbackManager.h"
#include "game/PlayFab/PlayFabManager.h"
#include "game/Puzzle/PuzzleFactoryManager.h"
#include "game/ScreenReader/GuessAnnouncer.h"
#include "game/Session/GameSession.h"
#include "game/Settings/HardModeSetting.h"
#include "game/Statistics/StatisticsManager.h"
#include "game/Terminal/InputKey.h"
#include "game/Terminal/Programs/WordPuzzleProgram/WordPuzzleProgram.h"
#include "game/Terminal/Terminal.h"
#include "game/Terminal/TerminalAudio.h"
#include "game/Terminal/TerminalDesign.h"
#include "game/Terminal/TerminalInput.h"
#include "game/Terminal/TerminalOutput.h"
#include "game/Terminal/TerminalOutputSound.h"
#include "game/Terminal/TerminalPopup.h"
#include "game/Shell/SavingProblemNotice.h"
#include "game/Words/WordListAsset.h"
#include "game/Words/WordsDatabase.h"
#include "game/Collection/CollectionsRemoteDatabase.h"
#include "game/Words/WordsRemoteDatabase.h"
#include "utils/Runtime/DebugX.h"
#include "utils/Runtime/Components/LeanSafeArea.h"
#include "utils/Runtime/Components/ScreenLayoutSwitcher.h"

namespace Keyloom::App {
namespace {

using Engine::Color;
using Engine::RectLayout;
using Engine::Vec2;

// The look of the green-screen terminal.
constexpr Color ScreenColor = Color::FromRgb(0x060A07);
constexpr Color PhosphorColor = Color::FromRgb(0xA6FFC0);
constexpr Color PanelColor = Color::FromRgb(0x0E1A11);
constexpr float PopupFrameWidth = 6;
constexpr float Margin = ScreenMeasures::Gap;
// The keyboard fills the bottom area the menu and the summary also take.
constexpr float KeyboardHeight = ScreenMeasures::BottomArea;
constexpr float KeySpacing = 10;
constexpr float KeyRowHeight = 190;
constexpr float TopBarHeight = ScreenMeasures::TopBar;

Engine::Label& AddLabel(Engine::SceneObject& object, float fontSize, Engine::TextAlignment alignment, Color color = PhosphorColor)
{
    auto& label = object.AddComponent<Engine::Label>();
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.color = color;
    return label;
}

// `catchesTouches` decides whether touches hit the image: true for the key faces and the
// keyboard's background, false for decoration, which must not take them from what lies behind.
Engine::Image& AddImage(Engine::SceneObject& object, Color color, bool catchesTouches)
{
    auto& image = object.AddComponent<Engine::Image>();
    image.color = color;
    image.raycastTarget = catchesTouches;
    return image;
}

}  // namespace

// `scene` is borrowed and must outlive this object, whose destructor clears it. `settings` is
// taken by value because missing services are filled in below, and the later steps read the
// filled-in copy.
GameScene::GameScene(Engine::Scene& scene, GameSceneSettings settings) : _scene(scene), _settings(std::move(settings))
{
    // A loader given by the caller stays the caller's; only the offline one made here is owned,
    // through the unique_ptr, while `_settings` holds a plain pointer to either. The configuration
    // service below works the same way.
    if (!_settings.assetLoader) {
        _offlineAssets = std::make_unique<Engine::OfflineAssetLoader>(_scene, _settings.settingNames.assets);
        _settings.assetLoader = _offlineAssets.get();
    }
    if (!_settings.configService) {
        _offlineConfig = std::make_unique<Config::OfflineRemoteConfigService>(_settings.settingNames.config);
        _settings.configService = _offlineConfig.get();
    }

    // Shared and const, since the WidgetFactory objects of the steps below are all given this one
    // layout; it has to be loaded before the first of them is made.
    _layout = std::make_shared<const Ostrel::Utils::ScreenLayout>(ScreenLayoutFile::Load(_settings.assetsDir / ScreenLayoutFile::assetPath));

    auto& background = _scene.CreateObject("Background");
    background.Layout() = RectLayout::Stretch();
    // Has to run before the first Looks() call, which reads the colour and accessibility managers
    // made in it.
    Engine::SceneObject& managers = BuildManagers();
    const WidgetFactory ui(_scene, _layout, Looks());
    ui.Listen(background, AddImage(background, ScreenColor, false), Tint::Secondary);
    auto& panel = _scene.CreateObject("TerminalPanel");
    panel.Layout() = RectLayout::Stretch();
    panel.AddComponent<Engine::PanelGroup>();
    BuildTerminal(panel);
    BuildKeyboard();
    // The banner goes over the keyboard too (a game's end shows it there), so it is drawn after it.
    auto& popupSafe = ui.Moving("PopupSafeArea", nullptr, RectLayout::Stretch());
    popupSafe.AddComponent<Ostrel::Utils::LeanSafeArea>();
    // BuildPopup put the banner in the terminal's safe area; it moves only now that the keyboard
    // exists, since its end place is the keyboard object.
    _popup->Object().SetParent(&popupSafe);
    _popup->endPlace = &_keyboard->Object();

    BuildShell(managers);
    // A touch on the terminal or Space skips its typing, except under the shell's dialogs.
    auto& skip = _terminalRoot->AddComponent<Keyloom::Terminal::TerminalSkip>();
    skip.terminal = _terminal.Get();
    skip.screens = _ui.Get();
    // Last, so that the layout reaches the objects made in the steps above.
    _layouts->ApplyAll();
}

GameScene::~GameScene()
{
    // The components point at the services this object owns: they go first.
    _scene.Clear();
}

// Stacks the output over the input line in a column, hangs the popup beside that column, fills the
// terminal's four pointers and finally stages the word puzzle program on it. Needs `_session`,
// `_ui` and `_accessibility` from BuildManagers; sets `_terminal`, `_terminalRoot`, `_typingSound`
// and, through BuildPopup, `_popup`.
void GameScene::BuildTerminal(Engine::SceneObject& panel)
{
    const auto design = Keyloom::Terminal::TerminalDesign::LoadFile(_settings.assetsDir / Keyloom::Terminal::TerminalDesign::assetPath);

    const WidgetFactory ui(_scene, _layout, Looks());
    auto& safe = ui.Moving("TerminalSafeArea", &panel, RectLayout::Stretch());
    safe.AddComponent<Ostrel::Utils::LeanSafeArea>();
    auto& root = ui.Object(ObjectNames::Terminal, &safe);
    auto& column = root.AddComponent<Engine::LinearLayoutGroup>();
    // The terminal keeps the middle of the screen: below the top bar, above the bottom area where
    // the keyboard, the menu and the summary take turns, so no screen ever covers its last lines;
    // its resizer moves the bottom edge with the keyboard (BuildKeyboard).
    column.padding = {Margin, TopBarHeight + Margin, Margin, KeyboardHeight + Margin};
    column.spacing = 12;
    _terminalRoot = &root;
    auto& terminal = root.AddComponent<Keyloom::Terminal::Terminal>();
    _terminal = &terminal;

    auto& outputObject = _scene.CreateObject("TerminalOutput", &root);
    outputObject.Layout().sizeDelta = {0, 0};  // takes what the input line leaves
    // Aligned to the bottom, so the newest line sits just above the input line however few lines
    // there are.
    auto& outputLabel = AddLabel(outputObject, 40, Engine::TextAlignment::BottomLeft);
    // The oldest lines leave at the top rather than run over the top bar.
    outputLabel.verticalOverflow = Engine::VerticalOverflow::Truncate;
    ui.Listen(outputObject, outputLabel, Tint::Primary);
    ui.ScaleText(outputObject);
    auto& output = outputObject.AddComponent<Keyloom::Terminal::TerminalOutput>();
    output.text = &outputLabel;
    output.accessibility = _accessibility.Get();
    design.ApplyTo(output);
    auto& typingSource = outputObject.AddComponent<Engine::AudioSource>();
    auto& typingSound = outputObject.AddComponent<Keyloom::Terminal::TerminalOutputSound>();
    typingSound.output = &output;
    typingSound.soundSource = &typingSource;
    design.ApplyTo(typingSound);
    _typingSound = &typingSound;

    auto& inputObject = _scene.CreateObject("TerminalInput", &root);
    inputObject.Layout().sizeDelta = {0, 72};
    auto& inputLabel = AddLabel(inputObject, 48, Engine::TextAlignment::Left);
    ui.Listen(inputObject, inputLabel, Tint::Primary);
    ui.ScaleText(inputObject);
    auto& input = inputObject.AddComponent<Keyloom::Terminal::TerminalInput>();
    input.text = &inputLabel;
    design.ApplyTo(input);

    // Built under the safe area, not under `root`, where the column would lay it out as one more
    // row.
    auto& popup = BuildPopup(safe, design);

    auto& audioObject = _scene.CreateObject("TerminalAudio", &panel);
    audioObject.AddComponent<Engine::AudioSource>();
    auto& audio = audioObject.AddComponent<Keyloom::Terminal::TerminalAudio>();
    design.ApplyTo(audio);

    terminal.input = &input;
    terminal.output = &output;
    terminal.popup = &popup;
    terminal.audio = &audio;

    // A copy of the handle, not `this` or a raw pointer, goes into both callbacks: once the
    // UIManager has been destroyed the handle tests false and they do nothing.
    const Engine::Handle<Keyloom::Shell::UIManager> shell = _ui;
    Keyloom::Terminal::Programs::WordPuzzleProgram::Stage(
        terminal, *_session,
        {[shell](const Puzzle::Puzzle& puzzle) {
             if (shell)
                 shell->ShowSummary(puzzle);
         },
         [shell] {
             if (shell)
                 shell->ShowMenu();
         }});
}

// Builds the banner invisible and untouchable (alpha 0, no interaction), and sets `_popup` as well
// as returning it. Its children are created back to front, box, edges, title bar, title and body,
// so that the later ones are drawn over the earlier.
Keyloom::Terminal::TerminalPopup& GameScene::BuildPopup(Engine::SceneObject& safe, const Keyloom::Terminal::TerminalDesign& design)
{
    const WidgetFactory ui(_scene, _layout, Looks());
    // The banner floats over the terminal and lets touches through.
    auto& popupObject = ui.Object("Popup", &safe);
    auto& popupGroup = popupObject.AddComponent<Engine::PanelGroup>();
    popupGroup.alpha = 0;
    popupGroup.interactable = false;
    popupGroup.blocksRaycasts = false;
    // The message, in the banner's colour, sits on a box of the scheme's background inside a
    // border of that colour drawn as four edges: a filled frame behind the box would show through
    // it as the banner fades.
    auto& boxObject = _scene.CreateObject("PopupBox", &popupObject);
    boxObject.Layout() = RectLayout::Stretch();
    ui.Listen(boxObject, AddImage(boxObject, ScreenColor, false), Tint::Secondary);
    // The pivot equals the strip's starting anchor, so the strip grows inwards. The right edge
    // starts at {1, 0}: its pivot x is 1, so its 6 units of width lie to the left of the banner's
    // right side, while the anchors stretch it over the full height and the size adds 0 to that.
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
    titleBackgroundObject.Layout() = RectLayout{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 90}};
    auto& titleBackground = AddImage(titleBackgroundObject, PhosphorColor, false);
    auto& titleObject = _scene.CreateObject("PopupTitle", &popupObject);
    // Anchored across the full width, then made 40 narrower; with the pivot in the middle that
    // leaves 20 free on either side. A 600-wide banner gives a 560-wide title.
    titleObject.Layout() = RectLayout{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-40, 90}};
    auto& title = AddLabel(titleObject, 52, Engine::TextAlignment::Center, ScreenColor);
    auto& bodyObject = _scene.CreateObject("PopupBody", &popupObject);
    // The top inset of 100 keeps the body clear of the 90-high title bar, with 10 between them.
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
    return popup;
}

// Turns the design's rows into objects: one KeyRow per row, and in it keys that each hold a face,
// which holds the caption. The design's widths are relative units, not canvas units; the row
// layout shares out the real width by them.
void GameScene::BuildKeyRows(Engine::SceneObject& rows, const Keyloom::Keyboard::KeyboardDesign& design)
{
    using Keyloom::Terminal::InputKey;
    // Each row's layout is later given this same total beside its own key widths. Starting at 1
    // keeps the total above zero even for a design without keys.
    std::size_t widest = 1;
    for (const auto& row : design.rows) {
        // Adding 0.5 and cutting off the fraction rounds to the nearest whole: seven keys of 1 and
        // two of 1.5 make 10 and stay 10, while a sum of 9.5 becomes 10 as well.
        float units = 0;
        for (InputKey key : row)
            units += design.Width(key);
        // NOLINTNEXTLINE(bugprone-incorrect-roundings): key widths are positive, where a half rounds.
        widest = std::max(widest, static_cast<std::size_t>(units + 0.5f));
    }

    int rowIndex = 0;
    for (const auto& row : design.rows) {
        auto& rowObject = _scene.CreateObject("KeyRow" + std::to_string(++rowIndex), &rows);
        rowObject.Layout().sizeDelta = {0, KeyRowHeight};
        // The keys share the row's width, so they fit a keyboard of any width.
        auto& keysLayout = rowObject.AddComponent<Keyloom::Keyboard::KeyboardRowLayout>();
        keysLayout.spacing = KeySpacing;
        keysLayout.widestRow = static_cast<float>(widest);
        keysLayout.childAlignment = {0.5f, 0.5f};
        for (InputKey code : row) {
            // Pushed in the same order as the key objects are created, so entry n belongs to the
            // row's nth key.
            keysLayout.widths.push_back(design.Width(code));
            const std::string name = Keyloom::Terminal::InputKeyName(code);
            auto& keyObject = _scene.CreateObject("Key" + name, &rowObject);
            // The face is a child so that a layout group never undoes its press movement.
            auto& faceObject = _scene.CreateObject("Key" + name + "Face", &keyObject);
            faceObject.Layout() = RectLayout::Stretch();
            auto& face = AddImage(faceObject, design.ColorsOf(Keyloom::Common::UI::KeyboardButtonState::Normal).background, true);
            auto& captionObject = _scene.CreateObject("Key" + name + "Caption", &faceObject);
            captionObject.Layout() = RectLayout::Stretch();
            // A key wider than one unit takes the smaller size: a width of 1.5 gives 44, a width
            // of 1 gives 56. With wrapping off below, the caption stays on one line.
            auto& caption = AddLabel(captionObject, design.Width(code) > 1 ? 44 : 56, Engine::TextAlignment::Center);
            caption.wordWrap = false;
            caption.text = design.Caption(code);
            auto& key = keyObject.AddComponent<Keyloom::Keyboard::KeyboardKeyUI>();
            key.key = code;
            key.repeatsWhenHeld = code == InputKey::Backspace;
            key.accessibility = _accessibility.Get();
            // The frame of high contrast, behind the face.
            key.border = &AddImage(keyObject, Color{0, 0, 0, 0}, false);
            key.background = &face;
            key.text = &caption;
            design.ApplyTo(key);
        }
    }
}

// Builds the keyboard in its dock, fills it with keys through BuildKeyRows, then adds the
// components that make it work to the keyboard object. They share one PanelGroup and lead to the
// terminal made in BuildTerminal, which must have run before.
void GameScene::BuildKeyboard()
{
    using Keyloom::Terminal::InputKey;
    _keyboardDesign = std::make_unique<const Keyloom::Keyboard::KeyboardDesign>(
        Keyloom::Keyboard::KeyboardDesign::LoadFile(_settings.assetsDir / Keyloom::Keyboard::KeyboardDesign::assetPath));
    const auto& design = *_keyboardDesign;

    // The keyboard's dock is its place on the screen (the bottom of a portrait canvas, the right
    // of a landscape one), inside the safe area; the keyboard is anchored to the dock's bottom
    // edge, y = 0 its shown place, and the hider slides it down by its height.
    const WidgetFactory ui(_scene, _layout, Looks());
    auto& safe = ui.Moving("KeyboardSafeArea", nullptr, RectLayout::Stretch());
    safe.AddComponent<Ostrel::Utils::LeanSafeArea>();
    auto& dock = ui.Object("KeyboardDock", &safe);
    auto& keyboardObject = ui.Moving(ObjectNames::Keyboard, &dock, RectLayout{});
    // Anchor y runs downwards, so {0, 1} to {1, 1} is the dock's bottom edge. With the pivot at
    // the bottom too, y = 0 stands the keyboard on that edge, and y = KeyboardHeight puts its top
    // exactly there, wholly below the dock.
    keyboardObject.Layout().anchorMin = {0, 1};
    keyboardObject.Layout().anchorMax = {1, 1};
    keyboardObject.Layout().pivot = {0.5f, 1};
    keyboardObject.Layout().sizeDelta = {0, KeyboardHeight};
    // The game opens on the menu: the keyboard waits hidden, one height down, until Play.
    keyboardObject.Layout().anchoredPosition = {0, KeyboardHeight};
    auto& backgroundObject = ui.Object("KeyboardBackground", &keyboardObject);
    // This image catches touches, so a tap in the gap between two keys does not fall through to
    // what lies behind.
    ui.Listen(backgroundObject, AddImage(backgroundObject, PanelColor, true), Tint::Secondary);
    // Matches the hidden starting position: while out of sight the keyboard also takes no touches.
    // The same group goes to both the Keyboard and the hider, so they act on one state.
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

    BuildKeyRows(rows, design);

    auto& keyboard = keyboardObject.AddComponent<Keyloom::Keyboard::Keyboard>();
    keyboard.session = _session.Get();
    keyboard.keyboardRect = &keyboardObject;
    keyboard.panelGroup = &group;
    _keyboard = &keyboard;
    auto& writer = keyboardObject.AddComponent<Keyloom::Keyboard::KeyboardWriter>();
    design.ApplyTo(writer);
    writer.terminal = _terminal.Get();
    _writer = &writer;
    keyboardObject.AddComponent<Keyloom::Keyboard::KeyboardEditorAdapter>();
    keyboardObject.AddComponent<Engine::AudioSource>();
    auto& keyAudio = keyboardObject.AddComponent<Keyloom::Keyboard::KeyboardAudio>();
    design.ApplyTo(keyAudio);
    _keyAudio = &keyAudio;
    auto& hider = keyboardObject.AddComponent<Keyloom::Keyboard::KeyboardHider>();
    hider.panelGroup = &group;
    hider.keyboardRect = &keyboardObject;
    design.ApplyTo(hider);
    auto& connector = keyboardObject.AddComponent<Keyloom::Keyboard::KeyboardTerminalConnector>();
    connector.keyboard = &keyboard;
    connector.terminal = _terminal.Get();
    connector.screens = _ui.Get();
    // The column layout that BuildTerminal gave the root. Its bottom padding starts at
    // KeyboardHeight + Margin, and the resizer is given the same Margin as its spacing, so the gap
    // above the keyboard matches.
    auto* terminalColumn = _terminalRoot->GetComponent<Engine::LinearLayoutGroup>();
    auto& resizer = _terminalRoot->AddComponent<Keyloom::Keyboard::TerminalKeyboardResizerUI>();
    resizer.keyboard = &keyboardObject;
    resizer.terminalLayoutGroup = terminalColumn;
    resizer.spacing = Margin;
    _terminalResizer = &resizer;
}

}  // namespace Keyloom::App
