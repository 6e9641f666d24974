#pragma once
// The terminal's output: a rich-text label that grows as text is printed into it, either at once
// or typed out character by character like an old terminal.
//
// The typewriter, for one text:
// - Only visible characters cost time (blanks count as visible; a multi-byte UTF-8 character is
//   one character). After each one it waits `timeBetweenCharacters / timeScale` seconds of game
//   time, so the first character shows at once and the callback comes one delay after the last.
// - Markup tags ("<color=#00FF00>", "</color>") are collected and appended whole, at no cost, so
//   the label never shows half a tag. A tag may span a line break; the break itself still goes to
//   the label at once. A "<" that no ">" follows anywhere later in the text is an ordinary
//   character, so a stray "<" is shown rather than swallowing the rest of the text.
// - Line breaks cost nothing, and one more line break is appended after the last line: typing
//   "abc" leaves "abc\n", while printing it instantly leaves "abc".
// - The first step runs inside Print: everything up to and including the first visible
//   character, and for a text without visible characters the whole text and its callback, happens
//   before Print returns. The rest runs from the frame loop on the scaled clock, so the typewriter
//   stands still at time scale 0.
// - Several typed texts may run at once; their characters interleave. IsPrinting is true while
//   any of them runs.
// - Should the output be unable to own a task (its object inactive or the component disabled), a
//   typed text is appended at once as typing would have left it and the callback runs, with a
//   warning, so a caller waiting for the callback is never left hanging.
//
// The label holds only the last lines (at least `linesKept`, and never fewer than its rectangle
// shows), with the colour and link tags still open where it was cut, so that drawing it costs the
// same however long the output grows. Text() keeps everything printed since the last Clear.

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/Core/Math.h"
#include "engine/Tasks/Task.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "game/Settings/AccessibilitySettings.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Keyloom::Terminal {

class TerminalOutput : public Engine::Component {
public:
    // The platform's line break.
    static constexpr char LineBreak = '\n';

    // Scene settings.
    std::string textOnStartup;
    float timeBetweenCharacters = 0.05f;
    int linesKept = 100;
    Engine::Handle<Engine::Label> text;
    Engine::Handle<Engine::Image> scrollBarBackground;
    Engine::Handle<Engine::Image> scrollBarHandle;
    // The settings the letters' palette and marks follow; the defaults without.
    Engine::Handle<Settings::AccessibilitySettings> accessibility;

    // Appends `message` at once (then calls `onComplete`), or starts typing it and returns.
    // `timeScale` divides the typing delay: 1 is the normal pace, 0.3 is slower. A time scale that
    // is not greater than 0 is refused with Ostrel::Utils::ArgumentOutOfRangeError before anything
    // changes.
    void Print(std::string_view message, bool instant, std::function<void()> onComplete = {}, float timeScale = 1);
    // Print with one line break added unless `line` already ends with one.
    void PrintLine(std::string_view line, bool instant, std::function<void()> onComplete = {}, float timeScale = 1);
    // Stops every typing task (their callbacks never run) and empties the label.
    void Clear();
    // Skips to the end of every text being typed: the rest of each is appended at once, as typing
    // would have left it, and then their callbacks run, in the order the texts were started.
    void Finish();
    // The label's text and the scroll bar's handle in `color`, the scroll bar's background in
    // `color` times 0.35 in all four channels.
    void SetColor(Engine::Color color);

    bool IsPrinting() const { return _typingTasks > 0; }
    // The whole output since the last Clear, markup included (the label shows its last lines);
    // empty with no label wired.
    std::string_view Text() const;
    // Prints the guesses already shown again in the letter look of `options` (LetterMarkup);
    // runs by itself whenever the accessibility settings change while the output is enabled.
    void RestyleLetters(const Settings::AccessibilityOptions& options);
    // The options the letters are shown under now: what is printed is written in their look.
    const Settings::AccessibilityOptions& LetterOptions() const
    {
        return Settings::AccessibilitySettings::CurrentOf(accessibility.Get());
    }

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override { _settingsSubscription.Reset(); }

private:
    class TypingToken;
    struct Typing;

    Engine::Task Type(std::shared_ptr<Typing> typing, float timeScale);
    // Appends what comes next of `typing` up to and including its next visible character; false
    // once the whole text is in (the closing line break is the caller's).
    bool TypeNext(Typing& typing);
    void Append(std::string_view piece);
    std::size_t LinesToKeep(const Engine::Label& label) const;
    // Cuts the label back to its last `kept` lines; Append calls it once the label holds half as
    // many again, so each character costs the same on average.
    void TrimLabel(Engine::Label& label, std::size_t kept);

    Engine::Subscription _settingsSubscription;
    int _typingTasks = 0;
    // The texts being typed, in the order they were started, for Finish.
    std::vector<std::shared_ptr<Typing>> _typing;
    std::string _output;
    std::size_t _labelLineBreaks = 0;
};

}  // namespace Keyloom::Terminal
