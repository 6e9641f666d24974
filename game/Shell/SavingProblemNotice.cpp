/*
 * Logs every report while `logs` is on, but raises one dialog until Recovered is called: _told
 * blocks repeats, and _pending keeps the cause of an early report until OnStarted.
 */
#include "game/Shell/SavingProblemNotice.h"

#include "game/Modal/ModalWindowManager.h"
#include "utils/Runtime/DebugX.h"

namespace Keyloom::Shell {

std::string SavingProblemNotice::Message(const std::string& cause)
{
    return "Progress is not being saved: " + cause + ". The game goes on.";
}

void SavingProblemNotice::Report(const std::string& cause, const std::string& detail)
{
    if (logs)
        Ostrel::Utils::DebugX::LogWarning("Progress is not being saved (" + cause + "): " + detail);
    if (_told)
        return;
    _told = true;
    _pending = cause;
    if (_started)
        ShowDialog();
}

void SavingProblemNotice::Recovered()
{
    if (logs)
        Ostrel::Utils::DebugX::Log("Progress is being saved again");
    // Only the block on repeats is lifted; a cause still pending is shown at the start all the
    // same.
    _told = false;
}

void SavingProblemNotice::OnStarted()
{
    _started = true;
    if (_pending)
        ShowDialog();
}

void SavingProblemNotice::ShowDialog()
{
    // Needs a pending cause, which both callers make sure of.
    const std::string cause = *_pending;
    _pending.reset();
    if (Modal::ModalWindowManager* modals = dialogs.Get())
        modals->ShowOk(Message(cause), Title);
}

}  // namespace Keyloom::Shell
