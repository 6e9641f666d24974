// The frames the page's canvas draws, from a scene of real images and labels: characters land in
// the cells of the monospace layout in their rich-text colours, panel groups fade what they hold,
// text can never break the frame's form, pictures wait for the browser, fit their rectangle and
// fall back to their flat colour with one warning, and an unchanged scene gives an unchanged
// frame.

#include "engine/backend/web/WebCanvasRenderer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Core/Scene.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/PanelGroup.h"

namespace Engine {
namespace {

using Fields = std::vector<std::string>;

std::vector<Fields> Commands(const std::string& frame)
{
    std::vector<Fields> commands(1);
    commands.back().emplace_back();
    for (char c : frame) {
        if (c == WebCanvasRenderer::CommandSeparator) {
            commands.emplace_back(1);
        } else if (c == WebCanvasRenderer::FieldSeparator) {
            commands.back().emplace_back();
        } else {
            commands.back().back() += c;
        }
    }
    return commands;
}

struct CanvasWorld {
    Scene scene{[](LogSeverity, const std::string&) {}};
    std::map<std::string, WebCanvasRenderer::Picture> browser;
    std::vector<std::string> asked;
    std::vector<std::string> warnings;
    WebCanvasRenderer renderer{{"/assets", "/cache/pictures",
                                [this](LogSeverity severity, const std::string& line) {
                                    if (severity == LogSeverity::Warning)
                                        warnings.push_back(line);
                                },
                                [this](const std::string& file) {
                                    asked.push_back(file);
                                    const auto known = browser.find(file);
                                    return known == browser.end() ? WebCanvasRenderer::Picture{} : known->second;
                                }}};

    SceneObject& Place(const std::string& name, Rect rect, SceneObject* parent = nullptr)
    {
        auto& object = parent ? parent->CreateChild(name) : scene.CreateObject(name);
        object.Layout() = RectLayout::At({0, 0}, {rect.width, rect.height}, {rect.x, rect.y});
        return object;
    }
    // The 1080 x 1920 canvas drawn at half size.
    std::vector<Fields> Draw(bool* changed = nullptr)
    {
        scene.RunFrame(0);
        const bool differs = renderer.Prepare(scene, CanvasMapping::Fit({1080, 1920}, {540, 960}));
        if (changed)
            *changed = differs;
        return Commands(renderer.Frame());
    }
};

class WebCanvasRendererTest : public ::testing::Test, protected CanvasWorld {};

TEST_F(WebCanvasRendererTest, TextRunsSitInTheLayoutsCellsInTheirColours)
{
    auto& label = Place("Text", {100, 200, 600, 200}).AddComponent<Label>();
    label.text = "ab <color=#FF0000>cd</color>\n  e";
    label.fontSize = 50;
    label.color = {0, 1, 0, 1};
    const auto commands = Draw();

    // Half size: cells of 15 by 33 pixels, glyphs of 25 pixels; the second line starts 33 lower.
    const std::vector<Fields> expected = {
        {"C", "0", "0", "540", "960"},
        {"T", "50", "100", "15", "33", "25", "#00ff00ff", "ab "},
        {"T", "95", "100", "15", "33", "25", "#ff0000ff", "cd"},
        {"T", "50", "133", "15", "33", "25", "#00ff00ff", "  e"},
    };
    EXPECT_EQ(commands, expected);
}

TEST_F(WebCanvasRendererTest, GroupsFadeWhatTheyHoldAndClearOnesDrawNothing)
{
    auto& panel = Place("Panel", {0, 0, 1080, 1920});
    auto& group = panel.AddComponent<PanelGroup>();
    group.alpha = 0.5f;
    Place("Fill", {10, 20, 200, 100}, &panel).AddComponent<Image>().color = {1, 1, 1, 1};
    EXPECT_EQ(Draw()[1], (Fields{"F", "5", "10", "100", "50", "#ffffff80"}));

    group.alpha = 0;
    EXPECT_EQ(Draw().size(), 1u);
}

TEST_F(WebCanvasRendererTest, TextCannotBreakTheFramesForm)
{
    auto& label = Place("Text", {0, 0, 1000, 100}).AddComponent<Label>();
    label.richText = false;
    label.text = std::string("a") + WebCanvasRenderer::CommandSeparator + "F" + WebCanvasRenderer::FieldSeparator + "b";
    const auto commands = Draw();
    ASSERT_EQ(commands.size(), 2u);
    ASSERT_EQ(commands[1].size(), 8u);
    EXPECT_EQ(commands[1].back(), "aFb");
}

TEST_F(WebCanvasRendererTest, PicturesWaitForTheBrowserFitTheirRectangleAndFallBackOnce)
{
    auto& object = Place("Icon", {0, 0, 400, 200});
    auto& icon = object.AddComponent<Image>();
    icon.picture = "icons/mute.png";
    icon.preserveAspect = true;
    icon.color = {0.2f, 1, 0.4f, 1};

    // Still decoding: nothing drawn, not even the flat colour.
    EXPECT_EQ(Draw().size(), 1u);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), "/assets/icons/mute.png");

    // Decoded, 100 x 100: centred at the rectangle's height, tinted by the colour.
    browser["/assets/icons/mute.png"] = {WebCanvasRenderer::Picture::State::Ready, 100, 100};
    bool changed = false;
    EXPECT_EQ(Draw(&changed)[1], (Fields{"P", "50", "0", "100", "100", "#33ff66ff", "/assets/icons/mute.png"}));
    EXPECT_TRUE(changed);

    // A picture the browser cannot show, or a key that leaves the assets folder, is its flat
    // colour, with one warning each however many frames draw it.
    const std::vector<std::pair<std::string, std::string>> cases = {{"icons/broken.png", "/assets/icons/broken.png"},
                                                                    {"../secret.png", ""}};
    for (const auto& [key, file] : cases) {
        SCOPED_TRACE(key);
        if (!file.empty())
            browser[file] = {WebCanvasRenderer::Picture::State::Failed};
        icon.picture = key;
        warnings.clear();
        for (int frame = 0; frame < 3; ++frame)
            EXPECT_EQ(Draw()[1], (Fields{"F", "0", "0", "200", "100", "#33ff66ff"}));
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(key), std::string::npos) << warnings[0];
    }
}

TEST_F(WebCanvasRendererTest, OnlyAChangedSceneGivesANewFrame)
{
    auto& label = Place("Text", {0, 0, 1000, 100}).AddComponent<Label>();
    label.text = "ready";
    bool changed = false;
    Draw(&changed);
    EXPECT_TRUE(changed);
    Draw(&changed);
    EXPECT_FALSE(changed);
    label.text = "ready_";
    Draw(&changed);
    EXPECT_TRUE(changed);
}

}  // namespace
}  // namespace Engine
