// The scene drawn into character cells from its widgets alone: fills, pictures, text with its
// markup, thin lines, and the opacity of panel groups.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include "engine/Core/Scene.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/PanelGroup.h"
#include "engine/backend/tui/TuiSceneRenderer.h"
#include "support/PngFile.h"

namespace {

using Engine::CellGrid;
using Engine::CellMapping;
using Engine::Color;
using Engine::RectLayout;
using Engine::Rgb;

class TuiSceneRendererTest : public ::testing::Test {
protected:
    TuiSceneRendererTest() { scene.SetCanvasSize({100, 100}); }

    // A canvas of 100 x 100 units on 10 x 10 cells: one cell is 10 x 10 units.
    CellGrid Draw(Engine::TuiSceneRenderer& renderer)
    {
        scene.Flush();
        scene.UpdateLayout();
        CellGrid grid(10, 10);
        renderer.Draw(scene, CellMapping({100, 100}, 10, 10), grid);
        return grid;
    }
    CellGrid Draw()
    {
        Engine::TuiSceneRenderer renderer({});
        return Draw(renderer);
    }
    Engine::Image& Fill(const std::string& name, RectLayout layout, std::uint32_t rgb, float alpha = 1, Engine::SceneObject* parent = nullptr)
    {
        auto& object = scene.CreateObject(name, parent);
        object.Layout() = layout;
        auto& image = object.AddComponent<Engine::Image>();
        image.color = Color::FromRgb(rgb, alpha);
        return image;
    }
    Engine::Label& Text(const std::string& text, RectLayout layout, Engine::SceneObject* parent = nullptr)
    {
        auto& object = scene.CreateObject("Text", parent);
        object.Layout() = layout;
        auto& label = object.AddComponent<Engine::Label>();
        label.text = text;
        label.color = Color::FromRgb(0x33FF66);
        return label;
    }

    // A button as the screens make one: a face on its own object, a line along its foot and a
    // caption as large as the face.
    Engine::SceneObject& Button(RectLayout layout, std::uint32_t face, float faceAlpha, std::uint32_t caption, const std::string& text)
    {
        auto& image = Fill("Button", layout, face, faceAlpha);
        image.raycastTarget = true;
        image.Object().AddComponent<Engine::Button>();
        Fill("Line", RectLayout{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 2}}, 0x33FF66, 1, &image.Object()).raycastTarget = false;
        auto& label = Text(text, RectLayout::Stretch(), &image.Object());
        label.color = Color::FromRgb(caption);
        label.alignment = Engine::TextAlignment::Center;
        return image.Object();
    }
    // A key as the keyboard makes one: a frame behind a face of its own that holds the caption.
    Engine::SceneObject& Key(RectLayout layout, const std::string& caption, std::uint32_t face = 0x000000, float frameAlpha = 1)
    {
        auto& frame = Fill("Key", layout, 0xFFFFFF, frameAlpha);
        frame.raycastTarget = false;
        frame.Object().AddComponent<Engine::Button>();
        auto& faceImage = Fill("Face", RectLayout::Stretch(2, 2, 2, 2), face, 1, &frame.Object());
        faceImage.raycastTarget = true;
        auto& label = Text(caption, RectLayout::Stretch(), &faceImage.Object());
        label.alignment = Engine::TextAlignment::Center;
        label.color = Color::FromRgb(0xFFFFFF);
        return frame.Object();
    }
    static bool IsLine(char32_t ch) { return ch == U'▁' || ch == U'▔' || ch == U'─' || ch == U'│' || ch == U'▏' || ch == U'▕'; }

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

// Outline and filled buttons come out in one style, their caption on one run of faintly filled
// cells with nothing drawn through or under it; the rows above and below stay clear.
TEST_F(TuiSceneRendererTest, ButtonsAreOneStyleOfCaptionOnARunOfCells)
{
    struct Case {
        const char* name;
        std::uint32_t face;
        float faceAlpha;
        std::uint32_t caption;
    };
    for (const Case& c : {Case{"outline", 0x33FF66, 0.14f, 0x33FF66}, Case{"filled", 0x33FF66, 1, 0x050A06}}) {
        SCOPED_TRACE(c.name);
        scene.Clear();
        Button(RectLayout::At({0, 0}, {100, 30}, {0, 20}), c.face, c.faceAlpha, c.caption, "GO ON");
        const CellGrid grid = Draw();
        for (int column = 0; column < 10; ++column) {
            EXPECT_FALSE(IsLine(grid.At(column, 3).ch)) << column;
            EXPECT_EQ(grid.At(column, 2).bg, (Rgb{0, 0, 0})) << column;
            EXPECT_EQ(grid.At(column, 4).bg, (Rgb{0, 0, 0})) << column;
            EXPECT_FALSE(IsLine(grid.At(column, 4).ch)) << column;
        }
        const Engine::Rgb run = Rgb{0, 0, 0}.Mix(Rgb{0x33, 0xFF, 0x66}, 0.2f);
        EXPECT_EQ(grid.At(0, 3).bg, run);
        EXPECT_EQ(grid.At(2, 3).ch, U'G');
        EXPECT_EQ(grid.At(2, 3).fg, (Rgb{0x33, 0xFF, 0x66}));
    }
}

// A frame round a key is drawn with box characters round its cells; a second caption line (the
// letter's mark) goes on the row below the letter without moving it. A key too low for a frame
// shows its caption's row in the frame's colour, the letter dark on it.
TEST_F(TuiSceneRendererTest, FramedKeysKeepTheirLetterInPlaceUnderAMark)
{
    struct Case {
        const char* caption;
        char32_t below;  // what ends under the letter
    };
    for (const Case& c : {Case{"Q", U'─'}, Case{"Q\n•", U'•'}}) {
        SCOPED_TRACE(c.caption);
        scene.Clear();
        Key(RectLayout::At({0, 0}, {60, 30}, {10, 20}), c.caption);
        const CellGrid grid = Draw();
        // Six columns less the gap, less one more for a middle column: five.
        EXPECT_EQ(grid.At(1, 2).ch, U'┌');
        EXPECT_EQ(grid.At(5, 2).ch, U'┐');
        EXPECT_EQ(grid.At(1, 3).ch, U'│');
        EXPECT_EQ(grid.At(5, 3).ch, U'│');
        EXPECT_EQ(grid.At(1, 4).ch, U'└');
        EXPECT_EQ(grid.At(5, 4).ch, U'┘');
        EXPECT_EQ(grid.At(3, 3).ch, U'Q');
        EXPECT_EQ(grid.At(3, 4).ch, c.below);
        EXPECT_EQ(grid.At(6, 3).ch, U' ') << "a free column after the key";
    }

    scene.Clear();
    Key(RectLayout::At({0, 0}, {50, 20}, {10, 20}), "Q");
    const CellGrid low = Draw();
    EXPECT_EQ(low.At(2, 2).ch, U'Q');
    EXPECT_EQ(low.At(2, 2).fg, (Rgb{0, 0, 0}));
    for (int column = 1; column < 4; ++column) {
        EXPECT_EQ(low.At(column, 2).bg, (Rgb{255, 255, 255})) << column;
        EXPECT_EQ(low.At(column, 3).bg, (Rgb{0, 0, 0})) << column;
    }
    // Without a frame (the setting off) the face alone is drawn, over all the key's cells.
    scene.Clear();
    Key(RectLayout::At({0, 0}, {50, 30}, {10, 20}), "Q", 0x808080, 0);
    const CellGrid plain = Draw();
    EXPECT_EQ(plain.At(1, 2).ch, U' ');
    EXPECT_EQ(plain.At(1, 2).bg, (Rgb{128, 128, 128}));
    EXPECT_EQ(plain.At(3, 4).bg, (Rgb{128, 128, 128}));
    EXPECT_EQ(plain.At(2, 3).ch, U'Q');
}

// A key tried already, in high contrast: a face as dark as the keyboard and no frame. It keeps its
// outline, dashed, in its letter's colour; a dim face that shows as a block needs none.
TEST_F(TuiSceneRendererTest, KeysShowingNeitherFaceNorFrameKeepADashedOutline)
{
    const Rgb grey{0x8C, 0x8C, 0x8C};
    auto key = [&](RectLayout layout, std::uint32_t face) {
        scene.Clear();
        Engine::SceneObject& object = Key(layout, "A", face, 0);
        for (Engine::Label* label : object.GetComponentsInChildren<Engine::Label>())
            label->color = Color::FromRgb(0x8C8C8C);
        return Draw();
    };
    const CellGrid tall = key(RectLayout::At({0, 0}, {60, 30}, {10, 20}), 0x000000);
    EXPECT_EQ(tall.At(1, 2).ch, U'┌');
    EXPECT_EQ(tall.At(3, 2).ch, U'╌');
    EXPECT_EQ(tall.At(1, 3).ch, U'╎');
    EXPECT_EQ(tall.At(5, 3).ch, U'╎');
    EXPECT_EQ(tall.At(5, 4).ch, U'┘');
    EXPECT_EQ(tall.At(1, 3).fg, grey);
    EXPECT_EQ(tall.At(3, 3).ch, U'A');

    const CellGrid low = key(RectLayout::At({0, 0}, {50, 20}, {10, 20}), 0x000000);
    EXPECT_EQ(low.At(1, 2).ch, U'╎');
    EXPECT_EQ(low.At(2, 2).ch, U'A');
    EXPECT_EQ(low.At(3, 2).ch, U'╎');
    EXPECT_EQ(low.At(3, 2).fg, grey);

    const CellGrid dim = key(RectLayout::At({0, 0}, {60, 30}, {10, 20}), 0x1A1A1A);
    EXPECT_EQ(dim.At(1, 2).ch, U' ');
    EXPECT_EQ(dim.At(1, 3).ch, U' ');
    EXPECT_EQ(dim.At(1, 3).bg, (Rgb{0x1A, 0x1A, 0x1A}));
}

// Bars of a chart whose rectangles touch keep to their text's row each, in blocks lower than a
// row so that neighbours never run together, their counts beside them in their colour.
TEST_F(TuiSceneRendererTest, BarsHoldingTheirCountAreOneRowEach)
{
    for (int i = 0; i < 2; ++i) {
        auto& bar = Fill("Bar", RectLayout::At({0, 0}, {60, 20}, {20, 20.f * static_cast<float>(i)}), 0x33FF66);
        auto& count = Text(std::to_string(i + 1), RectLayout::Stretch(), &bar.Object());
        count.alignment = Engine::TextAlignment::Right;
        count.color = Color::FromRgb(0x000000);
    }
    const CellGrid grid = Draw();
    std::vector<int> rows;
    for (int row = 0; row < 10; ++row)
        if (grid.At(4, row).ch != U' ') {
            rows.push_back(row);
            EXPECT_EQ(grid.At(4, row).ch, U'▆');
            EXPECT_EQ(grid.At(4, row).bg, (Rgb{0, 0, 0}));
        }
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(grid.At(9, rows[0]).ch, U'1');
    EXPECT_EQ(grid.At(9, rows[1]).ch, U'2');
    EXPECT_EQ(grid.At(9, rows[1]).fg, (Rgb{0x33, 0xFF, 0x66}));
}

// Inside a switch, a swatch lower than half a row and an icon with words both show on the
// caption's row; the icon as its words.
TEST_F(TuiSceneRendererTest, SwatchesAndIconWordsShowOnTheirControlsRow)
{
    auto& row = Button(RectLayout::At({0, 0}, {100, 20}, {0, 40}), 0x33FF66, 0.14f, 0x33FF66, "");
    Fill("Swatch", RectLayout::At({0, 0.5f}, {20, 4}, {10, 0}), 0xFFEB04, 1, &row).raycastTarget = false;
    auto& icon = Fill("Icon", RectLayout::At({0.5f, 0.5f}, {10, 10}), 0x33FF66, 1, &row);
    icon.raycastTarget = false;
    icon.picture = "nowhere.png";
    icon.altText = "SOUND ON";
    const CellGrid grid = Draw();
    EXPECT_EQ(grid.At(1, 5).bg, (Rgb{0xFF, 0xEB, 0x04}));
    EXPECT_EQ(grid.At(2, 5).bg, (Rgb{0xFF, 0xEB, 0x04}));
    std::u32string words;
    for (int column = 0; column < 10; ++column)
        words += grid.At(column, 5).ch;
    EXPECT_NE(words.find(U"SOUND ON"), std::u32string::npos);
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
    const auto assets = std::filesystem::temp_directory_path() / ("keyloom-tui-pictures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(assets);
    // Left half red, right half blue.
    std::vector<std::uint8_t> split;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            split.insert(split.end(), {static_cast<std::uint8_t>(x < 10 ? 255 : 0), 0, static_cast<std::uint8_t>(x < 10 ? 0 : 255), 255});
    ASSERT_TRUE(Engine::Testing::WritePng(assets / "split.png", 20, 10, split));

    Fill("Picture", RectLayout::At({0, 0}, {100, 50}), 0xFFFFFF).picture = "split.png";
    Fill("Missing", RectLayout::At({0, 0}, {100, 50}, {0, 50}), 0x00FF00).picture = "nowhere.png";
    int warnings = 0;
    Engine::TuiSceneRenderer renderer({assets, {}, [&](Engine::LogSeverity, const std::string&) { ++warnings; }});
    CellGrid grid = Draw(renderer);
    EXPECT_EQ(grid.At(0, 0).bg, (Rgb{255, 0, 0}));
    EXPECT_EQ(grid.At(9, 4).bg, (Rgb{0, 0, 255}));
    EXPECT_EQ(grid.At(5, 8).bg, (Rgb{0, 255, 0}));
    grid = Draw(renderer);
    EXPECT_EQ(warnings, 1) << "a missing picture is reported once";
    std::filesystem::remove_all(assets);
}

}  // namespace
