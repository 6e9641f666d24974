// The text terminal's pictures read from PNG files of every pixel kind as straight RGBA, and the
// files it cannot show refused with a reason, once.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>
#include <zlib.h>

#include "engine/backend/tui/PictureSampler.h"
#include "support/PngFile.h"
#include "support/TemporaryDirectory.h"

namespace {

using Engine::PictureSampler;
using Bytes = std::vector<std::uint8_t>;

// Each test writes files into a temporary folder, opens a sampler on that folder and checks what
// Get returns: known RGBA bytes, or null for a refused file. The sampler's log lines are collected
// in the fixture, so a test can also check what was reported and how often. Files are written
// before they are asked for.
class PictureSamplerTest : public ::testing::Test {
protected:
    PictureSampler Sampler()
    {
        // The log callback holds this, so a sampler must not outlive its fixture.
        return PictureSampler(folder.Path(), {}, [this](Engine::LogSeverity, const std::string& line) { warnings.push_back(line); });
    }
    void WriteFile(const std::string& name, const std::string& bytes)
    {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // a sampler reads them.
        std::ofstream(folder.Path() / name, std::ios::binary) << bytes;
    }

    Engine::Testing::TemporaryDirectory folder;
    std::vector<std::string> warnings;
};

TEST_F(PictureSamplerTest, EveryKindOfPixelReadsAsStraightRgba)
{
    struct Case {
        const char* name;
        png_uint_32 format;
        Bytes stored;
        // Four bytes per palette entry; stored then holds indices, so {1, 0} reads as the second
        // entry followed by the first.
        Bytes colormap;
        Bytes rgba;  // what the two pixels read as
    };
    const Case cases[] = {
        {"rgba", PNG_FORMAT_RGBA, {255, 0, 0, 255, 0, 0, 255, 64}, {}, {255, 0, 0, 255, 0, 0, 255, 64}},
        {"grey", PNG_FORMAT_GRAY, {0, 200}, {}, {0, 0, 0, 255, 200, 200, 200, 255}},
        {"grey and alpha", PNG_FORMAT_GA, {90, 255, 90, 0}, {}, {90, 90, 90, 255, 90, 90, 90, 0}},
        {"palette with a clear entry", PNG_FORMAT_RGBA_COLORMAP, {1, 0}, {10, 20, 30, 0, 40, 50, 60, 255},
         {40, 50, 60, 255, 10, 20, 30, 0}},
    };
    PictureSampler sampler = Sampler();
    for (const Case& c : cases) {
        const std::string file = std::string(c.name) + ".png";
        ASSERT_TRUE(Engine::Testing::WritePng(folder.Path() / file, 2, 1, c.stored, c.format, c.colormap)) << c.name;
        const PictureSampler::Picture* picture = sampler.Get(file);
        ASSERT_NE(picture, nullptr) << c.name;
        EXPECT_EQ(picture->width, 2) << c.name;
        EXPECT_EQ(picture->height, 1) << c.name;
        ASSERT_EQ(picture->rgba.size(), c.rgba.size()) << c.name;
        // A clear pixel's colour is free to be anything; its opacity is not.
        for (std::size_t i = 0; i < c.rgba.size(); ++i)
            if (c.rgba[i - i % 4 + 3] != 0 || i % 4 == 3) {
                // The opacity of byte i's pixel is at i - i % 4 + 3: for byte 5 that is 5 - 1 + 3
                // = 7.
                EXPECT_EQ(picture->rgba[i], c.rgba[i]) << c.name << ", byte " << i;
            }
    }
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PictureSamplerTest, WhatCannotBeShownIsRefusedWithItsReasonOnce)
{
    std::string picture;
    ASSERT_TRUE(Engine::Testing::WritePng(folder.Path() / "whole.png", 4, 4, Bytes(64, 200)));
    {
        std::ifstream in(folder.Path() / "whole.png", std::ios::binary);
        picture.assign(std::istreambuf_iterator<char>(in), {});
    }
    WriteFile("text.png", "not a picture at all");
    // The last 20 bytes are the 12-byte end chunk and 8 bytes of the chunk before it; the header
    // survives, so the failure comes while decoding.
    WriteFile("cut.png", picture.substr(0, picture.size() - 20));
    // A whole file whose header claims far more pixels than it holds, and than a terminal needs.
    std::string huge = picture;
    // PNG numbers are big-endian: 100000 is stored as 00 01 86 A0.
    auto put32 = [&huge](std::size_t at, std::uint32_t value) {
        for (std::size_t k = 0; k < 4; ++k)
            huge[at + k] = static_cast<char>((value >> (24 - 8 * k)) & 0xff);
    };
    put32(16, 100000);
    put32(20, 100000);
    // The header's checksum covers its type and 13 data bytes, 12 to 28, so it is computed after
    // both sizes are set. A stale one would make the header corrupt, and the size would not be the
    // reason.
    put32(29, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(huge.data() + 12), 17)));
    WriteFile("huge.png", huge);
    struct Case {
        const char* key;
        const char* reason;
    };
    const Case cases[] = {
        {"nowhere.png", "cannot load"},
        {"../outside.png", "inside the assets folder"},
        {"text.png", "cannot load"},
        {"cut.png", "cannot decode"},
        {"huge.png", "100000 x 100000"},
    };
    PictureSampler sampler = Sampler();
    for (const Case& c : cases) {
        warnings.clear();
        EXPECT_EQ(sampler.Get(c.key), nullptr) << c.key;
        ASSERT_EQ(warnings.size(), 1u) << c.key;
        EXPECT_NE(warnings.front().find(c.reason), std::string::npos) << warnings.front();
        EXPECT_EQ(sampler.Get(c.key), nullptr) << c.key;
        EXPECT_EQ(warnings.size(), 1u) << c.key << " is reported once";
    }
    // Refusals leave the same sampler able to read a good file.
    EXPECT_NE(sampler.Get("whole.png"), nullptr);
}

}  // namespace
