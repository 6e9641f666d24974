#pragma once
// What the build functions of the shell's screens share (ShellScreens.cpp, ShellPanels.cpp): the
// shell they build into, a screen-wide panel and its top bar, and the panels built in the second
// file.

#include "app/scene/GameScene.h"

#include "app/scene/AccessibilityScreen.h"
#include "app/scene/ObjectNames.h"
#include "app/scene/ScreenMeasures.h"
#include "app/scene/ShellDesign.h"
#include "app/scene/WidgetFactory.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Scene.h"
#include "engine/UI/Animator.h"
#include "engine/UI/Button.h"
#include "engine/UI/FocusScope.h"
#include "engine/UI/GridLayoutGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/LinearLayoutGroup.h"
#include "engine/UI/PanelGroup.h"
#include "engine/UI/ScrollButton.h"
#include "engine/UI/Scroller.h"
#include "engine/UI/Toggle.h"
#include "game/Audio/AudioManager.h"
#include "game/Collection/UI/Cell.h"
#include "game/Collection/UI/CollectionPanelUI.h"
#include "game/Collection/UI/CollectionSetUI.h"
#include "game/Collection/UI/MosaicAudioPlayer.h"
#include "game/Collection/UI/MosaicDisplayElementUI.h"
#include "game/Collection/UI/MosaicDisplayUI.h"
#include "game/Collection/UI/PieceDetailUI.h"
#include "game/Collection/UI/ScrollView.h"
#include "game/Collection/UI/ScrollViewController.h"
#include "game/Settings/Colors/ColorListenerUI.h"
#include "game/Settings/Colors/UIColorsManager.h"
#include "game/Shell/CopyToClipboard.h"
#include "game/Common/UI/FrameRateSetter.h"
#include "game/Shell/GamePanelUI.h"
#include "game/Shell/MenuControllerUI.h"
#include "game/Shell/SavingProblemNotice.h"
#include "game/Common/UI/NameTextUI.h"
#include "game/Shell/UIManager.h"
#include "game/Settings/TextScaleUI.h"
#include "game/Common/UI/UIPanel.h"
#include "game/Common/UI/VersionTextUI.h"
#include "game/Credits/CreditsEntryUI.h"
#include "game/Daily/ArchivePanelUI.h"
#include "game/Daily/DailyArchive.h"
#include "game/Daily/DailyButtonUI.h"
#include "game/Daily/DailyManager.h"
#include "game/Collection/CollectionManager.h"
#include "game/Config/RemoteConfigManager.h"
#include "game/Keyboard/KeyboardWriter.h"
#include "game/Terminal/Terminal.h"
#include "game/Statistics/StatisticsManager.h"
#include "game/Credits/CreditsManager.h"
#include "game/Credits/CreditsPanelUI.h"
#include "game/Feedback/FeedbackManager.h"
#include "game/Resume/SavedGameManager.h"
#include "game/Session/GameSession.h"
#include "game/Feedback/PuzzleFeedbackPanelUI.h"
#include "game/Keyboard/Keyboard.h"
#include "game/Keyboard/KeyboardDesign.h"
#include "game/Keyboard/KeyboardHider.h"
#include "game/Keyboard/KeyboardKeyUI.h"
#include "game/Keyboard/TerminalKeyboardResizerUI.h"
#include "game/Modal/ExampleWordKeyStatusSetterUI.h"
#include "game/Modal/HelpLegendUI.h"
#include "game/Modal/ModalTextFlowUI.h"
#include "game/Modal/ModalButton.h"
#include "game/Modal/ModalWindow.h"
#include "game/Modal/ModalWindowManager.h"
#include "game/PlayFab/PlayFabManager.h"
#include "game/Settings/AccessibilitySettings.h"
#include "game/Settings/ColorSchemeOptionUI.h"
#include "game/Settings/HardModeToggleUI.h"
#include "game/PlayFab/PlayFabIDTextUI.h"
#include "game/Settings/MuteButtonUI.h"
#include "game/Settings/SettingsPanelUI.h"
#include "game/Settings/ToggleGroupUI.h"
#include "game/Statistics/StatisticsManager.h"
#include "game/Statistics/StatsBarUI.h"
#include "game/Statistics/StatsPanelUI.h"
#include "game/Summary/SummaryNewCollectibleUI.h"
#include "game/Summary/SummaryPanelUI.h"
#include "game/Summary/SummaryResultUI.h"
#include "game/Terminal/Terminal.h"
#include "game/Version/NewVersionAvailableUI.h"
#include "game/Version/VersionManager.h"
#include "utils/Runtime/Components/DelayedEventInvoker.h"
#include "utils/Runtime/Components/FittingGridLayout.h"
#include "utils/Runtime/Components/GridAutoResizer.h"
#include "utils/Runtime/Components/KeyboardButton.h"
#include "utils/Runtime/Components/LeanSafeArea.h"
#include "utils/Runtime/Components/RichTextHyperlink.h"
#include "utils/Runtime/Components/ToggleButton.h"

namespace Keyloom::App::ShellParts {

using Engine::RectLayout;
using Engine::TextAlignment;
using Engine::Vec2;
namespace Names = ObjectNames;

using ScreenMeasures::Gap;

inline Engine::Animator& AddAnimator(Engine::SceneObject& object, const ShellDesign& design, std::initializer_list<const char*> states)
{
    auto& animator = object.AddComponent<Engine::Animator>();
    for (const char* state : states)
        animator.states.push_back({state, design.Clip(state), 1});
    return animator;
}

// The managers the screens are handed, made before them.
struct Managers {
    Audio::AudioManager& audio;
    Config::RemoteConfigManager& config;
    Statistics::StatisticsManager& statistics;
    Daily::DailyManager& daily;
    Daily::DailyArchive& archive;
    Resume::SavedGameManager& savedGame;
    Collection::CollectionManager& collection;
    PlayFab::PlayFabManager& playFab;
    Feedback::FeedbackManager& feedback;
};

// What every screen's build function works with.
struct Shell {
    WidgetFactory ui;
    std::shared_ptr<const ShellDesign> design;
    Engine::SceneObject& root;
    Managers managers;
    // What the screens are handed: the way between them, the dialogs, the writer that types the
    // buttons' commands, the prompt that takes typed ones, and the game.
    Keyloom::Shell::UIManager& navigator;
    Modal::ModalWindowManager& dialogs;
    Keyloom::Keyboard::KeyboardWriter& writer;
    Keyloom::Terminal::Terminal& terminal;
    Keyloom::Session::GameSession& session;
};

// A screen-wide panel of the shell: the panel covers the canvas (its background goes there), its
// safe part keeps to what notches and rounded corners leave free (its controls go there).
struct SafePanel {
    Engine::SceneObject& panel;
    Engine::SceneObject& safe;

    SafePanel(const Shell& shell, const std::string& name)
        : panel(shell.ui.Panel(name, &shell.root, RectLayout::Stretch())),
          safe(shell.ui.Moving(name + "Safe", &panel, RectLayout::Stretch()))
    {
        safe.AddComponent<Ostrel::Utils::LeanSafeArea>();
    }

    // A fill of the whole panel, edge to edge, drawn behind the safe part.
    void Backdrop(const Shell& shell, const std::string& name, float alpha) const
    {
        shell.ui.Fill(panel, name, RectLayout::Stretch(), Tint::Secondary, alpha, true).Object().SetSiblingIndex(0);
    }
};

// The top bar of a full-screen panel: its title on the left, its back button on the right, a line
// below. Returns the button.
inline Engine::Button& TopBarOf(const Shell& shell, const SafePanel& screen, const std::string& prefix, const char* buttonName)
{
    const WidgetFactory& ui = shell.ui;
    screen.Backdrop(shell, prefix + "Background", 1);
    ui.Text(screen.safe, prefix + "Title");
    Engine::Button& button = ui.Button(screen.safe, buttonName, ButtonStyle::Outline).button;
    ui.Fill(screen.safe, prefix + "TopLine", Tint::Primary);
    return button;
}

// The panels of ShellPanels.cpp.
// The new-version banner, below the top bar, waiting off the left edge.
struct NewVersionBanner {
    Ostrel::Utils::LeanSafeArea& safeArea;  // the banner's own
    Engine::SceneObject& room;
};
Settings::SettingsPanelUI& BuildSettings(const Shell& shell, Settings::Colors::UIColorsManager& colors,
                                         Settings::AccessibilitySettings& accessibility);
Statistics::StatsPanelUI& BuildStats(const Shell& shell);
Daily::ArchivePanelUI& BuildArchive(const Shell& shell);
Credits::CreditsPanelUI& BuildCredits(const Shell& shell, Credits::CreditsManager& credits);
NewVersionBanner BuildNewVersionBanner(const Shell& shell, Version::VersionManager& versions);
Modal::ModalWindow& BuildModal(const Shell& shell, const Keyboard::KeyboardDesign& keyboardDesign);

}  // namespace Keyloom::App::ShellParts
