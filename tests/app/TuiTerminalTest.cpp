// `keyloom --tui` as a player meets it: the built program in a real terminal (a detached tmux
// session), played with keys and the mouse, its screen read back with its colours.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/support/TmuxTerminal.h"

namespace {

namespace fs = std::filesystem;
using KeyloomTests::Screen;
using KeyloomTests::ScreenCell;
using KeyloomTests::TmuxTerminal;

enum class Judgement { Correct, Present, Absent };

// Judged by colour family rather than exact values, which belong to the game's design.
std::optional<Judgement> JudgementOf(const std::uint8_t* c)
{
    const int r = c[0], g = c[1], b = c[2];
    if (g > 150 && r < 150 && b < 170)
        return Judgement::Correct;
    if (r > 150 && g > 150 && b < 120)
        return Judgement::Present;
    if (std::abs(r - g) < 40 && std::abs(g - b) < 40)
        return Judgement::Absent;
    return std::nullopt;
}

int Brightness(const std::uint8_t* c) { return (2 * c[0] + 5 * c[1] + c[2]) / 8; }

class TuiTerminalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!TmuxTerminal::Available())
            GTEST_SKIP() << "tmux is not installed (tools/setup installs it); the text-terminal tests need it";
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dataDir = fs::temp_directory_path() / ("keyloom-tui-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(dataDir, ignored);
    }

    std::string Command(const std::string& colorTerm = "truecolor", const std::string& term = "screen-256color") const
    {
        return "env COLORTERM=" + colorTerm + " LANG=C.UTF-8 TERM=" + term + " " + std::string(KEYLOOM_BINARY) +
               " --tui --data-dir " + dataDir.string() + " --assets-dir " + KEYLOOM_ASSETS_DIR;
    }

    // The password of the game running now, from the log the program keeps while it has the
    // terminal.
    std::string Solution() const
    {
        std::string found;
        for (int i = 0; i < 200 && found.empty(); ++i) {
            std::ifstream log(dataDir / "tui.log");
            std::string line;
            const std::regex word("Word: ([a-z]{5})");
            std::smatch m;
            while (std::getline(log, line))
                if (std::regex_search(line, m, word))
                    found = m[1];
            if (found.empty())
                ::usleep(50000);
        }
        return found;
    }

    // Words of the validation list with five different letters, none of them `solution`.
    static std::vector<std::string> OtherWords(const std::string& solution, std::size_t count)
    {
        std::ifstream file(fs::path(KEYLOOM_ASSETS_DIR) / "words" / "ValidationWordList.json");
        const auto words = nlohmann::json::parse(file).at("words");
        std::vector<std::string> chosen;
        for (const auto& entry : words) {
            const std::string word = entry.get<std::string>();
            if (word == solution || std::set<char>(word.begin(), word.end()).size() != 5)
                continue;
            chosen.push_back(word);
            if (chosen.size() == count)
                break;
        }
        return chosen;
    }

    static std::string Upper(std::string s)
    {
        for (char& c : s)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }

    void Type(TmuxTerminal& terminal, const std::string& word) const
    {
        for (char c : word)
            terminal.SendLiteral(std::string(1, c));
        terminal.Send("Enter");
    }

    // The cell of a letter's caption on the on-screen keyboard: the letter alone between spaces.
    static const ScreenCell* KeyOf(const Screen& screen, char letter)
    {
        const std::string pattern = std::string(" ") + static_cast<char>(std::toupper(static_cast<unsigned char>(letter))) + " ";
        for (std::size_t r = screen.Rows().size(); r-- > 0;)
            if (const auto at = screen.Text(r).find(pattern); at != std::string::npos)
                return &screen.Rows()[r][at + 1];
        return nullptr;
    }

    // Presses the control showing `caption` with a mouse click on it.
    static void ClickOn(TmuxTerminal& terminal, const Screen& screen, const std::string& caption)
    {
        const auto at = screen.Find(caption);
        ASSERT_TRUE(at) << "no '" << caption << "' on the screen:\n" << screen.AllText();
        terminal.Click(at->second + caption.size() / 2, at->first);
    }

    // Starts a game from the menu with the keyboard; `key` closes the first-game help.
    void StartFirstGame(TmuxTerminal& terminal, const std::string& key = "Enter") const
    {
        Screen screen = terminal.WaitFor([](const Screen& s) { return s.Contains("> PLAY"); });
        ASSERT_TRUE(screen.Contains("> PLAY")) << screen.AllText();
        terminal.Send("Tab");
        terminal.Send("Enter");
        screen = terminal.WaitFor([](const Screen& s) { return s.Contains("How to play?"); });
        ASSERT_TRUE(screen.Contains("How to play?")) << screen.AllText();
        // The help opens with OK focused: Return alone closes it, and so does Escape.
        terminal.Send(key);
        screen = terminal.WaitFor([](const Screen& s) { return !s.Contains("How to play?") && s.Contains("Tries:"); });
        ASSERT_FALSE(screen.Contains("How to play?")) << screen.AllText();
    }

    fs::path dataDir;
};

// Without a terminal there is nothing to take over: a clear message and status 1, nothing else.
TEST(TuiWithoutTerminalTest, SaysItNeedsATerminal)
{
    const fs::path dataDir = fs::temp_directory_path() / ("keyloom-tui-none-" + std::to_string(::getpid()));
    const std::string output = TmuxTerminal::Run(std::string(KEYLOOM_BINARY) + " --tui --data-dir " + dataDir.string() +
                                                 " </dev/null 2>&1; echo status=$?");
    EXPECT_NE(output.find("--tui needs a terminal"), std::string::npos) << output;
    EXPECT_NE(output.find("status=1"), std::string::npos) << output;
    EXPECT_EQ(output.find("\x1b"), std::string::npos) << "nothing was sent to a terminal: " << output;
    std::error_code ignored;
    fs::remove_all(dataDir, ignored);
}

// A terminal that cannot place the cursor, or one nobody describes, is refused with a message.
TEST_F(TuiTerminalTest, TerminalsThatCannotDrawAreRefused)
{
    for (const char* term : {"dumb", "no-such-terminal"}) {
        SCOPED_TRACE(term);
        TmuxTerminal terminal;
        terminal.Start(Command("", term) + "; echo status=$?; exec sleep 60", 80, 30);
        const Screen screen = terminal.WaitFor([](const Screen& s) { return s.Contains("status="); });
        EXPECT_TRUE(screen.Contains("status=1")) << screen.AllText();
        EXPECT_TRUE(screen.Contains("Keyloom: ERROR - TuiFrontEnd - this terminal")) << screen.AllText();
        EXPECT_FALSE(screen.Contains("PLAY")) << screen.AllText();
    }
}

TEST_F(TuiTerminalTest, MenuAndCollectionShowAndTheLayoutFollowsResizes)
{
    TmuxTerminal terminal;
    terminal.Start(Command(), 80, 30);
    Screen screen = terminal.WaitFor([](const Screen& s) { return s.Contains("> HELP"); });
    for (const char* caption : {"Keyloom", "> PLAY", "> COLLECTION", "> SETTINGS", "> HELP"})
        EXPECT_TRUE(screen.Contains(caption)) << caption << "\n" << screen.AllText();
    EXPECT_EQ(terminal.Format("#{alternate_on}"), "1");

    terminal.Resize(50, 24);
    screen = terminal.WaitFor([](const Screen& s) { return s.Rows().size() == 24 && s.Contains("> HELP") && s.Rows()[0].size() <= 50; });
    EXPECT_EQ(screen.Rows().size(), 24u);
    for (const auto& row : screen.Rows())
        EXPECT_LE(row.size(), 50u);
    EXPECT_TRUE(screen.Contains("> COLLECTION")) << screen.AllText();

    terminal.Resize(30, 12);
    screen = terminal.WaitFor([](const Screen& s) { return s.Contains("at least 40"); });
    EXPECT_TRUE(screen.Contains("Make the terminal at least 40")) << screen.AllText();

    terminal.Resize(80, 30);
    // Every piece is still locked in a fresh data folder: the pieces show as "?".
    const auto collectionShows = [](const Screen& s) { return !s.Contains("> PLAY") && s.Contains("?"); };
    for (int i = 0; i < 3 && !collectionShows(screen); ++i) {
        screen = terminal.WaitFor([](const Screen& s) { return s.Contains("> COLLECTION"); });
        ClickOn(terminal, screen, "> COLLECTION");
        screen = terminal.WaitFor(collectionShows, 3);
    }
    EXPECT_FALSE(screen.Contains("> PLAY")) << screen.AllText();
    EXPECT_TRUE(screen.Contains("?")) << screen.AllText();
}

// Truecolor where COLORTERM says so, else what the terminal's description offers; the menu's
// filled button keeps a caption that stands out from its face in each (the colour scheme of a
// fresh data folder is drawn at random).
TEST_F(TuiTerminalTest, ColoursFollowWhatTheTerminalSays)
{
    struct Case {
        const char* colorTerm;
        const char* term;
        const char* sequence;  // what the captured screen must use
        const char* absent;    // and must not
    };
    for (const Case& c : {Case{"truecolor", "screen-256color", "38;2;", nullptr}, Case{"24bit", "screen", "38;2;", nullptr},
                          Case{"", "screen-256color", "38;5;", "38;2;"}, Case{"", "screen", "\x1b[3", "38;"}}) {
        SCOPED_TRACE(std::string(c.colorTerm) + " " + c.term);
        TmuxTerminal terminal;
        terminal.Start(Command(c.colorTerm, c.term), 80, 30);
        const Screen screen = terminal.WaitFor([](const Screen& s) { return s.Contains("> HELP"); });
        ASSERT_TRUE(screen.Contains("> HELP")) << screen.AllText();
        const std::string raw = terminal.CaptureRaw();
        EXPECT_NE(raw.find(c.sequence), std::string::npos);
        if (c.absent) {
            EXPECT_EQ(raw.find(c.absent), std::string::npos);
        }
        const auto play = screen.Find("PLAY");
        ASSERT_TRUE(play);
        const ScreenCell& p = screen.Rows()[play->first][play->second];
        EXPECT_GT(std::abs(Brightness(p.bg) - Brightness(p.fg)), 100) << "caption " << Brightness(p.fg) << " on " << Brightness(p.bg);
    }
}

TEST_F(TuiTerminalTest, AGuessIsJudgedInColourThenAWinAndALoss)
{
    TmuxTerminal terminal;
    terminal.Start(Command(), 80, 30);
    ASSERT_NO_FATAL_FAILURE(StartFirstGame(terminal));
    const std::string solution = Solution();
    ASSERT_EQ(solution.size(), 5u) << "no password in the log";

    const std::string guess = OtherWords(solution, 1).at(0);
    Type(terminal, guess);
    Screen screen = terminal.WaitFor([&](const Screen& s) { return s.Contains(Upper(guess)) && s.Contains("Tries: 5"); });
    const auto at = screen.Find(Upper(guess));
    ASSERT_TRUE(at) << screen.AllText();
    char untriedLetter = 'a';
    while (guess.find(untriedLetter) != std::string::npos)
        ++untriedLetter;
    const ScreenCell* untried = KeyOf(screen, untriedLetter);
    ASSERT_TRUE(untried) << screen.AllText();
    for (std::size_t i = 0; i < 5; ++i) {
        const Judgement expected = guess[i] == solution[i]                             ? Judgement::Correct
                                   : solution.find(guess[i]) != std::string::npos ? Judgement::Present
                                                                                   : Judgement::Absent;
        const ScreenCell& cell = screen.Rows()[at->first][at->second + i];
        EXPECT_EQ(JudgementOf(cell.fg), expected) << "letter " << guess[i] << " of " << guess << " against " << solution << ": "
                                                   << int(cell.fg[0]) << "," << int(cell.fg[1]) << "," << int(cell.fg[2]);
        // The on-screen key of the letter takes the same state; an absent letter's key goes dark
        // beside the keys not tried yet.
        const ScreenCell* key = KeyOf(screen, guess[i]);
        ASSERT_TRUE(key) << screen.AllText();
        if (expected == Judgement::Absent)
            EXPECT_FALSE(std::equal(key->bg, key->bg + 3, untried->bg)) << guess[i];
        else
            EXPECT_EQ(JudgementOf(key->bg), expected) << guess[i];
    }

    Type(terminal, solution);
    screen = terminal.WaitFor([](const Screen& s) { return s.Contains("GRANTED"); });
    ASSERT_TRUE(screen.Contains("GRANTED")) << screen.AllText();

    // The summary's NEXT starts the next game, once the summary has come in and takes input.
    for (int i = 0; i < 5 && !screen.Contains("Tries: 6"); ++i) {
        screen = terminal.WaitFor([](const Screen& s) { return s.Contains("NEXT") || s.Contains("Tries: 6"); });
        if (screen.Contains("NEXT"))
            ClickOn(terminal, screen, "NEXT");
        screen = terminal.WaitFor([](const Screen& s) { return s.Contains("Tries: 6"); }, 3);
    }
    ASSERT_TRUE(screen.Contains("Tries: 6")) << screen.AllText();
    const std::string second = Solution();
    for (const std::string& wrong : OtherWords(second, 6)) {
        Type(terminal, wrong);
        screen = terminal.WaitFor([&](const Screen& s) { return s.Contains(Upper(wrong)); });
    }
    screen = terminal.WaitFor([](const Screen& s) { return s.Contains("LOCKED"); });
    EXPECT_TRUE(screen.Contains("LOCKED")) << screen.AllText();

    // Both games were kept: after Ctrl+C the next run's statistics count them. (The game counts
    // a loss a moment after its summary shows; a quit right at SYSTEM LOCKED loses it, which is
    // the game's own matter: here the terminal is left to go back to its prompt first.)
    terminal.WaitFor([](const Screen& s) { return s.Contains("Awaiting command"); }, 5);
    terminal.Send("C-c");
    TmuxTerminal again;
    again.Start(Command(), 80, 30);
    screen = again.WaitFor([](const Screen& s) { return s.Contains("> STATS"); });
    for (int i = 0; i < 3 && !screen.Contains("PLAYED"); ++i) {
        ClickOn(again, screen, "> STATS");
        screen = again.WaitFor([](const Screen& s) { return s.Contains("PLAYED"); }, 3);
    }
    const auto played = screen.Find("PLAYED");
    ASSERT_TRUE(played) << screen.AllText();
    std::string count;
    for (std::size_t row = played->first + 1; row < played->first + 4 && count.empty(); ++row) {
        const std::string text = screen.Text(row);
        for (std::size_t c = played->second; c < std::min(text.size(), played->second + 6); ++c)
            if (std::isdigit(static_cast<unsigned char>(text[c])))
                count += text[c];
    }
    EXPECT_EQ(count, "2") << screen.AllText();
}

// Return finishes the closing text of a win at once (without it the new piece takes ten seconds
// to type), and on the summary, with nothing typed, Return starts the next game and Escape goes to
// the menu.
TEST_F(TuiTerminalTest, ReturnSkipsTheClosingTextAndPressesTheSummarysButtons)
{
    TmuxTerminal terminal;
    terminal.Start(Command(), 80, 30);
    ASSERT_NO_FATAL_FAILURE(StartFirstGame(terminal));
    const std::string solution = Solution();
    ASSERT_EQ(solution.size(), 5u) << "no password in the log";
    // One wrong guess first, so that "Tries: 6" below can only be the next game's.
    Type(terminal, OtherWords(solution, 1).at(0));
    Screen screen = terminal.WaitFor([](const Screen& s) { return s.Contains("Tries: 5"); });
    Type(terminal, solution);
    screen = terminal.WaitFor([](const Screen& s) { return s.Contains("LOGG"); });
    ASSERT_TRUE(screen.Contains("LOGG")) << screen.AllText();
    terminal.Send("Enter");
    screen = terminal.WaitFor([](const Screen& s) { return s.Contains("NEXT"); }, 4);
    ASSERT_TRUE(screen.Contains("NEXT")) << "no summary 4 s after the skip:\n" << screen.AllText();

    // The summary takes keys once it has faded in.
    for (int i = 0; i < 10 && !screen.Contains("Tries: 6"); ++i) {
        terminal.Send("Enter");
        screen = terminal.WaitFor([](const Screen& s) { return s.Contains("Tries: 6"); }, 1);
    }
    ASSERT_TRUE(screen.Contains("Tries: 6")) << screen.AllText();
    std::string second = Solution();
    for (int i = 0; i < 40 && second == solution; ++i) {
        ::usleep(50000);
        second = Solution();
    }
    Type(terminal, second);
    screen = terminal.WaitFor([](const Screen& s) { return s.Contains("LOGG"); });
    terminal.Send("Enter");
    screen = terminal.WaitFor([](const Screen& s) { return s.Contains("NEXT"); }, 4);
    ASSERT_TRUE(screen.Contains("NEXT")) << screen.AllText();
    for (int i = 0; i < 10 && !screen.Contains("> PLAY"); ++i) {
        terminal.Send("Escape");
        screen = terminal.WaitFor([](const Screen& s) { return s.Contains("> PLAY"); }, 1);
    }
    EXPECT_TRUE(screen.Contains("> PLAY")) << screen.AllText();
}

// Each way out gives the terminal back as it was: its settings, its modes and its screen; a
// crash too, though the process then ends by its signal.
// Dialogs from the keyboard: Escape closes the help and opens nothing over it; LEAVE opens with its
// NO focused (drawn between the markers), and Return and Escape both answer NO.
TEST_F(TuiTerminalTest, EscapeClosesADialogAndLeaveOpensOnNo)
{
    TmuxTerminal terminal;
    terminal.Start(Command(), 80, 30);
    ASSERT_NO_FATAL_FAILURE(StartFirstGame(terminal, "Escape"));
    ::usleep(1000000);
    EXPECT_FALSE(terminal.Capture().Contains("LEAVE")) << "Escape over the help opened the next dialog";

    for (const char* answer : {"Enter", "Escape"}) {
        terminal.Send("Escape");
        // Drawn once the dialog has faded in far enough to show its buttons.
        const auto marked = [](const Screen& s) {
            const auto at = s.Find(" NO ");
            return at && s.Text(at->first).find('#') != std::string::npos;
        };
        Screen screen = terminal.WaitFor([&](const Screen& s) { return s.Contains("counts it as a loss") && marked(s); });
        const auto no = screen.Find(" NO ");
        ASSERT_TRUE(no) << screen.AllText();
        // The markers stand either side of NO, none beside YES.
        const std::string row = screen.Text(no->first);
        const auto yes = row.find("YES");
        ASSERT_NE(yes, std::string::npos) << row;
        EXPECT_EQ(row.find('#'), row.rfind('#', no->second)) << row;
        EXPECT_GT(row.find('#'), yes) << row;
        EXPECT_NE(row.find('#', no->second), std::string::npos) << row;
        terminal.Send(answer);
        screen = terminal.WaitFor([](const Screen& s) { return !s.Contains("counts it as a loss"); });
        EXPECT_TRUE(screen.Contains("Tries: 6")) << answer << " left the game:\n" << screen.AllText();
    }
}

TEST_F(TuiTerminalTest, EveryWayOutRestoresTheTerminal)
{
    struct Case {
        const char* name;
        const char* leave;  // tmux keys, or a signal sent to the program
        bool signal;
        bool crash;  // ends by its signal (or a sanitizer's report): any status but 0
    };
    for (const Case& c : {Case{"Ctrl+C", "C-c", false, false}, Case{"Ctrl+Q", "C-q", false, false},
                          Case{"the typed quit", "q u i t Enter", false, false}, Case{"SIGTERM", "TERM", true, false},
                          Case{"SIGHUP", "HUP", true, false}, Case{"a crash", "SEGV", true, true}}) {
        SCOPED_TRACE(c.name);
        TmuxTerminal terminal;
        const fs::path before = dataDir / "stty-before";
        const fs::path after = dataDir / "stty-after";
        const fs::path pid = dataDir / "pid";
        const fs::path script = dataDir / "run.sh";
        std::ofstream(script) << "stty -g > " << before.string() << "\necho BEFORE-THE-GAME\n"
                              << "sh -c 'echo $$ > " << pid.string() << "; exec " << Command() << "'\n"
                              << "s=$?\nstty -g > " << after.string() << "\necho status=$s\nexec sleep 60\n";
        terminal.Start("sh " + script.string(), 80, 30);
        const std::string modesBefore = "0 0 0 1";
        Screen screen = terminal.WaitFor([](const Screen& s) { return s.Contains("> PLAY"); });
        ASSERT_TRUE(screen.Contains("> PLAY")) << screen.AllText();
        EXPECT_EQ(terminal.Format("#{alternate_on} #{mouse_any_flag}"), "1 1");
        if (c.signal)
            TmuxTerminal::Run(std::string("kill -") + c.leave + " $(cat " + pid.string() + ")");
        else
            terminal.Send(c.leave);
        screen = terminal.WaitFor([](const Screen& s) { return s.Contains("status="); });
        EXPECT_TRUE(screen.Contains("status=")) << screen.AllText();
        EXPECT_EQ(screen.Contains("status=0"), !c.crash) << screen.AllText();
        EXPECT_TRUE(screen.Contains("BEFORE-THE-GAME")) << screen.AllText();
        EXPECT_EQ(terminal.Format("#{alternate_on} #{mouse_any_flag} #{keypad_flag} #{cursor_flag}"), modesBefore);
        std::ifstream b(before), a(after);
        std::string settingsBefore, settingsAfter;
        std::getline(b, settingsBefore);
        std::getline(a, settingsAfter);
        EXPECT_FALSE(settingsBefore.empty());
        EXPECT_EQ(settingsAfter, settingsBefore);
        EXPECT_TRUE(fs::exists(dataDir / "preferences.db"));
    }
}

// Ctrl+Z stops the game with the terminal given back, as a shell expects; continued, the game
// takes the terminal again and draws it afresh.
TEST_F(TuiTerminalTest, CtrlZStopsWithTheTerminalGivenBackUntilContinued)
{
    TmuxTerminal terminal;
    const fs::path pid = dataDir / "pid";
    const fs::path script = dataDir / "run.sh";
    // Under a shell without job control nothing continues the stopped game but the test.
    std::ofstream(script) << "stty -g > " << (dataDir / "stty-before").string() << "\nsh -c 'echo $$ > " << pid.string() << "; exec "
                          << Command() << "'\nexec sleep 60\n";
    terminal.Start("sh " + script.string(), 80, 30);
    Screen screen = terminal.WaitFor([](const Screen& s) { return s.Contains("> PLAY"); });
    ASSERT_TRUE(screen.Contains("> PLAY")) << screen.AllText();
    const std::string tty = terminal.Format("#{pane_tty}");
    std::string before;
    std::getline(std::ifstream(dataDir / "stty-before"), before);

    terminal.Send("C-z");
    for (int i = 0; i < 200 && terminal.Format("#{alternate_on}") != "0"; ++i)
        ::usleep(50000);
    EXPECT_EQ(terminal.Format("#{alternate_on} #{mouse_any_flag} #{cursor_flag}"), "0 0 1");
    EXPECT_EQ(TmuxTerminal::Run("stty -g < " + tty), before + "\n");

    TmuxTerminal::Run("kill -CONT $(cat " + pid.string() + ")");
    screen = terminal.WaitFor([](const Screen& s) { return s.Contains("> PLAY"); });
    EXPECT_TRUE(screen.Contains("> PLAY")) << screen.AllText();
    EXPECT_EQ(terminal.Format("#{alternate_on} #{mouse_any_flag}"), "1 1");
    terminal.Send("C-c");
}

}  // namespace
