// Whole journeys through the screens as a player makes them, by control name, against the built
// executable behind pipes: the menu and its typed commands, a won and a lost game ending on the
// summary, the dialogs, the collection browser, the settings with the mute switch and the credits.
// Time moves only by command, so every timing below is game time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/support/DriverProcess.h"
#include "support/ScopedEnv.h"
#include "support/TemporaryDirectory.h"
#include "engine/Platform/desktop/SqlitePreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using KeyloomTests::DriverProcess;
using nlohmann::json;

// Drives the built program through DriverProcess, one text command at a time, and checks the JSON
// state it answers with. SetUp starts a seeded headless run on a data directory of its own, and
// TearDown ends it and deletes the directory. Do sends a command together with a request for the
// state and keeps the answer in last, on which State, Guess and WaitForPanel build. Refused reads
// the program's answer itself, since there the error is the expected result. The tests alternate
// taps with waits, because a control counts only while the state lists it as reachable.
class ShellJourneyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep runs side by side apart. Whatever an earlier run
        // left under the same name is removed next, because the tests count on fresh data: the
        // help, for one, opens by itself only in the very first game.
        dataDir = fs::temp_directory_path() / ("keyloom-journey-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dataDir);
        driver = std::make_unique<DriverProcess>(KEYLOOM_BINARY, std::vector<std::string>{"--headless", "--seed", "7", "--data-dir", dataDir.string()});
    }
    void TearDown() override
    {
        // The driver goes before its directory, so the files are not deleted while the fixture
        // still holds the program that uses them. The error code overload keeps a failed clean-up
        // from throwing.
        driver.reset();
        std::error_code ignored;
        fs::remove_all(dataDir, ignored);
    }

    // Commands that answer nothing unless they fail; a failure is reported at once.
    void Do(const std::string& command)
    {
        // A successful command is silent, so the state request behind it guarantees one line to
        // read: either the command's error or the state. The ASSERT macros need a void function
        // and leave only this one, so a test goes on after a failure here, with last unchanged.
        ASSERT_TRUE(driver->Send(command));
        ASSERT_TRUE(driver->Send("state"));
        std::string line;
        ASSERT_TRUE(driver->ReadLine(line));
        const json answer = json::parse(line, nullptr, false);
        ASSERT_FALSE(answer.contains("error")) << command << ": " << answer["error"];
        last = answer;
    }
    json State()
    {
        // Zero frames let no game time pass; the command is there only for the state that Do
        // fetches after it.
        Do("frames 0");
        return last;
    }
    // A tap that the game must refuse.
    std::string Refused(const std::string& name)
    {
        // No state request follows, as the refusal is itself the one line to read. Use this only
        // for taps expected to fail, because an accepted tap answers nothing. An answer without an
        // error gives an empty string, which fails the caller's search for the message.
        driver->Send("tap " + name);
        std::string line;
        EXPECT_TRUE(driver->ReadLine(line));
        const json answer = json::parse(line, nullptr, false);
        return answer.value("error", std::string());
    }
    static bool Reachable(const json& state, const std::string& name)
    {
        // A control hidden or covered by something else is missing from this list, so absence is
        // how the tests see that it cannot be tapped.
        const auto& controls = state["controls"];
        return std::find(controls.begin(), controls.end(), name) != controls.end();
    }
    void Guess(const std::string& word)
    {
        Do("type " + word);
        Do("key Return");
    }
    // Waits until the summary is up, at most `seconds`.
    json WaitForPanel(const std::string& panel, double seconds = 20)
    {
        // The state is checked before each wait, so a panel already up costs no time. The default
        // 20 seconds in steps of 0.25 allow 80 checks. Text still being printed counts as not
        // ready, even on the right panel.
        for (double waited = 0; waited < seconds; waited += 0.25) {
            const json state = State();
            if (state["panel"] == panel && !state["terminal"]["printing"].get<bool>())
                return state;
            Do("wait 0.25");
        }
        // This marks the test as failed but does not stop it; the caller goes on with the state
        // after the last wait.
        ADD_FAILURE() << "never reached " << panel;
        return last;
    }

    fs::path dataDir;
    std::unique_ptr<DriverProcess> driver;
    // The latest state that came back without an error, written only by Do.
    json last;
};

TEST_F(ShellJourneyTest, MenuPlayWinNextLoseQuitBackToTheMenu)
{
    json state = State();
    EXPECT_EQ(state["panel"], "MenuPanel");
    EXPECT_FALSE(state["keyboard"]["visible"].get<bool>()) << "the keyboard waits for Play";
    EXPECT_TRUE(state["modal"].is_null());

    Do("tap PlayButton");
    // A second tap within the cross-fade reaches nothing: the menu stopped taking touches.
    EXPECT_NE(Refused("PlayButton").find("cannot be touched"), std::string::npos);
    Do("wait 0.5");
    state = State();
    EXPECT_EQ(state["panel"], "GamePanel");
    EXPECT_TRUE(state["modal"].is_null()) << "the first-time help waits a second";
    // Together with the 0.5 seconds before, this makes 1.1 seconds since the tap, just past the
    // one second that the help waits.
    Do("wait 0.6");
    state = State();
    EXPECT_EQ(state["modal"], "ModalWindow") << "the first game opens the help by itself";
    EXPECT_EQ(state["modalTitle"], "HELP");
    ASSERT_TRUE(state["puzzle"].is_object()) << "typing 'play' started the game";
    EXPECT_NE(state["terminal"]["output"].get<std::string>().find("Password:"), std::string::npos);
    Do("wait 0.5");
    Do("tap OkButton");
    Do("wait 0.5");
    EXPECT_TRUE(State()["modal"].is_null());

    // The solution comes from the state read before the dialog was closed; the game is still the
    // same one, so a single guess wins it.
    Guess(state["puzzle"]["solution"]);
    state = WaitForPanel("SummaryPanel");
    EXPECT_TRUE(state["keyboard"]["visible"].get<bool>()) << "the summary leaves the keyboard in place";
    Do("wait 4");
    ASSERT_TRUE(Reachable(State(), "NextButton"));

    Do("tap NextButton");
    Do("wait 1.5");
    state = State();
    EXPECT_EQ(state["panel"], "GamePanel");
    EXPECT_TRUE(state["modal"].is_null()) << "only the very first game opens the help";
    ASSERT_TRUE(state["puzzle"].is_object());
    const std::string password = state["puzzle"]["solution"];
    int tries = state["puzzle"]["maxTries"];
    // The game is lost by using up every try. A word equal to the password is passed over, and
    // once tries reaches 0 the remaining words are not sent. With six tries, eight words suffice
    // even if one is skipped.
    for (const std::string word : {"crane", "slate", "pious", "dumpy", "wrack", "fjord", "glyph", "vixen"}) {
        if (word == password || tries == 0)
            continue;
        Guess(word);
        --tries;
    }
    state = WaitForPanel("SummaryPanel");
    Do("wait 1");

    Do("tap QuitButton");
    Do("wait 1");
    state = State();
    EXPECT_EQ(state["panel"], "MenuPanel");
    EXPECT_TRUE(Reachable(state, "PlayButton"));
    Do("wait 1");
    EXPECT_FALSE(State()["keyboard"]["visible"].get<bool>());
    EXPECT_NE(State()["terminal"]["output"].get<std::string>().find("QUIT"), std::string::npos) << "the menu button typed 'quit'";
}

TEST_F(ShellJourneyTest, EscapeAsksBeforeAbandoningTheGame)
{
    Do("start");
    Do("wait 1");
    Do("tap EscapeButton");
    Do("wait 0.5");
    json state = State();
    EXPECT_EQ(state["modalTitle"], "LEAVE");
    EXPECT_TRUE(Reachable(state, "YesButton") && Reachable(state, "NoButton"));
    EXPECT_FALSE(Reachable(state, "OkButton"));

    Do("tap NoButton");
    Do("wait 0.5");
    state = State();
    EXPECT_TRUE(state["modal"].is_null());
    // The dialog being gone does not show that the game survived; the program still running in the
    // terminal does.
    EXPECT_EQ(state["terminal"]["program"], "WordPuzzle") << "No keeps the game going";

    Do("tap EscapeButton");
    Do("wait 0.5");
    Do("tap YesButton");
    Do("wait 1");
    state = State();
    EXPECT_EQ(state["terminal"]["program"], "Default");
    EXPECT_EQ(state["panel"], "MenuPanel");
    EXPECT_TRUE(state["modal"].is_null());
}

TEST_F(ShellJourneyTest, HelpFromTheMenuOpensOverTheMenu)
{
    Do("wait 3");
    Do("tap HelpButton");
    // No wait stands between the tap and this state, so the dialog must open without any game time
    // passing. The typed command gets its second further down.
    json state = State();
    EXPECT_EQ(state["modalTitle"], "HELP") << "at once";
    EXPECT_EQ(state["panel"], "MenuPanel");
    Do("wait 1");
    EXPECT_NE(State()["terminal"]["output"].get<std::string>().find("HELP"), std::string::npos) << "'help' was typed";
    Do("tap OkButton");
    Do("wait 0.5");
    EXPECT_TRUE(State()["modal"].is_null());
}

TEST_F(ShellJourneyTest, CollectionPagesAndHome)
{
    Do("wait 1");
    Do("tap CollectionButton");
    Do("wait 1");
    json state = State();
    EXPECT_EQ(state["panel"], "CollectionPanel");
    EXPECT_FALSE(Reachable(state, "PrevButton")) << "the first page has nothing before it";
    EXPECT_TRUE(Reachable(state, "NextPageButton"));

    Do("tap NextPageButton");
    Do("wait 0.5");
    state = State();
    EXPECT_TRUE(Reachable(state, "PrevButton"));
    // Going back from the second page must end on the first, which shows by PrevButton being out
    // of reach again.
    Do("tap PrevButton");
    Do("wait 0.5");
    EXPECT_FALSE(Reachable(State(), "PrevButton"));

    Do("tap HomeButton");
    Do("wait 1");
    state = State();
    EXPECT_EQ(state["panel"], "MenuPanel");
    EXPECT_NE(state["terminal"]["output"].get<std::string>().find("HOME"), std::string::npos) << "'home' was typed";
}

TEST_F(ShellJourneyTest, SettingsMuteAndCreditsAndTheMuteIsStored)
{
    Do("wait 1");
    Do("tap SettingsButton");
    Do("wait 1");
    EXPECT_EQ(State()["panel"], "SettingsPanel");
    Do("tap MuteToggle");
    Do("tap CreditsButton");
    Do("wait 1");
    json state = State();
    EXPECT_TRUE(Reachable(state, "CreditsEntry1"));
    EXPECT_TRUE(Reachable(state, "CreditsCloseButton"));
    EXPECT_FALSE(Reachable(state, "MuteToggle")) << "the credits cover the settings";
    Do("tap CreditsCloseButton");
    Do("wait 1");
    EXPECT_TRUE(Reachable(State(), "MuteToggle"));
    Do("tap CloseButton");
    Do("wait 1");
    EXPECT_EQ(State()["panel"], "MenuPanel");
    // Sent directly and not through Do, which would expect a state from a program that is leaving.
    // Waiting for its exit before opening the preferences means that the value read is what the
    // finished run left behind.
    driver->Send("quit");
    driver->CloseInput();
    EXPECT_EQ(driver->Wait(), 0);

    // The switch is stored as the integer 1, and a second tap in a later run turns sound back on.
    EXPECT_EQ(Engine::SqlitePreferenceStore(dataDir / "preferences.db").GetInt("IsAudioMute", -1), 1);
    // A second run on the same directory must start from the stored 1, so one tap on the switch
    // leaves 0. The default of -1 in both reads tells a missing entry from either stored value.
    DriverProcess again(KEYLOOM_BINARY, {"--headless", "--data-dir", dataDir.string()});
    for (const char* command : {"frames 30", "tap SettingsButton", "wait 1", "tap MuteToggle", "quit"})
        again.Send(command);
    again.CloseInput();
    EXPECT_EQ(again.Wait(), 0);
    EXPECT_EQ(Engine::SqlitePreferenceStore(dataDir / "preferences.db").GetInt("IsAudioMute", -1), 0);
}

// A script that taps a credits row must not start a browser on the machine it runs on: the driver
// notes the address instead. A launcher of that name earlier in PATH would show any start.
TEST_F(ShellJourneyTest, ACreditsRowTappedInAScriptOpensNothingAndTheStateShowsItsAddress)
{
    // Declared before the PATH override and so destroyed after it: PATH no longer names this
    // directory by the time it is deleted.
    const Engine::Testing::TemporaryDirectory bin;
    const fs::path started = bin.Path() / "started";
    const fs::path launcher = bin.Path() / "xdg-open";
    {
        // The inner block closes the file, so the script is completely written before anything
        // could run it. It records its first argument in the started file, whose mere existence
        // would give a launch away.
        std::ofstream script(launcher);
        script << "#!/bin/sh\necho \"$1\" > '" << started.string() << "'\n";
    }
    fs::permissions(launcher, fs::perms::owner_all);
    // The old PATH stays behind the new directory, so other programs are still found. An unset
    // PATH becomes an empty string, since a null pointer must not be made into a std::string.
    const std::string path = bin.Path().string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");
    const Engine::Testing::ScopedEnv withLauncher("PATH", path.c_str());
    // A process gets its environment when it starts, so the driver from SetUp does not know the
    // changed PATH and is replaced by one that does.
    driver = std::make_unique<DriverProcess>(KEYLOOM_BINARY, std::vector<std::string>{"--headless", "--data-dir", dataDir.string()});

    EXPECT_TRUE(State()["openedUrl"].is_null());
    for (const char* command : {"wait 1", "tap SettingsButton", "wait 1", "tap CreditsButton", "wait 1", "tap CreditsEntry1"})
        Do(command);
    EXPECT_EQ(State()["openedUrl"], "https://www.libsdl.org/license.php");
    driver->Send("quit");
    driver->CloseInput();
    EXPECT_EQ(driver->Wait(), 0);
    // Checked only after the program has exited, so a launch at any point up to then would have
    // had its chance to leave the file.
    EXPECT_FALSE(fs::exists(started)) << "the launcher was started";
}

}  // namespace
