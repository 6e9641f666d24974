// DebugX: the line format, where lines go, the listeners, and the arrow debug aid.

#include "engine/Core/Services.h"
#include "utils/support/RecordingPlatform.h"
#include "utils/Runtime/ArgumentErrors.h"
#include "utils/Runtime/DebugX.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ostrel::Utils::Tests {
namespace {

// Follows a log line from the call to its destinations. DebugX builds the text from a level, the
// caller's file and the message, gives it to the platform log first and then to the registered
// listeners in order of registration. Without a platform the line goes to standard error. The
// listener set is shared by the whole process, so tests have to empty it again, and it may not
// change while a notification is running. The last tests check the geometry of debug arrows, which
// are collected as lines in an overlay.
struct FormatCase {
    const char* path;
    const char* message;
    int level;
    const char* line;
};

// The file label is the part after the last slash or backslash, cut at its last dot. So
// "src/Version.cpp.in" gives "Version.cpp", and "my.dir/File" gives "File" because the separator
// is dealt with before the dot. Levels 0 to 4 read ERROR, ASSERT, WARNING, INFO and EXCEPTION, so
// a higher number does not mean a more serious line.
TEST(DebugXFormat, LinesReadLabelFileMessage)
{
    const std::vector<FormatCase> cases = {
        {"/home/ci/keyloom/game/PlayFab/PlayFabManager.cpp", "Authenticated with PlayFab. PlayFabId: 42", 3,
         "INFO - PlayFabManager - Authenticated with PlayFab. PlayFabId: 42"},
        {"Version", "x", 0, "ERROR - Version - x"},                      // no extension
        {"src/Version.cpp", "x", 0, "ERROR - Version - x"},              // one extension
        {"src/a.b.cpp", "x", 2, "WARNING - a.b - x"},                    // two: only the last goes
        {"src/Version.cpp.in", "x", 2, "WARNING - Version.cpp - x"},
        {"", "text", 3, "INFO -  - text"},                               // empty path
        {"src/Version.cpp", "", 3, "INFO - Version - "},                 // empty message
        {"C:\\work\\keyloom\\Summary.cs", "m", 3, "INFO - Summary - m"}, // the other separator
        {"odd/mixed\\Name.h", "m", 3, "INFO - Name - m"},
        {"my.dir/File", "m", 3, "INFO - File - m"},                      // a dot in a folder is no extension
        {"dir/", "m", 3, "INFO -  - m"},
        {"dir/a.", "m", 3, "INFO - a - m"},
        {"dir/.hidden", "m", 3, "INFO -  - m"},
        {"f.cpp", "m", 1, "ASSERT - f - m"},
        {"f.cpp", "m", 4, "EXCEPTION - f - m"},
        {"f.cpp", "multi\nline - with dashes", 3, "INFO - f - multi\nline - with dashes"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(DebugX::FormatLogString(c.path, c.message, c.level), c.line) << '"' << c.path << '"';
}

TEST(DebugXFormat, ALevelOutsideZeroToFourIsOutOfRange)
{
    // Takes the values just outside both ends of the range, and one far beyond it.
    for (const int level : {-1, 5, 100}) {
        try {
            DebugX::FormatLogString("f.cpp", "m", level);
            ADD_FAILURE() << level;
        } catch (const ArgumentOutOfRangeError& error) {
            EXPECT_EQ(error.ParamName(), "logType");
        }
    }
}

// The prefix records which operation was called, apart from the label inside the line. The text is
// copied because a string_view does not own its characters.
class RecordingListener final : public ILoggerCallbacks {
public:
    void OnLogError(std::string_view line) override { calls.push_back("error: " + std::string(line)); }
    void OnLog(std::string_view line) override { calls.push_back("info: " + std::string(line)); }
    void OnLogWarning(std::string_view line) override { calls.push_back("warning: " + std::string(line)); }

    std::vector<std::string> calls;
};

class ThrowingListener final : public ILoggerCallbacks {
public:
    void OnLogError(std::string_view) override { throw std::runtime_error("listener failed"); }
    void OnLog(std::string_view) override { throw std::runtime_error("listener failed"); }
    void OnLogWarning(std::string_view) override { throw std::runtime_error("listener failed"); }
};

// Installs a recording platform and removes, at the end, every listener a test registered.
class DebugXTest : public ::testing::Test {
protected:
    DebugXTest() : _services(nullptr, &platform) {}
    // The listener set outlives the fixture, so a listener left in it would be called by later
    // tests. Removing one that is already gone changes nothing, so tests may remove listeners
    // themselves and Add may note the same one twice.
    ~DebugXTest() override
    {
        for (ILoggerCallbacks* listener : _added)
            DebugX::RemoveListener(*listener);
    }
    void Add(ILoggerCallbacks& listener)
    {
        DebugX::AddListener(listener);
        _added.push_back(&listener);
    }

    RecordingPlatform platform;

private:
    // Declared after platform, because members are destroyed in reverse order and this one holds a
    // pointer to it.
    Engine::ScopedServices _services;
    std::vector<ILoggerCallbacks*> _added;
};

// No path is passed, so the label is the name of this source file; renaming the file changes the
// expected lines.
TEST_F(DebugXTest, TheCallersFileComesFromTheCallSite)
{
    DebugX::Log("hello");
    DebugX::LogWarning("careful");
    DebugX::LogError("broken");

    EXPECT_EQ(platform.lines, (std::vector<SystemLogLine>{
                                  {Engine::LogSeverity::Info, "INFO - DebugXTests - hello"},
                                  {Engine::LogSeverity::Warning, "WARNING - DebugXTests - careful"},
                                  {Engine::LogSeverity::Error, "ERROR - DebugXTests - broken"},
                              }));
}

TEST_F(DebugXTest, WithNoListenersOnlyThePlatformLogGetsTheLine)
{
    // Also shows that earlier tests left no listener behind.
    ASSERT_EQ(DebugX::ListenerCount(), 0u);
    DebugX::Log("text", "");
    EXPECT_EQ(platform.lines, (std::vector<SystemLogLine>{{Engine::LogSeverity::Info, "INFO -  - text"}}));
}

TEST_F(DebugXTest, ErrorsGoToOnLogErrorAtErrorSeverity)
{
    RecordingListener listener;
    Add(listener);

    DebugX::LogError("x", "game/Common/Version.cpp");

    EXPECT_EQ(platform.lines, (std::vector<SystemLogLine>{{Engine::LogSeverity::Error, "ERROR - Version - x"}}));
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"error: ERROR - Version - x"}));
}

TEST_F(DebugXTest, EachSeverityReachesItsOwnListenerOperation)
{
    RecordingListener listener;
    Add(listener);

    DebugX::Log("a", "F.cpp");
    DebugX::LogWarning("b", "F.cpp");
    DebugX::LogError("c", "F.cpp");

    EXPECT_EQ(listener.calls, (std::vector<std::string>{"info: INFO - F - a", "warning: WARNING - F - b", "error: ERROR - F - c"}));
}

TEST_F(DebugXTest, AListenerRegisteredTwiceIsNotifiedOnceAndNotAfterRemoval)
{
    RecordingListener listener;
    RecordingListener other;
    Add(listener);
    Add(listener);
    Add(other);
    // Three calls to Add, but only two different listeners.
    EXPECT_EQ(DebugX::ListenerCount(), 2u);

    DebugX::Log("one", "F.cpp");
    DebugX::RemoveListener(listener);
    DebugX::RemoveListener(listener);  // absent now: no change
    DebugX::Log("two", "F.cpp");

    EXPECT_EQ(listener.calls, (std::vector<std::string>{"info: INFO - F - one"}));
    EXPECT_EQ(other.calls, (std::vector<std::string>{"info: INFO - F - one", "info: INFO - F - two"}));
}

TEST_F(DebugXTest, AListenersErrorSkipsTheRestAndReachesTheCaller)
{
    ThrowingListener failing;
    RecordingListener later;
    Add(failing);
    Add(later);  // notified in registration order, so after the failing one

    // The platform log comes before the listeners, so it has the line even though the call throws.
    // The exception also has to end the visit, or the RemoveListener below would be refused.
    EXPECT_THROW(DebugX::Log("m", "F.cpp"), std::runtime_error);

    EXPECT_EQ(platform.lines.size(), 1u) << "the platform log has the line already";
    EXPECT_TRUE(later.calls.empty());
    // The visit is over: the set may change again.
    DebugX::RemoveListener(failing);
    DebugX::Log("n", "F.cpp");
    EXPECT_EQ(later.calls, (std::vector<std::string>{"info: INFO - F - n"}));
}

// Adding and removing are both tried from inside a callback. The refusal travels through the
// callback to the caller of Log, and the set still holds just the meddler. The second call reaches
// it again, so a failed visit does not block the next one.
TEST_F(DebugXTest, ChangingTheListenersDuringANotificationIsRefused)
{
    struct Meddler final : ILoggerCallbacks {
        RecordingListener other;
        void OnLogError(std::string_view) override {}
        void OnLog(std::string_view) override { DebugX::AddListener(other); }
        void OnLogWarning(std::string_view) override { DebugX::RemoveListener(*this); }
    } meddler;
    Add(meddler);

    EXPECT_THROW(DebugX::Log("m", "F.cpp"), std::logic_error);
    EXPECT_THROW(DebugX::LogWarning("m", "F.cpp"), std::logic_error);
    EXPECT_EQ(DebugX::ListenerCount(), 1u);
}

TEST(DebugXWithoutPlatform, LinesGoToStandardErrorInTheOneLogForm)
{
    // Takes the platform away for this test, which is why it does not use the fixture.
    Engine::ScopedServices none(nullptr, nullptr);
    ::testing::internal::CaptureStderr();
    DebugX::LogWarning("no platform", "x/Boot.cpp");
    const std::string captured = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(captured, "WARNING - Boot - no platform\n");
}

// Takes the angle from the dot product, so neither vector may have zero length. Rounding can push
// the cosine of nearly parallel vectors slightly past 1, where acos gives NaN; the clamp prevents
// that.
float AngleDegrees(Vector3 a, Vector3 b)
{
    const float cosine = Vector3::Dot(a, b) / (a.Length() * b.Length());
    return std::acos(std::clamp(cosine, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
}

TEST(DebugXArrow, DrawsTheShaftAndFourHeadLinesIntoTheOverlay)
{
    for (const Vector3 direction : {Vector3{2, 0, 0}, Vector3{0, 3, 0}, Vector3{0, 0, -1}, Vector3{1, 1, 1}}) {
        DebugOverlay overlay;
        const Vector3 pos{1, 2, 3};
        DebugX::DrawArrow(overlay, pos, direction);

        const auto& lines = overlay.Lines();
        // Asserted, not just expected, since the lines are read by index below.
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[0].from, pos);
        EXPECT_EQ(lines[0].to, pos + direction);
        EXPECT_EQ(lines[0].color, (Engine::Color{1, 1, 1, 1}));
        const Vector3 headStart = pos + direction * 0.5f;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const Vector3 head = lines[i].to - lines[i].from;
            EXPECT_EQ(lines[i].from, headStart);
            EXPECT_NEAR(head.Length(), 0.25f, 1e-5f);
            EXPECT_NEAR(AngleDegrees(head, -direction), 20.0f, 1e-3f);
        }
        // The four lines are pairwise mirror images: two about each axis.
        EXPECT_NEAR(AngleDegrees(lines[1].to - headStart, lines[2].to - headStart), 40.0f, 1e-3f);
        EXPECT_NEAR(AngleDegrees(lines[3].to - headStart, lines[4].to - headStart), 40.0f, 1e-3f);
        overlay.Clear();
        EXPECT_TRUE(overlay.Lines().empty());
    }
}

TEST(DebugXArrow, TakesColourLengthAngleAndPosition)
{
    DebugOverlay overlay;
    const Engine::Color red{1, 0, 0, 1};
    // The last three numbers are the head's length, its angle and its place along the shaft. At
    // 1.0 the head starts at the tip, (0, 0, 4), and its lines lean back at 45 degrees to (0, 0,
    // -1).
    DebugX::DrawArrow(overlay, {0, 0, 0}, {0, 0, 4}, red, 1.0f, 45.0f, 1.0f);

    ASSERT_EQ(overlay.Lines().size(), 5u);
    for (const DebugLine& line : overlay.Lines())
        EXPECT_EQ(line.color, red);
    for (std::size_t i = 1; i < 5; ++i) {
        const DebugLine& line = overlay.Lines()[i];
        EXPECT_EQ(line.from, (Vector3{0, 0, 4}));
        EXPECT_NEAR((line.to - line.from).Length(), 1.0f, 1e-5f);
        EXPECT_NEAR(AngleDegrees(line.to - line.from, {0, 0, -1}), 45.0f, 1e-3f);
    }
}

}  // namespace
}  // namespace Ostrel::Utils::Tests
