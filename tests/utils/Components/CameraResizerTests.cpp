// CameraResizer: which shape it picks for a screen (ties keep the earlier entry), the view it
// gives the camera, when it resizes again, and what it does without settings or a camera.

#include "engine/Core/Camera.h"
#include "utils/Runtime/Components/CameraResizer.h"
#include "utils/Components/ComponentScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace Ostrel::Utils::Tests {
namespace {

using Engine::Vec2;

// The parameters are not in field order: the camera width comes before the optional offset here,
// but after it in the struct. The last field, the displayed ratio, starts at 0.
AspectRatioSettings Shape(float w, float h, float cameraWidth, float desired = 0)
{
    return {{w, h}, desired, cameraWidth, 0};
}

// Puts a camera and a resizer on one object and keeps plain pointers to both. The scene owns them,
// so the pointers hold as long as that object is not destroyed.
class CameraResizerTest : public ComponentScene {
protected:
    CameraResizerTest()
    {
        auto& object = scene.CreateObject("Camera");
        camera = &object.AddComponent<Engine::Camera>();
        resizer = &object.AddComponent<CameraResizer>();
    }

    void Screen(float w, float h) { scene.GetInput().SetScreen({w, h}, {0, 0, w, h}); }

    Engine::Camera* camera;
    CameraResizer* resizer;
};

TEST_F(CameraResizerTest, PicksTheNearestShapeAndKeepsTheEarlierOnATie)
{
    // The camera widths within a case differ, so the resulting view reveals which entry was
    // picked, even between two entries of the same shape. For the tablet, 1536 / 2048 is 0.75,
    // which matches 3:4 exactly, so entry 1 with width 20 gives a half height of 20 * 2048 / 1536
    // / 2, about 13.33.
    const struct {
        const char* name;
        Vec2 screen;
        std::vector<AspectRatioSettings> settings;
        int chosen;
    } cases[] = {
        {"phone portrait", {1080, 1920}, {Shape(9, 16, 10), Shape(3, 4, 20)}, 0},
        {"tablet", {1536, 2048}, {Shape(9, 16, 10), Shape(3, 4, 20)}, 1},
        {"wide desktop", {1920, 1080}, {Shape(9, 16, 10), Shape(3, 4, 20), Shape(16, 9, 30)}, 2},
        // 750 x 1000 is 0.75, exactly halfway between 0.5 and 1.
        {"tie, narrow first", {750, 1000}, {Shape(1, 2, 10), Shape(1, 1, 20)}, 0},
        {"tie, square first", {750, 1000}, {Shape(1, 1, 10), Shape(1, 2, 20)}, 0},
        {"same shape twice", {1080, 1920}, {Shape(3, 4, 10), Shape(9, 16, 20), Shape(9, 16, 30)}, 1},
        {"a shape without height loses", {1080, 1920}, {Shape(9, 0, 10), Shape(1, 1, 20)}, 1},
        {"one shape, far off", {1920, 1080}, {Shape(9, 16, 10)}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resizer->aspectRatioSettings = c.settings;
        Screen(c.screen.x, c.screen.y);
        // Resize works at once, so the view can be checked without running a frame.
        resizer->Resize();
        const float width = c.settings[static_cast<std::size_t>(c.chosen)].cameraWidth;
        EXPECT_FLOAT_EQ(camera->orthographicSize, width * c.screen.y / c.screen.x * 0.5f);
        // The height is passed before the width. Comparing addresses proves that the result points
        // into the component's own list, so replacing that list ends the pointer's use.
        EXPECT_EQ(resizer->GetAspectRatioSettings(c.screen.y, c.screen.x), &resizer->aspectRatioSettings[static_cast<std::size_t>(c.chosen)]);
    }
}

// The half height is 10 * 1920 / 1080 / 2, about 8.889. The chosen entry's offset of 3 puts the
// bottom edge at -3, so the centre belongs at 8.889 - 3, about 5.889, whatever height the camera
// had before.
TEST_F(CameraResizerTest, ShowsTheChosenWidthWithTheBottomEdgeBelowZeroWhenItStarts)
{
    Screen(1080, 1920);
    camera->position = {4, 100};
    resizer->aspectRatioSettings = {Shape(9, 16, 10, 3), Shape(3, 4, 20, 1)};
    Frames(1);

    EXPECT_NEAR(camera->orthographicSize, 8.889f, 1e-3f);
    EXPECT_NEAR(camera->position.y, 8.889f - 3, 1e-3f);
    EXPECT_FLOAT_EQ(camera->position.x, 4) << "the horizontal position is kept";
    EXPECT_NEAR(camera->ViewWidth({1080, 1920}), 10, 1e-4f);
    // Screen y grows downwards, so 1920 is the bottom row of pixels.
    EXPECT_NEAR(camera->ScreenToWorld({540, 1920}, {1080, 1920}).y, -3, 1e-4f) << "bottom edge";
    const Vec2 corner = camera->WorldToScreen(camera->ScreenToWorld({0, 1920}, {1080, 1920}), {1080, 1920});
    EXPECT_NEAR(corner.x, 0, 1e-3f);
    EXPECT_NEAR(corner.y, 1920, 1e-3f);
    // The start and the per-frame check both run in this first frame. A single line shows that the
    // check did not resize a second time for an unchanged screen.
    EXPECT_EQ(Logged("Best aspect ratio settings for 0.5625 - (9, 16)"), 1u);
}

TEST_F(CameraResizerTest, ResizesAgainOnlyForChangesOfMoreThanTwoPixels)
{
    // The limit applies to each axis by itself and is exclusive: -2 on both axes still counts as
    // no change, while 2.5 on one axis is enough. For that case the new half height is 10 * 1920 /
    // 1082.5 / 2, about 8.868.
    const struct {
        Vec2 change;
        bool resizes;
    } cases[] = {
        {{2, 0}, false}, {{0, 2}, false}, {{-2, -2}, false}, {{3, 0}, true}, {{0, -3}, true}, {{2.5f, 0}, true},
    };
    resizer->aspectRatioSettings = {Shape(9, 16, 10)};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.change.x << ", " << c.change.y);
        Screen(1080, 1920);
        // The explicit call makes 1080 x 1920 the size later changes are measured from, whatever
        // the previous case left behind.
        resizer->Resize();
        Frames(1);
        const float before = camera->orthographicSize;
        Screen(1080 + c.change.x, 1920 + c.change.y);
        Frames(1);
        if (c.resizes)
            EXPECT_FLOAT_EQ(camera->orthographicSize, 10 * (1920 + c.change.y) / (1080 + c.change.x) * 0.5f);
        else
            EXPECT_EQ(camera->orthographicSize, before);
    }
}

// The camera's odd size of 7 would show any write to it. When settings arrive, the screen has not
// changed, yet the next frame resizes: the failed attempts must not count as having handled this
// screen size.
TEST_F(CameraResizerTest, WithoutSettingsLogsEveryFrameAndLeavesTheCameraUntilSettingsCome)
{
    Screen(1080, 1920);
    camera->orthographicSize = 7;
    Frames(3);
    // Once when it starts, then once a frame.
    EXPECT_EQ(Logged("You need to setup at least one aspect ratio setting for resizing to work."), 4u);
    EXPECT_EQ(camera->orthographicSize, 7);

    resizer->aspectRatioSettings = {Shape(9, 16, 10)};
    Frames(1);
    EXPECT_NEAR(camera->orthographicSize, 8.889f, 1e-3f);
}

// Going from 1080 x 1920 to 0 x 0 is far beyond the two-pixel limit, so the size change alone
// would ask for a resize. The view must survive because a ratio of 0 / 0 has no meaning.
TEST_F(CameraResizerTest, AScreenWithoutAreaKeepsTheLastView)
{
    resizer->aspectRatioSettings = {Shape(9, 16, 10)};
    Screen(1080, 1920);
    Frames(1);
    const float before = camera->orthographicSize;
    Screen(0, 0);  // a minimised window
    Frames(2);
    EXPECT_EQ(camera->orthographicSize, before);
}

// The fixture's own resizer runs in the same scene without settings and logs a different line, so
// the search is for the text about the camera.
TEST_F(CameraResizerTest, WithoutACameraLogsAndChangesNothing)
{
    auto& lone = scene.CreateObject("NoCamera").AddComponent<CameraResizer>();
    lone.aspectRatioSettings = {Shape(9, 16, 10)};
    Frames(2);
    EXPECT_GE(Logged("has no camera"), 1u);
    EXPECT_TRUE(sceneErrors.empty());
}

// The camera widths serve as labels. The ratios are 0.5625, 1.78, a height of zero, 0.5625 and
// 0.75, which gives the order 2, 5, 1, 4, 3: labels 1 and 4 tie and keep their order, and the
// shape without height sorts last rather than as infinitely wide.
TEST(CameraResizerSort, WidestShapeFirstAndEqualShapesKeepTheirOrder)
{
    Engine::Scene scene{[](Engine::LogSeverity, const std::string&) {}};
    auto& resizer = scene.CreateObject("Camera").AddComponent<CameraResizer>();
    resizer.aspectRatioSettings = {Shape(9, 16, 1), Shape(16, 9, 2), Shape(1, 0, 3), Shape(18, 32, 4), Shape(3, 4, 5)};
    resizer.Sort();
    std::vector<float> order;
    for (const auto& s : resizer.aspectRatioSettings)
        order.push_back(s.cameraWidth);
    EXPECT_EQ(order, (std::vector<float>{2, 5, 1, 4, 3}));
}

// The ratio is not kept up to date by itself: it stays 0 until RefreshReadOnly computes 9 / 16.
TEST(AspectRatioSettings, ReadOnlyShowsTheRatio)
{
    AspectRatioSettings settings = Shape(9, 16, 10);
    EXPECT_EQ(settings.readOnly, 0);
    settings.RefreshReadOnly();
    EXPECT_FLOAT_EQ(settings.readOnly, 0.5625f);
}

}  // namespace
}  // namespace Ostrel::Utils::Tests
