/*
 * Draws small scenes with SDL's software renderer and compares single pixels with the colours
 * expected there. The fixture supplies a scene, a log and a temporary assets folder, and
 * BuildKnownScene places shapes whose coordinates the probes in several tests rely on. Some tests
 * take the short way through RenderSceneToSurface or SaveSceneScreenshot; others create the
 * surface, the renderer and an SdlSceneRenderer themselves, to choose the output size or to watch
 * Prepare, Execute and the glyph cache. Those tests call UpdateLayout on the scene before they
 * draw. Moving a shape means recomputing the probe points that aim at it.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Core/Scene.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/PanelGroup.h"
#include "engine/backend/sdl/SceneScreenshot.h"
#include "engine/backend/sdl/SdlSceneRenderer.h"

namespace {

namespace fs = std::filesystem;
using Engine::Color;
using Engine::RectLayout;
using Engine::Vec2;

struct Rgb {
    int r, g, b;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "rgb(" << c.r << "," << c.g << "," << c.b << ")"; }

// The point must lie inside the surface, and the surface must have four bytes a pixel, as nothing
// here checks either. Rows are found through pitch because they may be padded, and memcpy reads
// the value without assuming alignment. Alpha is decoded but dropped.
Rgb PixelAt(SDL_Surface& surface, int x, int y)
{
    const auto* row = static_cast<const Uint8*>(surface.pixels) + y * surface.pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + x * 4, 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, surface.format, &r, &g, &b, &a);
    return {r, g, b};
}

// Close enough for blended edges and rounding of the alpha.
bool Near(Rgb a, Rgb b, int tolerance = 3)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

constexpr Rgb Black{0, 0, 0};
constexpr Rgb Red{255, 0, 0};
constexpr Rgb Green{0, 255, 0};
constexpr Rgb Blue{0, 0, 255};
constexpr Rgb Yellow{255, 255, 0};
constexpr const char* FullBlock = "\xE2\x96\x88";  // fills its whole character cell

// A scene of known shapes at known places, and an assets folder with one good and one broken
// picture.
class SceneRenderTest : public ::testing::Test {
protected:
    fs::path assets;
    // Declared before scene, whose callback appends to it: members are destroyed in reverse order,
    // so the list outlives the scene that writes to it.
    std::vector<std::string> logged;
    Engine::Scene scene{[this](Engine::LogSeverity, const std::string& line) { logged.push_back(line); }};

    void SetUp() override
    {
        // The test's name is part of the folder name, so tests running at the same time in
        // separate processes do not delete each other's files.
        assets = fs::temp_directory_path() / ("keyloom-render-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(assets / "pictures");
        Engine::SurfacePtr blue(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_FillRect(blue.get(), nullptr, SDL_MapRGBA(blue->format, 0, 0, 255, 255));
        ASSERT_EQ(IMG_SavePNG(blue.get(), (assets / "pictures" / "blue.png").c_str()), 0) << IMG_GetError();
        // The signature is a correct PNG one but no chunk follows, so the file looks like a
        // picture and fails when it is decoded.
        std::FILE* broken = std::fopen((assets / "pictures" / "broken.png").c_str(), "wb");
        ASSERT_NE(broken, nullptr);
        std::fputs("\x89PNG\r\n\x1a\n but nothing after the signature", broken);
        std::fclose(broken);
    }
    void TearDown() override { fs::remove_all(assets); }

    // The position is relative to the parent. Child at (50, 50) inside Parent at (600, 200)
    // therefore covers x 650 to 750 and y 250 to 350 on the canvas.
    Engine::SceneObject& Box(const char* name, Vec2 at, Vec2 size, Engine::SceneObject* parent = nullptr)
    {
        auto& o = scene.CreateObject(name, parent);
        o.Layout() = RectLayout::At({0, 0}, size, at);
        return o;
    }
    // Returns the component so that the caller can go on to set a picture, disable it or reach its
    // object.
    Engine::Image& Fill(Engine::SceneObject& o, Color color)
    {
        auto& image = o.AddComponent<Engine::Image>();
        image.color = color;
        return image;
    }
    Engine::Label& Text(Engine::SceneObject& o, std::string text, Color color, float size = 100)
    {
        auto& label = o.AddComponent<Engine::Label>();
        label.text = std::move(text);
        label.color = color;
        label.fontSize = size;
        return label;
    }

    // The fixed scene most tests look at (canvas units; 100-unit text has 60 x 132 cells).
    void BuildKnownScene()
    {
        // Covers x 100 to 300 and y 200 to 300, which is why the probes at x 98 and y 302 must
        // find the background.
        Fill(Box("Red", {100, 200}, {200, 100}), Color::FromRgb(0xFF0000));
        // Two cells of 60 units cover x 100 to 220 and y 400 to 532. The probes at x 130 and 190,
        // y 466, hit the middle of each block, and x 250 lies past the text.
        Text(Box("Green", {100, 400}, {600, 132}), std::string(FullBlock) + FullBlock, Color::FromRgb(0x00FF00));
        Text(Box("Rich", {100, 600}, {600, 132}), "<color=#0000FF>" + std::string(FullBlock) + "</color>" + FullBlock, Color::FromRgb(0x00FF00));

        auto& faded = Box("Faded", {400, 200}, {100, 100});
        // White at half opacity over the black background gives 255 * 0.5, about 128 in each
        // channel.
        faded.AddComponent<Engine::PanelGroup>().alpha = 0.5f;
        Fill(Box("White", {0, 0}, {100, 100}, &faded), Color::FromRgb(0xFFFFFF));

        auto& parent = Box("Parent", {600, 200}, {200, 200});
        Fill(parent, Color::FromRgb(0xFF0000));
        Fill(Box("Child", {50, 50}, {100, 100}, &parent), Color::FromRgb(0xFFFF00));

        // Two separate ways to hide a shape: this one deactivates the whole object, the next
        // disables just the image component. Both are white so that a leak would stand out against
        // black.
        Fill(Box("Hidden", {100, 800}, {100, 100}), Color::FromRgb(0xFFFFFF)).Object().SetActive(false);
        Fill(Box("Disabled", {300, 800}, {100, 100}), Color::FromRgb(0xFFFFFF)).SetEnabled(false);

        Fill(Box("Picture", {100, 1000}, {100, 100}), Color::FromRgb(0xFFFFFF)).picture = "pictures/blue.png";
        // The flat colours of this box and the next differ from the blue of the good picture, so a
        // probe can tell the fallback from a loaded picture.
        Fill(Box("Broken", {300, 1000}, {100, 100}), Color::FromRgb(0xFF0000)).picture = "pictures/broken.png";
        Fill(Box("Escaping", {500, 1000}, {100, 100}), Color::FromRgb(0x00FF00)).picture = "../outside.png";
        scene.Flush();
    }
};

TEST_F(SceneRenderTest, DrawsKnownColoursAtKnownPlaces)
{
    BuildKnownScene();
    const Engine::SurfacePtr shot = Engine::RenderSceneToSurface(scene, assets);
    ASSERT_EQ(shot->w, 1080);
    ASSERT_EQ(shot->h, 1920);

    struct Probe {
        const char* what;
        int x, y;
        Rgb expected;
    };
    const Probe probes[] = {
        {"inside the red image", 150, 250, Red},
        {"just left of it", 98, 250, Black},
        {"just below it", 150, 302, Black},
        {"first green glyph", 130, 466, Green},
        {"second green glyph", 190, 466, Green},
        {"after the text", 250, 466, Black},
        {"rich text in its tag colour", 130, 666, Blue},
        {"rich text after the tag in the label colour", 190, 666, Green},
        {"white at half a panel group's opacity", 450, 250, {128, 128, 128}},
        {"child over its parent", 700, 300, Yellow},
        {"parent around its child", 610, 210, Red},
        {"inactive object", 150, 850, Black},
        {"disabled image", 350, 850, Black},
        {"picture", 150, 1050, Blue},
        {"broken picture as its flat colour", 350, 1050, Red},
        {"picture key outside the assets as its flat colour", 550, 1050, Green},
    };
    // On a mismatch the loop carries on, so one run reports all the wrong probes together.
    for (const auto& p : probes)
        EXPECT_TRUE(Near(PixelAt(*shot, p.x, p.y), p.expected)) << p.what << ": " << PixelAt(*shot, p.x, p.y);

    int brokenReports = 0, escapeReports = 0;
    for (const auto& line : logged) {
        // The comparison adds 1 for a line that mentions the file and 0 otherwise.
        brokenReports += line.find("pictures/broken.png") != std::string::npos;
        escapeReports += line.find("../outside.png") != std::string::npos;
    }
    EXPECT_EQ(brokenReports, 1) << "a broken picture is reported, once per renderer";
    EXPECT_EQ(escapeReports, 1);
}

TEST_F(SceneRenderTest, LetterboxesIntoAnOutputOfAnotherShapeAndClipsToTheCanvas)
{
    BuildKnownScene();
    // Bottom-aligned text taller than its box spills above the canvas; none of it may reach the bar.
    auto& spill = Text(Box("Spill", {0, 0}, {1080, 100}), std::string(FullBlock) + "\n" + FullBlock + "\n" + FullBlock,
                       Color::FromRgb(0x00FF00));
    // Three lines of 132 units are 396 high, so in a box of 100 the text starts at y -296. On the
    // output, the last line spans canvas y -32 to 100, which is pixel rows 104 to 170, and has to
    // be cut at row 120. The two lines above it fall wholly outside the canvas.
    spill.alignment = Engine::TextAlignment::BottomLeft;
    scene.Flush();
    scene.UpdateLayout();

    // 540 x 1200: scale 0.5, the 960-pixel canvas centred with 120-pixel bars above and below.
    Engine::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 540, 1200, 32, SDL_PIXELFORMAT_ARGB8888));
    // Draws straight into the surface's pixels. Being declared after the surface, it is destroyed
    // before it.
    Engine::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    ASSERT_TRUE(renderer) << SDL_GetError();
    {
        Engine::SdlSceneRenderer drawer(*renderer, {assets, {}, [](Engine::LogSeverity, const std::string&) {}, {}});
        // The width allows a scale of 540 / 1080 = 0.5 and the height 1200 / 1920 = 0.625. The
        // smaller one keeps the whole canvas visible and leaves (1200 - 960) / 2 = 120 pixels on
        // each side.
        const auto mapping = Engine::CanvasMapping::Fit({1080, 1920}, {540, 1200});
        ASSERT_EQ(mapping.Offset(), (Vec2{0, 120}));
        drawer.Draw(scene, mapping);
    }
    // An output pixel maps back to the canvas as (x / 0.5, (y - 120) / 0.5). This one is (120,
    // 220), inside the red box; x 45 in the next check is canvas x 90, just left of it.
    EXPECT_TRUE(Near(PixelAt(*surface, 60, 230), Red));
    EXPECT_TRUE(Near(PixelAt(*surface, 45, 230), Black));
    EXPECT_TRUE(Near(PixelAt(*surface, 65, 350), Green)) << "text drawn at half size";
    EXPECT_TRUE(Near(PixelAt(*surface, 95, 350), Green));
    EXPECT_TRUE(Near(PixelAt(*surface, 125, 350), Black));
    EXPECT_TRUE(Near(PixelAt(*surface, 10, 130), Green)) << "the last spilled line is on the canvas";
    // Samples the upper bar at x 10, a column that the unclipped text would fill.
    for (int y = 0; y < 120; y += 7)
        ASSERT_TRUE(Near(PixelAt(*surface, 10, y), Black)) << "text in the bar at y " << y;
}

TEST_F(SceneRenderTest, AnUnchangedFrameIsRecognisedAndGlyphsAreRenderedOnce)
{
    auto& output = Text(Box("Output", {0, 0}, {1080, 1920}), "", Color::FromRgb(0x4AF07A), 20);
    // The same letters occur in more than one colour, such as the E in yellow and in grey. The
    // count of 18 below holds only if a glyph is cached once for all its colours.
    for (int i = 0; i < 40; ++i)
        output.text += "<color=yellow>GUESS</color> " + std::to_string(i) + " <color=grey>CRANE</color>\n";
    scene.Flush();
    scene.UpdateLayout();

    Engine::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888));
    Engine::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    Engine::SdlSceneRenderer drawer(*renderer, {assets, {}, [](Engine::LogSeverity, const std::string&) {}, {}});
    const auto mapping = Engine::CanvasMapping::Fit({1080, 1920}, {1080, 1920});

    // Prepare reports whether the frame differs from the one prepared before; the first has
    // nothing to match, so it counts as changed. Execute then does the drawing.
    EXPECT_TRUE(drawer.Prepare(scene, mapping));
    drawer.Execute();
    // G U E S C R A N and the ten digits.
    EXPECT_EQ(drawer.CachedGlyphCount(), 18u);
    EXPECT_FALSE(drawer.Prepare(scene, mapping)) << "nothing moved, so nothing needs drawing";

    // Adds a line made up of characters already in the cache, so the frame changes while the glyph
    // count must not.
    output.text += "GUESS 40 CRANE\n";
    EXPECT_TRUE(drawer.Prepare(scene, mapping));
    drawer.Execute();
    EXPECT_EQ(drawer.CachedGlyphCount(), 18u) << "known characters are not rendered again";

    output.color = Color::FromRgb(0xFFFFFF);
    EXPECT_TRUE(drawer.Prepare(scene, mapping)) << "a colour change is a change";
    output.Object().SetActive(false);
    EXPECT_TRUE(drawer.Prepare(scene, mapping));
    // With its one object inactive the scene has nothing to draw, yet going from some commands to
    // none still had to count as a change.
    EXPECT_EQ(drawer.CommandCount(), 0u);
}

TEST_F(SceneRenderTest, AMissingFontLeavesTextOutAndSaysSoOnce)
{
    BuildKnownScene();
    scene.UpdateLayout();
    Engine::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888));
    Engine::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    std::vector<std::string> errors;
    Engine::SdlSceneRenderer drawer(*renderer, {assets, assets / "no-such-font.ttf",
                                                [&](Engine::LogSeverity s, const std::string& line) {
                                                    // Other severities are ignored, so the count below
                                                    // covers errors alone.
                                                    if (s == Engine::LogSeverity::Error)
                                                        errors.push_back(line);
                                                }, {}});
    const auto mapping = Engine::CanvasMapping::Fit({1080, 1920}, {1080, 1920});
    // Three frames with one drawer: the failure has to be remembered, or the log would gain an
    // error with each frame.
    for (int frame = 0; frame < 3; ++frame)
        drawer.Draw(scene, mapping);
    // Asserted rather than expected, because the checks below index the first element.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no-such-font.ttf"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("fonts-jetbrains-mono"), std::string::npos) << errors[0];
    EXPECT_TRUE(Near(PixelAt(*surface, 150, 250), Red)) << "shapes are still drawn";
    // The spot where the first green glyph would be stays background.
    EXPECT_TRUE(Near(PixelAt(*surface, 130, 466), Black));
}

TEST_F(SceneRenderTest, ScreenshotsArePngsOrClearErrors)
{
    BuildKnownScene();
    // Lies inside the assets folder, so TearDown removes it too.
    const fs::path file = assets / "shot.png";
    Engine::SaveSceneScreenshot(scene, file, assets);
    Engine::SurfacePtr loaded(IMG_Load(file.c_str()));
    ASSERT_TRUE(loaded) << IMG_GetError();
    EXPECT_EQ(loaded->w, 1080);
    EXPECT_EQ(loaded->h, 1920);
    EXPECT_TRUE(Near(PixelAt(*loaded, 150, 250), Red));

    try {
        Engine::SaveSceneScreenshot(scene, assets / "no-such-folder" / "shot.png", assets);
        // Reached when no exception came. It records a failure and returns from the test, so the
        // handler below does not see it.
        FAIL() << "wrote into a folder that does not exist";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no-such-folder"), std::string::npos) << e.what();
    }
    // A canvas without area cannot become a picture, and the caller must learn that from an
    // exception, even though a good file from the earlier call already exists at this path.
    scene.SetCanvasSize({0, 0});
    EXPECT_THROW(Engine::SaveSceneScreenshot(scene, file, assets), std::runtime_error);
}

}  // namespace
