/*
 * Takes a snapshot of the running game as one JSON object and keeps nothing between calls.
 * StateProbe::Describe creates the object, writes the clock, panel and dialog, then passes it by
 * reference to two helpers that add keys of their own. The screen's and dialog's texts follow,
 * gathered by VisibleTexts, which uses IsUnder to pick the branch and IsSeen to leave out hidden
 * labels. Absent things are written as null, so the top-level keys are the same in each snapshot.
 */
#include "app/scene/StateProbe.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/scene/GameScene.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Services.h"
#include "engine/UI/Control.h"
#include "engine/UI/ControlRects.h"
#include "engine/UI/FocusRing.h"
#include "engine/UI/Label.h"
#include "engine/UI/PanelGroup.h"
#include "engine/UI/RichText.h"
#include "game/Common/UI/UIPanel.h"
#include "game/Keyboard/Keyboard.h"
#include "game/Keyboard/KeyboardKeyUI.h"
#include "game/Modal/ModalWindowManager.h"
#include "game/Puzzle/PuzzleStatusNames.h"
#include "game/Settings/AccessibilitySettings.h"
#include "game/Settings/HardModeSetting.h"
#include "game/Shell/UIManager.h"
#include "game/Terminal/InputKey.h"
#include "game/Terminal/Programs/WordPuzzleProgram/WordPuzzleProgram.h"
#include "game/Terminal/Terminal.h"
#include "game/Terminal/TerminalInput.h"
#include "game/Terminal/TerminalOutput.h"
#include "game/Terminal/TerminalPopup.h"

namespace Keyloom::App {

namespace {

// These names go into the JSON as they stand, so changing one changes what a reader has to match.
// A value outside the four enumerators falls through to "Normal".
const char* StateName(Common::UI::KeyboardButtonState state)
{
    switch (state) {
    case Common::UI::KeyboardButtonState::Normal: return "Normal";
    case Common::UI::KeyboardButtonState::CorrectLetterAtIncorrectPosition: return "CorrectLetterAtIncorrectPosition";
    case Common::UI::KeyboardButtonState::CorrectLetter: return "CorrectLetter";
    case Common::UI::KeyboardButtonState::IncorrectLetter: return "IncorrectLetter";
    }
    return "Normal";
}

// Walks up the parent chain starting at the object itself, so the root counts as being under
// itself. A null `root` matches nothing, as the loop ends before comparing null.
bool IsUnder(const Engine::SceneObject& object, const Engine::SceneObject* root)
{
    for (const Engine::SceneObject* at = &object; at; at = at->Parent())
        if (at == root)
            return true;
    return false;
}

// The texts of the visible labels under `root`, without markup, top to bottom and left to right
// (labels whose middles are within a few units of each other count as one line).
nlohmann::json VisibleTexts(const Engine::Scene& scene, const Engine::SceneObject& root)
{
    struct Seen {
        float middle;
        float left;
        std::string text;
    };
    std::vector<Seen> seen;
    for (const auto* label : scene.FindComponents<Engine::Label>()) {
        if (!IsUnder(label->Object(), &root) || !StateProbe::IsSeen(*label))
            continue;
        std::string text = Engine::RichText::StripMarkup(label->text);
        // Markup is stripped first, so a label holding nothing but tags, spaces or line breaks is
        // dropped here.
        if (text.find_first_not_of(" \n") == std::string::npos)
            continue;
        const auto& rect = label->Object().WorldRect();
        // The middle snaps to a grid of 16 units. A label at y 100 with height 40 has its middle
        // at 120; 120 / 16 = 7.5 rounds to 8, giving 128. One at y 110 with height 30 has 125,
        // which also gives 128, so their left edges decide. Snapping before the sort keeps the
        // comparison a consistent order, which a tolerance inside the comparator would not.
        seen.push_back({std::round((rect.y + rect.height / 2) / 16) * 16, rect.x, std::move(text)});
    }
    std::stable_sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) { return a.middle != b.middle ? a.middle < b.middle : a.left < b.left; });
    nlohmann::json texts = nlohmann::json::array();
    for (auto& entry : seen)
        texts.push_back(std::move(entry.text));
    return texts;
}

std::string StatusName(Puzzle::PuzzleStatus status)
{
    return std::string(Ostrel::Utils::EnumToName(status).value_or("InProgress"));
}

}  // namespace

// The label's own alpha is tested alone, not multiplied with the groups'. Group alphas multiply
// from the label's own object upward, so groups at 0.05 and 0.1 give 0.005 and hide a label that
// either alone would leave seen.
bool StateProbe::IsSeen(const Engine::Label& label)
{
    if (!label.IsEnabled() || !label.Object().IsActiveInHierarchy() || label.color.a <= 0.01f)
        return false;
    float alpha = 1;
    for (const Engine::SceneObject* at = &label.Object(); at; at = at->Parent())
        if (const auto* group = at->GetComponent<Engine::PanelGroup>())
            alpha *= group->alpha;
    return alpha > 0.01f;
}

namespace {

// The terminal, the banner, the keyboard and the puzzle.
void DescribeGame(const GameScene& game, nlohmann::json& state)
{
    Engine::Scene& scene = game.Scene();
    auto& terminal = game.Terminal();
    // The cast gives null for a program of another kind and for no program at all; either way the
    // name is "Default" and `puzzle` below is null.
    const auto* program = dynamic_cast<const Terminal::Programs::WordPuzzleProgram*>(terminal.CurrentProgram());
    state["terminal"] = {
        {"program", program ? "WordPuzzle" : "Default"},
        {"input", terminal.Input().Buffer()},
        {"output", Engine::RichText::StripMarkup(terminal.Output().Text())},
        {"printing", terminal.Output().IsPrinting()},
    };

    auto& popup = game.Popup();
    std::string popupText;
    // The text is filled in even while the popup is faded out, so a reader has to check `visible`
    // as well.
    if (popup.bodyText)
        popupText = Engine::RichText::StripMarkup(popup.bodyText->text);
    state["popup"] = {{"visible", popup.Alpha() > 0.001f}, {"text", popupText}};

    auto& keyboard = game.Keyboard();
    nlohmann::json keys = nlohmann::json::object();
    for (const auto* key : keyboard.Keys())
        keys[Terminal::InputKeyName(key->Key())] = StateName(key->State());
    // A keyboard slid below the canvas is hidden even at full alpha: on a canvas 1920 high, a top
    // edge at 1919 counts as visible and one at 1920 does not. Without a panel group it is
    // reported as hidden.
    const bool keyboardVisible = keyboard.panelGroup && keyboard.panelGroup->alpha > 0.001f &&
                                 keyboard.Object().IsActiveInHierarchy() &&
                                 keyboard.Object().WorldRect().y < scene.CanvasSize().y;
    state["keyboard"] = {{"visible", keyboardVisible}, {"keys", keys}};

    if (program) {
        const auto& puzzle = program->Puzzle();
        state["puzzle"] = {{"solution", puzzle.Solution()},
                           {"maxTries", puzzle.MaxTries()},
                           {"tries", puzzle.Tries()},
                           {"status", StatusName(puzzle.Status())},
                           {"hard", puzzle.IsHard()}};
    } else {
        state["puzzle"] = nullptr;
    }

}

// The controls, where the window shows them and which has the focus, and the window's size.
void DescribeControls(Engine::Scene& scene, nlohmann::json& state)
{
    // The controls and where the window shows them, in its pixels; a name that several controls
    // share keeps the first one's rectangle, the one `tap` finds.
    nlohmann::json controls = nlohmann::json::array();
    nlohmann::json controlRects = nlohmann::json::object();
    // Rounds to two decimals: 12.346 becomes 1234.6, then 1235, then 12.35.
    const auto pixels = [](float value) { return std::round(value * 100) / 100; };
    for (const auto& control : Engine::ControlRects::InWindow(scene)) {
        controls.push_back(control.name);
        const Engine::Rect& r = control.rect;
        // Four bare numbers make a JSON array in the order x, y, width, height. `controls` above,
        // unlike this object, lists a repeated name each time it occurs.
        controlRects.emplace(control.name, nlohmann::json{pixels(r.x), pixels(r.y), pixels(r.width), pixels(r.height)});
    }
    state["controls"] = controls;
    // The control the keyboard focus shows on, with what it says of it; null while it is hidden.
    if (const Engine::Control* focused = Engine::FocusRing::Of(scene).Focused())
        state["focus"] = {{"name", focused->Object().Name()}, {"text", Engine::FocusRing::Describe(*focused)}};
    else
        state["focus"] = nullptr;
    state["controlRects"] = controlRects;
    const Engine::Vec2 window = scene.GetInput().WindowSize();
    state["window"] = {{"width", std::lround(window.x)}, {"height", std::lround(window.y)}};

}

}  // namespace

nlohmann::json StateProbe::Describe(const GameScene& game)
{
    Engine::Scene& scene = game.Scene();
    nlohmann::json state;
    state["frame"] = scene.GetClock().Frame();
    state["time"] = scene.GetClock().GameTime();
    const std::string panel = game.UI().CurrentPanel();
    state["panel"] = panel.empty() ? nlohmann::json(nullptr) : nlohmann::json(panel);
    // The one dialog window, by its object name, while it is up; its title tells which dialog.
    const auto& modals = game.Modals();
    // The pointer is followed below, so both tests are needed. An open dialog without a title
    // label gives an empty `modalTitle`, distinct from the null of no dialog.
    if (modals.IsOpen() && modals.modalWindow) {
        state["modal"] = modals.modalWindow->Object().Name();
        state["modalTitle"] = modals.modalWindow->titleText ? modals.modalWindow->titleText->text : std::string();
    } else {
        state["modal"] = nullptr;
        state["modalTitle"] = nullptr;
    }

    DescribeGame(game, state);
    DescribeControls(scene, state);
    // The screen's texts, then the dialog's, which is read after what it covers.
    nlohmann::json texts = nlohmann::json::array();
    // Without a current panel the array stays empty, so `texts` is [] and not null.
    if (const auto* current = game.UI().CurrentPanelComponent())
        texts = VisibleTexts(scene, current->Object());
    if (modals.IsOpen() && modals.modalWindow)
        for (auto& text : VisibleTexts(scene, modals.modalWindow->Object()))
            texts.push_back(std::move(text));
    state["texts"] = texts;
    // Null stands for no platform as well as for nothing copied; `openedUrl` below follows the
    // same rule.
    const auto copied = Engine::Services::HasPlatform() ? Engine::Services::GetPlatform().LastCopiedText() : std::nullopt;
    state["clipboard"] = copied ? nlohmann::json(*copied) : nlohmann::json(nullptr);
    const auto opened = Engine::Services::HasPlatform() ? Engine::Services::GetPlatform().LastOpenedUrl() : std::nullopt;
    state["openedUrl"] = opened ? nlohmann::json(*opened) : nlohmann::json(nullptr);
    const auto& access = game.Accessibility().Current();
    // `hardMode` is the preference, while `hard` under `puzzle` comes from the puzzle itself, so
    // the two need not agree.
    state["settings"] = {{"colorBlind", access.colorBlind},       {"letterCue", access.ShowsLetterCue()},
                         {"highContrast", access.highContrast},   {"reducedMotion", access.reducedMotion},
                         {"textSize", Settings::AccessibilitySettings::TextSizeName(access.textSize)},
                         {"hardMode", Settings::HardModeSetting::HardModePref.Value()}};
    return state;
}

}  // namespace Keyloom::App
