// Opens the real window on an X server of its own: the test starts Xvfb on a free display
// (Xvfb picks the number and reports it through -displayfd), so it runs the same on a desktop,
// in CI and in a container. Without Xvfb it uses $DISPLAY if there is one, else it is skipped.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/App/Application.h"
#include "engine/Core/Scene.h"
#include "engine/Platform/desktop/LinuxPlatform.h"
#include "engine/UI/Button.h"
#include "engine/UI/FocusRing.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlClipboard.h"
#include "support/ScopedEnv.h"

// POSIX leaves it to the program to declare this. It is passed to the spawn call so that Xvfb
// inherits the test's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Engine::Color;
using Engine::RectLayout;
using Engine::Testing::ScopedEnv;
using Engine::Vec2;

// An Xvfb server for the length of a test.
class XvfbServer {
public:
    // Nothing when Xvfb is not installed or does not come up within a few seconds; `why` says which.
    static std::unique_ptr<XvfbServer> Start(std::string& why)
    {
        // Xvfb writes its display number into fds[1] and the test reads it from fds[0].
        int fds[2];
        if (pipe(fds) != 0) {
            why = std::strerror(errno);
            return nullptr;
        }
        // Only the read end is kept from the child. The write end has to stay open across the
        // exec, because Xvfb is told its number on the command line.
        fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const std::string fd = std::to_string(fds[1]);
        // The screen must hold the largest windows used below, 960 x 540 and 800 x 960. With
        // -noreset the server does not start over when its last client leaves, which happens here
        // between two windows. The list ends with a null pointer, as exec requires.
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset", nullptr};
        pid_t pid = 0;
        const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        // Once the test's own write end is closed, the pipe ends when Xvfb does. Left open, it
        // would keep read from reporting a server that died, and the loop below would run until
        // its deadline.
        close(fds[1]);
        // posix_spawnp returns the error number instead of setting errno, hence strerror(spawned).
        if (spawned != 0) {
            close(fds[0]);
            why = std::string("cannot start Xvfb: ") + std::strerror(spawned);
            return nullptr;
        }
        // From here the object owns the process, so the returns below that give nothing still stop
        // and reap it.
        auto server = std::make_unique<XvfbServer>(pid);
        std::string number;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The number may arrive in pieces, and "9" could be the start of "99", so only the newline
        // shows it is complete. The steady clock keeps the deadline right if the system time
        // changes.
        while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd p{fds[0], POLLIN, 0};
            // A timeout or an interrupted wait just goes round again, which checks the deadline at
            // least about every 200 ms.
            if (poll(&p, 1, 200) <= 0)
                continue;
            char buffer[16];
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            // Zero means the write end is closed: Xvfb exited, or could not be executed at all.
            if (n <= 0)
                break;
            number.append(buffer, static_cast<std::size_t>(n));
        }
        close(fds[0]);
        if (number.find('\n') == std::string::npos) {
            why = "Xvfb did not report a display";
            return nullptr;
        }
        // For example "99\n" becomes ":99", the form DISPLAY takes.
        server->_display = ":" + number.substr(0, number.find('\n'));
        return server;
    }

    explicit XvfbServer(pid_t pid) : _pid(pid) {}
    ~XvfbServer()
    {
        // Waiting after the signal leaves no zombie and returns only when the server is gone.
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
    }
    // A copy would signal and wait for the same process a second time.
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    const std::string& Display() const { return _display; }

private:
    pid_t _pid;
    std::string _display;
};

struct Rgb {
    int r, g, b;
};

// Rows may be padded, so a row is found by pitch and not by width times pixel size. Copying
// exactly BytesPerPixel bytes works for 3-byte pixels as well as 4-byte ones. The point must lie
// inside the surface, as nothing here checks it.
Rgb PixelAt(SDL_Surface& s, int x, int y)
{
    Uint32 value = 0;
    std::memcpy(&value, static_cast<const Uint8*>(s.pixels) + y * s.pitch + x * s.format->BytesPerPixel, s.format->BytesPerPixel);
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, s.format, &r, &g, &b, &a);
    return {r, g, b};
}

// A difference of up to 3 in each channel is allowed, which absorbs rounding while drawing: 252
// still passes for 255, 251 does not.
bool Near(Rgb a, Rgb b) { return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3; }

::testing::AssertionResult PixelIs(SDL_Surface& s, int x, int y, Rgb expected)
{
    const Rgb got = PixelAt(s, x, y);
    if (Near(got, expected))
        return ::testing::AssertionSuccess();
    // Returning a result instead of a bool lets a failed check print the colour that was found.
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is rgb(" << got.r << "," << got.g << "," << got.b << ")";
}

// Starts an X server and points SDL at it through environment variables before a test opens its
// window. The variables are optional because SetUp can skip before setting them. They are declared
// after the server, so they are destroyed before it is stopped.
class SdlWindowTest : public ::testing::Test {
protected:
    std::unique_ptr<XvfbServer> xvfb;
    std::optional<ScopedEnv> display, videoDriver, wayland, audioDriver;
    fs::path dir;

    void SetUp() override
    {
        // SDL loads the X11 and OpenGL libraries itself and unloads them when video stops; their
        // few allocations that live until exit would then be reported from an unknown module,
        // where LeakSanitizer's suppressions (tests/engine/backend/lsan.supp) cannot name them.
        // Kept loaded, they keep their names.
        for (const char* library : {"libX11.so.6", "libXext.so.6", "libXcursor.so.1", "libXi.so.6", "libXfixes.so.3", "libXrandr.so.2",
                                    "libXss.so.1", "libxkbcommon.so.0", "libGL.so.1", "libGLX.so.0", "libGLX_mesa.so.0",
                                    "libGLdispatch.so.0", "libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(library, RTLD_NOW | RTLD_NODELETE);
        std::string why;
        xvfb = XvfbServer::Start(why);
        // An empty DISPLAY counts as none. If Xvfb did start, its own display replaces whatever
        // was set.
        const char* existing = std::getenv("DISPLAY");
        if (!xvfb && !(existing && *existing))
            GTEST_SKIP() << "no X server for the window test: " << why << ", and DISPLAY is not set (tools/setup installs xvfb)";
        if (xvfb)
            display.emplace("DISPLAY", xvfb->Display().c_str());
        // SDL must be held to X11: on a Wayland desktop it might otherwise open the window there
        // and not on the server chosen above.
        videoDriver.emplace("SDL_VIDEODRIVER", "x11");
        wayland.emplace("WAYLAND_DISPLAY", nullptr);
        audioDriver.emplace("SDL_AUDIODRIVER", "dummy");
        // The process id keeps test runs going on at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("keyloom-window-" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp, when no folder has been chosen yet.
        if (!dir.empty())
            fs::remove_all(dir);
    }
};

TEST_F(SdlWindowTest, OpensAPortraitWindowDrawsTheSceneAndTakesClicks)
{
    Engine::Scene scene;
    auto& backdrop = scene.CreateObject("Backdrop");
    backdrop.Layout() = RectLayout::Stretch();
    backdrop.AddComponent<Engine::Image>().color = Color::FromRgb(0x0A1A0F);
    auto& red = scene.CreateObject("Red");
    red.Layout() = RectLayout::At({0, 0}, {200, 100}, {100, 200});
    red.AddComponent<Engine::Image>().color = Color::FromRgb(0xFF0000);
    int clicks = 0;
    red.AddComponent<Engine::Button>().OnClicked.Subscribe([&] { ++clicks; });
    auto& text = scene.CreateObject("Text");
    text.Layout() = RectLayout::At({0, 0}, {600, 132}, {100, 400});
    auto& label = text.AddComponent<Engine::Label>();
    label.text = "\xE2\x96\x88 OK";
    label.fontSize = 100;
    label.color = Color::FromRgb(0x00FF00);

    Engine::SdlBackendOptions options;
    options.assetsDir = KEYLOOM_ASSETS_DIR;
    options.windowSize = {540, 960};
    options.log = [](Engine::LogSeverity, const std::string&) {};
    auto owned = std::make_unique<Engine::SdlBackend>(options);
    Engine::SdlBackend& backend = *owned;
    Engine::BackendConfig config;
    config.title = "Keyloom";
    Engine::Application app(std::move(owned), scene, config);
    ASSERT_NE(backend.NativeWindow(), nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(backend.NativeWindow()), "Keyloom");
    EXPECT_TRUE(SDL_GetWindowFlags(backend.NativeWindow()) & SDL_WINDOW_RESIZABLE);
    app.Run(3);
    EXPECT_EQ(backend.OutputSize(), (Vec2{540, 960}));
    EXPECT_EQ(scene.GetInput().SafeArea(), (Engine::Rect{0, 0, 1080, 1920}));

    backend.SaveWindowScreenshot(scene, dir / "window.png");
    {
        Engine::SurfacePtr shot(IMG_Load((dir / "window.png").c_str()));
        ASSERT_TRUE(shot) << IMG_GetError();
        ASSERT_EQ(shot->w, 540);
        ASSERT_EQ(shot->h, 960);
        EXPECT_TRUE(PixelIs(*shot, 75, 125, {255, 0, 0})) << "the red image, at half size";
        EXPECT_TRUE(PixelIs(*shot, 65, 233, {0, 255, 0})) << "the block glyph";
        EXPECT_TRUE(PixelIs(*shot, 400, 800, {0x0A, 0x1A, 0x0F})) << "the backdrop";
    }

    // A click arrives through SDL's queue in window coordinates and reaches the button.
    auto click = [&](int x, int y) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            SDL_PushEvent(&e);
        }
        app.Run(2);
    };
    click(75, 125);
    EXPECT_EQ(clicks, 1);

    // Tab through SDL's queue puts the focus on the button, framed in the window (a light band
    // outside a dark one); Return presses it.
    auto key = [&](SDL_Keycode sym) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = sym;
            SDL_PushEvent(&e);
        }
        app.Run(2);
    };
    key(SDLK_TAB);
    const Engine::Control* focused = Engine::FocusRing::Of(scene).Focused();
    ASSERT_TRUE(focused);
    EXPECT_EQ(focused->Object().Name(), "Red");
    key(SDLK_RETURN);
    EXPECT_EQ(clicks, 2);
    backend.SaveWindowScreenshot(scene, dir / "focus.png");
    {
        Engine::SurfacePtr shot(IMG_Load((dir / "focus.png").c_str()));
        ASSERT_TRUE(shot) << IMG_GetError();
        // The button is 100..300 x 200..300 on the canvas, 50..150 x 100..150 in the window.
        EXPECT_TRUE(PixelIs(*shot, 75, 95, {255, 255, 255})) << "the light band above it";
        EXPECT_TRUE(PixelIs(*shot, 75, 98, {0, 0, 0})) << "the dark band next to it";
        EXPECT_TRUE(PixelIs(*shot, 75, 125, {255, 0, 0})) << "the button itself uncovered";
    }

    // The canvas follows the window's shape: on its side the window shows a 1920 x 1080 canvas
    // edge to edge, at the same scale, so the control stays where it was.
    std::vector<Vec2> resized;
    const Engine::Subscription resizes = scene.OnCanvasResized.SubscribeScoped([&](Vec2 size) { resized.push_back(size); });
    const auto resize = [&](int width, int height) {
        SDL_SetWindowSize(backend.NativeWindow(), width, height);
        const Vec2 wanted{static_cast<float>(width), static_cast<float>(height)};
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (backend.OutputSize() != wanted && std::chrono::steady_clock::now() < deadline)
            app.Step();
        ASSERT_EQ(backend.OutputSize(), wanted) << "the window never took its new size";
        app.Run(2);
    };
    resize(960, 540);
    EXPECT_EQ(scene.CanvasSize(), (Vec2{1920, 1080}));
    EXPECT_EQ(resized, (std::vector<Vec2>{{1920, 1080}}));
    EXPECT_EQ(scene.GetInput().WindowSize(), (Vec2{960, 540}));
    EXPECT_EQ(scene.GetInput().SafeArea(), (Engine::Rect{0, 0, 1920, 1080}));
    click(75, 125);
    EXPECT_EQ(clicks, 3);
    backend.SaveWindowScreenshot(scene, dir / "side.png");
    {
        Engine::SurfacePtr shot(IMG_Load((dir / "side.png").c_str()));
        ASSERT_TRUE(shot) << IMG_GetError();
        EXPECT_TRUE(PixelIs(*shot, 75, 125, {255, 0, 0}));
        EXPECT_TRUE(PixelIs(*shot, 955, 535, {0x0A, 0x1A, 0x0F})) << "the backdrop reaches the far corner";
    }

    // Squarer than 3:4: the shortest canvas, 1080 x 1440, fitted with bars of 40 on each side;
    // the same control is now further right.
    resize(800, 960);
    EXPECT_EQ(scene.CanvasSize(), (Vec2{1080, 1440}));
    click(75, 125);
    EXPECT_EQ(clicks, 3) << "that point is left of the control now";
    click(140, 167);
    EXPECT_EQ(clicks, 4);
    backend.SaveWindowScreenshot(scene, dir / "wide.png");
    {
        Engine::SurfacePtr shot(IMG_Load((dir / "wide.png").c_str()));
        ASSERT_TRUE(shot) << IMG_GetError();
        EXPECT_TRUE(PixelIs(*shot, 20, 500, {0, 0, 0})) << "the bar";
        EXPECT_TRUE(PixelIs(*shot, 140, 167, {255, 0, 0}));
    }

    // Closing the window ends the loop.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
    EXPECT_FALSE(app.Step());
}

TEST_F(SdlWindowTest, TheWindowsClipboardIsTheSystemClipboard)
{
    Engine::Scene scene;
    Engine::SdlBackendOptions options;
    options.assetsDir = KEYLOOM_ASSETS_DIR;
    options.windowSize = {270, 480};
    options.log = [](Engine::LogSeverity, const std::string&) {};
    auto owned = std::make_unique<Engine::SdlBackend>(options);
    Engine::Application app(std::move(owned), scene);
    // SDL's clipboard belongs to its video system, so the window has to be up before the clipboard
    // is used.
    app.Run(1);

    Engine::LinuxPlatform::Options platformOptions;
    platformOptions.dataDirectory = dir;
    platformOptions.warn = [](std::string_view) {};
    Engine::LinuxPlatform platform(platformOptions);
    Engine::SdlClipboard clipboard;
    platform.UseClipboard(&clipboard);
    // Line breaks and characters of several bytes are included because the text must come back
    // byte for byte.
    const std::string text = "Keyloom 59 2/6\n\xE2\xAC\x9B\xF0\x9F\x9F\xA8\xF0\x9F\x9F\xA9";
    EXPECT_EQ(platform.ShareText(text), Engine::ShareOutcome::Copied);
    // SDL returns a string of its own that has to be released with SDL_free; the comparison works
    // on a copy.
    char* system = SDL_GetClipboardText();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(std::string(system), text) << "SDL's clipboard holds the text, not a copy in the platform";
    SDL_free(system);
    EXPECT_EQ(platform.GetClipboardText(), text);
    // The clipboard is declared after the platform and so destroyed first; detaching it leaves the
    // platform no pointer to a dead object.
    platform.UseClipboard(nullptr);
}

// Xvfb offers no direct rendering, so OpenGL there is drawn by the processor: the window draws
// with SDL's software renderer without making an OpenGL context first (which would mark the
// window as an OpenGL one). A renderer asked for by name is used as it is.
TEST_F(SdlWindowTest, OnAServerWithoutDirectRenderingOpenGlIsNeverStarted)
{
    // A null driver leaves the choice to the backend, and only then does it log that it fell back
    // to software. Software asked for by name gives the same renderer without the message.
    const struct {
        const char* renderDriver;
        const char* renderer;
        bool openGlWindow;
        bool saysSoftware;
    } cases[] = {{nullptr, "software", false, true}, {"opengl", "opengl", true, false}, {"software", "software", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.renderDriver ? c.renderDriver : "no renderer named");
        // Set before the backend is made, because SDL reads the variable when it creates the
        // renderer. As it is declared first in the loop body, it outlives the backend.
        ScopedEnv renderDriver("SDL_RENDER_DRIVER", c.renderDriver);
        Engine::Scene scene;
        Engine::SdlBackendOptions options;
        options.assetsDir = KEYLOOM_ASSETS_DIR;
        options.windowSize = {270, 480};
        // The logger keeps a reference to this string, so it is declared before the backend and
        // outlives it.
        std::string said;
        options.log = [&said](Engine::LogSeverity, const std::string& line) { said += line + "\n"; };
        auto owned = std::make_unique<Engine::SdlBackend>(options);
        Engine::SdlBackend& backend = *owned;
        Engine::Application app(std::move(owned), scene);
        app.Run(1);
        SDL_Renderer* renderer = SDL_GetRenderer(backend.NativeWindow());
        ASSERT_NE(renderer, nullptr);
        SDL_RendererInfo info{};
        ASSERT_EQ(SDL_GetRendererInfo(renderer, &info), 0) << SDL_GetError();
        // The renderer's name and the window's OpenGL flag are checked separately: a software
        // renderer on a window already marked for OpenGL would pass the first check alone.
        EXPECT_STREQ(info.name, c.renderer);
        EXPECT_EQ((SDL_GetWindowFlags(backend.NativeWindow()) & SDL_WINDOW_OPENGL) != 0, c.openGlWindow);
        EXPECT_EQ(said.find("software renderer") != std::string::npos, c.saysSoftware) << said;
    }
}

// A window asked taller than the screen (540 x 1170 on the test server's 1280 x 1024) opens on it,
// top edge included, in the shape asked.
TEST_F(SdlWindowTest, AWindowTallerThanTheScreenOpensOnItShrunk)
{
    Engine::Scene scene;
    Engine::SdlBackendOptions options;
    options.assetsDir = KEYLOOM_ASSETS_DIR;
    options.windowSize = {540, 1170};
    options.log = [](Engine::LogSeverity, const std::string&) {};
    auto owned = std::make_unique<Engine::SdlBackend>(options);
    Engine::SdlBackend& backend = *owned;
    Engine::Application app(std::move(owned), scene, Engine::BackendConfig{});
    ASSERT_NE(backend.NativeWindow(), nullptr);
    app.Run(2);
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(backend.NativeWindow(), &x, &y);
    SDL_GetWindowSize(backend.NativeWindow(), &w, &h);
    EXPECT_GE(x, usable.x);
    EXPECT_GE(y, usable.y);
    EXPECT_LE(x + w, usable.x + usable.w);
    EXPECT_LE(y + h, usable.y + usable.h);
    if (usable.h < 1170) {
        EXPECT_LT(h, 1170) << "shrunk to fit";
    }
    EXPECT_NEAR(static_cast<double>(w) / h, 540.0 / 1170.0, 0.01);
}

TEST_F(SdlWindowTest, WithoutADisplayItRefusesClearly)
{
    // Replaces the display that SetUp chose, so the window fails to open even though a server is
    // running.
    ScopedEnv noDisplay("DISPLAY", ":9999");  // nothing listens there
    Engine::SdlBackend backend;
    try {
        backend.Initialise({});
        // FAIL returns from the test at once. It throws nothing by default, so the handler below
        // sees only what Initialise threw.
        FAIL() << "opened a window with no display";
    } catch (const std::runtime_error& e) {
        // The message has to name the option that runs without a window, so the player learns what
        // to do.
        EXPECT_NE(std::string(e.what()).find("--headless"), std::string::npos) << e.what();
    }
    backend.Shutdown();  // after a failed start, and twice, harmless
    backend.Shutdown();
}

// Any asked size opens inside the display's usable part, centred; a larger one shrinks to fit and
// keeps its shape.
TEST(SdlBackendWindowSize, TheWindowOpensInsideTheUsableAreaAndKeepsItsShape)
{
    using Engine::Rect;
    const struct {
        const char* name;
        Vec2 requested;
        Rect usable;
        Rect place;
    } table[] = {
        {"fits", {540, 960}, {0, 0, 1280, 1024}, {370, 32, 540, 960}},
        {"too tall", {540, 1170}, {0, 0, 1280, 1024}, {404, 0, 472, 1024}},
        {"too wide", {2340, 1080}, {0, 0, 1280, 1024}, {0, 217, 1280, 590}},
        {"a panel at the top", {540, 1170}, {0, 40, 1920, 1040}, {720, 40, 480, 1040}},
        {"a second display to the right", {800, 600}, {1920, 0, 1280, 1024}, {2160, 212, 800, 600}},
        {"nothing usable known", {540, 960}, {0, 0, 0, 0}, {0, 0, 540, 960}},
    };
    for (const auto& row : table) {
        const Rect place = Engine::SdlBackend::WindowPlace(row.requested, row.usable);
        EXPECT_EQ(place.x, row.place.x) << row.name;
        EXPECT_EQ(place.y, row.place.y) << row.name;
        EXPECT_EQ(place.width, row.place.width) << row.name;
        EXPECT_EQ(place.height, row.place.height) << row.name;
        if (row.usable.width > 0) {
            EXPECT_NEAR(place.width / place.height, row.requested.x / row.requested.y, 0.01) << row.name;
        }
    }
}

TEST(SdlBackendWindowSize, FitsTheDisplayInPortrait)
{
    // The expected heights are 85% of the display's: 1080 * 0.85 = 918, and 918 * 9 / 16 = 516.4
    // gives a width of 516. Likewise 1400 gives 1190 and 669.
    EXPECT_EQ(Engine::SdlBackend::DefaultWindowSize({1920, 1080}), (Vec2{516, 918}));
    EXPECT_EQ(Engine::SdlBackend::DefaultWindowSize({2560, 1400}), (Vec2{669, 1190}));
    // A narrow display: the width decides.
    const Vec2 narrow = Engine::SdlBackend::DefaultWindowSize({400, 1400});
    // By height this would be 669 wide, more than the display's 400, so the width is 95% of 400 =
    // 380 and the height follows from it. Rounding the height to whole units shifts the ratio
    // slightly, hence the tolerance.
    EXPECT_EQ(narrow.x, 380);
    EXPECT_NEAR(narrow.y / narrow.x, 16.0 / 9.0, 0.01);
    // Nothing usable reported: a sensible fixed size.
    EXPECT_EQ(Engine::SdlBackend::DefaultWindowSize({0, 0}), (Vec2{540, 960}));
}

}  // namespace
