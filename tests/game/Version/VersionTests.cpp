// Versions: parsing, the ordering with absent components below present ones, and the check that
// slides the new-version banner in only for a strictly newer published version.

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/Common/UI/ShellTestScene.h"
#include "game/Config/RemoteConfigManager.h"
#include "game/Version/NewVersionAvailableUI.h"
#include "game/Version/Version.h"
#include "game/Version/VersionManager.h"

namespace {

using Keyloom::Version::NewVersionAvailableUI;
using Keyloom::Version::Version;
using Keyloom::Version::VersionManager;

// One row of the ordering table. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores and must differ from row to row.
struct OrderCase {
    const char* name;
    const char* left;
    const char* right;
    int expected;  // sign of left <=> right
};

class VersionOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(VersionOrderTest, ComparesComponentByComponent)
{
    const auto& c = GetParam();
    // The result of <=> can be compared only with a literal 0, so it is folded to -1, 0 or 1
    // before it is matched with the table. For "1.4.2" against "1.4.10" the third components
    // decide, 2 < 10, which gives -1; a text comparison would give the opposite.
    const auto order = Version(c.left) <=> Version(c.right);
    const int sign = order < 0 ? -1 : (order > 0 ? 1 : 0);
    EXPECT_EQ(sign, c.expected) << c.left << " vs " << c.right;
}

INSTANTIATE_TEST_SUITE_P(
    Table, VersionOrderTest,
    ::testing::Values(OrderCase{"NumbersNotText", "1.4.2", "1.4.10", -1}, OrderCase{"AbsentBuildIsLower", "1.4", "1.4.0", -1},
                      OrderCase{"Equal", "1.4.0", "1.4.0", 0}, OrderCase{"MajorFirst", "2.0", "1.99.99.99", 1},
                      OrderCase{"AbsentRevisionIsLower", "1.2.3", "1.2.3.0", -1}, OrderCase{"LeadingZeros", "01.02", "1.2", 0},
                      OrderCase{"MinorDecides", "1.10", "1.9", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VersionTest, TextFormIsTheGivenComponents)
{
    EXPECT_EQ(Version("1.2").ToString(), "1.2");
    EXPECT_EQ(Version("3.0.0.7").ToString(), "3.0.0.7");
    // An absent component reads as -1, which is why "1.4" sorts below "1.4.0" in the table above.
    EXPECT_EQ(Version("1.2").Build(), -1);
}

TEST(VersionTest, RefusesWhatIsNotAVersion)
{
    // Two to four components of plain digits are needed. The last text is all digits but its
    // second component does not fit a 32-bit integer, so overflow is refused and not wrapped.
    for (const char* text : {"", "1", "1.", ".1", "1..2", "1.2.3.4.5", "v1.2", "1.2-beta", " 1.2", "-1.2", "1.99999999999"})
        EXPECT_THROW(Version{text}, std::invalid_argument) << "'" << text << "'";
    EXPECT_FALSE(Version::TryParse("x.y").has_value());
}

// The members are initialised in the order they are declared, so bannerObject has to stay above
// the banner and the button that are built on it.
class VersionCheckTest : public KeyloomTests::ShellFixture {
protected:
    Keyloom::Config::RemoteConfigManager& config = managers.AddComponent<Keyloom::Config::RemoteConfigManager>();
    VersionManager& manager = managers.AddComponent<VersionManager>();
    Engine::SceneObject& bannerObject = scene.CreateObject("Banner");
    NewVersionAvailableUI& banner = bannerObject.AddComponent<NewVersionAvailableUI>();
    Engine::Button& update = MakeButton("Update", &bannerObject);

    VersionCheckTest()
    {
        bannerObject.Layout() = Engine::RectLayout::Stretch();
        manager.config = &config;
        banner.updateButton = &update;
        banner.googlePlayUrl = "https://example.org/store";
        banner.versions = &manager;
        // The wiring above is done before this frame runs; the tests rely on the banner already
        // waiting off screen afterwards.
        Frames(1);
    }
    // Raises the manager's event directly, so the banner is tested without the configuration
    // taking part.
    void Announce(const char* current, const char* latest)
    {
        platform.version = current;
        manager.OnLatestVersionFetched.Raise(Version(current), Version(latest));
    }
};

TEST_F(VersionCheckTest, TheBannerWaitsOffTheLeftEdgeAndSlidesInForANewerVersion)
{
    // The banner is stretched over the canvas, so a shift of one canvas width puts its right edge
    // on the left edge of the screen.
    EXPECT_FLOAT_EQ(bannerObject.Layout().anchoredPosition.x, -scene.CanvasSize().x);
    Announce("1.4.2", "1.4.10");
    EXPECT_TRUE(debugLog.Contains("New version available: 1.4.10(latest) > 1.4.2(current)!"));
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(bannerObject.Layout().anchoredPosition.x, 0.f);
    update.OnClick();
    ASSERT_EQ(platform.opened.size(), 1u);
    EXPECT_EQ(platform.opened[0], "https://example.org/store");
}

// A window turned or widened while the banner waits keeps it wholly off screen, and it still
// slides in to its place when a newer version comes.
TEST_F(VersionCheckTest, TheWaitingBannerStaysOffScreenWhenTheCanvasWidens)
{
    // An offset kept from a narrower canvas would uncover the banner: left at -1080 while the
    // width grows to 2337, it would show 2337 - 1080 = 1257 units.
    scene.SetCanvasSize({2337, 1080});
    Frames(1);
    const Engine::Rect waiting = bannerObject.WorldRect();
    EXPECT_LE(waiting.x + waiting.width, 0.f) << waiting.x << " + " << waiting.width;
    Announce("1.4.2", "1.4.10");
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(bannerObject.Layout().anchoredPosition.x, 0.f);
    scene.SetCanvasSize({1080, 1920});
    Frames(1);
    EXPECT_FLOAT_EQ(bannerObject.Layout().anchoredPosition.x, 0.f) << "a shown banner stays shown";
}

TEST_F(VersionCheckTest, AnEqualOrOlderVersionDoesNothing)
{
    Announce("1.4.0", "1.4.0");
    Announce("2.0", "1.9");
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(bannerObject.Layout().anchoredPosition.x, -scene.CanvasSize().x);
    EXPECT_FALSE(debugLog.Contains("New version available"));
}

TEST_F(VersionCheckTest, ABannerEnabledAfterTheUpdateMissesIt)
{
    // The event is not replayed, so a banner that was inactive when it was raised stays in its
    // waiting place.
    bannerObject.SetActive(false);
    Announce("1.0", "2.0");
    bannerObject.SetActive(true);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(bannerObject.Layout().anchoredPosition.x, -scene.CanvasSize().x);
}

// The configuration's update reaches the banner through the manager it was handed, and a
// destroyed manager takes its handler back.
TEST_F(VersionCheckTest, AConfigurationUpdateReachesTheBannerUntilTheManagerGoes)
{
    platform.version = "1.4.2";
    config.latestVersion.SetValue("1.5");
    // Setting the value alone announces nothing; the manager reads it when this event is raised.
    config.OnRemoteConfigUpdated.Raise();
    ASSERT_TRUE(manager.LatestVersion().has_value());
    EXPECT_EQ(manager.LatestVersion()->ToString(), "1.5");
    EXPECT_TRUE(debugLog.Contains("New version available: 1.5(latest) > 1.4.2(current)!"));

    scene.Destroy(manager);
    // Destruction is completed by the frame, after which the manager reference must not be used;
    // only config is looked at.
    Frames(1);
    EXPECT_FALSE(config.OnRemoteConfigUpdated.HasSubscribers());
}

TEST_F(VersionCheckTest, AnUnreadableApplicationVersionIsRefused)
{
    platform.version = "dev-build";
    EXPECT_THROW(VersionManager::CurrentVersion(), std::invalid_argument);
}

}  // namespace
