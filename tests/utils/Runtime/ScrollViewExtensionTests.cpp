// ScrollViewExtension::SnapTo: the target comes to rest 100 units below the view's origin, from
// wherever the content was and however it is anchored.

#include "engine/Core/Scene.h"
#include "engine/UI/ScrollView.h"
#include "utils/Runtime/ScrollViewExtension.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace Ostrel::Utils::Tests {
namespace {

// The smallest concrete scroll view: with a count of 0 it needs no cells, so the content object
// can be built by hand. CreateCell throws, so a request for a cell would not pass unnoticed.
class EmptyScrollView final : public Engine::ScrollViewBase {
protected:
    int Count() const override { return 0; }
    Engine::ScrollCellBase& CreateCell(Engine::SceneObject&) override { throw std::logic_error("no cells"); }
    void BindCell(Engine::ScrollCellBase&, int) override {}
};

TEST(ScrollViewExtensionTest, SnapToBringsTheTargetToRestBelowTheViewsOrigin)
{
    // Anchor and start place the content in the view; targetAt places the target inside the
    // content.
    struct Case {
        const char* name;
        Engine::Vec2 contentAnchor;
        Engine::Vec2 contentStart;
        Engine::Vec2 targetAt;
    };
    // The result must not depend on the start. In the first two cases the content's corner ends at
    // (0 - 300, 100 - 900) = (-300, -800) from the view's corner, in the third at (-10, -1400). In
    // the last the target starts at -800 + 200 = -600, so the content has to move down, to (-50,
    // -100).
    for (const Case c : {Case{"content at the top left", {0, 0}, {0, 0}, {300, 900}},
                         Case{"content scrolled already", {0, 0}, {-40, -500}, {300, 900}},
                         Case{"content anchored at the middle", {0.5f, 0.5f}, {20, 30}, {10, 1500}},
                         Case{"a target above the origin", {0, 0}, {0, -800}, {50, 200}}}) {
        SCOPED_TRACE(c.name);
        // The log callback discards its messages.
        Engine::Scene scene{[](Engine::LogSeverity, const std::string&) {}};
        auto& view = scene.CreateObject("View");
        view.Layout() = Engine::RectLayout::At({0, 0}, {600, 800}, {100, 200});
        auto& scroll = view.AddComponent<EmptyScrollView>();
        auto& content = view.CreateChild("Content");
        content.Layout() = Engine::RectLayout::At(c.contentAnchor, {600, 3000}, c.contentStart);
        scroll.content = &content;
        auto& target = content.CreateChild("Target");
        target.Layout() = Engine::RectLayout::At({0, 0}, {100, 50}, c.targetAt);
        scene.RunFrame(0);

        ScrollViewExtension::SnapTo(scroll, target);

        const Engine::Rect viewRect = view.WorldRect();
        const Engine::Rect targetRect = target.WorldRect();
        // Both pivots are the top-left corners here.
        EXPECT_FLOAT_EQ(targetRect.x, viewRect.x);
        // Y grows downwards, so adding the offset puts the target below the view's top edge.
        EXPECT_FLOAT_EQ(targetRect.y, viewRect.y + ScrollViewExtension::TargetOffset);
    }
}

}  // namespace
}  // namespace Ostrel::Utils::Tests
