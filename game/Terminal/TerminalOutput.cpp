#include "game/Terminal/TerminalOutput.h"

#include "utils/Runtime/ArgumentErrors.h"
#include "utils/Runtime/DebugX.h"

#include <utility>

namespace Keyloom::Terminal {

// Counts one typing task as printing from its first step until it ends or is dropped; a dropped
// task's coroutine frame is destroyed, and with it the token.
class TerminalOutput::TypingToken {
public:
    explicit TypingToken(TerminalOutput& output) : _output(&output) { ++_output->_typingTasks; }
    TypingToken(const TypingToken&) = delete;
    TypingToken& operator=(const TypingToken&) = delete;
    ~TypingToken() { Release(); }

    void Release()
    {
        if (_output && _output->_typingTasks > 0)
            --_output->_typingTasks;
        _output = nullptr;
    }

private:
    TerminalOutput* _output;
};

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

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

std::string_view TerminalOutput::Text() const
{
    if (const Engine::Label* label = text.Get())
        return label->text;
    return {};
}

void TerminalOutput::Append(std::string_view piece)
{
    if (Engine::Label* label = text.Get())
        label->text.append(piece);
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

    StartTask(Type(std::string(message), std::move(onComplete), timeScale));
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

Engine::Task TerminalOutput::Type(std::string message, std::function<void()> onComplete, float timeScale)
{
    TypingToken printing(*this);

    // A "<" opens a tag only if some ">" follows it; otherwise it is typed like any character.
    const std::size_t lastClose = message.rfind('>');
    std::string tag;

    std::size_t i = 0;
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
        co_await Engine::WaitSeconds{timeBetweenCharacters / timeScale};
    }
    Append(std::string_view(&LineBreak, 1));

    printing.Release();
    if (onComplete)
        onComplete();
}

}  // namespace Keyloom::Terminal
