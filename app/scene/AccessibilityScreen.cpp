#include "app/scene/AccessibilityScreen.h"

#include <string>

#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/LinearLayoutGroup.h"
#include "engine/UI/PanelGroup.h"
#include "game/Common/UI/UIPanel.h"
#include "game/Settings/AccessibilityOptionUI.h"

namespace Keyloom::App {

namespace {

using Engine::RectLayout;
using Setting = Settings::AccessibilityOptionUI::Setting;

constexpr float RowGap = 14;

}  // namespace

void BuildAccessibilityScreen(WidgetFactory ui, Engine::SceneObject& settingsScreen, Settings::AccessibilitySettings& settings)
{
    auto& open = ui.Button(settingsScreen, "AccessibilityButton", ButtonStyle::Outline).button;

    auto& panelObject = ui.Panel("AccessibilityPanel", &settingsScreen, RectLayout::Stretch());
    auto& panel = panelObject.AddComponent<Common::UI::UIPanel>();
    ui.Fill(panelObject, "AccessibilityBackground", RectLayout::Stretch(), Tint::Secondary, 1, true);
    ui.Text(panelObject, "AccessibilityTitle");
    // BACK keeps to the top-right corner and the rows to the width of whatever window there is; five
    // rows fit below the top bar on a landscape window too.
    auto& close = ui.Button(panelObject, "AccessibilityCloseButton", ButtonStyle::Outline).button;
    ui.Fill(panelObject, "AccessibilityTopLine", Tint::Primary);
    auto& list = ui.Object("AccessibilityRows", &panelObject);
    auto& column = list.AddComponent<Engine::LinearLayoutGroup>();
    column.spacing = RowGap;

    // Each row is a button with its setting's name, hint and value (NAME, NAMEName, NAMEHint,
    // NAMEValue in the screens' files), bound here to the setting it changes.
    const struct {
        const char* name;
        Setting setting;
    } rows[] = {
        {"ColorBlindToggle", Setting::ColorBlind},       {"LetterCueToggle", Setting::LetterCue},
        {"HighContrastToggle", Setting::HighContrast},   {"ReducedMotionToggle", Setting::ReducedMotion},
        {"TextSizeButton", Setting::TextSize},
    };
    for (const auto& row : rows) {
        const std::string name = row.name;
        auto parts = ui.Button(list, name, ButtonStyle::Outline);
        auto& object = parts.button.Object();
        object.AddComponent<Engine::PanelGroup>();  // a row out of reach is drawn faint
        ui.Text(object, name + "Name");
        ui.Text(object, name + "Hint");
        auto& option = object.AddComponent<Settings::AccessibilityOptionUI>();
        option.setting = row.setting;
        option.button = &parts.button;
        option.valueText = &ui.Text(object, name + "Value");
        option.settings = &settings;
    }

    open.OnClicked.Subscribe([&panel] { panel.Show(); });
    close.OnClicked.Subscribe([&panel] { panel.Hide(); });
}

}  // namespace Keyloom::App
