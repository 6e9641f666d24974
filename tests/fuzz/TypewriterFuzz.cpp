// The terminal typewriter's handling of markup in the text it types: remote word lists and
// configuration texts reach the terminal through it, tags and all. The splitting is not a
// function of its own, so this target types each input into a real TerminalOutput in a small
// scene, one character per frame, and watches the label.
//
// What must hold: the callback runs once and printing stops; the label ends with the text and
// one more line break, with only line breaks inside tags moved ahead of them; and no state of
// the label on the way ends halfway through a tag, or (for UTF-8 text) halfway through a
// character.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Core/Scene.h"
#include "engine/Core/Services.h"
#include "engine/UI/Label.h"
#include "game/Terminal/TerminalOutput.h"
#include "support/FuzzSupport.h"

using Keyloom::Fuzz::Require;

namespace {

constexpr std::size_t MaxText = 1024;
constexpr double FrameSeconds = 0.01;

struct Typewriter {
    Keyloom::Fuzz::QuietPlatform platform;
    Engine::ScopedServices services{nullptr, &platform};
    Engine::Scene scene{[](Engine::LogSeverity, const std::string&) {}};
    Engine::SceneObject& object = scene.CreateObject("Output");
    Engine::Label& label = object.AddComponent<Engine::Label>();
    Keyloom::Terminal::TerminalOutput& output = object.AddComponent<Keyloom::Terminal::TerminalOutput>();

    Typewriter()
    {
        output.text = &label;
        // Shorter than a frame: every frame types the next character.
        output.timeBetweenCharacters = 0.001f;
        scene.RunFrame(0);
    }
};

Typewriter& TheTypewriter()
{
    static Typewriter typewriter;
    return typewriter;
}

std::string WithoutBreaks(std::string_view text)
{
    std::string kept;
    for (const char c : text)
        if (c != '\n')
            kept.push_back(c);
    return kept;
}

// Where a tag may not be cut: after its '<' up to and including its '>'. A '<' opens a tag when
// a '>' comes anywhere after it; the tag ends at the first one.
std::vector<bool> InsideTag(std::string_view text)
{
    std::vector<bool> inside(text.size() + 1, false);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<')
            continue;
        const std::size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos)
            break;
        for (std::size_t cut = i + 1; cut <= close; ++cut)
            inside[cut] = true;
        i = close;
    }
    return inside;
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool IsUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if (!IsContinuation(text[i + k]))
                return false;
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Typewriter& typewriter = TheTypewriter();
    const std::string text(Keyloom::Fuzz::AsText(data, std::min(size, MaxText)));
    const std::string plain = WithoutBreaks(text);
    const std::vector<bool> insideTag = InsideTag(plain);
    const bool utf8 = IsUtf8(text);

    typewriter.output.Clear();
    int callbacks = 0;
    std::vector<std::string> states;
    typewriter.output.Print(text, false, [&] { ++callbacks; });
    states.push_back(typewriter.label.text);
    for (std::size_t frame = 0; frame < text.size() + 4 && callbacks == 0; ++frame) {
        typewriter.scene.RunFrame(FrameSeconds);
        states.push_back(typewriter.label.text);
    }
    Require(callbacks == 1, "the callback runs once, one frame per character at most");
    Require(!typewriter.output.IsPrinting(), "printing stops with the callback");

    const std::string& final = states.back();
    Require(!final.empty() && final.back() == '\n', "typing ends with a line break");
    Require(WithoutBreaks(final) == plain, "the label holds the text");
    Require(std::count(final.begin(), final.end(), '\n') == std::count(text.begin(), text.end(), '\n') + 1,
            "every line break arrives, and one more");
    if (text.find('\n') == std::string::npos)
        Require(final == text + "\n", "a text without line breaks is typed as it is");

    for (const std::string& state : states) {
        Require(final.compare(0, state.size(), state) == 0, "the label only grows");
        const std::size_t cut = WithoutBreaks(state).size();
        Require(!insideTag[cut], "no state ends halfway through a tag");
        if (utf8 && cut < plain.size())
            Require(!IsContinuation(plain[cut]), "no state ends halfway through a character");
    }
    return 0;
}
