// The popup banner's fades and colours, and the terminal's two sounds.

#include "game/Terminal/TerminalTestScene.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using Keyloom::Terminal::TerminalPopup;

// Exercises the popup banner and the terminal's two sounds on the shared terminal fixture. Showing
// a banner sets its texts and colours and makes it fully visible at once; frames on the scaled
// clock then carry it through a delay and a fade, which the tests follow through its alpha. The
// sound test needs no frames and reads what the silent audio device recorded.
class TerminalPopupTest : public KeyloomTests::TerminalFixture {
protected:
    float Alpha() const { return popup.Alpha(); }
};

// The fixture adds no panel group to the popup object, so finding one means the popup added it.
TEST_F(TerminalPopupTest, StartsHiddenWithAPanelGroupOfItsOwn)
{
    EXPECT_NE(popupObject.GetComponent<Engine::PanelGroup>(), nullptr);
    EXPECT_EQ(Alpha(), 0.f);
}

// The checks keep 0.05 s away from the turning points, so frame rounding cannot tip them: full at
// 1.95 s, partial at 2.95 s, gone by 4.05 s.
TEST_F(TerminalPopupTest, StaysFullyVisibleForTheDelayThenFadesOutOverTheDuration)
{
    popup.ShowError("Proposed solution empty");
    EXPECT_EQ(Alpha(), 1.f) << "visible at once";
    RunSeconds(1.95);
    EXPECT_EQ(Alpha(), 1.f);
    RunSeconds(1.0);  // t = 2.95: fading
    EXPECT_GT(Alpha(), 0.f);
    EXPECT_LT(Alpha(), 1.f);
    RunSeconds(1.1);  // t = 4.05
    EXPECT_EQ(Alpha(), 0.f);
}

TEST_F(TerminalPopupTest, SecondBannerRestartsTheTiming)
{
    popup.ShowError("Proposed solution too short");
    RunSeconds(1.0);
    popup.ShowError("Proposed solution is not a word");
    EXPECT_EQ(popupBody.text, "Proposed solution is not a word");
    EXPECT_EQ(Alpha(), 1.f);
    // At this moment the first banner alone would be half faded, as the previous test shows, so
    // full alpha proves that its timing was replaced.
    RunSeconds(1.95);  // 2.95 s after the first banner
    EXPECT_EQ(Alpha(), 1.f) << "the first banner's fade must not run on";
    RunSeconds(2.1);  // 4.05 s after the second
    EXPECT_EQ(Alpha(), 0.f);
}

TEST_F(TerminalPopupTest, TimeScaleZeroKeepsTheBannerVisible)
{
    popup.ShowAccessDenied();
    scene.GetClock().SetTimeScale(0);
    // These frames add up to 10 s unscaled, well beyond delay and fade together.
    for (int i = 0; i < 100; ++i)
        scene.RunFrame(0.1);
    EXPECT_EQ(Alpha(), 1.f);
}

struct BannerCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the cases capture nothing.
    void (*show)(TerminalPopup&);
    const char* title;
    const char* body;
    Engine::Color color;
};
void PrintTo(const BannerCase& c, std::ostream* os) { *os << c.name; }

class Banners : public TerminalPopupTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(Banners, ShowTheTitleInBlackOnABandOfTheBannerColour)
{
    // Grey matches none of the expected colours, so a label that the banner fails to recolour is
    // noticed.
    popupTitle.color = popupBody.color = Engine::Color{0.3f, 0.3f, 0.3f, 1};
    GetParam().show(popup);
    EXPECT_EQ(popupTitle.text, GetParam().title);
    EXPECT_EQ(popupBody.text, GetParam().body);
    EXPECT_EQ(popupTitle.color, (Engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(popupBand.color, GetParam().color);
    EXPECT_EQ(popupBody.color, GetParam().color);
    EXPECT_EQ(popupFrame.color, GetParam().color);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Banners,
    ::testing::Values(
        BannerCase{"Granted", [](TerminalPopup& p) { p.ShowAccessGranted(); }, "ACCESS", "ACCESS GRANTED", {0, 1, 0, 1}},
        BannerCase{"Denied", [](TerminalPopup& p) { p.ShowAccessDenied(); }, "ACCESS", "ACCESS DENIED", {1, 0, 0, 1}},
        BannerCase{"Error", [](TerminalPopup& p) { p.ShowError("Proposed solution empty"); }, "Error",
                   "Proposed solution empty", {1, 0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- sounds

class TerminalAudioTest : public KeyloomTests::TerminalFixture {};

// Both sounds start with no frame between them, and both must appear in the history as separate
// one-shots, in call order.
TEST_F(TerminalAudioTest, PlaysEachSoundOnceAtThirtyPercentWithoutCuttingTheOtherOff)
{
    terminalAudio.PlayErrorSound();
    terminalAudio.PlaySuccessSound();
    const auto played = OneShots();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "sounds/error.wav");
    EXPECT_EQ(played[1].clip, "sounds/success.wav");
    for (const auto& p : played)
        EXPECT_FLOAT_EQ(p.volume, 0.3f);
    EXPECT_NE(audioObject.GetComponent<Engine::AudioSource>(), nullptr) << "a sound source was added to its object";
}

}  // namespace
