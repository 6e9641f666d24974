// TextureExtension::GetAverageColor, LayerSetExtension::Matches, JsonHelper.

#include "utils/Runtime/ArgumentErrors.h"
#include "utils/Runtime/JsonHelper.h"
#include "utils/Runtime/LayerSetExtension.h"
#include "utils/Runtime/TextureExtension.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Ostrel::Utils::Tests {
namespace {

// Each channel is averaged in whole numbers and only then divided by 255. Green adds up to 21, and
// 21 / 2 is cut to 10. Scaling first would give 10.5 / 255.
TEST(TextureExtensionTest, AverageColourTruncatesEachMeanBeforeScaling)
{
    const std::vector<Color32> pixels{{1, 10, 255, 255}, {2, 11, 255, 255}};
    const Engine::Color average = TextureExtension::GetAverageColor(pixels);
    EXPECT_FLOAT_EQ(average.r, 1.0f / 255.0f);  // 1.5 truncated to 1
    EXPECT_FLOAT_EQ(average.g, 10.0f / 255.0f);
    EXPECT_FLOAT_EQ(average.b, 1.0f);
    EXPECT_FLOAT_EQ(average.a, 1.0f);
}

TEST(TextureExtensionTest, PixelsBelowTheAlphaThresholdAreSkipped)
{
    const std::vector<Color32> pixels{{255, 0, 0, 255}, {0, 0, 255, 10}, {0, 255, 0, 0}};
    // Only the red pixel reaches an alpha of 11.
    EXPECT_EQ(TextureExtension::GetAverageColor(pixels, 11), (Engine::Color{1, 0, 0, 1}));
    // A pixel whose alpha equals the threshold counts. Two pixels remain: red is 255 / 2 = 127 and
    // alpha is 265 / 2 = 132, both cut to whole numbers.
    EXPECT_EQ(TextureExtension::GetAverageColor(pixels, 10), (Engine::Color{127 / 255.0f, 0, 127 / 255.0f, 132 / 255.0f}));
    const Engine::Color all = TextureExtension::GetAverageColor(pixels);  // threshold 0 counts every pixel
    EXPECT_FLOAT_EQ(all.r, 85 / 255.0f);
    EXPECT_FLOAT_EQ(all.a, 88 / 255.0f);
    // No byte reaches 256, so the count is zero. The result is then transparent black, as for an
    // empty list, without a division by the count.
    EXPECT_EQ(TextureExtension::GetAverageColor(pixels, 256), (Engine::Color{0, 0, 0, 0})) << "no pixel counted";
    EXPECT_EQ(TextureExtension::GetAverageColor(std::vector<Color32>{}), (Engine::Color{0, 0, 0, 0}));
}

TEST(TextureExtensionTest, ByteBuffersAreRgbaQuadruples)
{
    const std::vector<std::uint8_t> rgba{255, 0, 0, 255, 0, 0, 255, 255};
    // Eight bytes make two pixels, an opaque red and an opaque blue one.
    EXPECT_EQ(TextureExtension::GetAverageColor(rgba), (Engine::Color{127 / 255.0f, 0, 127 / 255.0f, 1}));
    // Three bytes are no whole pixel, and the buffer is refused, not rounded down to the complete
    // ones.
    const std::vector<std::uint8_t> ragged{1, 2, 3};
    EXPECT_THROW(TextureExtension::GetAverageColor(ragged), ArgumentError);
}

// The mask 0b1010 holds layers 1 and 3. Layer 33 wraps to 1 and matches; layer -1 wraps to 31,
// which needs the top bit of the mask.
TEST(LayerSetExtensionTest, MatchesTestsTheLayersBitModulo32)
{
    EXPECT_TRUE(LayerSetExtension::Matches(0b1010, 1));
    EXPECT_TRUE(LayerSetExtension::Matches(0b1010, 3));
    EXPECT_FALSE(LayerSetExtension::Matches(0b1010, 0));
    EXPECT_FALSE(LayerSetExtension::Matches(0b1010, 2));
    EXPECT_TRUE(LayerSetExtension::Matches(0b1010, 33));
    EXPECT_FALSE(LayerSetExtension::Matches(0b1010, -1));
    EXPECT_TRUE(LayerSetExtension::Matches(0x80000000u, -1));
    EXPECT_TRUE(LayerSetExtension::Matches(0x80000000u, 31));
}

TEST(JsonHelperTest, ListsAreWrappedInItems)
{
    EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{1, 2}), R"({"items":[1,2]})");
    EXPECT_EQ(JsonHelper::ToJson(std::vector<std::string>{}), R"({"items":[]})");
    EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{1, 2}, true), "{\n    \"items\": [\n        1,\n        2\n    ]\n}");
    EXPECT_EQ(JsonHelper::ListFromJson<int>(R"({"items":[1,2]})"), (std::vector<int>{1, 2}));
    // The quote has to be escaped on writing and restored on reading, and the two bytes of one
    // UTF-8 character must come back unchanged.
    EXPECT_EQ(JsonHelper::ListFromJson<std::string>(JsonHelper::ToJson(std::vector<std::string>{"a\"b", "\xc3\xa9"})),
              (std::vector<std::string>{"a\"b", "\xc3\xa9"}));
    // A missing list and a null one both read as empty, without an error.
    EXPECT_TRUE(JsonHelper::ListFromJson<int>("{}").empty());
    EXPECT_TRUE(JsonHelper::ListFromJson<int>(R"({"items":null})").empty());
}

// Two families of errors: a wrong shape around the list raises JsonConversionError, while a wrong
// item type or broken syntax raises the JSON library's own exception. A caller that wants to catch
// every case needs both.
TEST(JsonHelperTest, TextThatIsNotSuchAnObjectIsRefused)
{
    EXPECT_THROW(JsonHelper::ListFromJson<int>("[1,2]"), JsonConversionError);
    EXPECT_THROW(JsonHelper::ListFromJson<int>(R"({"items":3})"), JsonConversionError);
    EXPECT_THROW(JsonHelper::ListFromJson<int>(R"({"items":["a"]})"), nlohmann::json::type_error);
    EXPECT_THROW(JsonHelper::ListFromJson<int>("{"), nlohmann::json::parse_error);
}

}  // namespace
}  // namespace Ostrel::Utils::Tests
