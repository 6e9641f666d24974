/*
 * Chooses the scheme at startup from a stored index and passes it through the same Set as a later
 * choice, which stores, keeps and announces it.
 */
#include "game/Settings/Colors/UIColorsManager.h"

#include "engine/Core/Random.h"
#include "utils/Runtime/DebugX.h"

namespace Keyloom::Settings::Colors {

void UIColorsManager::OnCreated()
{
    if (ColorSchemeOptions.empty()) {
        Ostrel::Utils::DebugX::LogWarning("No colour schemes are set; the interface keeps its built-in colours.");
        return;
    }
    const int count = static_cast<int>(ColorSchemeOptions.size());
    int index = _currentOptionIndex.Value();
    if (index < -1 || index >= count) {
        Ostrel::Utils::DebugX::LogWarning("The stored colour scheme " + std::to_string(index) + " no longer exists; drawing another.");
        index = -1;
    }
    // Here -1 means no usable choice; the pick goes through Set, so its index is stored too.
    if (index == -1)
        index = Engine::Random::Shared().Range(0, count);
    Set(ColorSchemeOptions[static_cast<std::size_t>(index)]);
}

void UIColorsManager::Set(const OptionPtr& option)
{
    // An option outside the list is still put in force, but stored as -1, which OnCreated answers
    // with a random pick.
    int index = -1;
    for (std::size_t i = 0; i < ColorSchemeOptions.size(); ++i)
        if (ColorSchemeOptions[i] == option) {
            index = static_cast<int>(i);
            break;
        }
    _currentOptionIndex.Value(index);
    _currentOption = option;
    OnColorSchemeChanged.Raise(_currentOption);
}

}  // namespace Keyloom::Settings::Colors
