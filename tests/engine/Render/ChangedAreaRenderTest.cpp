// Drawing only what changed must leave exactly the pixels a whole new frame would: the window's
// software renderer draws a blinking cursor or a typed character that way, over the frame before.

#include <gtest/gtest.h>

#include <SDL.h>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>

#include "engine/Core/Scene.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/PanelGroup.h"
#include "engine/backend/sdl/SdlSceneRenderer.h"

namespace {

using Engine::Color;
using Engine::RectLayout;
using Engine::Vec2;

// An output whose scale to the canvas is not a round number, as under a 1280 x 1024 display.
constexpr int OutputWidth = 490;
// Against the 1080 x 1920 canvas the ratios are about 0.4537 and 0.4531, so an edge at 40 lands
// near 18.1 and not on a whole pixel. Rounding differences between the two ways of drawing would
// show there.
constexpr int OutputHeight = 870;

// One edit to the scene, made after the first frame has been drawn. It stands for what changes
// between two frames.
struct Change {
    const char* name;
    std::function<void(Engine::Scene&)> apply;
};

// Found by gtest through the argument's type; without it a failure would print the parameter as
// raw bytes.
void PrintTo(const Change& change, std::ostream* os) { *os << change.name; }

// Builds a small screen with overlapping opaque, translucent and text objects, and has the helpers
// to draw it twice and count the pixels that differ.
class ChangedAreaRenderTest : public ::testing::TestWithParam<Change> {
protected:
    Engine::Scene scene{[](Engine::LogSeverity, const std::string&) {}};

    ChangedAreaRenderTest()
    {
        // The dialog lies below the backdrop, on the black the frame starts from.
        auto& backdrop = Box("Backdrop", {0, 0}, {1080, 1450});
        backdrop.AddComponent<Engine::Image>().color = Color::FromRgb(0x0B0C0C);
        auto& band = Box("Band", {40, 1300}, {1000, 130});
        // At an alpha of 0.15 this band shows what is under it. Redrawn over its own earlier
        // pixels, it would blend twice and come out brighter, so the area has to be rebuilt from
        // below.
        band.AddComponent<Engine::Image>().color = Color{0.9f, 0.95f, 0.92f, 0.15f};
        auto& output = Box("Output", {40, 200}, {1000, 1000});
        auto& text = output.AddComponent<Engine::Label>();
        text.fontSize = 40;
        // Text aligned to the bottom moves up as a whole when a line is added, so one short
        // addition changes nearly everything that the label shows.
        text.alignment = Engine::TextAlignment::BottomLeft;
        text.color = Color::FromRgb(0x4AF07A);
        for (int i = 0; i < 12; ++i)
            text.text += "<color=yellow>GUESS</color> " + std::to_string(i) + " <color=grey>CRANE</color>\n";
        // Lies within the band, from 1320 to 1392 against 1300 to 1430, so every change to the
        // typed text also involves the translucent colour around it.
        auto& input = Box("Input", {40, 1320}, {1000, 72});
        auto& line = input.AddComponent<Engine::Label>();
        line.fontSize = 48;
        line.color = Color::FromRgb(0x4AF07A);
        line.text = "CRA_";
        auto& dialog = Box("Dialog", {300, 1500}, {480, 200});
        // The alpha belongs to the group and not to the image, so a fade changes the look of the
        // dialog without touching the image component.
        dialog.AddComponent<Engine::PanelGroup>().alpha = 0.8f;
        dialog.AddComponent<Engine::Image>().color = Color::FromRgb(0x203040);
        scene.Flush();
        scene.UpdateLayout();
    }

    // Position and size are in canvas units. The scene keeps the object; the caller gets a
    // reference for adding components.
    Engine::SceneObject& Box(const char* name, Vec2 at, Vec2 size)
    {
        auto& o = scene.CreateObject(name);
        o.Layout() = RectLayout::At({0, 0}, size, at);
        return o;
    }

    static Engine::CanvasMapping Mapping() { return Engine::CanvasMapping::Fit({1080, 1920}, {OutputWidth, OutputHeight}); }

    // Both frames use this format of 4 bytes per pixel, which DifferingPixels relies on when it
    // steps through a row.
    static Engine::SurfacePtr Surface()
    {
        return Engine::SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, OutputWidth, OutputHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    }

    // Opaque black is the ground of both frames. The updated surface is cleared this way only
    // once, so later drawing must restore the black itself where an object has gone.
    static void Clear(SDL_Renderer& renderer)
    {
        SDL_SetRenderDrawColor(&renderer, 0, 0, 0, 255);
        SDL_RenderClear(&renderer);
    }

    // Both surfaces must have the same size, as the loops follow the first one only. Each uses its
    // own pitch, since a row may be padded beyond width times 4 bytes.
    static int DifferingPixels(SDL_Surface& a, SDL_Surface& b)
    {
        int differing = 0;
        for (int y = 0; y < a.h; ++y)
            for (int x = 0; x < a.w; ++x) {
                Uint32 pa = 0, pb = 0;
                std::memcpy(&pa, static_cast<const Uint8*>(a.pixels) + y * a.pitch + x * 4, 4);
                std::memcpy(&pb, static_cast<const Uint8*>(b.pixels) + y * b.pitch + x * 4, 4);
                differing += pa != pb;
            }
        return differing;
    }
};

TEST_P(ChangedAreaRenderTest, LeavesThePixelsOfAWholeNewFrame)
{
    // Declared before its renderer, so it is destroyed after it; the renderer draws straight into
    // these pixels.
    const Engine::SurfacePtr updated = Surface();
    const Engine::RendererPtr renderer(SDL_CreateSoftwareRenderer(updated.get()));
    ASSERT_TRUE(renderer) << SDL_GetError();
    Engine::SdlSceneRenderer drawer(*renderer, {KEYLOOM_ASSETS_DIR, {}, {}, {}});
    Clear(*renderer);
    drawer.Draw(scene, Mapping());
    // SDL may hold drawing commands back until the frame is presented, so this has to come before
    // the pixels count as drawn.
    SDL_RenderPresent(renderer.get());

    GetParam().apply(scene);
    scene.UpdateLayout();
    // Prepare compares with the frame that this same drawer drew above, and ExecuteChanged then
    // draws the difference. The order is fixed, and a new drawer would have no earlier frame to
    // start from.
    ASSERT_TRUE(drawer.Prepare(scene, Mapping())) << "the change shows";
    ASSERT_TRUE(drawer.ExecuteChanged());
    SDL_RenderPresent(renderer.get());

    // The reference uses its own surface, renderer and drawer, so nothing kept from the first
    // frame can leak into it.
    const Engine::SurfacePtr fresh = Surface();
    {
        const Engine::RendererPtr freshRenderer(SDL_CreateSoftwareRenderer(fresh.get()));
        Engine::SdlSceneRenderer freshDrawer(*freshRenderer, {KEYLOOM_ASSETS_DIR, {}, {}, {}});
        Clear(*freshRenderer);
        freshDrawer.Draw(scene, Mapping());
        SDL_RenderPresent(freshRenderer.get());
    }
    // No tolerance is allowed: even one pixel off by one shade would remain on screen until
    // something redraws it.
    EXPECT_EQ(DifferingPixels(*updated, *fresh), 0);
}

// Hiding the cursor or closing the dialog leaves nothing new to draw in that place, so the old
// pixels must be cleared away. Typing "N" puts a letter where the cursor was and moves the cursor
// on. Both fades change only an alpha, from 0.15 to 0.4 and from 0.8 to 0.3, with the layout as
// before.
INSTANTIATE_TEST_SUITE_P(Changes, ChangedAreaRenderTest,
                         ::testing::Values(
                             Change{"CursorHides", [](Engine::Scene& s) { s.FindObject("Input")->GetComponent<Engine::Label>()->text = "CRA "; }},
                             Change{"CharacterTyped", [](Engine::Scene& s) { s.FindObject("Input")->GetComponent<Engine::Label>()->text = "CRAN_"; }},
                             Change{"LineAddedScrollsTheOutput",
                                    [](Engine::Scene& s) { s.FindObject("Output")->GetComponent<Engine::Label>()->text += "<color=red>LOCKED</color>\n"; }},
                             Change{"TranslucentBandBrightens",
                                    [](Engine::Scene& s) { s.FindObject("Band")->GetComponent<Engine::Image>()->color.a = 0.4f; }},
                             Change{"DialogFades", [](Engine::Scene& s) { s.FindObject("Dialog")->GetComponent<Engine::PanelGroup>()->alpha = 0.3f; }},
                             Change{"DialogCloses", [](Engine::Scene& s) { s.FindObject("Dialog")->SetActive(false); }}),
                         [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

}  // namespace
