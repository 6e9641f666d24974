// RichTextHyperlink: which link a touch on the label hits (through the layout the renderer
// draws), which address it opens, and the error for a link without one; OpenUrl's address.

#include "engine/UI/Label.h"
#include "utils/Runtime/Components/OpenUrl.h"
#include "utils/Runtime/Components/RichTextHyperlink.h"
#include "utils/Components/ComponentScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ostrel::Utils::Tests {
namespace {

using Engine::Vec2;

// Font size 50 makes cells 30 wide and lines 66 high: "see " takes x 0..120, HELP 120..240,
// " or " 240..360 and FAQ 360..450 on the first line; GONE 0..120 on the second.
constexpr const char* Credits = "see <link=help>HELP</link> or <link=faq>FAQ</link>\n<link=gone>GONE</link>";

// Touches a rich text label at chosen points and checks which addresses reach the platform and
// which errors are logged. The fixture lays out the label, lists addresses for some of its links
// and runs a frame before any touch. TouchAt then queues a touch and runs the frame that handles
// it, after which the tests read what the platform recorded. OpenUrl is checked against the same
// records, but by direct calls.
class HyperlinkTest : public ComponentScene {
protected:
    HyperlinkTest()
    {
        credits.Layout() = Engine::RectLayout::At({0, 0}, {600, 200});
        auto& label = credits.AddComponent<Engine::Label>();
        label.fontSize = 50;
        label.text = Credits;
        link = &credits.AddComponent<RichTextHyperlink>();
        // The list holds one case of each kind: help appears twice and its first entry must win,
        // faq has an empty address, and the text's third link, gone, is left out.
        link->hyperLinks = {{"help", "https://keyloom.example/help"}, {"faq", ""}, {"help", "https://keyloom.example/other"}};
        Frames(1);
    }

    void TouchAt(Vec2 at)
    {
        Touch(at);
        Frames(1);
    }

    // This initializer runs before the constructor's body, which already needs the object to lay
    // it out and add components.
    Engine::SceneObject& credits = scene.CreateObject("Credits");
    RichTextHyperlink* link;
};

TEST_F(HyperlinkTest, ATouchOpensTheAddressOfTheLinkUnderIt)
{
    // The points come from the cell sizes given above. {239, 65} is the last unit of HELP, which
    // ends at x 240 and y 66, while {241, 30} is just beyond it. {60, 100} lies on the second
    // line, since 100 is past 66. {500, 180} is within the 600 by 200 label but past both lines of
    // text.
    const struct {
        const char* name;
        Vec2 at;
        std::vector<std::string> opened;
        std::string error;
    } cases[] = {
        {"on a link, the first entry of its id", {150, 30}, {"https://keyloom.example/help"}, ""},
        {"last cell of a link", {239, 65}, {"https://keyloom.example/help"}, ""},
        {"just past a link", {241, 30}, {}, ""},
        {"plain text", {60, 30}, {}, ""},
        {"inside the label, past the text", {500, 180}, {}, ""},
        {"a link with an empty address", {400, 30}, {}, "No URL has been found for ID - faq"},
        {"a link not listed", {60, 100}, {}, "No URL has been found for ID - gone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One platform serves all the cases, so its records are emptied to leave just this touch's
        // results.
        platform.opened.clear();
        platform.lines.clear();
        TouchAt(c.at);
        EXPECT_EQ(platform.opened, c.opened);
        if (c.error.empty()) {
            EXPECT_TRUE(platform.LinesAt(Engine::LogSeverity::Error).empty());
        } else {
            const auto errors = platform.LinesAt(Engine::LogSeverity::Error);
            // Stops the test unless there is exactly one error, which also makes errors[0] below
            // valid to read.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        }
    }
}

// Both points lie on links, GONE and HELP, which give an error and an opened address when the list
// is filled. With an empty list neither may happen.
TEST_F(HyperlinkTest, NoLinksListedMeansNothingHappens)
{
    link->hyperLinks.clear();
    TouchAt({60, 100});
    TouchAt({150, 30});
    EXPECT_TRUE(platform.opened.empty());
    EXPECT_TRUE(platform.LinesAt(Engine::LogSeverity::Error).empty());
}

TEST_F(HyperlinkTest, TheLinksFollowTheLabelWhereverItIsLaidOut)
{
    // The label moves by {300, 1000}. HELP's old point {150, 30} must now miss, and the same spot
    // in the text is at 150 + 300 = 450 and 30 + 1000 = 1030.
    credits.Layout() = Engine::RectLayout::At({0, 0}, {600, 200}, {300, 1000});
    Frames(1);
    TouchAt({150, 30});
    EXPECT_TRUE(platform.opened.empty());
    TouchAt({450, 1030});
    EXPECT_EQ(platform.opened, std::vector<std::string>{"https://keyloom.example/help"});
}

TEST_F(HyperlinkTest, ALabelOnAnotherObjectIsHitInItsOwnPlace)
{
    // The touchable area is the hyperlink's object; the link regions are the label's.
    credits.GetComponent<Engine::Label>()->text = "nothing here";
    // The second label lies over the same area, but its HELP starts at x 0. The touch at {60, 30}
    // can hit a link only through link->text, as the first label's text no longer has one.
    auto& other = scene.CreateObject("Licence");
    other.Layout() = Engine::RectLayout::At({0, 0}, {600, 200});
    auto& label = other.AddComponent<Engine::Label>();
    label.fontSize = 50;
    label.text = "<link=help>HELP</link>";
    link->text = &label;
    Frames(1);
    TouchAt({60, 30});
    EXPECT_EQ(platform.opened, std::vector<std::string>{"https://keyloom.example/help"});
}

class OpenUrlTest : public ComponentScene {};

TEST_F(OpenUrlTest, OpensItsAddressAndExplainsWhyNot)
{
    auto& open = scene.CreateObject("Store").AddComponent<OpenUrl>();
    open.url = "https://keyloom.example/store";
    open.OpenLink();
    EXPECT_EQ(platform.opened, std::vector<std::string>{"https://keyloom.example/store"});

    open.url = "";
    open.OpenLink();
    // The records are not emptied between the steps, so a count still at 1 means that the empty
    // address opened nothing.
    EXPECT_EQ(platform.opened.size(), 1u);
    EXPECT_EQ(Logged("no web address to open"), 1u);

    open.url = "file:///etc/passwd";
    open.OpenLink();
    EXPECT_EQ(Logged("could not open file:///etc/passwd"), 1u);

    // With both services null there is nothing to open an address with, and Open has to return
    // false even for the address that worked above. It is declared last because it stays in force
    // until the end of the test.
    Engine::ScopedServices none(nullptr, nullptr);
    open.url = "https://keyloom.example/store";
    EXPECT_FALSE(OpenUrl::Open(open.url));
}

}  // namespace
}  // namespace Ostrel::Utils::Tests
