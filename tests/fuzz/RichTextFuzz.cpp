// The colour and link markup of labels. Terminal text mixes the game's own tags with whatever a
// remote word list or configuration puts on screen, so Parse sees untrusted text every frame.
//
// Raw bytes: no run is empty, neighbours differ in style, the runs hold no more text than the
// markup, and StripMarkup is their concatenation. Then the same bytes describe styled runs, which
// are written out as markup and must parse back to exactly those runs.

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/UI/RichText.h"
#include "support/FuzzSupport.h"

using Engine::Color;
using Engine::RichText;
using Engine::TextRun;
using Keyloom::Fuzz::Require;

namespace {

bool SameStyle(const TextRun& a, const TextRun& b) { return a.color == b.color && a.link == b.link; }

unsigned Byte(float channel) { return static_cast<unsigned>(std::lround(channel * 255.f)); }

std::string HexColor(const Color& color)
{
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    return text;
}

void CheckRuns(std::string_view markup, const std::vector<TextRun>& runs)
{
    std::size_t length = 0;
    std::string joined;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        Require(!runs[i].text.empty(), "no run is empty");
        if (i > 0)
            Require(!SameStyle(runs[i - 1], runs[i]), "neighbouring runs differ in style");
        length += runs[i].text.size();
        joined += runs[i].text;
    }
    Require(length <= markup.size(), "the runs hold no more text than the markup");
    Require(RichText::StripMarkup(markup) == joined, "StripMarkup is the runs' text");
    if (markup.find('<') == std::string_view::npos) {
        Require(runs.size() == (markup.empty() ? 0u : 1u), "text without '<' is one run");
        if (!runs.empty())
            Require(runs[0].text == markup && !runs[0].color && runs[0].link.empty(), "text without '<' is kept as is");
    }
}

// Any colour ParseColor accepts comes back unchanged from its #RRGGBBAA form.
void CheckColor(std::string_view value)
{
    const auto color = RichText::ParseColor(value);
    if (!color)
        return;
    Require(RichText::ParseColor(HexColor(*color)) == color, "a parsed colour survives #RRGGBBAA");
}

// Runs whose text cannot open a tag, written out with a tag pair per style, parse back to the
// same runs once neighbours of one style are merged.
void CheckRoundTrip(FuzzedDataProvider& input)
{
    std::vector<TextRun> expected;
    std::string markup;
    const std::size_t count = input.ConsumeIntegralInRange<std::size_t>(0, 8);
    for (std::size_t i = 0; i < count && input.remaining_bytes() > 0; ++i) {
        TextRun run;
        for (char c : input.ConsumeRandomLengthString(24))
            if (c != '<')
                run.text.push_back(c);
        if (input.ConsumeBool())
            run.color = Color::FromRgb(input.ConsumeIntegral<std::uint32_t>() & 0xFFFFFF,
                                       static_cast<float>(input.ConsumeIntegral<std::uint8_t>()) / 255.f);
        if (input.ConsumeBool())
            for (char c : input.ConsumeRandomLengthString(16))
                if (c != '>')
                    run.link.push_back(c);

        std::string piece = run.text;
        if (!run.link.empty())
            piece = "<link=\"" + run.link + "\">" + piece + "</link>";
        if (run.color)
            piece = "<color=" + HexColor(*run.color) + ">" + piece + "</color>";
        markup += piece;

        if (run.text.empty())
            continue;
        if (!expected.empty() && SameStyle(expected.back(), run))
            expected.back().text += run.text;
        else
            expected.push_back(std::move(run));
    }
    Require(RichText::Parse(markup) == expected, "styled runs survive markup");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view markup = Keyloom::Fuzz::AsText(data, size);
    CheckRuns(markup, RichText::Parse(markup));
    CheckColor(markup);

    FuzzedDataProvider input(data, size);
    CheckRoundTrip(input);
    return 0;
}
