/*
 * Turns Space and touches on the terminal into one request to finish the typing. Both handlers end
 * in Skip, which decides whether the request counts, so they need no checks of typing or dialogs
 * themselves.
 */
#include "game/Terminal/TerminalSkip.h"

#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"
#include "game/Common/UI/IScreenNavigator.h"
#include "game/Terminal/Terminal.h"
#include "game/Terminal/TerminalInput.h"
#include "game/Terminal/TerminalOutput.h"

namespace Keyloom::Terminal {

void TerminalSkip::OnEnabled()
{
    Engine::Input& input = GetScene().GetInput();
    _keys = input.OnKeyPressed.SubscribeScoped([this](Engine::KeyCode key) {
        if (key == Engine::KeyCode::Space)
            Skip();
    });
    _touches = input.OnTouchDown.SubscribeScoped([this](Engine::Vec2 position) {
        if (IsOnTerminal(position))
            Skip();
    });
}

void TerminalSkip::OnDisabled()
{
    // The handlers capture `this`; dropping the subscriptions keeps them from running while the
    // component is disabled.
    _keys.Reset();
    _touches.Reset();
}

bool TerminalSkip::IsOnTerminal(Engine::Vec2 position) const
{
    const Terminal* target = terminal.Get();
    if (!target)
        return false;
    return target->Output().Object().WorldRect().Contains(position) || target->Input().Object().WorldRect().Contains(position);
}

void TerminalSkip::Skip()
{
    Terminal* target = terminal.Get();
    if (!target || !target->Output().IsPrinting())
        return;
    // Without a navigator no dialog can be detected, and the skip goes ahead.
    if (const Common::UI::IScreenNavigator* navigator = screens.Get(); navigator && navigator->DialogIsOpen())
        return;
    target->Output().Finish();
}

}  // namespace Keyloom::Terminal
