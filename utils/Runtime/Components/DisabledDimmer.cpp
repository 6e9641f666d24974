/*
 * Copies the control's state into the group's opacity, and changes nothing while either handle is
 * empty.
 */
#include "utils/Runtime/Components/DisabledDimmer.h"

namespace Ostrel::Utils {

void DisabledDimmer::Apply()
{
    Engine::Control* watched = control.Get();
    Engine::PanelGroup* dimmed = group.Get();
    if (watched && dimmed)
        dimmed->alpha = watched->interactable ? 1.f : disabledAlpha;
}

}  // namespace Ostrel::Utils
