// The game in windows of every shape the phones and desktops have, through the headless driver's
// --window and --safe-area: the window and the controls' places are reported in its pixels, the
// pictures have its size and no bars, the controls keep out of the insets, and a turn in the middle
// of a game changes the layout only.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/support/DriverFixture.h"
#include "engine/backend/sdl/SdlHandles.h"

namespace {

namespace fs = std::filesystem;
using KeyloomTests::Answers;
using KeyloomTests::Guess;
using KeyloomTests::States;
using nlohmann::json;

struct Shape {
    const char* name;
    int width;
    int height;
    int insets[4];  // top, right, bottom, left
    std::vector<std::string> bars = {};  // only a window squarer than 3:4 has them
};

const Shape Shapes[] = {
    {"phone 9:16", 1080, 1920, {0, 0, 0, 0}},
    {"phone 19.5:9", 1080, 2340, {0, 0, 0, 0}},
    {"phone 20:9 with a notch and a home bar", 1080, 2400, {120, 0, 60, 0}},
    {"tablet 3:4", 1536, 2048, {0, 0, 0, 0}},
    {"phone on its side", 2340, 1080, {0, 0, 0, 0}},
    {"desktop 16:9", 1920, 1080, {0, 0, 0, 0}},
    {"desktop nearly square", 1300, 1200, {0, 0, 0, 0}, {"top", "bottom"}},
};

void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

std::string Insets(const Shape& shape)
{
    return std::to_string(shape.insets[0]) + "," + std::to_string(shape.insets[1]) + "," + std::to_string(shape.insets[2]) + "," +
           std::to_string(shape.insets[3]);
}

// A line of the picture's edge that is all the window's black: a bar the canvas left uncovered.
std::vector<std::string> BarsAtTheEdges(SDL_Surface& picture)
{
    SDL_LockSurface(&picture);
    const auto black = [&](int x, int y) {
        const auto* row = static_cast<const Uint8*>(picture.pixels) + y * picture.pitch;
        Uint32 pixel = 0;
        std::memcpy(&pixel, row + x * picture.format->BytesPerPixel, picture.format->BytesPerPixel);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(pixel, picture.format, &r, &g, &b);
        return r == 0 && g == 0 && b == 0;
    };
    const auto row = [&](int y) {
        for (int x = 0; x < picture.w; ++x)
            if (!black(x, y))
                return false;
        return true;
    };
    const auto column = [&](int x) {
        for (int y = 0; y < picture.h; ++y)
            if (!black(x, y))
                return false;
        return true;
    };
    std::vector<std::string> bars;
    if (row(0))
        bars.push_back("top");
    if (row(picture.h - 1))
        bars.push_back("bottom");
    if (column(0))
        bars.push_back("left");
    if (column(picture.w - 1))
        bars.push_back("right");
    SDL_UnlockSurface(&picture);
    return bars;
}

// The part of the window that the insets leave, in its pixels: left, top, right, bottom.
struct Area {
    float left, top, right, bottom;
};

Area Window(const Shape& shape) { return {0, 0, static_cast<float>(shape.width), static_cast<float>(shape.height)}; }

Area Safe(const Shape& shape)
{
    return {static_cast<float>(shape.insets[3]), static_cast<float>(shape.insets[0]), static_cast<float>(shape.width - shape.insets[1]),
            static_cast<float>(shape.height - shape.insets[2])};
}

// Every control listed has its rectangle, and each lies inside `area`.
void ExpectControlsInside(const json& state, const Area& area)
{
    std::set<std::string> listed;
    for (const auto& name : state["controls"])
        listed.insert(name.get<std::string>());
    std::set<std::string> placed;
    for (const auto& [name, rect] : state["controlRects"].items()) {
        placed.insert(name);
        ASSERT_EQ(rect.size(), 4u) << name;
        const float x = rect[0], y = rect[1], w = rect[2], h = rect[3];
        EXPECT_GT(w, 0) << name;
        EXPECT_GT(h, 0) << name;
        EXPECT_TRUE(x >= area.left - 0.5f && y >= area.top - 0.5f && x + w <= area.right + 0.5f && y + h <= area.bottom + 0.5f)
            << name << " at " << rect << " is not inside " << area.left << "," << area.top << " to " << area.right << "," << area.bottom;
    }
    EXPECT_EQ(placed, listed);
    EXPECT_FALSE(listed.empty());
}

class WindowShapeTest : public KeyloomTests::DriverFixture, public ::testing::WithParamInterface<Shape> {
protected:
    fs::path Picture(const std::string& what) const { return dataDir / (what + ".png"); }

    // The menu, then a game, each with its state and its picture.
    Answers MenuAndGame(const Shape& shape)
    {
        extraArguments = {"--window", std::to_string(shape.width) + "x" + std::to_string(shape.height), "--safe-area", Insets(shape)};
        fs::create_directories(dataDir);
        return States(Drive("wait 2\nstate\nscreenshot " + Picture("menu").string() + "\nstart\nwait 1\nstate\nscreenshot " +
                            Picture("game").string() + "\n"));
    }
};

TEST_P(WindowShapeTest, ReportsTheWindowAndFillsItEdgeToEdge)
{
    const Shape& shape = GetParam();
    const Answers states = MenuAndGame(shape);
    ASSERT_EQ(states.size(), 2u) << errors;
    for (std::size_t i = 0; i < states.size(); ++i) {
        const char* screen = i == 0 ? "menu" : "game";
        SCOPED_TRACE(std::string(shape.name) + ", " + screen);
        EXPECT_EQ(states[i]["window"], (json{{"width", shape.width}, {"height", shape.height}}));
        ExpectControlsInside(states[i], Window(shape));

        Engine::SurfacePtr picture(IMG_Load(Picture(screen).c_str()));
        ASSERT_TRUE(picture) << IMG_GetError();
        EXPECT_EQ(picture->w, shape.width);
        EXPECT_EQ(picture->h, shape.height);
        EXPECT_EQ(BarsAtTheEdges(*picture), shape.bars) << "bars at the picture's edges";
    }
}

// A notch and a home bar cover the backgrounds only: every control keeps out of them.
TEST_P(WindowShapeTest, ControlsKeepOutOfTheInsets)
{
    const Shape& shape = GetParam();
    const Answers states = MenuAndGame(shape);
    ASSERT_EQ(states.size(), 2u) << errors;
    for (std::size_t i = 0; i < states.size(); ++i) {
        SCOPED_TRACE(std::string(shape.name) + (i == 0 ? ", menu" : ", game"));
        ExpectControlsInside(states[i], Safe(shape));
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapeTest, ::testing::ValuesIn(Shapes), [](const auto& info) {
    std::string name = std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    if (info.param.insets[0] || info.param.insets[2])
        name += "WithInsets";
    return name;
});

// A phone turned in the middle of a game: the canvas and the controls' places change in the next
// frame; the puzzle, the guesses so far, the line being typed and the screen do not.
TEST_F(WindowShapeTest, ATurnInTheMiddleOfAGameChangesOnlyTheLayout)
{
    const std::string before = "wait 2\nstart\n" + Guess("crane") + "wait 1\ntype ab\nstate\n";
    const Answers states = States(Drive(before + "window 2340x1080 0,100,40,100\nstate\nwindow 1080x2400 120,0,60,0\nstate\n"));
    ASSERT_EQ(states.size(), 3u) << errors;
    const json& upright = states[0];
    ASSERT_FALSE(upright["puzzle"].is_null());
    for (std::size_t i = 1; i < states.size(); ++i) {
        const json& turned = states[i];
        SCOPED_TRACE(turned["window"].dump());
        EXPECT_EQ(turned["frame"], upright["frame"].get<int>() + static_cast<int>(i)) << "one frame for each turn";
        for (const char* kept : {"panel", "modal", "puzzle"})
            EXPECT_EQ(turned[kept], upright[kept]) << kept;
        EXPECT_EQ(turned["terminal"]["input"], upright["terminal"]["input"]);
        EXPECT_EQ(turned["terminal"]["program"], "WordPuzzle");
        EXPECT_EQ(turned["keyboard"]["keys"], upright["keyboard"]["keys"]);
        EXPECT_EQ(turned["controls"].size(), upright["controls"].size());
    }
    EXPECT_EQ(states[1]["window"], (json{{"width", 2340}, {"height", 1080}}));
    EXPECT_NE(states[1]["controlRects"], upright["controlRects"]);
}

TEST_F(WindowShapeTest, ABadWindowIsRefusedAndTheDriverGoesOn)
{
    const Answers answers = Drive("window 2340x1080\nwindow 10x10\nwindow 1080x1920 2000,0,0,0\nwindow 1080x1920 1,2,3\nwindow\nstate\n");
    ASSERT_EQ(answers.size(), 5u) << errors;
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(answers[i].contains("error")) << answers[i];
    EXPECT_NE(answers[1]["error"].get<std::string>().find("nothing of the window's 1920 pixels of height"), std::string::npos)
        << answers[1];
    EXPECT_EQ(answers[4]["window"], (json{{"width", 2340}, {"height", 1080}})) << "the last good window stays";
}

}  // namespace
