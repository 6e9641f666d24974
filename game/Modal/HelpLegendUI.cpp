#include "game/Modal/HelpLegendUI.h"

#include <string_view>

#include "game/Settings/Colors/LetterPalette.h"
#include "game/Common/Utils/ColorExtensions.h"

namespace Keyloom::Modal {

std::string HelpLegendUI::Render(const std::string& legend, const Settings::AccessibilityOptions& options)
{
    using Settings::Colors::LetterPalette;
    using Common::UI::KeyboardButtonState;
    static constexpr std::size_t NameCells = 6;
    const struct {
        std::string_view placeholder;
        KeyboardButtonState state;
    } entries[] = {{"{inPlace}", KeyboardButtonState::CorrectLetter},
                   {"{elsewhere}", KeyboardButtonState::CorrectLetterAtIncorrectPosition},
                   {"{absent}", KeyboardButtonState::IncorrectLetter}};
    std::string text = legend;
    for (const auto& entry : entries) {
        const std::string_view name = LetterPalette::ColorName(entry.state, options);
        std::string shown = "<color=" + Common::Utils::ColorExtensions::ToRGBHex(LetterPalette::TerminalColor(entry.state, options)) +
                            ">" + std::string(name) + "</color>";
        if (name.size() < NameCells)
            shown.append(NameCells - name.size(), ' ');
        // On a line of its own a bar at the top of its cell would float between the lines: the
        // legend draws the in-place mark at the bottom of the cell, where it reads as an underline.
        if (options.ShowsLetterCue()) {
            if (entry.state == KeyboardButtonState::CorrectLetter)
                shown += " \xE2\x96\x81";  // U+2581
            else
                shown.append(" ").append(LetterPalette::CueMark(entry.state));
        }
        for (std::size_t at = text.find(entry.placeholder); at != std::string::npos; at = text.find(entry.placeholder, at + shown.size()))
            text.replace(at, entry.placeholder.size(), shown);
    }
    return text;
}

void HelpLegendUI::OnEnabled()
{
    const auto apply = [this](const Settings::AccessibilityOptions& options) {
        if (Engine::Label* label = text.Get())
            label->text = Render(legend, options);
    };
    _subscription = Settings::AccessibilitySettings::Follow(accessibility.Get(), apply);
}

}  // namespace Keyloom::Modal
