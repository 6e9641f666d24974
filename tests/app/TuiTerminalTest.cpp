// `keyloom --tui` as a player meets it: the built program in a real terminal (a detached tmux
// session), played with keys and the mouse, its screen read back with its colours.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/Program.h"
#include "app/support/TmuxTerminal.h"
#include "support/ScopedEnv.h"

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

    std::string Command(const std::string& colorTerm = "truecolor", const std::string& term = "screen-256color",
                        const std::string& extra = "") const
    {
        return "env COLORTERM=" + colorTerm + " LANG=C.UTF-8 TERM=" + term + " " + std::string(KEYLOOM_BINARY) +
               " --tui --data-dir " + dataDir.string() + " --assets-dir " + KEYLOOM_ASSETS_DIR + " " + extra;
    }

    // A line character (a rule, an underline, a frame's edge) anywhere on the row.
    static bool RowHasLine(const Screen& screen, std::size_t row)
    {
        for (const ScreenCell& cell : screen.Rows()[row])
            if ((cell.ch >= U'\u2500' && cell.ch <= U'\u257F') || cell.ch == U'\u2581' || cell.ch == U'\u2594')
                return true;
        return false;
    }

    // Points dataDir at a fresh folder of its own below the test's for as long as it lives: a game
    // just ended may still be writing in the last one.
    class FreshDataDir {
    public:
        FreshDataDir(fs::path& dataDir, int number) : _dataDir(dataDir), _base(dataDir)
        {
            _dataDir = _base / ("case-" + std::to_string(number));
            fs::create_directories(_dataDir);
        }
        ~FreshDataDir() { _dataDir = _base; }
        FreshDataDir(const FreshDataDir&) = delete;
        FreshDataDir& operator=(const FreshDataDir&) = delete;

    private:
        fs::path& _dataDir;
        fs::path _base;
    };

    // A cell of the capture; tmux leaves blank cells off the end of a row.
    static ScreenCell At(const Screen& screen, std::size_t row, std::size_t column)
    {
        if (row >= screen.Rows().size() || column >= screen.Rows()[row].size())
            return {};
        return screen.Rows()[row][column];
    }

    // Types a command and waits for what it opens.
    static Screen Open(TmuxTerminal& terminal, const std::string& command, const std::string& shows)
    {
        Screen screen;
        for (int i = 0; i < 3 && !screen.Contains(shows); ++i) {
            terminal.SendLiteral(command);
            terminal.Send("Enter");
            screen = terminal.WaitFor([&](const Screen& s) { return s.Contains(shows); }, 3);
        }
        // Then until the screen has faded in: two captures alike.
        std::string last;
        for (int i = 0; i < 60; ++i) {
            const std::string raw = terminal.CaptureRaw();
            if (raw == last)
                break;
            last = raw;
            ::usleep(100000);
        }
        return Screen::Parse(last);
    }

    // Plays the game running now to a win at the first guess and waits for its summary.
    Screen WinFirstGuess(TmuxTerminal& terminal) const
    {
        const std::string solution = Solution();
        EXPECT_EQ(solution.size(), 5u) << "no password in the log";
        Type(terminal, solution);
        return terminal.WaitFor([](const Screen& s) { return s.Contains("SHARE") && s.Contains("NEXT"); });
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
        // A row's blank end is left out of the capture: a key at the right edge ends it.
        for (std::size_t r = screen.Rows().size(); r-- > 0;)
            if (const auto at = (screen.Text(r) + " ").find(pattern); at != std::string::npos)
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

// The terminal's clipboard is on or off; anything else is refused before the terminal is taken.
TEST(TuiWithoutTerminalTest, ATerminalClipboardSettingOtherThanOnOrOffIsRefused)
{
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(Keyloom::App::RunProgram({"--tui", "--terminal-clipboard", "osc52"}, in, out, err), 2);
    EXPECT_NE(err.str().find("--terminal-clipboard takes on or off, got 'osc52'"), std::string::npos) << err.str();
    Engine::Testing::ScopedEnv variable("KEYLOOM_TERMINAL_CLIPBOARD", "no");
    std::ostringstream err2;
    EXPECT_EQ(Keyloom::App::RunProgram({"--tui"}, in, out, err2), 2);
    EXPECT_NE(err2.str().find("KEYLOOM_TERMINAL_CLIPBOARD takes on or off, got 'no'"), std::string::npos) << err2.str();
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

// Every screen's widgets are drawn for cells at both the usual and the smallest size, in 24-bit
// and in 256 colours: a button's caption row holds no line, every colour scheme is named beside a
// swatch of its own, the sound switch says what it is, the distribution's bars keep a row apart.
TEST_F(TuiTerminalTest, WidgetsAreDrawnForCellsAtEveryShapeAndColourMode)
{
    std::ifstream file(fs::path(KEYLOOM_ASSETS_DIR) / "ui" / "ColorSchemes.json");
    const auto schemes = nlohmann::json::parse(file).at("schemes");
    struct Case {
        int columns;
        int rows;
        const char* colorTerm;
    };
    for (const Case& c : {Case{80, 30, "truecolor"}, Case{80, 30, ""}, Case{40, 24, "truecolor"}, Case{40, 24, ""}}) {
        SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows) + " " + (*c.colorTerm ? c.colorTerm : "256 colours"));
        TmuxTerminal terminal;
        terminal.Start(Command(c.colorTerm), c.columns, c.rows);
        Screen screen = terminal.WaitFor([](const Screen& s) { return s.Contains("> HELP") && s.Contains("Awaiting command"); });
        for (const char* caption : {"> PLAY", "> DAILY", "> COLLECTION", "> STATS", "> SETTINGS", "> HELP"}) {
            const auto at = screen.Find(caption);
            ASSERT_TRUE(at) << caption << "\n" << screen.AllText();
            EXPECT_FALSE(RowHasLine(screen, at->first)) << caption << "\n" << screen.AllText();
        }

        screen = Open(terminal, "config", "COLOUR SCHEME");
        for (const char* caption : {"DONE", "CREDITS", "SOUND ON"}) {
            const auto at = screen.Find(caption);
            ASSERT_TRUE(at) << caption << "\n" << screen.AllText();
            EXPECT_FALSE(RowHasLine(screen, at->first)) << caption << "\n" << screen.AllText();
        }
        std::set<std::vector<int>> swatches;
        for (const auto& scheme : schemes) {
            const std::string name = scheme.at("name").get<std::string>();
            const auto at = screen.Find(name);
            ASSERT_TRUE(at) << name << "\n" << screen.AllText();
            // Left of the name, the scheme's text colour as a block.
            std::optional<std::vector<int>> swatch;
            for (std::size_t column = 0; column < at->second && !swatch; ++column) {
                const ScreenCell& cell = screen.Rows()[at->first][column];
                if (Brightness(cell.bg) > 120)
                    swatch = std::vector<int>{cell.bg[0], cell.bg[1], cell.bg[2]};
            }
            ASSERT_TRUE(swatch) << "no swatch beside " << name << "\n" << screen.AllText();
            swatches.insert(*swatch);
        }
        EXPECT_EQ(swatches.size(), schemes.size()) << "each scheme its own swatch";

        screen = Open(terminal, "stats", "GUESS DISTRIBUTION");
        const auto back = screen.Find("BACK");
        ASSERT_TRUE(back) << screen.AllText();
        EXPECT_FALSE(RowHasLine(screen, back->first)) << screen.AllText();
        const std::size_t chart = screen.Find("GUESS DISTRIBUTION")->first;
        std::vector<std::size_t> barRows;
        for (std::size_t row = chart + 1; row < screen.Rows().size(); ++row) {
            const std::string text = screen.Text(row);
            const auto digit = text.find_first_not_of(' ');
            if (digit != std::string::npos && text[digit] == static_cast<char>('1' + barRows.size()))
                barRows.push_back(row);
        }
        ASSERT_EQ(barRows.size(), 6u) << screen.AllText();
        for (std::size_t i = 0; i < barRows.size(); ++i) {
            // The bar in blocks lower than its row, so that it never runs into the next one, and
            // its count "0" beside it.
            const auto& cells = screen.Rows()[barRows[i]];
            const auto count = screen.Text(barRows[i]).find('0');
            ASSERT_NE(count, std::string::npos) << screen.AllText();
            ASSERT_GE(count, 2u);
            EXPECT_EQ(cells[count - 1].ch, U' ') << screen.AllText();
            EXPECT_EQ(cells[count - 2].ch, U'▆') << screen.AllText();
            if (i > 0) {
                EXPECT_GT(barRows[i], barRows[i - 1]);
            }
        }
    }
}

// In high contrast every letter key is framed alike: a box round it where the key has the rows,
// else its letter's row in the frame's colour; the same width for every letter. A letter tried
// and not in the password keeps a dashed outline (dashes at its ends on low keys), so that its
// state reads without colour.
TEST_F(TuiTerminalTest, HighContrastFramesEveryKeyEvenly)
{
    struct Case {
        int columns;
        int rows;
        const char* colorTerm;
    };
    for (const Case& c : {Case{80, 30, "truecolor"}, Case{40, 24, "truecolor"}, Case{80, 30, ""}, Case{40, 24, ""}}) {
        SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows) + " " + (*c.colorTerm ? c.colorTerm : "256 colours"));
        const FreshDataDir data(dataDir, c.columns * 2 + (*c.colorTerm ? 1 : 0));
        TmuxTerminal terminal;
        terminal.Start(Command(c.colorTerm, "screen-256color", "--prefers high-contrast"), c.columns, c.rows);
        ASSERT_NO_FATAL_FAILURE(StartFirstGame(terminal));
        const Screen screen = terminal.WaitFor([](const Screen& s) { return s.Contains("Tries: 6") && !s.Contains("HELP "); });
        const bool boxed = c.rows >= 30;
        std::set<std::size_t> widths;
        for (char letter = 'a'; letter <= 'z'; ++letter) {
            const ScreenCell* key = KeyOf(screen, letter);
            ASSERT_TRUE(key) << letter << "\n" << screen.AllText();
            std::size_t row = 0, column = 0;
            for (row = 0; row < screen.Rows().size(); ++row)
                if (const auto& cells = screen.Rows()[row]; !cells.empty() && key >= &cells.front() && key <= &cells.back()) {
                    column = static_cast<std::size_t>(key - &cells.front());
                    break;
                }
            ASSERT_LT(row + 1, screen.Rows().size()) << letter << "\n" << screen.AllText();
            ASSERT_GT(row, 0u) << letter << "\n" << screen.AllText();
            const auto& cells = screen.Rows()[row];
            std::size_t left = column, right = column;
            if (boxed) {
                while (left > 0 && cells[left].ch != U'│')
                    --left;
                while (right + 1 < cells.size() && cells[right].ch != U'│')
                    ++right;
                EXPECT_EQ(cells[left].ch, U'│') << letter << "\n" << screen.AllText();
                EXPECT_EQ(cells[right].ch, U'│') << letter << "\n" << screen.AllText();
                EXPECT_EQ(At(screen, row - 1, column).ch, U'─') << letter;
                EXPECT_EQ(At(screen, row + 1, column).ch, U'─') << letter;
                EXPECT_EQ(At(screen, row - 1, left).ch, U'┌') << letter;
                EXPECT_EQ(At(screen, row + 1, right).ch, U'┘') << letter;
            } else {
                EXPECT_GT(Brightness(key->bg), 150) << letter;
                EXPECT_LT(Brightness(key->fg), 60) << letter;
                const auto lit = [&](std::size_t at) { return at < cells.size() && Brightness(cells[at].bg) > 150; };
                while (left > 0 && lit(left - 1))
                    --left;
                while (lit(right + 1))
                    ++right;
                EXPECT_LT(Brightness(At(screen, row + 1, column).bg), 60) << letter << ": a dark row under the key";
            }
            widths.insert(right - left);
        }
        EXPECT_EQ(widths.size(), 1u) << "letter keys of " << widths.size() << " widths\n" << screen.AllText();

        const std::string solution = Solution();
        ASSERT_EQ(solution.size(), 5u) << "no password in the log";
        const std::string guess = OtherWords(solution, 1).at(0);
        Type(terminal, guess);
        // The letter between dashes, one column off on a low key, two (a space inside) in a box
        // whose top edge is dashed too.
        const std::size_t reach = boxed ? 2 : 1;
        const auto dashed = [&](const Screen& s, char letter) {
            const char32_t shown = static_cast<char32_t>(std::toupper(static_cast<unsigned char>(letter)));
            for (std::size_t row = 1; row < s.Rows().size(); ++row)
                for (std::size_t column = reach; column < s.Rows()[row].size(); ++column)
                    if (At(s, row, column).ch == shown && At(s, row, column - reach).ch == U'\u254E' &&
                        At(s, row, column + reach).ch == U'\u254E' && (!boxed || At(s, row - 1, column).ch == U'\u254C'))
                        return true;
            return false;
        };
        const auto absentDashed = [&](const Screen& s) {
            for (const char letter : guess)
                if (solution.find(letter) == std::string::npos && !dashed(s, letter))
                    return false;
            return s.Contains("Tries: 5");
        };
        // The keyboard comes back once the guess has been judged.
        const Screen judged = terminal.WaitFor(absentDashed);
        EXPECT_TRUE(absentDashed(judged)) << guess << " for " << solution << "\n" << judged.AllText();
    }
}

// SHARE sends the result with the terminal's clipboard sequence, which tmux takes into its
// buffer (set-clipboard on), and says it was sent; with the terminal's clipboard turned off the
// result is shown to be copied by hand, and nothing is claimed.
TEST_F(TuiTerminalTest, ShareSendsTheResultToTheTerminalsClipboard)
{
    const std::string text = std::string("Keyloom 1/6\n") + "\xF0\x9F\x9F\xA9\xF0\x9F\x9F\xA9\xF0\x9F\x9F\xA9\xF0\x9F\x9F\xA9\xF0\x9F\x9F\xA9";
    struct Case {
        const char* flag;
        const char* says;
        bool sent;
    };
    for (const Case& c : {Case{"", "Sent to the terminal's clipboard", true}, Case{"--terminal-clipboard off", "Could not copy", false}}) {
        SCOPED_TRACE(c.says);
        const FreshDataDir data(dataDir, c.sent ? 1 : 0);
        TmuxTerminal terminal;
        terminal.Start(Command("truecolor", "screen-256color", c.flag), 80, 30);
        terminal.Command("set-option -g set-clipboard on");
        ASSERT_NO_FATAL_FAILURE(StartFirstGame(terminal));
        Screen screen = WinFirstGuess(terminal);
        for (int i = 0; i < 5 && !screen.Contains(c.says); ++i) {
            if (screen.Contains("SHARE"))
                ClickOn(terminal, screen, "SHARE");
            screen = terminal.WaitFor([&](const Screen& s) { return s.Contains(c.says); }, 2);
        }
        ASSERT_TRUE(screen.Contains(c.says)) << screen.AllText();
        // Either way the result stands in the dialog, its squares drawn as the game's font can.
        EXPECT_TRUE(screen.Contains("Keyloom 1/6")) << screen.AllText();
        const std::string buffer = terminal.Command("show-buffer 2>/dev/null");
        if (c.sent)
            EXPECT_EQ(buffer, text);
        else
            EXPECT_EQ(buffer, "");
    }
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
