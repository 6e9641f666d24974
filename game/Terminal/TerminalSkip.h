#pragma once
// Lets the player skip a text the terminal is typing: a touch anywhere on the terminal (its
// output and its input line) or Space finishes every text being typed at once, exactly as the
// typing would have left it, tags and callbacks included (TerminalOutput::Finish). Whatever waits
// after a text (the pause before the summary) keeps its length; without a touch or a key the pace
// is untouched. Return skips through the running program, which also decides what a Return means
// once nothing is being typed.
//
// Under a dialog nothing is skipped: the touch or the key belongs to the dialog.

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/Core/Math.h"

namespace Keyloom::Common::UI {
class IScreenNavigator;
}

namespace Keyloom::Terminal {

class Terminal;

class TerminalSkip : public Engine::Component {
public:
    // Scene settings.
    Engine::Handle<Terminal> terminal;
    Engine::Handle<Common::UI::IScreenNavigator> screens;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    // Finishes the typing when there is any and no dialog is up.
    void Skip();
    bool IsOnTerminal(Engine::Vec2 position) const;

    Engine::Subscription _keys;
    Engine::Subscription _touches;
};

}  // namespace Keyloom::Terminal
