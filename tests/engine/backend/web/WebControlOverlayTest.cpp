// The buttons laid over the page's canvas for screen readers, against a scene of real controls:
// which controls get one (those a touch could reach now), what each is called, where it sits in
// the window, that the page hears of the list only when it changed, and that activating a
// button presses its control once, while one that went out of reach stays unpressed.

#include "engine/backend/web/WebControlOverlay.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "engine/Core/Scene.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/PanelGroup.h"
#include "engine/UI/Toggle.h"

namespace Engine {
namespace {

// Holds a scene with one full-size panel of controls and an overlay whose two ends are plain
// vectors: the lists it sends land in sent, and the names it is told were activated come from
// activated. A test adds controls, calls Update to run a frame and let the overlay look at the
// scene, then reads the JSON or asks the overlay to press what was activated. Members are
// initialised in the order they are declared, so the scene must come before the panel and the
// panel before its group.
struct OverlayWorld {
    Scene scene{[](LogSeverity, const std::string&) {}};
    SceneObject& panel = scene.CreateObject("Panel");
    PanelGroup& group = panel.AddComponent<PanelGroup>();
    std::vector<std::string> sent;
    std::vector<std::string> activated;
    // The second callback hands over the activated names and leaves the vector empty, so one
    // activation can be collected just once.
    WebControlOverlay overlay{[this](const std::string& json) { sent.push_back(json); },
                              [this] { return std::exchange(activated, {}); }};

    OverlayWorld() { panel.Layout() = RectLayout::Stretch(); }

    // A caption becomes a label on a child object, as the overlay has to search below the control
    // for its text. Without a caption the control has no label and must be named some other way.
    template <typename T = Button>
    T& Add(const std::string& name, Rect rect, const std::string& caption = "")
    {
        auto& object = panel.CreateChild(name);
        object.Layout() = RectLayout::At({0, 0}, {rect.width, rect.height}, {rect.x, rect.y});
        auto& control = object.AddComponent<T>();
        if (!caption.empty()) {
            auto& text = object.CreateChild(name + "Caption");
            text.Layout() = RectLayout::Stretch();
            text.AddComponent<Label>().text = caption;
        }
        return control;
    }
    // The 1080 x 1920 canvas shown at half size, 10 pixels in from the window's left.
    void Update()
    {
        // The window size is set and a frame run before the overlay looks, so that it sees the
        // changes a test has just made at their new places. Height sets the scale, 960 / 1920 =
        // 0.5, which makes the canvas 540 wide and leaves 20 pixels to share between the sides.
        scene.GetInput().SetWindowSize({560, 960});
        scene.RunFrame(0);
        overlay.Update(scene);
    }
};

// Inheriting the world gives each test its own scene and vectors, usable without a prefix.
class WebControlOverlayTest : public ::testing::Test, protected OverlayWorld {};

TEST_F(WebControlOverlayTest, ReachableControlsAreNamedAndPlacedInWindowPixels)
{
    // The x of 100 halves to 50 and gains the 10 pixel margin, giving 60. The odd y of 201 halves
    // to 100.5 and is sent as 101. Neither the markup nor the leading arrow is part of the name.
    Add("PlayButton", {100, 201, 400, 120}, "> <color=#00FF00>PLAY</color>");
    // With no label, the name is made from the object's own: the ending Toggle is dropped, just as
    // NextPageButton below loses Button and is split into two words.
    Add<Toggle>("MuteToggle", {100, 400, 120, 120}).SetIsOn(true);
    Add("NextPageButton", {100, 600, 120, 120});
    // The texts of a row's labels are joined with a comma, trimmed of the spaces and newline
    // around OFF. A label with nothing but markup adds neither text nor comma.
    auto& row = Add("SettingRow", {400, 400, 600, 120}, "HIGH CONTRAST");
    auto& value = row.Object().CreateChild("Value");
    value.AddComponent<Label>().text = "\n OFF ";
    row.Object().CreateChild("Empty").AddComponent<Label>().text = "<color=red></color>";
    Add("HiddenButton", {600, 600, 120, 120}, "HIDDEN").Object().SetActive(false);
    Add("CoveredButton", {100, 800, 100, 100}, "UNDER");
    // Added after the button, so it lies on top; it spans 0 to 300 across and 700 to 1000 down,
    // all around the button at 100 to 200 and 800 to 900. Being a raycast target is what makes it
    // take the touch.
    panel.CreateChild("Cover").Layout() = RectLayout::At({0, 0}, {300, 300}, {0, 700});
    panel.Child(panel.ChildCount() - 1).AddComponent<Image>().raycastTarget = true;
    Update();

    ASSERT_EQ(sent.size(), 1u);
    const auto list = nlohmann::json::parse(sent[0]);
    // A row holds the name, the caption, the on state or null for a plain button, then x, y, width
    // and height.
    const nlohmann::json expected = nlohmann::json::parse(R"([
        ["PlayButton", "PLAY", null, 60, 101, 200, 60],
        ["MuteToggle", "Mute", true, 60, 200, 60, 60],
        ["NextPageButton", "Next Page", null, 60, 300, 60, 60],
        ["SettingRow", "HIGH CONTRAST, OFF", null, 210, 200, 300, 60]])");
    EXPECT_EQ(list, expected);
}

TEST_F(WebControlOverlayTest, ThePageHearsOnlyOfChanges)
{
    Button& play = Add("PlayButton", {0, 0, 200, 100}, "PLAY");
    Toggle& mute = Add<Toggle>("MuteToggle", {0, 200, 100, 100});
    Update();
    Update();
    EXPECT_EQ(sent.size(), 1u) << "an unchanged scene was sent again";

    mute.SetIsOn(true);
    Update();
    play.Object().GetComponentInChildren<Label>()->text = "RETRY";
    Update();
    play.Object().Layout().anchoredPosition = {0, 40};
    Update();
    play.Object().SetActive(false);
    Update();
    // One list from the first update and one from each of the four changes: state, caption,
    // position, and leaving the scene.
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(nlohmann::json::parse(sent[1])[1][2], true);
    EXPECT_EQ(nlohmann::json::parse(sent[2])[0][1], "RETRY");
    // Index 4 is y: 40 canvas units at half size are 20 pixels.
    EXPECT_EQ(nlohmann::json::parse(sent[3])[0][4], 20);
    EXPECT_EQ(nlohmann::json::parse(sent[4]).size(), 1u);
}

TEST_F(WebControlOverlayTest, AnActivatedButtonPressesItsControlOnceAndOnlyWhileReachable)
{
    int plays = 0, quits = 0;
    Add("PlayButton", {0, 0, 200, 100}, "PLAY").OnClicked.Subscribe([&] { ++plays; });
    Add("QuitButton", {0, 200, 200, 100}, "QUIT").OnClicked.Subscribe([&] { ++quits; });
    Update();

    // Names that match no control, the empty one included, are passed over without stopping the
    // press of the one that does.
    activated = {"PlayButton", "NoSuchButton", ""};
    EXPECT_TRUE(overlay.PressActivated(scene));
    EXPECT_EQ(plays, 1);
    EXPECT_FALSE(overlay.PressActivated(scene)) << "a press was kept for another time";
    EXPECT_EQ(plays, 1);

    // The page's list is older than the scene: a panel that stopped taking input since.
    group.interactable = false;
    activated = {"QuitButton"};
    // No update ran since the panel was switched off, so the press has to check the scene as it is
    // now. The result is false because nothing was pressed.
    EXPECT_FALSE(overlay.PressActivated(scene));
    EXPECT_EQ(quits, 0);
}

TEST(WebControlOverlayEncodeTest, AnyLabelMakesValidJson)
{
    // Quotes and backslashes must be escaped, while the newline and tab turn into spaces.
    // Positions are rounded to whole pixels, 1.4 to 1 and 2.6 to 3, and a missing state is written
    // as null, unlike false.
    const std::string json = WebControlOverlay::Encode({{"Entry", "caf\xC3\xA9 \"quoted\" back\\slash\nnext\tline", std::nullopt, {1.4f, 2.6f, -3, 4}},
                                                        {"Off", "", false, {0, 0, 0, 0}}});
    const auto list = nlohmann::json::parse(json);
    EXPECT_EQ(list, nlohmann::json::parse(R"([["Entry", "caf\u00e9 \"quoted\" back\\slash next line", null, 1, 3, -3, 4],
                                              ["Off", "", false, 0, 0, 0, 0]])"));
    EXPECT_EQ(WebControlOverlay::Encode({}), "[]");
}

}  // namespace
}  // namespace Engine
