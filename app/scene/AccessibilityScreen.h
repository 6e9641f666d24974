#pragma once
// The accessibility settings: a panel that the settings screen's ACCESSIBILITY button opens over
// it, with one row per setting (ColorBlindToggle, LetterCueToggle, HighContrastToggle,
// ReducedMotionToggle, TextSizeButton) and BACK (AccessibilityCloseButton). Part of GameScene;
// the panel is a child of the settings screen, so it goes when the settings screen goes.

#include "app/scene/WidgetFactory.h"

namespace Keyloom::Settings {
class AccessibilitySettings;
}

namespace Keyloom::App {

// Adds the ACCESSIBILITY button to the settings screen, where the layout puts it, and the panel it
// opens.
void BuildAccessibilityScreen(WidgetFactory ui, Engine::SceneObject& settingsScreen, Settings::AccessibilitySettings& settings);

}  // namespace Keyloom::App
