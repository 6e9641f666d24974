#pragma once
// The way between the screens, as a screen or a feature sees it: the shell's UI manager is the
// one there is, handed to whoever needs it when the scene is assembled. Held through a Handle, so
// a navigator gone first reads as none.

#include <memory>
#include <string>

namespace Keyloom::Common::UI {

class IScreenNavigator {
public:
    virtual void ShowMenu() = 0;
    virtual void ShowGame() = 0;
    // The statistics screen, over the current one; CloseStats goes back to it.
    virtual void ShowStats() = 0;
    virtual void CloseStats() = 0;
    // The archive of past dailies, over the current screen; CloseArchive goes back to it.
    virtual void ShowArchive() = 0;
    virtual void CloseArchive() = 0;
    // A dialog with the message and an OK button, over whatever screen is up.
    virtual void Tell(const std::string& message, const std::string& title) = 0;
    // Whether a dialog is up over the screens.
    virtual bool DialogIsOpen() const = 0;
    // A key typed while a dialog is up goes nowhere, and the dialog shows it did; false when no
    // dialog is up to take it.
    virtual bool RefuseKeyUnderDialog() = 0;

    // What a Handle needs: the token that dies with the navigator.
    virtual std::weak_ptr<char> Token() const = 0;

protected:
    ~IScreenNavigator() = default;
};

}  // namespace Keyloom::Common::UI
