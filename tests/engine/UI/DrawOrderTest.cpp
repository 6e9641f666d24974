// The opacity every image is drawn with comes from the panel groups of its object and of its
// ancestors, up to a group that ignores its parents, with disabled groups left out and objects
// that are fully clear passed over, as PanelGroup::EffectiveAlpha tells it for one object.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Core/Scene.h"
#include "engine/UI/DrawOrder.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/PanelGroup.h"

namespace {

using Engine::PanelGroup;

TEST(DrawOrderTest, EachImageGetsTheOpacityOfItsGroupsInDrawOrder)
{
    Engine::Scene scene{[](Engine::LogSeverity, const std::string&) {}};
    auto object = [&](const char* name, Engine::SceneObject* parent, bool image = true) -> Engine::SceneObject& {
        auto& o = scene.CreateObject(name, parent);
        if (image)
            o.AddComponent<Engine::Image>();
        return o;
    };
    auto group = [](Engine::SceneObject& o, float alpha, bool ignoreParents = false) -> PanelGroup& {
        auto& g = o.AddComponent<PanelGroup>();
        g.alpha = alpha;
        g.ignoreParentGroups = ignoreParents;
        return g;
    };
    auto& root = object("Root", nullptr, false);
    group(root, 0.5f);
    object("Plain", &root);
    auto& half = object("Half", &root);
    group(half, 0.5f);
    object("InHalf", &half);
    auto& own = object("Own", &root);
    group(own, 0.8f, true);
    object("InOwn", &own);
    auto& clear = object("Clear", &root);
    group(clear, 0);
    auto& back = object("BackInClear", &clear);
    group(back, 1, true);
    object("UnderClear", &clear);
    auto& off = object("DisabledGroup", &root);
    group(off, 0).SetEnabled(false);
    auto& twice = object("TwoGroups", &root);
    group(twice, 0.5f);
    group(twice, 2);  // clamped to 1
    object("Inactive", &root).SetActive(false);
    scene.Flush();

    std::vector<std::pair<std::string, float>> drawn;
    Engine::DrawOrder::Visit(
        scene,
        [&](const Engine::Image& image, float alpha) {
            drawn.emplace_back(image.Object().Name(), alpha);
            EXPECT_FLOAT_EQ(alpha, PanelGroup::EffectiveAlpha(image.Object())) << image.Object().Name();
        },
        [](const Engine::Label&, float) {});
    const std::vector<std::pair<std::string, float>> expected{
        {"Plain", 0.5f}, {"Half", 0.25f}, {"InHalf", 0.25f}, {"Own", 0.8f}, {"InOwn", 0.8f},
        {"BackInClear", 1}, {"DisabledGroup", 0.5f}, {"TwoGroups", 0.25f}};
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(drawn[i].first, expected[i].first);
        EXPECT_FLOAT_EQ(drawn[i].second, expected[i].second) << expected[i].first;
    }
}

}  // namespace
