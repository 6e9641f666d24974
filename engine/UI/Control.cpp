#include "engine/UI/Control.h"

#include "engine/UI/InputRouter.h"

namespace Engine {

void Control::OnAttached() { InputRouter::Of(GetScene()); }

}  // namespace Engine
