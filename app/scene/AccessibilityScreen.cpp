#include "app/scene/AccessibilityScreen.h"

#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/LinearLayoutGroup.h"
#include "engine/UI/PanelGroup.h"
#include "game/Common/UI/UIPanel.h"
#include "game/Settings/AccessibilityOptionUI.h"

namespace Keyloom::App {

namespace {

using Engine::RectLayout;
using Engine::TextAlignment;
using Setting = Settings::AccessibilityOptionUI::Setting;


constexpr float RowHeight = 136;
constexpr float RowGap = 14;

RectLayout Box(float x, float y, float width, float height)
{
    return RectLayout{{0, 0}, {0, 0}, {0, 0}, {x, y}, {width, height}};
}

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

    const struct {
        const char* name;
        const char* caption;
        const char* hint;
        Setting setting;
    } rows[] = {
        {"ColorBlindToggle", "COLOUR-BLIND LETTERS", "orange in place, blue elsewhere", Setting::ColorBlind},
        {"LetterCueToggle", "LETTER MARKS", "a bar below: in place, a dot: elsewhere", Setting::LetterCue},
        {"HighContrastToggle", "HIGH CONTRAST", "black backgrounds, framed keys", Setting::HighContrast},
        {"ReducedMotionToggle", "REDUCED MOTION", "screens switch without moving", Setting::ReducedMotion},
        {"TextSizeButton", "TEXT SIZE", "the terminal's and the dialogs' texts", Setting::TextSize},
    };
    for (const auto& row : rows) {
        auto parts = ui.Button(list, row.name, "", RectLayout{{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, RowHeight}}, ButtonStyle::Outline);
        auto& object = parts.button.Object();
        object.AddComponent<Engine::PanelGroup>();  // a row out of reach is drawn faint
        ui.Text(object, std::string(row.name) + "Name", row.caption, 44, TextAlignment::Left, Box(30, 14, 700, 62));
        ui.Text(object, std::string(row.name) + "Hint", row.hint, 34, TextAlignment::Left, Box(30, 80, 900, 52));
        auto& option = object.AddComponent<Settings::AccessibilityOptionUI>();
        option.setting = row.setting;
        option.button = &parts.button;
        option.valueText = &ui.Text(object, std::string(row.name) + "Value", "", 44, TextAlignment::Right,
                                    RectLayout{{1, 0}, {1, 0}, {1, 0}, {-30, 14}, {250, 62}});
        option.settings = &settings;
    }

    open.OnClicked.Subscribe([&panel] { panel.Show(); });
    close.OnClicked.Subscribe([&panel] { panel.Hide(); });
}

}  // namespace Keyloom::App
