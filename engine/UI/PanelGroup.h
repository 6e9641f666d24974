#pragma once
// Applies an opacity, an input switch and a touch-catching switch to every control below its
// object. Groups multiply down the tree unless a group ignores the groups above it.

#include "engine/Core/Component.h"

namespace Engine {

class SceneObject;

class PanelGroup : public Component {
public:
    float alpha = 1;               // 0..1
    bool interactable = true;      // controls below take input
    bool blocksRaycasts = true;    // controls below can be hit by touches at all
    bool ignoreParentGroups = false;

    // The combined values for an object, over all groups from it up to the top (or to a group
    // that ignores its parents).
    static float EffectiveAlpha(const SceneObject& object);
    static bool AllowsInput(const SceneObject& object);
    static bool AllowsHits(const SceneObject& object);
};

}  // namespace Engine
