#include "utils/Runtime/ScrollViewExtension.h"

#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/ScrollView.h"

namespace Ostrel::Utils {

namespace {

Engine::Vec2 PivotPoint(const Engine::SceneObject& object)
{
    const Engine::Rect& rect = object.WorldRect();
    const Engine::Vec2 pivot = object.Layout().pivot;
    return {rect.x + pivot.x * rect.width, rect.y + pivot.y * rect.height};
}

}  // namespace

void ScrollViewExtension::SnapTo(Engine::ScrollViewBase& scroll, const Engine::SceneObject& target)
{
    Engine::Scene& scene = scroll.GetScene();
    scene.UpdateLayout();
    Engine::SceneObject* content = scroll.content.Get();
    if (!content)
        content = &scroll.Object();
    // Both positions in the view's space: the content moves by what parts the target from its
    // place of rest, whatever the content's anchors.
    const Engine::Vec2 origin = PivotPoint(scroll.Object());
    const Engine::Vec2 rest{origin.x, origin.y + TargetOffset};
    const Engine::Vec2 now = PivotPoint(target);
    Engine::Vec2& anchored = content->Layout().anchoredPosition;
    anchored = {anchored.x + rest.x - now.x, anchored.y + rest.y - now.y};
    scene.UpdateLayout();
}

}  // namespace Ostrel::Utils
