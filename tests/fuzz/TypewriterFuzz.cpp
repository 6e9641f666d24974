// The terminal typewriter's handling of markup in the text it types: remote word lists and
// configuration texts reach the terminal through it, tags and all. The splitting is not a
// function of its own, so this target types each input into a real TerminalOutput in a small
// scene, one character per frame, and watches the label.
//
// What must hold: the callback runs once and printing stops; the output ends with the text and
// one more line break, with only line breaks inside tags moved ahead of them; no state of the
// output on the way ends halfway through a tag, or (for UTF-8 text) halfway through a character.
// Skipping to the end part way leaves the same output as typing to the end.
// The label keeps only the last few lines, and those must look exactly as they do in the whole
// output: the same text in the same colours and links, whatever tags were open where it was cut
// (tags that hold a line break excepted, as the output promises).

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Core/Scene.h"
#include "engine/Core/Services.h"
#include "engine/UI/Label.h"
#include "engine/UI/RichText.h"
#include "game/Terminal/TerminalOutput.h"
#include "support/FakePlatform.h"
#include "support/FuzzSupport.h"

using Keyloom::Fuzz::Require;

namespace {

// Each frame reparses the whole output, so longer texts would only slow the search down.
constexpr std::size_t MaxText = 400;
constexpr double FrameSeconds = 0.01;

struct Typewriter {
    Engine::Testing::FakePlatform platform{Engine::Testing::FakePlatform::Record::Nothing};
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
        // Few lines, so that nearly every text makes the label drop some.
        output.linesKept = 2;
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

// The runs of a text from its plain-text offset `from` on, neighbours of one style merged.
std::vector<Engine::TextRun> RunsFrom(const std::vector<Engine::TextRun>& runs, std::size_t from)
{
    std::vector<Engine::TextRun> tail;
    std::size_t at = 0;
    for (const Engine::TextRun& run : runs) {
        const std::size_t end = at + run.text.size();
        if (end > from) {
            Engine::TextRun piece = run;
            if (at < from)
                piece.text = run.text.substr(from - at);
            if (!tail.empty() && tail.back().color == piece.color && tail.back().link == piece.link)
                tail.back().text += piece.text;
            else
                tail.push_back(std::move(piece));
        }
        at = end;
    }
    return tail;
}

// Whether some '<' reaches its '>' only across a line break. Such a tag (which the game never
// prints) may open where the label was cut long before, so the label is not held to it.
bool HasTagAcrossLines(std::string_view text)
{
    for (std::size_t open = text.find('<'); open != std::string_view::npos; open = text.find('<', open + 1)) {
        const std::string_view rest = text.substr(open + 1, 257);
        const std::size_t close = rest.find('>');
        if (close != std::string_view::npos && rest.substr(0, close).find('\n') != std::string_view::npos)
            return true;
    }
    return false;
}

// The label shows the end of the output, styled as the output styles it.
void CheckLabel(const std::string& label, std::string_view output)
{
    if (HasTagAcrossLines(output))
        return;
    const std::string shown = Engine::RichText::StripMarkup(label);
    const std::string all = Engine::RichText::StripMarkup(output);
    Require(shown.size() <= all.size() && all.compare(all.size() - shown.size(), shown.size(), shown) == 0,
            "the label shows the end of the output");
    Require(Engine::RichText::Parse(label) == RunsFrom(Engine::RichText::Parse(output), all.size() - shown.size()),
            "the lines the label keeps look as they do in the output");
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
    states.emplace_back(typewriter.output.Text());
    CheckLabel(typewriter.label.text, typewriter.output.Text());
    for (std::size_t frame = 0; frame < text.size() + 4 && callbacks == 0; ++frame) {
        typewriter.scene.RunFrame(FrameSeconds);
        states.emplace_back(typewriter.output.Text());
        // The label is cut only when a line break arrives.
        if (!states.back().empty() && states.back().back() == '\n')
            CheckLabel(typewriter.label.text, typewriter.output.Text());
    }
    Require(callbacks == 1, "the callback runs once, one frame per character at most");
    Require(!typewriter.output.IsPrinting(), "printing stops with the callback");

    const std::string final = states.back();
    Require(!final.empty() && final.back() == '\n', "typing ends with a line break");
    Require(WithoutBreaks(final) == plain, "the output holds the text");
    Require(std::count(final.begin(), final.end(), '\n') == std::count(text.begin(), text.end(), '\n') + 1,
            "every line break arrives, and one more");
    if (text.find('\n') == std::string::npos)
        Require(final == text + "\n", "a text without line breaks is typed as it is");

    for (const std::string& state : states) {
        Require(final.compare(0, state.size(), state) == 0, "the output only grows");
        const std::size_t cut = WithoutBreaks(state).size();
        Require(!insideTag[cut], "no state ends halfway through a tag");
        if (utf8 && cut < plain.size())
            Require(!IsContinuation(plain[cut]), "no state ends halfway through a character");
    }

    // Skipped to the end part way, at a frame the input picks: the same output as typed out.
    typewriter.output.Clear();
    int finished = 0;
    typewriter.output.Print(text, false, [&] { ++finished; });
    const std::size_t skipAt = size > 0 ? data[0] % (text.size() + 1) : 0;
    for (std::size_t frame = 0; frame < skipAt && finished == 0; ++frame)
        typewriter.scene.RunFrame(FrameSeconds);
    typewriter.output.Finish();
    Require(finished == 1 && !typewriter.output.IsPrinting(), "finishing ends the text and calls back once");
    Require(std::string(typewriter.output.Text()) == final, "finishing leaves what typing to the end leaves");
    CheckLabel(typewriter.label.text, typewriter.output.Text());

    // The same text again at once, as one piece: the label drops many lines in one go.
    typewriter.output.Print(text, true);
    CheckLabel(typewriter.label.text, typewriter.output.Text());
    return 0;
}
