/*
 * Moves the object among its siblings, either on creation or when SetIndex is called.
 */
#include "utils/Runtime/Components/SiblingIndexSetter.h"

#include <cstddef>

#include "engine/Core/SceneObject.h"

namespace Ostrel::Utils {

void SiblingIndexSetter::OnCreated()
{
    if (setOnCreated)
        SetIndex();
}

void SiblingIndexSetter::SetIndex()
{
    // Negative values are caught before the cast, which would turn -1 into the largest
    // std::size_t.
    Object().SetSiblingIndex(desiredIndex < 0 ? 0 : static_cast<std::size_t>(desiredIndex));
}

}  // namespace Ostrel::Utils
