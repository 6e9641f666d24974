// The scene drawn into character cells from its widgets alone: fills, pictures, text with its
// markup, thin lines, and the opacity of panel groups.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <unistd.h>

#include "engine/Core/Scene.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/PanelGroup.h"
#include "engine/backend/tui/TuiSceneRenderer.h"

namespace {

using Engine::CellGrid;
using Engine::CellMapping;
using Engine::Color;
using Engine::RectLayout;
using Engine::Rgb;

// Builds a small scene of panels, images and labels, draws it into a 10 x 10 grid and reads single
// cells back. Fill and Text add widgets straight to the scene and return them for further changes,
// and either form of Draw brings the layout up to date before it renders into a new grid. Widgets
// drawn later lie over earlier ones, so the order in which a test creates them matters. Tests that
// draw twice pass in their own renderer, which lets them see what it remembers from one frame to
// the next.
class TuiSceneRendererTest : public ::testing::Test {
protected:
    TuiSceneRendererTest() { scene.SetCanvasSize({100, 100}); }

    // A canvas of 100 x 100 units on 10 x 10 cells: one cell is 10 x 10 units.
    CellGrid Draw(Engine::TuiSceneRenderer& renderer)
    {
        // Widgets are created and changed right up to this call, so the scene has to be flushed
        // and laid out before the renderer reads any rectangle.
        scene.Flush();
        scene.UpdateLayout();
        CellGrid grid(10, 10);
        renderer.Draw(scene, CellMapping({100, 100}, 10, 10), grid);
        return grid;
    }
    // Uses a new renderer for the call, so no state carries over from an earlier draw.
    CellGrid Draw()
    {
        Engine::TuiSceneRenderer renderer({});
        return Draw(renderer);
    }
    Engine::Image& Fill(const std::string& name, RectLayout layout, std::uint32_t rgb, float alpha = 1)
    {
        auto& object = scene.CreateObject(name);
        object.Layout() = layout;
        auto& image = object.AddComponent<Engine::Image>();
        image.color = Color::FromRgb(rgb, alpha);
        return image;
    }
    Engine::Label& Text(const std::string& text, RectLayout layout)
    {
        auto& object = scene.CreateObject("Text");
        object.Layout() = layout;
        auto& label = object.AddComponent<Engine::Label>();
        label.text = text;
        label.color = Color::FromRgb(0x33FF66);
        return label;
    }

    Engine::Scene scene{[](Engine::LogSeverity, const std::string&) {}};
};

TEST_F(TuiSceneRendererTest, AnImageFillsTheCellsItCoversAndATranslucentOneDimsThem)
{
    // Fifty of the 100 units across are columns 0 to 4. The veil after it is 30 units high, which
    // makes rows 0 to 2, so row 9 shows the red and the bare black undimmed.
    Fill("Back", RectLayout::At({0, 0}, {50, 100}), 0xFF0000);
    Fill("Veil", RectLayout::At({0, 0}, {100, 30}), 0x0000FF, 0.5f);
    const CellGrid grid = Draw();
    EXPECT_EQ(grid.At(4, 9).bg, (Rgb{255, 0, 0}));
    EXPECT_EQ(grid.At(5, 9).bg, (Rgb{0, 0, 0}));
    // Half of red 255 plus half of blue 255 gives 127.5 in both channels, rounded up to 128. Over
    // the black of column 9 just the blue half is left.
    EXPECT_EQ(grid.At(0, 0).bg, (Rgb{128, 0, 128}));
    EXPECT_EQ(grid.At(9, 0).bg, (Rgb{0, 0, 128}));
}

TEST_F(TuiSceneRendererTest, LabelsTakeOneCellPerCharacterWithTheirMarkupColours)
{
    // The tags take no cells, so c lands in column 2 right after ab. The newline starts row 1 at
    // column 0, which puts the t of two in column 5, after the four letters of line and a space.
    Text("ab<color=#FFEB04>c</color>\nline two", RectLayout::At({0, 0}, {100, 20}));
    const CellGrid grid = Draw();
    EXPECT_EQ(grid.At(0, 0).ch, U'a');
    EXPECT_EQ(grid.At(1, 0).fg, (Rgb{0x33, 0xFF, 0x66}));
    EXPECT_EQ(grid.At(2, 0).ch, U'c');
    EXPECT_EQ(grid.At(2, 0).fg, (Rgb{0xFF, 0xEB, 0x04}));
    EXPECT_EQ(grid.At(0, 1).ch, U'l');
    EXPECT_EQ(grid.At(5, 1).ch, U't');
}

TEST_F(TuiSceneRendererTest, TextOnAFaceKeepsTheFaceAndAnOpaqueCoverHidesIt)
{
    Fill("Face", RectLayout::At({0, 0}, {100, 10}), 0x00FF00);
    Text("ok", RectLayout::At({0, 0}, {100, 10}));
    // Created last, so it lies over both the face and the text, but it is one cell wide: the o in
    // column 0 is wiped to a space while the k in column 1 keeps the green behind it.
    Fill("Cover", RectLayout::At({0, 0}, {10, 10}), 0x000080);
    const CellGrid grid = Draw();
    EXPECT_EQ(grid.At(0, 0).ch, U' ');
    EXPECT_EQ(grid.At(0, 0).bg, (Rgb{0, 0, 0x80}));
    EXPECT_EQ(grid.At(1, 0).ch, U'k');
    EXPECT_EQ(grid.At(1, 0).bg, (Rgb{0, 0xFF, 0}));
}

TEST_F(TuiSceneRendererTest, TruncatingLabelsDropTheLinesOutsideTheirRows)
{
    auto& label = Text("1\n2\n3\n4", RectLayout::At({0, 0}, {100, 20}, {0, 40}));
    label.alignment = Engine::TextAlignment::BottomLeft;
    label.verticalOverflow = Engine::VerticalOverflow::Truncate;
    const CellGrid grid = Draw();
    EXPECT_EQ(grid.At(0, 4).ch, U'3');
    EXPECT_EQ(grid.At(0, 5).ch, U'4');
    EXPECT_EQ(grid.At(0, 3).ch, U' ');
    EXPECT_EQ(grid.At(0, 2).ch, U' ');
}

TEST_F(TuiSceneRendererTest, ImagesThinnerThanACellBecomeLines)
{
    // A button's underline at the foot of its row, and a rule through the middle of another.
    Fill("Underline", RectLayout::At({0, 0}, {100, 2}, {0, 16}), 0x33FF66);
    // Units 44 to 46 lie in the middle of row 4, hence the centred line; the underline at 16 to 18
    // lies in the lower part of row 1, hence the low one.
    Fill("Rule", RectLayout::At({0, 0}, {100, 2}, {0, 44}), 0x33FF66);
    // Two units wide from x 50, at the left edge of column 5, and 30 high from y 70, so it runs
    // down rows 7 to 9 as a left-edge bar.
    Fill("Bar", RectLayout::At({0, 0}, {2, 30}, {50, 70}), 0x33FF66);
    const CellGrid grid = Draw();
    EXPECT_EQ(grid.At(3, 1).ch, U'▁');
    EXPECT_EQ(grid.At(3, 4).ch, U'─');
    // A line is a character, so the image's colour goes to the foreground, not to the background
    // as with a fill.
    EXPECT_EQ(grid.At(3, 4).fg, (Rgb{0x33, 0xFF, 0x66}));
    EXPECT_EQ(grid.At(5, 8).ch, U'▏');
}

TEST_F(TuiSceneRendererTest, PanelGroupsFadeWhatTheyHold)
{
    auto& panel = scene.CreateObject("Panel");
    panel.Layout() = RectLayout::Stretch();
    auto& group = panel.AddComponent<Engine::PanelGroup>();
    auto& face = scene.CreateObject("Face", &panel);
    face.Layout() = RectLayout::Stretch();
    face.AddComponent<Engine::Image>().color = Color::FromRgb(0xFFFFFF);
    Engine::TuiSceneRenderer renderer({});
    // Alpha is changed between two draws of the same scene and renderer, so the second result also
    // shows that the group's opacity is read anew for a frame. White at 0.5 over black is 127.5,
    // rounded to 128.
    group.alpha = 0;
    EXPECT_EQ(Draw(renderer).At(5, 5).bg, (Rgb{0, 0, 0}));
    group.alpha = 0.5f;
    EXPECT_EQ(Draw(renderer).At(5, 5).bg, (Rgb{128, 128, 128}));
}

TEST_F(TuiSceneRendererTest, PicturesShowTheirColoursCellByCellAndBrokenOnesTheirTint)
{
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto assets = std::filesystem::temp_directory_path() / ("keyloom-tui-pictures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(assets);
    // Left half red, right half blue.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    // The 20 x 10 pixels are stretched over 10 x 5 cells, two pixels a cell each way, so the
    // colour changes between columns 4 and 5.
    SDL_Rect left{0, 0, 10, 10}, right{10, 0, 10, 10};
    SDL_FillRect(surface, &left, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
    SDL_FillRect(surface, &right, SDL_MapRGBA(surface->format, 0, 0, 255, 255));
    ASSERT_EQ(IMG_SavePNG(surface, (assets / "split.png").c_str()), 0);
    SDL_FreeSurface(surface);

    // A white tint leaves the picture's own colours as they are.
    Fill("Picture", RectLayout::At({0, 0}, {100, 50}), 0xFFFFFF).picture = "split.png";
    // This one covers rows 5 to 9. Its file does not exist, so the green tint fills the area in
    // its place.
    Fill("Missing", RectLayout::At({0, 0}, {100, 50}, {0, 50}), 0x00FF00).picture = "nowhere.png";
    int warnings = 0;
    Engine::TuiSceneRenderer renderer({assets, {}, [&](Engine::LogSeverity, const std::string&) { ++warnings; }});
    CellGrid grid = Draw(renderer);
    EXPECT_EQ(grid.At(0, 0).bg, (Rgb{255, 0, 0}));
    EXPECT_EQ(grid.At(9, 4).bg, (Rgb{0, 0, 255}));
    EXPECT_EQ(grid.At(5, 8).bg, (Rgb{0, 255, 0}));
    // The same renderer draws again, so the count stays at one only if it remembers that the
    // picture failed.
    grid = Draw(renderer);
    EXPECT_EQ(warnings, 1) << "a missing picture is reported once";
    std::filesystem::remove_all(assets);
}

}  // namespace
