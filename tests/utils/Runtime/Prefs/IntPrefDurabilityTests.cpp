// Durability of IntPref writes on the SQLite store: a child process counts up through an IntPref
// and reports, through a pipe, each value whose write has returned; the parent kills it with
// SIGKILL at a random moment, reopens the store and checks that it opens without complaint and
// holds a value the child had finished writing (or the one it was writing when it died, which
// may or may not have been committed), then lets a new child go on from there.

#include "engine/Core/Services.h"
#include "engine/Platform/desktop/SqlitePreferenceStore.h"
#include "utils/Runtime/Prefs/IntPref.h"
#include "utils/Runtime/Prefs/PrefsExtras.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace Ostrel::Utils::Tests {
namespace {

using namespace Ostrel::Utils::Prefs;
namespace fs = std::filesystem;

constexpr const char* CounterKey = "Counter";
constexpr std::int32_t ReadyMarker = -1;

// Waits up to five seconds for the child's ready marker; false when it never came.
bool AwaitReady(int fd)
{
    pollfd waiting{fd, POLLIN, 0};
    if (::poll(&waiting, 1, 5000) <= 0)
        return false;
    std::int32_t marker = 0;
    return ::read(fd, &marker, sizeof marker) == static_cast<ssize_t>(sizeof marker) && marker == ReadyMarker;
}

// The child: never returns. Exit code 3 when the store cannot be opened or written.
[[noreturn]] void CountForever(const fs::path& file, int reportFd)
{
    try {
        Engine::SqlitePreferenceStore store(file, [](std::string_view) {});
        Engine::ScopedServices services(&store, nullptr);
        IntPref counter(CounterKey);
        // The store is open: from here on every kill lands among the writes, however slow the
        // build (a sanitizer build opens the store in tens of milliseconds).
        const std::int32_t ready = ReadyMarker;
        if (::write(reportFd, &ready, sizeof ready) != static_cast<ssize_t>(sizeof ready))
            ::_exit(4);
        for (std::int32_t value = counter.Value() + 1;; ++value) {
            counter.Value(value);
            // Four bytes: one atomic pipe write, so the parent never sees half a value.
            if (::write(reportFd, &value, sizeof value) != static_cast<ssize_t>(sizeof value))
                ::_exit(4);
        }
    } catch (...) {
        ::_exit(3);
    }
}

// Everything the child reported, in order, up to the end of the pipe.
std::vector<std::int32_t> ReadReports(int fd)
{
    std::vector<std::int32_t> values;
    std::vector<char> pending;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        pending.insert(pending.end(), buffer, buffer + n);
    }
    for (std::size_t i = 0; i + sizeof(std::int32_t) <= pending.size(); i += sizeof(std::int32_t)) {
        std::int32_t value;
        std::memcpy(&value, pending.data() + i, sizeof value);
        values.push_back(value);
    }
    return values;
}

class IntPrefDurabilityTest : public ::testing::Test {
protected:
    IntPrefDurabilityTest()
        : _folder(fs::temp_directory_path() / ("keyloom-durability-" + std::to_string(::getpid())))
    {
        fs::remove_all(_folder);
        fs::create_directories(_folder);
    }
    ~IntPrefDurabilityTest() override { fs::remove_all(_folder); }

    fs::path File() const { return _folder / "prefs.db"; }

private:
    fs::path _folder;
};

TEST_F(IntPrefDurabilityTest, EveryReopenAfterSigkillHoldsAFinishedWrite)
{
    constexpr int rounds = 30;
    std::mt19937 random(20240307);
    std::uniform_int_distribution<int> delayMicroseconds(0, 8000);

    std::int32_t expected = 0;  // the last value known to be committed
    std::int32_t totalReports = 0;
    int committedUnreported = 0;  // rounds whose last write landed without being reported
    for (int round = 0; round < rounds; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            CountForever(File(), fds[1]);
        }
        ::close(fds[1]);

        const bool ready = AwaitReady(fds[0]);
        if (!ready)
            ::kill(child, SIGKILL);
        ASSERT_TRUE(ready) << "round " << round << ": the child never opened the store";
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const std::vector<std::int32_t> reports = ReadReports(fds[0]);
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the child ended by itself, status " << status;

        // The reports count up from the last committed value without a gap.
        for (std::size_t i = 0; i < reports.size(); ++i)
            ASSERT_EQ(reports[i], expected + 1 + static_cast<std::int32_t>(i)) << "round " << round;
        const std::int32_t lastFinished = reports.empty() ? expected : reports.back();
        totalReports += static_cast<std::int32_t>(reports.size());

        std::vector<std::string> warnings;
        Engine::SqlitePreferenceStore store(File(), [&](std::string_view line) { warnings.emplace_back(line); });
        EXPECT_TRUE(warnings.empty()) << "round " << round << ": " << (warnings.empty() ? "" : warnings.front());
        Engine::ScopedServices services(&store, nullptr);
        const std::int32_t stored = IntPref(CounterKey).Value();
        // The value whose write had returned, or the next one, killed between commit and report.
        EXPECT_TRUE(stored == lastFinished || stored == lastFinished + 1)
            << "round " << round << ": stored " << stored << ", last finished " << lastFinished;
        committedUnreported += stored == lastFinished + 1 ? 1 : 0;
        expected = stored;
    }
    EXPECT_GT(totalReports, 0) << "the children never got to write";
    RecordProperty("finishedWrites", totalReports);
    RecordProperty("finalValue", expected);
    RecordProperty("committedUnreported", committedUnreported);
    // No reopen found the file unusable and moved it aside.
    for (const auto& entry : fs::directory_iterator(File().parent_path()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace Ostrel::Utils::Tests
