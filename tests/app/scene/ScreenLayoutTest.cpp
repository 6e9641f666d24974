// The screens' layout over the window shapes the game meets: phones from 16:9 to 22:9 with and
// without notches, a 4:3 tablet, landscape phones and desktop windows. The real scene, built from
// assets/ (its designer layout included), on the headless backend, visits every screen; on each,
// every control a touch can reach lies inside the canvas and outside the safe area's insets, and
// no two overlap. On a phone page, texts and keys are also measured in CSS pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessDriver.h"
#include "app/scene/StateProbe.h"
#include "app/scene/ObjectNames.h"
#include "app/scene/ScreenLayoutFile.h"
#include "app/scene/ScreenTexts.h"
#include "app/support/InProcessGame.h"
#include "engine/Core/CanvasShape.h"
#include "engine/Core/Random.h"
#include "engine/Core/Scene.h"
#include "engine/Prefs/MemoryPreferenceStore.h"
#include "engine/UI/Control.h"
#include "engine/UI/InputRouter.h"
#include "engine/UI/Label.h"
#include "engine/UI/ScrollButton.h"
#include "engine/UI/TextLayout.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "game/Keyboard/KeyboardKeyUI.h"
#include "game/Statistics/StatsBarUI.h"
#include "game/Terminal/TerminalInput.h"
#include "game/Version/NewVersionAvailableUI.h"
#include "game/Version/Version.h"
#include "support/FakePlatform.h"
#include "support/TemporaryDirectory.h"
#include "utils/Runtime/Components/ScreenLayoutSlot.h"
#include "utils/Runtime/Components/ScreenLayoutSwitcher.h"

namespace {

using nlohmann::json;
namespace Names = Keyloom::App::ObjectNames;

struct WindowShape {
    const char* name;
    Engine::Vec2 window;    // pixels
    Engine::Insets insets;  // pixels
    // CSS pixels per window pixel on a phone page; 0 where the window is not a phone page and
    // sizes are not measured.
    float cssPerPixel = 0;
};

void PrintTo(const WindowShape& shape, std::ostream* os) { *os << shape.name; }

bool Overlap(const Engine::Rect& a, const Engine::Rect& b)
{
    constexpr float slack = 0.5f;
    return a.x + slack < b.x + b.width && b.x + slack < a.x + a.width && a.y + slack < b.y + b.height && b.y + slack < a.y + a.height;
}

std::string Describe(const Engine::Rect& r)
{
    std::ostringstream out;
    out << "[" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << "]";
    return out.str();
}

class ScreenLayoutFixture : public ::testing::Test {
protected:
    void Build(const std::filesystem::path& assets = KEYLOOM_ASSETS_DIR, Engine::Vec2 window = Engine::CanvasShape::Default)
    {
        Engine::Random::Shared().Seed(7);
        run = std::make_unique<KeyloomTests::InProcessGame>(platform, store, assets, window);
        scene = run->scene.get();
        backend = run->backend;
    }
    void TearDown() override { run.reset(); }

    // A copy of the shipped assets in `folder`, to change the designer layout in; its layout file.
    static std::filesystem::path CopyAssets(const Engine::Testing::TemporaryDirectory& folder)
    {
        const std::filesystem::path assets = folder.Path() / "assets";
        std::filesystem::copy(KEYLOOM_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
        return assets / Keyloom::App::ScreenLayoutFile::assetPath;
    }
    // Builds from `assets` on a portrait phone and gives the log lines about the layout file.
    std::vector<std::string> LayoutWarningsBuilding(const std::filesystem::path& assets)
    {
        Build(assets);
        UseWindow({"Phone", {1080, 2340}, {}});
        Do("wait 1");
        std::vector<std::string> warnings;
        for (const auto& line : platform.lines)
            if (line.line.find("Layout.json") != std::string::npos)
                warnings.push_back(line.line);
        return warnings;
    }

    void Do(const std::string& command) { run->Do(command); }
    void Tap(const std::string& name) { run->Tap(name); }
    json State() { return run->State(); }

    // Resizes the simulated window, as a device reports a resize or a turn, for the next frame.
    void UseWindow(const WindowShape& shape)
    {
        window = shape;
        backend->SetWindow(shape.window, shape.insets);
        canvas = Engine::CanvasShape::ForWindow(shape.window);
        safeOnCanvas = Engine::CanvasShape::SafeArea(canvas, shape.window, shape.insets);
    }

    Engine::Rect WorldRectOf(const char* name) const
    {
        const Engine::SceneObject* object = scene->FindObject(name);
        return object ? object->WorldRect() : Engine::Rect{};
    }

    // Every reachable control inside the safe part of the canvas, none over another; on a phone
    // page, every text of the screen at least 12 CSS pixels and every key 32 tall.
    void CheckScreen(const std::string& screen)
    {
        SCOPED_TRACE(screen);
        auto controls = Engine::InputRouter::Of(*scene).ReachableControls();
        ASSERT_FALSE(controls.empty());
        for (const auto* control : controls) {
            // The neighbours of the collection's page peek in from the sides, a touch away.
            if (dynamic_cast<const Engine::ScrollButton*>(control))
                continue;
            const Engine::Rect r = control->Object().WorldRect();
            const Engine::Rect& s = safeOnCanvas;
            EXPECT_TRUE(r.x >= s.x - 0.5f && r.y >= s.y - 0.5f && r.x + r.width <= s.x + s.width + 0.5f &&
                        r.y + r.height <= s.y + s.height + 0.5f)
                << control->Object().Name() << " at " << Describe(r) << " leaves the safe area " << Describe(s);
            EXPECT_GT(r.width, 0) << control->Object().Name();
        }
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const Engine::Rect a = controls[i]->Object().WorldRect();
                const Engine::Rect b = controls[j]->Object().WorldRect();
                EXPECT_FALSE(Overlap(a, b)) << controls[i]->Object().Name() << " " << Describe(a) << " overlaps "
                                            << controls[j]->Object().Name() << " " << Describe(b);
            }
        if (window.cssPerPixel <= 0)
            return;
        const float cssPerUnit = window.cssPerPixel * window.window.x / canvas.x;
        for (const auto* label : scene->FindComponents<Engine::Label>()) {
            const Engine::Rect r = label->Object().WorldRect();
            if (!Keyloom::App::StateProbe::IsSeen(*label) || !Overlap(r, {0, 0, canvas.x, canvas.y}))
                continue;
            EXPECT_GE(label->fontSize * cssPerUnit, 12.f) << label->Object().Name() << " \"" << label->text << "\"";
        }
        for (const auto* key : scene->FindComponents<Keyloom::Keyboard::KeyboardKeyUI>()) {
            if (!key->Object().IsActiveInHierarchy() || !key->interactable || !Overlap(key->Object().WorldRect(), {0, 0, canvas.x, canvas.y}))
                continue;
            EXPECT_GE(key->Object().WorldRect().height * cssPerUnit, 32.f) << key->Object().Name();
        }
    }

    Engine::Testing::FakePlatform platform;
    Engine::MemoryPreferenceStore store;
    std::unique_ptr<KeyloomTests::InProcessGame> run;
    Engine::Scene* scene = nullptr;
    Engine::HeadlessBackend* backend = nullptr;
    WindowShape window{};
    Engine::Vec2 canvas{1080, 1920};
    Engine::Rect safeOnCanvas{0, 0, 1080, 1920};
};

class ScreensFit : public ScreenLayoutFixture, public ::testing::WithParamInterface<WindowShape> {
protected:
    // Goes through every screen and dialog a player reaches, the summary after a won game last,
    // and runs `check` on each once it has come in.
    void VisitEveryScreen(const std::function<void(const std::string&)>& check)
    {
        Do("wait 1");
        EXPECT_EQ(State()["panel"], Names::MenuPanel);
        check("menu");

        const auto visit = [&](const char* button, const char* panel, const char* screen) {
            Tap(button);
            Do("wait 2");
            ASSERT_EQ(State()["panel"], panel) << screen;
            check(screen);
        };
        Tap(Names::HelpButton);
        Do("wait 2");
        ASSERT_EQ(State()["modal"], Names::ModalWindow);
        check("help dialog");
        Tap(Names::OkButton);
        Do("wait 1");

        visit(Names::SettingsButton, Names::SettingsPanel, "settings");
        Tap(Names::CreditsButton);
        Do("wait 1");
        check("credits");
        Tap(Names::CreditsCloseButton);
        Do("wait 1");
        Tap("AccessibilityButton");
        Do("wait 1");
        check("accessibility");
        Tap("AccessibilityCloseButton");
        Do("wait 1");
        visit(Names::CloseButton, Names::MenuPanel, "menu again");
        visit(Names::CollectionButton, Names::CollectionPanel, "collection");
        visit(Names::HomeButton, Names::MenuPanel, "menu from the collection");
        visit(Names::StatsButton, Names::StatsPanel, "statistics");
        // The guess distribution's bars share the room the screen's shape leaves them.
        const Engine::Rect room = WorldRectOf("StatsBars");
        for (const auto* bar : scene->FindComponents<Keyloom::Statistics::StatsBarUI>()) {
            const Engine::Rect r = bar->Object().WorldRect();
            if (!bar->Object().IsActiveInHierarchy())
                continue;
            EXPECT_TRUE(r.y >= room.y - 0.5f && r.y + r.height <= room.y + room.height + 0.5f) << bar->Object().Name() << " " << Describe(r);
        }
        visit(Names::StatsCloseButton, Names::MenuPanel, "menu from the statistics");

        Do("start");
        Do("wait 1");
        ASSERT_TRUE(State()["keyboard"]["visible"].get<bool>());
        check("game with the keyboard");
        // A refused guess brings up the terminal's banner with its title.
        Do("type qzxjv");
        Do("key Return");
        Do("wait 0.5");
        check("game with a refusal");
        Do("wait 3");
        const std::string solution = State()["puzzle"]["solution"];
        for (int i = 0; i < 5; ++i)
            Do("key Backspace");
        Do("type " + solution);
        Do("key Return");
        Do("wait 0.3");
        // The banner of the game's end leaves the guesses in sight: it is over the idle keyboard.
        EXPECT_FALSE(Overlap(WorldRectOf("Popup"), WorldRectOf("TerminalOutput")))
            << "the end banner " << Describe(WorldRectOf("Popup")) << " over the guesses " << Describe(WorldRectOf("TerminalOutput"));
        // The closing text types for a while; then the summary comes.
        for (int second = 0; second < 40 && State()["panel"] != Names::SummaryPanel; ++second)
            Do("wait 1");
        ASSERT_EQ(State()["panel"], Names::SummaryPanel);
        // The card of the new piece hides the terminal behind it whole: no line peeks out beside it.
        const Engine::Rect card = WorldRectOf("NewCollectibleBackdrop");
        for (const char* part : {"TerminalOutput", "TerminalInput"}) {
            const Engine::Rect r = WorldRectOf(part);
            EXPECT_TRUE(r.x >= card.x - 0.5f && r.y >= card.y - 0.5f && r.x + r.width <= card.x + card.width + 0.5f &&
                        r.y + r.height <= card.y + card.height + 0.5f)
                << part << " " << Describe(r) << " is not behind the card " << Describe(card);
        }
        check("summary with the new piece");
        Do("wait 5");
        check("summary");
    }
};

TEST_P(ScreensFit, EveryScreenKeepsItsControlsInsideTheSafeAreaApart)
{
    Build();
    UseWindow(GetParam());
    VisitEveryScreen([&](const std::string& screen) { CheckScreen(screen); });
}

// The banner of a newer version takes room of its own: on every screen, no control but its own
// and no text the player can see lies under it, and every control stays touchable.
TEST_P(ScreensFit, ANewerVersionsBannerCoversNothing)
{
    Build();
    UseWindow(GetParam());
    Do("wait 1");
    auto* banner = scene->FindComponent<Keyloom::Version::NewVersionAvailableUI>();
    ASSERT_TRUE(banner);
    banner->OnLatestVersionFetched(Keyloom::Version::Version("0.1.0"), Keyloom::Version::Version("99.0"));
    Do("wait 1");
    const Engine::SceneObject* bannerObject = &banner->Object();
    // A dialog is drawn over the banner, which then covers none of it.
    const Engine::SceneObject* dialog = scene->FindObject(Names::ModalWindow);
    const auto inBanner = [&](const Engine::SceneObject& object) {
        for (const Engine::SceneObject* at = &object; at; at = at->Parent())
            if (at == bannerObject || at == dialog)
                return true;
        return false;
    };
    VisitEveryScreen([&](const std::string& screen) {
        SCOPED_TRACE(screen);
        CheckScreen(screen);
        const Engine::Rect band = bannerObject->WorldRect();
        ASSERT_TRUE(Overlap(band, {0, 0, canvas.x, canvas.y})) << "the banner is not on the screen: " << Describe(band);
        for (const auto* control : scene->FindComponents<Engine::Control>()) {
            if (inBanner(control->Object()) || !control->IsActiveAndEnabled() || !control->interactable)
                continue;
            EXPECT_FALSE(Overlap(control->Object().WorldRect(), band)) << control->Object().Name() << " "
                                                                       << Describe(control->Object().WorldRect()) << " under the banner";
        }
        for (const auto* label : scene->FindComponents<Engine::Label>()) {
            if (inBanner(label->Object()) || !Keyloom::App::StateProbe::IsSeen(*label) || label->text.empty())
                continue;
            EXPECT_FALSE(Overlap(label->Object().WorldRect(), band))
                << label->Object().Name() << " \"" << label->text << "\" " << Describe(label->Object().WorldRect()) << " under the banner";
        }
        EXPECT_FALSE(Overlap(WorldRectOf("Popup"), band)) << "the terminal's banner " << Describe(WorldRectOf("Popup"));
    });
}

// At the largest text size the summary still shows the last guesses: the terminal's lines that
// its rectangle has room for end with them, below the closing text.
TEST_P(ScreensFit, AtTheLargestTextTheSummaryKeepsTheLastGuessesInSight)
{
    Build();
    UseWindow(GetParam());
    Do("wait 1");
    Tap(Names::SettingsButton);
    Do("wait 1");
    Tap("AccessibilityButton");
    Do("wait 1");
    Tap("TextSizeButton");
    Tap("TextSizeButton");
    ASSERT_EQ(State()["settings"]["textSize"], "larger");
    Tap("AccessibilityCloseButton");
    Do("wait 1");
    Tap(Names::CloseButton);
    Do("wait 1");
    Do("start");
    Do("wait 1");
    const std::string solution = State()["puzzle"]["solution"];
    for (const char* word : {"crane", "mouse", "pilot"})
        if (word != solution) {
            Do(std::string("type ") + word);
            Do("key Return");
            Do("wait 0.5");
        }
    Do("type " + solution);
    Do("key Return");
    for (int second = 0; second < 40 && State()["panel"] != Names::SummaryPanel; ++second)
        Do("wait 1");
    ASSERT_EQ(State()["panel"], Names::SummaryPanel);
    Do("wait 5");

    const auto* output = scene->FindObject("TerminalOutput")->GetComponent<Engine::Label>();
    ASSERT_TRUE(output);
    const Engine::Rect box = output->Object().WorldRect();
    const Engine::TextLayout layout = Engine::TextLayout::For(*output);
    std::vector<std::string> seen;
    for (const auto& line : layout.Lines()) {
        if (line.origin.y < box.y - 0.5f || line.origin.y + layout.Metrics().lineHeight > box.y + box.height + 0.5f)
            continue;
        std::string text;
        for (const auto& span : line.spans)
            for (char32_t c : span.text)
                text += static_cast<char>(c < 128 ? c : '?');
        seen.push_back(text);
    }
    std::string upper = solution;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_NE(std::find_if(seen.begin(), seen.end(), [&](const std::string& l) { return l.find(upper) != std::string::npos; }), seen.end())
        << "the winning guess is out of sight; the terminal shows:\n" << ::testing::PrintToString(seen);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ScreensFit,
    ::testing::Values(WindowShape{"Phone16by9", {1080, 1920}, {}}, WindowShape{"Phone19by9", {1080, 2340}, {}},
                      WindowShape{"PhoneWithNotchAndHomeBar", {1080, 2400}, {120, 0, 60, 0}},
                      WindowShape{"Tablet3by4", {1536, 2048}, {}}, WindowShape{"LandscapePhone", {2340, 1080}, {}},
                      WindowShape{"Desktop", {1920, 1080}, {}}, WindowShape{"TabletOnItsSide", {2048, 1536}, {}},
                      WindowShape{"Phone22by9", {1080, 2640}, {}}, WindowShape{"PhonePage390x844", {390, 844}, {}, 1},
                      WindowShape{"PhonePage412x915", {412, 915}, {}, 1}, WindowShape{"LandscapePhonePage844x390", {844, 390}, {}, 1},
                      WindowShape{"LandscapePhoneWithNotch", {2340, 1080}, {0, 100, 50, 100}}),
    [](const ::testing::TestParamInfo<WindowShape>& info) { return std::string(info.param.name); });

// A turn of the window in the middle of a game rearranges the screen at once: the terminal moves
// beside the keyboard, and the game goes on with what was typed.
TEST_F(ScreenLayoutFixture, TurningTheWindowRearrangesTheRunningGameAtOnce)
{
    Build();
    Do("start");
    Do("wait 1");
    Do("type ab");
    const json before = State();
    // The terminal's text ends with its input line.
    const Engine::Rect portraitTerminal = WorldRectOf("TerminalInput");
    const Engine::Rect portraitKeyboard = WorldRectOf(Names::Keyboard);
    EXPECT_LE(portraitTerminal.y + portraitTerminal.height, portraitKeyboard.y + 0.5f) << "the terminal is above the keyboard";

    UseWindow({"Landscape", {2340, 1080}, {}});
    Do("frames 1");
    const Engine::Rect terminal = WorldRectOf("TerminalInput");
    const Engine::Rect keyboard = WorldRectOf(Names::Keyboard);
    EXPECT_LE(terminal.x + terminal.width, keyboard.x + 0.5f) << "the terminal is left of the keyboard: " << Describe(terminal) << " "
                                                              << Describe(keyboard);
    EXPECT_GE(keyboard.x + keyboard.width, canvas.x - 0.5f);
    const json after = State();
    EXPECT_EQ(after["terminal"]["input"], before["terminal"]["input"]);
    EXPECT_EQ(after["puzzle"], before["puzzle"]);
    EXPECT_EQ(after["panel"], Names::GamePanel);
    for (const auto* key : scene->FindComponents<Keyloom::Keyboard::KeyboardKeyUI>()) {
        if (!key->interactable)
            continue;
        EXPECT_TRUE(Overlap(key->Object().WorldRect(), keyboard)) << key->Object().Name() << " left its keyboard";
    }

    UseWindow({"Portrait again", {1080, 1920}, {}});
    Do("frames 1");
    EXPECT_EQ(WorldRectOf("TerminalInput"), portraitTerminal);
    EXPECT_EQ(WorldRectOf(Names::Keyboard), portraitKeyboard);
}

// A turn of the window while a game's end banner shows keeps the banner over the idle keyboard,
// off the guesses, from the turn's own frame on; the next game's refusal shows at the banner's
// own place again.
TEST_F(ScreenLayoutFixture, TheEndBannerStaysOverTheKeyboardWhenTheWindowTurns)
{
    Build();
    UseWindow({"Portrait", {1080, 1920}, {}});
    Do("start");
    Do("wait 1");
    if (State()["modal"] == Names::ModalWindow)
        Tap(Names::OkButton);
    Do("wait 0.5");
    Do("type qzxjv");
    Do("key Return");
    Do("wait 0.5");
    const Engine::Rect ownPlace = WorldRectOf("Popup");
    Do("wait 4");
    for (int i = 0; i < 5; ++i)
        Do("key Backspace");
    Do("type " + State()["puzzle"]["solution"].get<std::string>());
    Do("key Return");
    Do("wait 0.3");
    ASSERT_EQ(State()["puzzle"]["status"], "Solved");

    const auto middle = [](const Engine::Rect& r) { return Engine::Vec2{r.x + r.width / 2, r.y + r.height / 2}; };
    for (const WindowShape& turn : {WindowShape{"Landscape", {2340, 1080}, {}}, WindowShape{"TallPortrait", {1080, 2340}, {}},
                                    WindowShape{"Desktop", {1920, 1080}, {}}, WindowShape{"Portrait", {1080, 1920}, {}}}) {
        SCOPED_TRACE(turn.name);
        UseWindow(turn);
        Do("frames 1");
        ASSERT_TRUE(State()["popup"]["visible"].get<bool>());
        const Engine::Rect banner = WorldRectOf("Popup");
        const Engine::Rect keyboard = WorldRectOf(Names::Keyboard);
        EXPECT_NEAR(middle(banner).x, middle(keyboard).x, 0.5f) << Describe(banner) << " " << Describe(keyboard);
        EXPECT_NEAR(middle(banner).y, middle(keyboard).y, 0.5f) << Describe(banner) << " " << Describe(keyboard);
        EXPECT_FALSE(Overlap(banner, WorldRectOf("TerminalOutput")))
            << "the end banner " << Describe(banner) << " over the guesses " << Describe(WorldRectOf("TerminalOutput"));
    }

    for (int second = 0; second < 40 && State()["panel"] != Names::SummaryPanel; ++second)
        Do("wait 1");
    Do("start");
    Do("wait 1");
    Do("type qzxjv");
    Do("key Return");
    Do("wait 0.5");
    EXPECT_EQ(WorldRectOf("Popup"), ownPlace) << Describe(WorldRectOf("Popup")) << " " << Describe(ownPlace);
}

// A game that starts in a landscape window is laid out for it from its first frame, before any
// resize has been reported.
TEST_F(ScreenLayoutFixture, AWindowThatStartsInLandscapeHasTheLandscapeArrangementAtOnce)
{
    Build(KEYLOOM_ASSETS_DIR, {2340, 1080});
    Do("frames 1");
    const Engine::Rect menu = WorldRectOf(Names::MenuArea);
    const Engine::Rect terminal = WorldRectOf("TerminalInput");
    EXPECT_LE(terminal.x + terminal.width, menu.x + 0.5f) << Describe(terminal) << " " << Describe(menu);
    EXPECT_FLOAT_EQ(menu.x + menu.width, 2340);
}

// Every rectangle of the designer file is one the screens use, so a misspelt key in the file
// shows up here rather than as an object that silently has no size.
TEST_F(ScreenLayoutFixture, EveryKeyOfTheDesignerFileNamesAnObjectOfTheScreens)
{
    // More schemes than the settings list shows, so that its scrolling row is built too.
    Engine::Testing::TemporaryDirectory folder;
    const std::filesystem::path assets = CopyAssets(folder).parent_path().parent_path();
    json schemes = json::parse(std::ifstream(assets / "ui" / "ColorSchemes.json"));
    const json first = schemes["schemes"][0];
    for (int i = 0; i < 3; ++i) {
        json extra = first;
        extra["name"] = "EXTRA " + std::to_string(i + 1);
        schemes["schemes"].push_back(extra);
    }
    std::ofstream(assets / "ui" / "ColorSchemes.json", std::ios::trunc) << schemes.dump();
    Build(assets);
    // Pages, credits rows and bars are made when their screens first show.
    Do("wait 1");
    // The summary's bars come with the first summary, after the help the first game opens.
    Do("start");
    Do("wait 1");
    if (State()["modal"] == Names::ModalWindow)
        Tap(Names::OkButton);
    Do("wait 0.5");
    const std::string password = State()["puzzle"]["solution"];
    Do("type " + password);
    Do("key Return");
    Do("wait 12");
    Tap(Names::QuitButton);
    Do("wait 1");
    for (const char* button : {Names::CollectionButton, Names::HomeButton, Names::StatsButton, Names::StatsCloseButton, Names::SettingsButton,
                               Names::CreditsButton}) {
        Tap(button);
        Do("wait 2");
    }
    std::set<std::string> used;
    for (const auto* slot : scene->FindComponents<Ostrel::Utils::ScreenLayoutSlot>())
        used.insert(slot->Key());
    const auto layout = Keyloom::App::ScreenLayoutFile::Load(std::filesystem::path(KEYLOOM_ASSETS_DIR) / Keyloom::App::ScreenLayoutFile::assetPath);
    ASSERT_FALSE(layout.Empty());
    for (const std::string& key : layout.Keys())
        EXPECT_EQ(used.count(key), 1u) << key;
}

// A designer file that cannot be used is reported once, naming the file and the fault, and the
// screens keep their built-in layout, which still fits a portrait phone.
struct BrokenLayout {
    const char* name;
    const char* text;  // null: no file at all
    const char* reason;
};
void PrintTo(const BrokenLayout& c, std::ostream* os) { *os << c.name; }

class BrokenLayoutFile : public ScreenLayoutFixture, public ::testing::WithParamInterface<BrokenLayout> {};

TEST_P(BrokenLayoutFile, IsReportedOnceAndTheBuiltInLayoutStays)
{
    Engine::Testing::TemporaryDirectory folder;
    const std::filesystem::path file = CopyAssets(folder);
    std::filesystem::remove(file);
    if (GetParam().text)
        std::ofstream(file) << GetParam().text;
    const std::vector<std::string> warnings = LayoutWarningsBuilding(folder.Path() / "assets");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(GetParam().reason), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("built-in"), std::string::npos) << warnings[0];
    CheckScreen("menu");
    // The built-in menu sheet sits on the bottom edge of the taller canvas.
    const Engine::Rect area = WorldRectOf(Names::MenuArea);
    EXPECT_FLOAT_EQ(area.y + area.height, canvas.y);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenLayoutFile,
    ::testing::Values(BrokenLayout{"Missing", nullptr, "No such file"}, BrokenLayout{"NotJson", "{\"portrait\": {", "JSON"},
                      BrokenLayout{"UnknownMember", R"({"portrait": {"MenuArea": {"anchors": [0, 1]}}})", "portrait.MenuArea.anchors"},
                      BrokenLayout{"AnchorOutsideTheParent", R"({"landscape": {"Terminal": {"anchorMax": [1.5, 1]}}})",
                                   "landscape.Terminal.anchorMax"},
                      BrokenLayout{"InsetsWithASize", R"({"portrait": {"Popup": {"insets": [0, 0, 0, 0], "size": [1, 1]}}})", "not both"},
                      BrokenLayout{"UnknownOrientation", R"({"sideways": {}})", "sideways"}),
    [](const ::testing::TestParamInfo<BrokenLayout>& info) { return std::string(info.param.name); });

// The built-in screens are the shipped files themselves, as built into the program: a build that
// missed an edit of either file would fall back on screens that are no longer the game's.
TEST(BuiltInScreens, AreTheShippedFiles)
{
    using Ostrel::Utils::ScreenOrientation;
    const std::filesystem::path assets = KEYLOOM_ASSETS_DIR;
    const auto shipped = Keyloom::App::ScreenLayoutFile::Load(assets / Keyloom::App::ScreenLayoutFile::assetPath);
    const auto builtIn = Keyloom::App::ScreenLayoutFile::BuiltIn();
    ASSERT_EQ(builtIn.Keys(), shipped.Keys());
    for (const std::string& key : shipped.Keys())
        for (const auto orientation : {ScreenOrientation::Portrait, ScreenOrientation::Landscape}) {
            const Engine::RectLayout* file = shipped.Find(key, orientation);
            const Engine::RectLayout* built = builtIn.Find(key, orientation);
            ASSERT_EQ(file == nullptr, built == nullptr) << key;
            if (file) {
                EXPECT_TRUE(file->anchorMin == built->anchorMin && file->anchorMax == built->anchorMax && file->pivot == built->pivot
                            && file->anchoredPosition == built->anchoredPosition && file->sizeDelta == built->sizeDelta)
                    << key;
            }
        }
    const auto texts = Keyloom::App::ScreenTexts::Load(assets / Keyloom::App::ScreenTexts::assetPath);
    const auto builtInTexts = Keyloom::App::ScreenTexts::BuiltIn();
    const json document = json::parse(std::ifstream(assets / Keyloom::App::ScreenTexts::assetPath));
    ASSERT_FALSE(document.at("texts").empty());
    for (const auto& [key, entry] : document.at("texts").items()) {
        const auto file = texts.Find(key);
        const auto built = builtInTexts.Find(key);
        EXPECT_TRUE(file.text == built.text && file.fontSize == built.fontSize && file.alignment == built.alignment && file.tint == built.tint)
            << key;
    }
}

// A texts file that cannot be used, or one bad setting in it, leaves the shipped look in force.
TEST_F(ScreenLayoutFixture, ABrokenTextsFileLeavesTheShippedCaptions)
{
    for (const char* text : {"{\"texts\": {", R"({"texts": {"PlayButton": {"text": "> PLAY", "fontSize": -3}}})"}) {
        SCOPED_TRACE(text);
        Engine::Testing::TemporaryDirectory folder;
        const std::filesystem::path assets = CopyAssets(folder).parent_path().parent_path();
        std::ofstream(assets / Keyloom::App::ScreenTexts::assetPath, std::ios::trunc) << text;
        Build(assets);
        Do("wait 1");
        const Engine::Label* caption = scene->FindObject("PlayButtonCaption")->GetComponent<Engine::Label>();
        EXPECT_EQ(caption->text, "> PLAY");
        EXPECT_EQ(caption->fontSize, 56);
        CheckScreen("menu");
        run.reset();
    }
}

// The accessibility screen's rows are drawn from the screens' files like every other screen: what
// the player sees of an entry there comes from it, and an entry that cannot be used is reported
// once, naming its place, and keeps the shipped file's look.
struct RowSeen {
    Engine::Rect rect;
    std::string text;
    float fontSize = 0;
};

class AccessibilityRows : public ScreenLayoutFixture {
protected:
    // Builds from `assets` and opens the accessibility screen.
    RowSeen Open(const std::filesystem::path& assets, const char* object)
    {
        Build(assets);
        Do("wait 1");
        Tap(Names::SettingsButton);
        Do("wait 1");
        Tap("AccessibilityButton");
        Do("wait 1");
        const Engine::SceneObject* found = scene->FindObject(object);
        const Engine::Label* label = found ? found->GetComponent<Engine::Label>() : nullptr;
        return label ? RowSeen{found->WorldRect(), label->text, label->fontSize} : RowSeen{};
    }
    // A copy of the shipped assets with `entry` under `key` in one of the two files.
    static std::filesystem::path Edited(const Engine::Testing::TemporaryDirectory& folder, const std::string& file, const char* key,
                                        const char* entry)
    {
        const std::filesystem::path assets = CopyAssets(folder).parent_path().parent_path();
        const std::filesystem::path path = assets / "ui" / file;
        json document = json::parse(std::ifstream(path));
        document[file == "Layout.json" ? "portrait" : "texts"][key] = json::parse(entry);
        std::ofstream(path, std::ios::trunc) << document.dump();
        return assets;
    }
};

TEST_F(AccessibilityRows, TakeTheirRectanglesAndTextsFromTheFiles)
{
    const RowSeen shipped = Open(KEYLOOM_ASSETS_DIR, "LetterCueToggleHint");
    EXPECT_EQ(shipped.text, "a bar below: in place, a dot: elsewhere");
    EXPECT_EQ(shipped.fontSize, 34);
    run.reset();
    {
        Engine::Testing::TemporaryDirectory folder;
        const RowSeen moved = Open(Edited(folder, "Layout.json", "LetterCueToggleHint", R"({"anchor": [0, 0], "offset": [40, 70], "size": [600, 52]})"),
                                   "LetterCueToggleHint");
        EXPECT_EQ(moved.rect, (Engine::Rect{shipped.rect.x + 10, shipped.rect.y - 10, 600, 52})) << Describe(moved.rect);
        run.reset();
    }
    Engine::Testing::TemporaryDirectory folder;
    const RowSeen renamed =
        Open(Edited(folder, "Screens.json", "LetterCueToggleHint", R"({"text": "marks below the letters", "fontSize": 38})"), "LetterCueToggleHint");
    EXPECT_EQ(renamed.text, "marks below the letters");
    EXPECT_EQ(renamed.fontSize, 38);
    EXPECT_EQ(renamed.rect, shipped.rect);
    CheckScreen("accessibility");
}

struct BadRowEntry {
    const char* name;
    const char* file;
    const char* key;
    const char* entry;
    const char* place;  // what the one warning names
};
void PrintTo(const BadRowEntry& c, std::ostream* os) { *os << c.name; }

class BadAccessibilityRowEntry : public AccessibilityRows, public ::testing::WithParamInterface<BadRowEntry> {};

TEST_P(BadAccessibilityRowEntry, IsReportedAndTheShippedLookStays)
{
    const BadRowEntry& bad = GetParam();
    const RowSeen shipped = Open(KEYLOOM_ASSETS_DIR, bad.key);
    ASSERT_GT(shipped.rect.width, 0);
    run.reset();
    platform.lines.clear();
    Engine::Testing::TemporaryDirectory folder;
    const RowSeen seen = Open(Edited(folder, bad.file, bad.key, bad.entry), bad.key);
    std::vector<std::string> warnings;
    for (const auto& line : platform.lines)
        if (line.line.find(bad.file) != std::string::npos)
            warnings.push_back(line.line);
    ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
    EXPECT_NE(warnings[0].find(bad.place), std::string::npos) << warnings[0];
    EXPECT_EQ(seen.rect, shipped.rect) << Describe(seen.rect);
    EXPECT_EQ(seen.text, shipped.text);
    EXPECT_EQ(seen.fontSize, shipped.fontSize);
    CheckScreen("accessibility");
}

INSTANTIATE_TEST_SUITE_P(
    Entries, BadAccessibilityRowEntry,
    ::testing::Values(BadRowEntry{"ValueWiderThanTheScreen", "Layout.json", "TextSizeButtonValue",
                                  R"({"anchor": [1, 0], "offset": [-30, 14], "size": [99999, 62]})", "portrait.TextSizeButtonValue.size"},
                      BadRowEntry{"UnknownMemberRefusesTheFile", "Layout.json", "HighContrastToggleName",
                                  R"({"anchors": [0, 0], "offset": [30, 14], "size": [700, 62]})", "portrait.HighContrastToggleName.anchors"},
                      BadRowEntry{"NegativeFontSize", "Screens.json", "ColorBlindToggleHint",
                                  R"({"text": "orange in place, blue elsewhere", "fontSize": -3})", "ColorBlindToggleHint.fontSize"}),
    [](const ::testing::TestParamInfo<BadRowEntry>& info) { return std::string(info.param.name); });

// A rectangle of the designer file that cannot stand on its screen is refused alone, with one
// warning naming its place: that key keeps its built-in rectangle, the rest of the file stays, and
// the menu's controls stay on the screen and apart.
struct MisfitLayout {
    const char* name;
    const char* entry;  // the portrait MenuArea
    const char* place;
};
void PrintTo(const MisfitLayout& c, std::ostream* os) { *os << c.name; }

class MisfitLayoutEntry : public ScreenLayoutFixture, public ::testing::WithParamInterface<MisfitLayout> {};

TEST_P(MisfitLayoutEntry, IsRefusedAloneAndTheMenuStaysOnTheScreen)
{
    Engine::Testing::TemporaryDirectory folder;
    const std::filesystem::path file = CopyAssets(folder);
    json document = json::parse(std::ifstream(file));
    ASSERT_TRUE(document["portrait"].contains("MenuArea"));
    ASSERT_TRUE(document["portrait"].contains("DailyButton"));
    document["portrait"]["MenuArea"] = json::parse(GetParam().entry);
    std::ofstream(file, std::ios::trunc) << document.dump();
    const std::vector<std::string> warnings = LayoutWarningsBuilding(folder.Path() / "assets");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(GetParam().place), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("built-in rectangle"), std::string::npos) << warnings[0];
    CheckScreen("menu");
    const Engine::Rect area = WorldRectOf(Names::MenuArea);
    EXPECT_FLOAT_EQ(area.y + area.height, canvas.y);
    EXPECT_GT(area.height, 0);
    EXPECT_LT(area.height, canvas.y);
    const Engine::Rect daily = WorldRectOf(Names::DailyButton);
    EXPECT_GE(daily.y, 0);
    EXPECT_LE(daily.y + daily.height, canvas.y);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, MisfitLayoutEntry,
    ::testing::Values(MisfitLayout{"HugeInsets", R"({"anchorMin": [0, 0], "anchorMax": [1, 1], "insets": [5000, 5000, 5000, 5000]})",
                                   "portrait.MenuArea.insets"},
                      MisfitLayout{"InsetsBetweenCoincidingAnchors", R"({"anchor": [0.5, 1], "insets": [0, 0, 0, 0]})", "portrait.MenuArea.insets"},
                      MisfitLayout{"HugeSize", R"({"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 99999]})",
                                   "portrait.MenuArea.size"},
                      MisfitLayout{"NegativeSize", R"({"anchor": [0.5, 1], "size": [-1080, -660]})", "portrait.MenuArea.size"}),
    [](const ::testing::TestParamInfo<MisfitLayout>& info) { return std::string(info.param.name); });

}  // namespace
