// A label with more lines than its rectangle holds: by default they run over its edge, and a
// truncating label (the terminal's output) shows only the lines that fit entirely.

#include <gtest/gtest.h>

#include <SDL.h>
#include <cstring>
#include <ostream>
#include <string>

#include "engine/Core/Scene.h"
#include "engine/UI/Label.h"
#include "engine/backend/sdl/SceneScreenshot.h"

namespace {

constexpr const char* FullBlock = "\xE2\x96\x88";  // fills its whole character cell

struct OverflowCase {
    const char* name;
    Engine::VerticalOverflow overflow;
    bool drawnAbove;
};
void PrintTo(const OverflowCase& c, std::ostream* os) { *os << c.name; }

class LabelOverflowRenderTest : public ::testing::TestWithParam<OverflowCase> {
protected:
    static bool IsGreen(SDL_Surface& surface, int x, int y)
    {
        Uint32 value = 0;
        std::memcpy(&value, static_cast<const Uint8*>(surface.pixels) + y * surface.pitch + x * 4, 4);
        Uint8 r, g, b;
        SDL_GetRGB(value, surface.format, &r, &g, &b);
        return r < 10 && g > 245 && b < 10;
    }
};

TEST_P(LabelOverflowRenderTest, LinesBeyondTheRectangleFollowTheLabelsSetting)
{
    Engine::Scene scene{[](Engine::LogSeverity, const std::string&) {}};
    // 100-unit text has lines of 132 units: the rectangle holds three of the six.
    auto& box = scene.CreateObject("Output");
    box.Layout() = Engine::RectLayout::At({0, 0}, {600, 3 * 132}, {100, 1000});
    auto& label = box.AddComponent<Engine::Label>();
    label.fontSize = 100;
    label.color = Engine::Color::FromRgb(0x00FF00);
    label.alignment = Engine::TextAlignment::BottomLeft;
    label.verticalOverflow = GetParam().overflow;
    for (int i = 0; i < 6; ++i)
        label.text += std::string(FullBlock) + "\n";
    label.text.pop_back();
    scene.Flush();

    const Engine::SurfacePtr shot = Engine::RenderSceneToSurface(scene, KEYLOOM_ASSETS_DIR);
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(IsGreen(*shot, 130, 1000 + 66 + row * 132)) << "line " << row << " inside the rectangle";
    EXPECT_EQ(IsGreen(*shot, 130, 1000 - 66), GetParam().drawnAbove) << "the line just above the rectangle";
    EXPECT_EQ(IsGreen(*shot, 130, 1000 - 2 * 132 - 66), GetParam().drawnAbove) << "the first line";
}

INSTANTIATE_TEST_SUITE_P(Settings, LabelOverflowRenderTest,
                         ::testing::Values(OverflowCase{"Overflow", Engine::VerticalOverflow::Overflow, true},
                                           OverflowCase{"Truncate", Engine::VerticalOverflow::Truncate, false}),
                         [](const ::testing::TestParamInfo<OverflowCase>& info) { return std::string(info.param.name); });

}  // namespace
