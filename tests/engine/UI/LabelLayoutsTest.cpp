// The cache of label layouts lays a label out again when the cells it is laid out in change (a
// text terminal resized), not only when the label does.

#include <gtest/gtest.h>

#include <string>

#include "engine/Core/Scene.h"
#include "engine/UI/Label.h"
#include "engine/UI/LabelLayouts.h"

namespace {

TEST(LabelLayoutsTest, ALabelIsLaidOutInTheCellsAskedForOrElseInItsFontSize)
{
    Engine::Scene scene{[](Engine::LogSeverity, const std::string&) {}};
    scene.SetCanvasSize({100, 100});
    auto& object = scene.CreateObject("Text");
    object.Layout() = Engine::RectLayout::At({0, 0}, {40, 100});
    auto& label = object.AddComponent<Engine::Label>();
    label.text = "ab cd";
    label.fontSize = 10;  // 6 units a character: "ab cd" is 30 wide
    scene.Flush();
    scene.UpdateLayout();

    Engine::LabelLayouts layouts;
    layouts.BeginFrame();
    EXPECT_EQ(layouts.Of(label).Lines().size(), 1u);
    EXPECT_EQ(layouts.Of(label, Engine::FontMetrics{10, 10}).Lines().size(), 2u) << "50 wide in cells of 10";
    EXPECT_EQ(layouts.Of(label, Engine::FontMetrics{5, 10}).Lines().size(), 1u) << "25 wide in cells of 5";
    layouts.EndFrame();
    layouts.BeginFrame();
    EXPECT_EQ(layouts.Of(label, Engine::FontMetrics{10, 10}).Lines().size(), 2u);
    layouts.EndFrame();
}

}  // namespace
