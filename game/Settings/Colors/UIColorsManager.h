#pragma once
// Owns the designer's colour schemes and the one in force. On creation it restores the stored
// choice or, on the very first start, draws one at random and stores it, so the draw sticks.
// Every coloured element is handed the manager when the scene is assembled and listens to
// OnColorSchemeChanged.
//
// A stored index outside the list (the list was shortened since) is treated as no choice: a new
// scheme is drawn and stored.

#include <memory>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "game/Settings/ColorSchemeOption.h"
#include "utils/Runtime/Prefs/IntPref.h"

namespace Keyloom::Settings::Colors {

class UIColorsManager : public Engine::Component {
public:
    using OptionPtr = std::shared_ptr<const Settings::ColorSchemeOption>;

    // Scene setting: the schemes in the order of the settings list.
    std::vector<OptionPtr> ColorSchemeOptions;

    // None until the manager is created, or when no schemes are set.
    const OptionPtr& CurrentOption() const { return _currentOption; }
    Engine::Event<const OptionPtr&> OnColorSchemeChanged;

    // Makes `option` the scheme in force, stores its position in the list (-1 when it is not in
    // it) and tells every listener.
    void Set(const OptionPtr& option);
    int StoredIndex() const { return _currentOptionIndex.Value(); }

protected:
    void OnCreated() override;

private:
    OptionPtr _currentOption;
    Ostrel::Utils::Prefs::IntPref _currentOptionIndex{"UIColorsManager.CurrentOptionIndex", -1};
};

}  // namespace Keyloom::Settings::Colors
