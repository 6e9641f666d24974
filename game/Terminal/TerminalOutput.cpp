#include "game/Terminal/TerminalOutput.h"

#include "game/Terminal/Printing/LetterMarkup.h"

#include "engine/Core/Ascii.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/RichText.h"
#include "engine/UI/TextLayout.h"
#include "utils/Runtime/ArgumentErrors.h"
#include "utils/Runtime/DebugX.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Keyloom::Terminal {

// One text being typed: `next` is where typing goes on, `tag` the tag being collected.
struct TerminalOutput::Typing {
    std::string message;
    std::function<void()> onComplete;
    std::size_t next = 0;
    std::string tag;
    // A "<" opens a tag only if some ">" follows it; otherwise it is typed like any character.
    std::size_t lastClose = std::string::npos;
};

// Counts one typing task as printing, and keeps its text where Finish finds it, from its first
// step until it ends or is dropped; a dropped task's coroutine frame is destroyed, and with it
// the token.
class TerminalOutput::TypingToken {
public:
    TypingToken(TerminalOutput& output, std::shared_ptr<Typing> typing) : _output(&output), _text(typing.get())
    {
        ++_output->_typingTasks;
        _output->_typing.push_back(std::move(typing));
    }
    TypingToken(const TypingToken&) = delete;
    TypingToken& operator=(const TypingToken&) = delete;
    ~TypingToken() { Release(); }

    void Release()
    {
        if (!_output)
            return;
        if (_output->_typingTasks > 0)
            --_output->_typingTasks;
        std::erase_if(_output->_typing, [this](const std::shared_ptr<Typing>& typing) { return typing.get() == _text; });
        _output = nullptr;
    }

private:
    TerminalOutput* _output;
    const Typing* _text;
};

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Engine::RichText takes a '<' for text when no '>' follows within this many characters.
constexpr std::size_t MaxTagLength = 256;


std::string_view Unquote(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// The tags still open just before `cut`, read as Engine::RichText reads them, written out again
// so that the lines kept after the cut look as they did. Moves `cut` back to the start of a line
// when a tag would be cut in two; false when no cut is left.
bool OpenTagsAt(std::string_view text, std::size_t& cut, std::string& openTags)
{
    std::vector<std::string_view> colors;
    std::vector<std::string_view> links;
    for (std::size_t i = 0; i < cut; ++i) {
        if (text[i] != '<')
            continue;
        const std::string_view rest = text.substr(i + 1, MaxTagLength + 1);
        const std::size_t close = rest.find('>');
        if (close == std::string_view::npos)
            continue;
        const std::string_view tag = rest.substr(0, close);
        bool known = false;
        if (!tag.empty() && tag.front() == '/') {
            const std::string_view name = tag.substr(1);
            if (Engine::Ascii::EqualsIgnoreCase(name, "color") && !colors.empty()) {
                colors.pop_back();
                known = true;
            } else if (Engine::Ascii::EqualsIgnoreCase(name, "link") && !links.empty()) {
                links.pop_back();
                known = true;
            }
        } else if (const std::size_t eq = tag.find('='); eq != std::string_view::npos) {
            const std::string_view name = tag.substr(0, eq);
            const std::string_view value = Unquote(tag.substr(eq + 1));
            if (Engine::Ascii::EqualsIgnoreCase(name, "color") && Engine::RichText::ParseColor(value)) {
                colors.push_back(text.substr(i, close + 2));
                known = true;
            } else if (Engine::Ascii::EqualsIgnoreCase(name, "link") && !value.empty()) {
                links.push_back(text.substr(i, close + 2));
                known = true;
            }
        }
        if (!known)
            continue;
        const std::size_t end = i + close + 2;
        if (end > cut) {
            // A link may hold a line break; cut before the line the tag starts on, and read again.
            const std::size_t lineStart = i == 0 ? std::string_view::npos : text.rfind(TerminalOutput::LineBreak, i - 1);
            if (lineStart == std::string_view::npos)
                return false;
            cut = lineStart + 1;
            return OpenTagsAt(text, cut, openTags);
        }
        i = end - 1;
    }
    openTags.clear();
    for (const std::string_view tag : colors)
        openTags += tag;
    for (const std::string_view tag : links)
        openTags += tag;
    return true;
}

}  // namespace

void TerminalOutput::OnCreated()
{
    if (!text)
        Ostrel::Utils::DebugX::LogWarning("The terminal output has no label; assembly must set TerminalOutput::text.");
}

void TerminalOutput::OnStarted()
{
    Clear();
    Print(textOnStartup, false, {}, 1);
}

void TerminalOutput::OnEnabled()
{
    _settingsSubscription = Settings::AccessibilitySettings::Follow(
        accessibility.Get(), [this](const Settings::AccessibilityOptions& options) { RestyleLetters(options); });
}

void TerminalOutput::RestyleLetters(const Settings::AccessibilityOptions& options)
{
    Engine::Label* label = text.Get();
    if (!label)
        return;
    _output = Programs::LetterMarkup::Restyle(_output, options);
    label->text = Programs::LetterMarkup::Restyle(label->text, options);
    _labelLineBreaks = static_cast<std::size_t>(std::count(label->text.begin(), label->text.end(), LineBreak));
}

std::string_view TerminalOutput::Text() const
{
    if (text.Get())
        return _output;
    return {};
}

void TerminalOutput::Append(std::string_view piece)
{
    Engine::Label* label = text.Get();
    if (!label)
        return;
    _output.append(piece);
    label->text.append(piece);
    const auto breaks = static_cast<std::size_t>(std::count(piece.begin(), piece.end(), LineBreak));
    _labelLineBreaks += breaks;
    const std::size_t kept = LinesToKeep(*label);
    if (breaks > 0 && _labelLineBreaks > kept + kept / 2)
        TrimLabel(*label, kept);
}

std::size_t TerminalOutput::LinesToKeep(const Engine::Label& label) const
{
    // Every line takes at least one row, so keeping as many lines as the rectangle has rows
    // leaves it full.
    const float lineHeight = Engine::FontMetrics::ForSize(label.fontSize).lineHeight;
    const float rows = lineHeight > 0 ? label.Object().WorldRect().height / lineHeight : 0;
    const auto kept = static_cast<std::size_t>(std::max(linesKept, 1));
    if (rows > static_cast<float>(kept) && rows < 1e6f)
        return static_cast<std::size_t>(std::ceil(rows)) + 1;
    return kept;
}

void TerminalOutput::TrimLabel(Engine::Label& label, std::size_t kept)
{
    std::string& shown = label.text;
    // The line being typed, after the last line break, counts as one of the kept lines. A line
    // break inside a tag counts too; the game prints none.
    std::size_t wanted = shown.size();
    for (std::size_t found = 0; found < kept; ++found) {
        wanted = wanted > 0 ? shown.rfind(LineBreak, wanted - 1) : std::string::npos;
        if (wanted == std::string::npos) {
            // Someone else changed the label; count again.
            _labelLineBreaks = static_cast<std::size_t>(std::count(shown.begin(), shown.end(), LineBreak));
            return;
        }
    }
    std::size_t cut = wanted + 1;
    std::string openTags;
    if (!OpenTagsAt(shown, cut, openTags) || cut == 0)
        return;
    shown = openTags + shown.substr(cut);
    _labelLineBreaks = static_cast<std::size_t>(std::count(shown.begin(), shown.end(), LineBreak));
}

void TerminalOutput::Print(std::string_view message, bool instant, std::function<void()> onComplete, float timeScale)
{
    if (!(timeScale > 0))
        throw Ostrel::Utils::ArgumentOutOfRangeError("the time scale must be greater than 0", "timeScale");

    if (instant) {
        Append(message);
        if (onComplete)
            onComplete();
        return;
    }

    if (!IsActiveAndEnabled()) {
        Ostrel::Utils::DebugX::LogWarning("The terminal output is inactive and cannot type; the text is printed at once.");
        Append(message);
        Append(std::string_view(&LineBreak, 1));
        if (onComplete)
            onComplete();
        return;
    }

    auto typing = std::make_shared<Typing>();
    typing->message = std::string(message);
    typing->onComplete = std::move(onComplete);
    typing->lastClose = typing->message.rfind('>');
    StartTask(Type(std::move(typing), timeScale));
}

void TerminalOutput::PrintLine(std::string_view line, bool instant, std::function<void()> onComplete, float timeScale)
{
    std::string withBreak(line);
    if (withBreak.empty() || withBreak.back() != LineBreak)
        withBreak.push_back(LineBreak);
    Print(withBreak, instant, std::move(onComplete), timeScale);
}

void TerminalOutput::Clear()
{
    StopAllTasks();
    // A task that is running right now (Clear called from its own callback) has already stopped
    // counting; every other one was dropped and released its token.
    _typingTasks = 0;
    _typing.clear();
    _output.clear();
    _labelLineBreaks = 0;
    if (Engine::Label* label = text.Get())
        label->text.clear();
}

void TerminalOutput::SetColor(Engine::Color color)
{
    if (Engine::Label* label = text.Get())
        label->color = color;
    if (Engine::Image* handle = scrollBarHandle.Get())
        handle->color = color;
    if (Engine::Image* background = scrollBarBackground.Get())
        background->color = Engine::Color{color.r * 0.35f, color.g * 0.35f, color.b * 0.35f, color.a * 0.35f};
}

void TerminalOutput::Finish()
{
    if (_typing.empty())
        return;
    const std::vector<std::shared_ptr<Typing>> finishing = std::move(_typing);
    _typing.clear();
    StopAllTasks();
    _typingTasks = 0;
    for (const auto& typing : finishing) {
        while (TypeNext(*typing)) {
        }
        Append(std::string_view(&LineBreak, 1));
    }
    for (const auto& typing : finishing)
        if (typing->onComplete)
            typing->onComplete();
}

bool TerminalOutput::TypeNext(Typing& typing)
{
    const std::string& message = typing.message;
    std::string& tag = typing.tag;
    std::size_t& i = typing.next;
    const std::size_t lastClose = typing.lastClose;

    while (i < message.size()) {
        const char c = message[i];
        if (c == LineBreak) {
            Append(std::string_view(&LineBreak, 1));
            ++i;
            continue;
        }
        if (c == '>' && !tag.empty()) {
            tag.push_back('>');
            Append(tag);
            tag.clear();
            ++i;
            continue;
        }
        if (c == '<' && tag.empty() && lastClose != std::string::npos && i < lastClose) {
            tag.push_back('<');
            ++i;
            continue;
        }
        if (!tag.empty()) {
            tag.push_back(c);
            ++i;
            continue;
        }

        std::size_t end = i + 1;
        while (end < message.size() && IsContinuationByte(message[end]))
            ++end;
        Append(std::string_view(message).substr(i, end - i));
        i = end;
        return true;
    }
    return false;
}

Engine::Task TerminalOutput::Type(std::shared_ptr<Typing> typing, float timeScale)
{
    TypingToken printing(*this, typing);
    while (TypeNext(*typing))
        co_await Engine::WaitSeconds{timeBetweenCharacters / timeScale};
    Append(std::string_view(&LineBreak, 1));

    printing.Release();
    if (typing->onComplete)
        typing->onComplete();
}

}  // namespace Keyloom::Terminal
