#pragma once
// Tells the player, once, that progress is not being saved and why (a full disk, a read-only
// data folder): a dialog over whatever screen is up, and a warning in the log. The store keeps
// playing on values in memory; this only makes sure the player knows before losing them.
// A problem reported before the scene has started is shown when it starts.

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"

#include <optional>
#include <string>

namespace Keyloom::Modal {
class ModalWindowManager;
}

namespace Keyloom::Shell {

class SavingProblemNotice : public Engine::Component {
public:
    static constexpr const char* Title = "NOT SAVED";

    // Scene settings.
    Engine::Handle<Modal::ModalWindowManager> dialogs;
    // Off where the program says the problem in its own log line (on the desktop, standard error
    // hears it from the program, before the scene exists and after it is gone too).
    bool logs = true;

    // `cause` in a few words ("the disk is full"), `detail` the store's own message for the log.
    void Report(const std::string& cause, const std::string& detail);
    // Saving works again: the next problem is told again.
    void Recovered();

    static std::string Message(const std::string& cause);

protected:
    void OnStarted() override;

private:
    void ShowDialog();

    bool _started = false;
    bool _told = false;
    std::optional<std::string> _pending;
};

}  // namespace Keyloom::Shell
