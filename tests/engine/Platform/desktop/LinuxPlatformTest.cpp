// The Linux platform: names, the device id kept in the data directory, opening addresses
// through a launcher (a recording script here in place of xdg-open), clipboard and log.

#include "support/TemporaryDirectory.h"

#include "engine/Platform/desktop/LinuxPlatform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// Runs LinuxPlatform against a temporary directory holding its data folder, a shell script as
// launcher and the records that script writes. Tests build their platforms from MakeOptions,
// change an option where the case needs it, and collect warnings in the fixture's list. The
// launcher is a process of its own, so its effects arrive through files: tests poll for them
// before checking what was passed. Building a second platform on the same data folder stands for a
// later run or another copy of the program.
std::string ReadBytes(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, const std::string& bytes)
{
    // Truncating matters when a test replaces a file the fixture has already written, such as the
    // launcher script.
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << bytes;
}

// Waits up to `limit` for `condition`, so a launcher that never runs fails the test rather
// than hanging it.
template <typename Condition>
bool PollFor(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    // The steady clock keeps the limit right even when the system time is changed during a run.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        // The deadline is looked at only after the condition has failed, so a condition that
        // already holds succeeds even with a limit of zero.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

class LinuxPlatformTest : public ::testing::Test {
protected:
    LinuxPlatformTest()
    {
        fs::create_directories(DataDirectory());
        // Each run leaves `<records>/launch.<pid>`: the argument count, then one argument a line.
        fs::create_directories(Records());
        // The script finds the records folder from its own path, so the working directory does not
        // matter, and its process id keeps launches apart. It writes to a .tmp name and renames at
        // the end, so a reader never meets half a record. One argument `a` gives the bytes
        // "1\na\n".
        WriteBytes(Launcher(), "#!/bin/sh\n"
                               "out=\"$(dirname \"$0\")/records/launch.$$\"\n"
                               "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$out.tmp\"\n"
                               "mv \"$out.tmp\" \"$out\"\n");
        // A newly written file is not executable, and the script could not be started without
        // this.
        fs::permissions(Launcher(), fs::perms::owner_all);
    }

    fs::path DataDirectory() const { return _folder.Path() / "data"; }
    fs::path Launcher() const { return _folder.Path() / "launcher.sh"; }
    fs::path Records() const { return _folder.Path() / "records"; }

    LinuxPlatform::Options MakeOptions()
    {
        LinuxPlatform::Options options;
        options.productName = "Keyloom";
        options.version = "1.2.3";
        options.dataDirectory = DataDirectory();
        options.launcher = Launcher().string();
        // The sink refers to this fixture, so a platform built from these options must not warn
        // after the test has ended.
        options.warn = [this](std::string_view line) { warnings.emplace_back(line); };
        return options;
    }

    // Returns one string per finished launch, in whatever order the directory gives them. A record
    // still being written is skipped: launch.12.tmp has the extension .tmp, while the finished
    // launch.12 has .12.
    std::vector<std::string> Launches() const
    {
        std::vector<std::string> launches;
        for (const auto& item : fs::directory_iterator(Records())) {
            if (item.path().extension() != ".tmp")
                launches.push_back(ReadBytes(item.path()));
        }
        return launches;
    }

    Testing::TemporaryDirectory _folder;
    std::vector<std::string> warnings;
};

TEST_F(LinuxPlatformTest, Names)
{
    LinuxPlatform platform(MakeOptions());
    // The program names itself; the platform only reports it.
    EXPECT_EQ(platform.ProductName(), "Keyloom");
    EXPECT_EQ(platform.Version(), "1.2.3");
    EXPECT_EQ(platform.PlatformName(), "linux");
}

TEST_F(LinuxPlatformTest, DeviceIdIsMadeOnceAndKept)
{
    std::string id;
    {
        LinuxPlatform platform(MakeOptions());
        EXPECT_FALSE(fs::exists(DataDirectory() / "device-id"));  // Not before the first call.
        id = platform.DeviceId();
        EXPECT_THAT(id, MatchesRegex("[0-9a-f]{32}"));
        // A second call must give the same id and not draw a new one.
        EXPECT_EQ(platform.DeviceId(), id);
    }
    EXPECT_EQ(ReadBytes(DataDirectory() / "device-id"), id + "\n");
    // A later run has to take the id from the file, not make another.
    LinuxPlatform again(MakeOptions());
    EXPECT_EQ(again.DeviceId(), id);
    EXPECT_THAT(warnings, ::testing::IsEmpty());
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(DataDirectory()), fs::directory_iterator()), 1);
}

TEST_F(LinuxPlatformTest, DeviceIdsDifferBetweenDataDirectories)
{
    LinuxPlatform first(MakeOptions());
    LinuxPlatform::Options options = MakeOptions();
    // Only the data directory differs between the two platforms, so ids derived from the machine
    // or the product name would come out equal and fail here.
    options.dataDirectory = _folder.Path();
    LinuxPlatform second(options);
    EXPECT_NE(first.DeviceId(), second.DeviceId());
}

TEST_F(LinuxPlatformTest, UpperCaseIdIsAcceptedAndReadLowerCase)
{
    // Also shows that the newline the platform writes after an id is not required when reading
    // one.
    WriteBytes(DataDirectory() / "device-id", "0123456789ABCDEF0123456789ABCDEF");
    LinuxPlatform platform(MakeOptions());
    EXPECT_EQ(platform.DeviceId(), "0123456789abcdef0123456789abcdef");
    EXPECT_THAT(warnings, ::testing::IsEmpty());
}

class GarbageDeviceIdTest : public LinuxPlatformTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(GarbageDeviceIdTest, IsReplacedWithAFreshIdAndAWarning)
{
    WriteBytes(DataDirectory() / "device-id", GetParam());
    std::string id;
    {
        LinuxPlatform platform(MakeOptions());
        id = platform.DeviceId();
    }
    EXPECT_THAT(id, MatchesRegex("[0-9a-f]{32}"));
    // Exactly one warning: the file was there but could not be used. A missing file, as in the
    // test of a first run, is no reason to warn.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr("device-id"));
    EXPECT_EQ(ReadBytes(DataDirectory() / "device-id"), id + "\n");
    // The bad contents were replaced on disk, so the next run reads the fresh id and the count of
    // warnings stays at one.
    LinuxPlatform again(MakeOptions());
    EXPECT_EQ(again.DeviceId(), id);
    EXPECT_EQ(warnings.size(), 1u);
}

// The cases sit close to the rule of 32 hex digits: one digit short, one too many, 32 letters
// outside the hex range, and two halves parted by a space. The binary case is 4 + 28 = 32 bytes
// long, so its length alone cannot give it away; the s suffix keeps its leading NUL from ending
// the string.
INSTANTIATE_TEST_SUITE_P(Contents, GarbageDeviceIdTest,
                         ::testing::Values(""s, "hello\n"s, std::string(31, 'a'), std::string(33, 'a'),
                                           std::string(32, 'g'), "0123456789abcdef 0123456789abcdef"s,
                                           "\0\x01\x02\xff"s + std::string(28, 'a'), std::string(4096, '0')));

TEST_F(LinuxPlatformTest, AnUnwritableDeviceIdStillHoldsForTheRun)
{
    // A folder where the file should be: it can be neither read nor replaced.
    fs::create_directories(DataDirectory() / "device-id");
    LinuxPlatform platform(MakeOptions());
    const std::string id = platform.DeviceId();
    EXPECT_THAT(id, MatchesRegex("[0-9a-f]{32}"));
    // The file cannot hold the id, so the same answer has to come from memory.
    EXPECT_EQ(platform.DeviceId(), id);
    EXPECT_FALSE(warnings.empty());
}

// The address is a std::string and not a C string because one case holds a NUL byte in its middle.
struct UrlCase {
    std::string url;
    bool openable;
};

// Accepted addresses show that the scheme may be in any letter case and that shell characters are
// allowed. Refused ones cover other schemes, a missing host, spaces, control characters and bytes
// outside ASCII. The last case is too long by its 20-character prefix, since the letters after it
// already use up the whole permitted length.
const UrlCase urlCases[] = {
    {"http://example.com", true},
    {"https://example.com/path?q=1&r=2#frag", true},
    {"HTTPS://Example.COM", true},
    {"hTtP://a", true},
    {"https://example.com/$(touch${IFS}pwned);`id`|'\"<>", true},
    {"", false},
    {"file:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"JAVASCRIPT://x", false},
    {"http://a b", false},
    {"http://a\tb", false},
    {"http://a\nb", false},
    {"http://a\x7f", false},
    {"http://\xc3\xa9.example", false},
    {"http://", false},
    {"https:///path", false},
    {"http://?q", false},
    {"http:/example.com", false},
    {"ftp://example.com", false},
    {"mailto:someone@example.com", false},
    {" http://example.com", false},
    {"http://example.com ", false},
    {"-http://example.com", false},
    {"http://a\0b"s, false},
    {"https://example.com/" + std::string(LinuxPlatform::MaximumUrlLength, 'a'), false},
};

TEST(LinuxPlatformUrlTest, OnlyPlainHttpAndHttpsAddressesAreOpenable)
{
    for (const UrlCase& testCase : urlCases)
        EXPECT_EQ(LinuxPlatform::IsOpenableUrl(testCase.url), testCase.openable) << "\"" << testCase.url << "\"";
}

TEST_F(LinuxPlatformTest, RefusedAddressesNeverReachTheLauncher)
{
    LinuxPlatform platform(MakeOptions());
    for (const UrlCase& testCase : urlCases) {
        if (!testCase.openable) {
            EXPECT_FALSE(platform.OpenUrl(testCase.url)) << "\"" << testCase.url << "\"";
        }
    }
    // With no launcher pending there is nothing to wait for, so the records can be checked at once
    // without polling.
    EXPECT_EQ(platform.PendingLaunchers(), 0u);
    EXPECT_THAT(Launches(), ::testing::IsEmpty());
    // Refusals are logged without the raw control characters.
    ASSERT_FALSE(warnings.empty());
    for (const std::string& warning : warnings) {
        // The refused addresses include a tab, a newline, a NUL and 0x7f, and none of them may
        // reach a log line as it is. The cast to unsigned matters for bytes such as 0xc3, which
        // would be negative as a signed char and count as below 0x20.
        for (const char c : warning)
            EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) << "in: " << warning;
    }
}

TEST_F(LinuxPlatformTest, AGoodAddressIsPassedAsExactlyOneArgument)
{
    // If a shell ever read this address, it would run touch and create a file named pwned. ${IFS}
    // takes the place of the space, which would have had the address refused before any launch.
    const std::string url = "https://example.com/$(touch${IFS}pwned);`id`|'\"<>&x=1";
    LinuxPlatform platform(MakeOptions());
    ASSERT_TRUE(platform.OpenUrl(url));
    ASSERT_TRUE(PollFor([&] { return !Launches().empty(); })) << "the launcher never ran";
    // One record means one launch, the leading 1 means one argument, and the address must come
    // through byte for byte.
    EXPECT_THAT(Launches(), ::testing::ElementsAre("1\n" + url + "\n"));
    // A relative name would be created in the launcher's working directory, so both likely places
    // are checked.
    EXPECT_FALSE(fs::exists(_folder.Path() / "pwned"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));

    // The finished launcher is reaped without blocking: no zombie stays behind.
    EXPECT_TRUE(PollFor([&] {
        // The record appears before the script has exited, so a single reap could come too early;
        // each round reaps again until none is left.
        platform.ReapLaunchers();
        return platform.PendingLaunchers() == 0;
    }));
    EXPECT_THAT(warnings, ::testing::IsEmpty());
}

TEST_F(LinuxPlatformTest, OpenUrlDoesNotWaitForTheLauncher)
{
    // A launcher that stays alive (as xdg-open does when it runs the browser in the foreground)
    // until the test lets it go: OpenUrl can only have returned without waiting for it.
    WriteBytes(Launcher(), "#!/bin/sh\ncd \"$(dirname \"$0\")\"\n: > started\n"
                           "while [ ! -e release ]; do sleep 0.01; done\n");
    fs::permissions(Launcher(), fs::perms::owner_all);
    LinuxPlatform platform(MakeOptions());
    // The script loops until a file named release exists, so waiting for it here would block the
    // test for good.
    EXPECT_TRUE(platform.OpenUrl("https://example.com"));
    // Once the file started exists the script is known to be running, and the pending count below
    // cannot be confused with a launch that never happened.
    ASSERT_TRUE(PollFor([&] { return fs::exists(_folder.Path() / "started"); })) << "the launcher never ran";
    platform.ReapLaunchers();
    EXPECT_EQ(platform.PendingLaunchers(), 1u) << "the launcher is still held, so it cannot have been reaped";

    // The script only tests that this file exists, so an empty one is enough to end its loop.
    WriteBytes(_folder.Path() / "release", "");
    EXPECT_TRUE(PollFor([&] {
        platform.ReapLaunchers();
        return platform.PendingLaunchers() == 0;
    }));
}

TEST_F(LinuxPlatformTest, AMissingLauncherFailsWithAWarning)
{
    LinuxPlatform::Options options = MakeOptions();
    options.launcher = (_folder.Path() / "no-such-launcher").string();
    LinuxPlatform platform(options);
    // The failure to start is reported by the call itself, not by a launcher that is counted as
    // pending and fails later.
    EXPECT_FALSE(platform.OpenUrl("https://example.com"));
    EXPECT_EQ(platform.PendingLaunchers(), 0u);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr("no-such-launcher"));
}

// Two platforms on one data folder stand for two copies of the program: a claim is one copy's at
// a time, until it lets go or ends.
TEST_F(LinuxPlatformTest, AClaimIsHeldByOneCopyAtATimeUntilReleasedOrTheCopyEnds)
{
    // Declared outside the block so that it outlives the first platform and can see what that
    // one's end leaves behind.
    LinuxPlatform other(MakeOptions());
    {
        LinuxPlatform first(MakeOptions());
        EXPECT_TRUE(first.HoldClaim("0a1b"));
        // Asking again for a claim already held succeeds and changes nothing.
        EXPECT_TRUE(first.HoldClaim("0a1b")) << "held already";
        EXPECT_FALSE(other.HoldClaim("0a1b"));
        EXPECT_TRUE(other.HoldClaim("2c3d")) << "another name";
        // Claims are not counted: the first platform asked twice, yet this one release is enough
        // for the other to take the name.
        first.ReleaseClaim("0a1b");
        EXPECT_TRUE(other.HoldClaim("0a1b"));
        EXPECT_FALSE(first.HoldClaim("0a1b"));
        other.ReleaseClaim("0a1b");
        // The name can go back and forth, so a release leaves nothing that blocks a later holder.
        EXPECT_TRUE(first.HoldClaim("0a1b"));
    }
    // The first platform still held the claim when its block ended, and it never released it by
    // name.
    EXPECT_TRUE(other.HoldClaim("0a1b")) << "a copy's end lets its claims go";
    EXPECT_TRUE(fs::exists(DataDirectory() / "claims" / "0a1b.lock"));
    other.ReleaseClaim("0a1b");
    EXPECT_FALSE(fs::exists(DataDirectory() / "claims" / "0a1b.lock")) << "released claims leave no file";
    // A name that could leave the folder is nobody's to fight over, and makes no file.
    EXPECT_TRUE(other.HoldClaim("../x"));
    // Joined to the claims folder, the name ../x would have put its lock file here, one level up
    // in the data folder.
    EXPECT_FALSE(fs::exists(DataDirectory() / "x.lock"));
}

// A scripted run (no launcher) opens nothing and still says which address it was asked for.
TEST_F(LinuxPlatformTest, WithoutALauncherAnAddressIsOnlyNoted)
{
    LinuxPlatform::Options options = MakeOptions();
    options.launcher.clear();
    LinuxPlatform platform(options);
    // Nothing has been opened yet, which is told apart from an empty address.
    EXPECT_EQ(platform.LastOpenedUrl(), std::nullopt);
    EXPECT_TRUE(platform.OpenUrl("https://example.org/a"));
    // Addresses are judged by the same rule without a launcher, and a refused one does not replace
    // the last one noted.
    EXPECT_FALSE(platform.OpenUrl("file:///etc/passwd"));
    EXPECT_EQ(platform.LastOpenedUrl(), "https://example.org/a");
    EXPECT_EQ(platform.PendingLaunchers(), 0u);
    EXPECT_THAT(Launches(), ::testing::IsEmpty());
}

TEST_F(LinuxPlatformTest, ClipboardKeepsTheLastText)
{
    LinuxPlatform platform(MakeOptions());
    EXPECT_EQ(platform.GetClipboardText(), "");
    platform.SetClipboardText("first");
    // Text beyond ASCII has to come back unchanged, and it replaces the first text without adding
    // to it.
    platform.SetClipboardText("\u2713 second");
    EXPECT_EQ(platform.GetClipboardText(), "\u2713 second");
}

// A system clipboard that can be told to refuse, as a desktop without a clipboard owner does.
class FakeSystemClipboard final : public Engine::Clipboard {
public:
    bool SetText(std::string_view value) override
    {
        // A refusal leaves the earlier text in place, so a test can tell a refused text from one
        // that was taken.
        if (refuse)
            return false;
        text = std::string(value);
        return true;
    }
    std::string GetText() const override { return text; }
    bool Confirms() const override { return confirms; }
    bool refuse = false;
    // When false, SetText still stores the text and returns true; only the claim that it arrived
    // is withdrawn.
    bool confirms = true;
    std::string text;
};

TEST_F(LinuxPlatformTest, SharingSaysWhetherTheClipboardTookTheTextAndNeverClaimsACopyThatFailed)
{
    LinuxPlatform platform(MakeOptions());
    EXPECT_FALSE(platform.LastCopiedText().has_value());
    // With no system clipboard set, the text is kept in memory, and that counts as copied.
    EXPECT_EQ(platform.ShareText("in memory"), Engine::ShareOutcome::Copied);
    EXPECT_EQ(platform.LastCopiedText(), "in memory");

    FakeSystemClipboard system;
    // The platform is handed a plain pointer, so the fake has to stay alive until the platform is
    // given another clipboard or null.
    platform.UseClipboard(&system);
    EXPECT_EQ(platform.ShareText("Keyloom 3/6"), Engine::ShareOutcome::Copied);
    EXPECT_EQ(system.text, "Keyloom 3/6");
    EXPECT_EQ(platform.GetClipboardText(), "Keyloom 3/6");

    system.refuse = true;
    // The refusal must show in the outcome, in the last copied text, which stays at the earlier
    // one, and in exactly one warning.
    EXPECT_EQ(platform.ShareText("Keyloom X/6"), Engine::ShareOutcome::Failed);
    EXPECT_EQ(platform.LastCopiedText(), "Keyloom 3/6") << "a refused text was never on the clipboard";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr("clipboard"));

    // A clipboard that never answers (a terminal's) was only sent the text: copies say so.
    system.refuse = false;
    system.confirms = false;
    // The outcome is Sent and not Copied because nobody confirmed that the text arrived.
    EXPECT_EQ(platform.ShareText("Keyloom 4/6"), Engine::ShareOutcome::Sent);
    EXPECT_EQ(platform.CopyText("v0.1.0"), Engine::ShareOutcome::Sent);
    EXPECT_EQ(system.text, "v0.1.0");

    platform.UseClipboard(nullptr);
    // The fake is detached now, so this text comes from a copy the platform kept while it was
    // passing texts on.
    EXPECT_EQ(platform.GetClipboardText(), "v0.1.0");
    EXPECT_EQ(platform.CopyText("in memory"), Engine::ShareOutcome::Copied);
}

TEST_F(LinuxPlatformTest, SystemLogWritesPrefixedLinesToStandardError)
{
    LinuxPlatform platform(MakeOptions());
    ::testing::internal::CaptureStderr();
    platform.SystemLog(LogSeverity::Info, "info: hello");
    platform.SystemLog(LogSeverity::Error, "error: broken");
    // Each line gets the product name in front and a newline behind. The severity adds no word of
    // its own, since the callers' texts already carry one.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Keyloom: info: hello\nKeyloom: error: broken\n");
}

TEST_F(LinuxPlatformTest, WarningsGoToTheSystemLogWithoutASink)
{
    LinuxPlatform::Options options = MakeOptions();
    // An empty sink must not lose the warning: it goes to standard error with the same product
    // prefix as other log lines.
    options.warn = nullptr;
    LinuxPlatform platform(options);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(platform.OpenUrl("file:///etc/passwd"));
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), MatchesRegex("Keyloom: WARNING - LinuxPlatform - refused .*\n"));
}

}  // namespace
}  // namespace Engine
