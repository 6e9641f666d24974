/*
 * Runs a program as a child process and talks to it over two pipes. The constructor spawns it,
 * Send writes whole lines to its input, and ReadLine gathers its output in _pending until a line
 * is complete; Ask joins the two. After CloseInput nothing more can be sent, but output can still
 * be read. Wait collects the exit status once and remembers it, and the destructor relies on that
 * to leave an ended process alone.
 */
#include "app/support/DriverProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace KeyloomTests {

namespace {

// Limits each single wait for output in ReadLine, and the whole of Wait.
constexpr int WatchdogMilliseconds = 60'000;

}  // namespace

DriverProcess::DriverProcess(const std::string& binary, const std::vector<std::string>& arguments)
{
    // A write to a process that has gone would otherwise end the whole test program.
    std::signal(SIGPIPE, SIG_IGN);
    int toChild[2] = {-1, -1};
    int fromChild[2] = {-1, -1};
    // O_CLOEXEC keeps these descriptors out of the child, while the dup2 copies made below stay
    // open. A child that held the write end of its own input would never see that input end.
    if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipes: " << std::strerror(errno);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    std::vector<std::string> all{binary};
    all.insert(all.end(), arguments.begin(), arguments.end());
    // The pointers refer to the strings in `all`, which must not change until the spawn is done.
    std::vector<char*> argv;
    argv.reserve(all.size() + 1);
    for (auto& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // posix_spawn does not search PATH, and it returns its error instead of setting errno.
    const int error = ::posix_spawn(&_pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    // The child's ends are closed here as well: while this process held the output's write end,
    // reading would never reach the end.
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    _input = toChild[1];
    _output = fromChild[0];
    if (error != 0) {
        _pid = -1;
        ADD_FAILURE() << "cannot start " << binary << ": " << std::strerror(error);
    }
}

DriverProcess::~DriverProcess()
{
    CloseInput();
    // kill with -1 would signal every process it may, and a reaped id may already belong to
    // another process.
    if (_pid > 0 && !_reaped) {
        ::kill(_pid, SIGKILL);
        Wait();
    }
    if (_output >= 0)
        ::close(_output);
}

bool DriverProcess::Send(const std::string& line)
{
    if (_input < 0)
        return false;
    const std::string text = line + "\n";
    std::size_t written = 0;
    // A pipe may take only part of a long line, so the rest is offered again.
    while (written < text.size()) {
        const ssize_t n = ::write(_input, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

nlohmann::json DriverProcess::Ask(const std::string& script)
{
    std::istringstream lines(script);
    std::string line;
    while (std::getline(lines, line))
        EXPECT_TRUE(Send(line));
    // Exactly one line is read; further answers stay queued for the next read.
    EXPECT_TRUE(ReadLine(line));
    return nlohmann::json::parse(line, nullptr, false);
}

bool DriverProcess::ReadLine(std::string& line)
{
    for (;;) {
        // One read may bring several lines or part of one: from "a\nb" this returns "a" and keeps
        // "b". Looking here before polling avoids waiting for output that has already arrived.
        if (const auto end = _pending.find('\n'); end != std::string::npos) {
            line = _pending.substr(0, end);
            _pending.erase(0, end + 1);
            return true;
        }
        if (_output < 0)
            return false;
        pollfd ready{_output, POLLIN, 0};
        const int polled = ::poll(&ready, 1, WatchdogMilliseconds);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled == 0) {
            ADD_FAILURE() << "watchdog: no answer for " << WatchdogMilliseconds / 1000 << " s";
            return false;
        }
        char buffer[4096];
        const ssize_t n = ::read(_output, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the end of the output; an unfinished last line stays in _pending and is not
        // returned.
        if (n <= 0)
            return false;
        _pending.append(buffer, static_cast<std::size_t>(n));
    }
}

void DriverProcess::CloseInput()
{
    if (_input >= 0) {
        ::close(_input);
        _input = -1;
    }
}

int DriverProcess::Wait()
{
    if (_pid <= 0)
        return -1;
    if (_reaped)
        return _status;
    int status = 0;
    // Asking every 10 ms instead of blocking lets the watchdog count: 6000 pauses make up its
    // minute.
    const timespec pause{0, 10'000'000};
    for (int waited = 0;; waited += 10) {
        const pid_t done = ::waitpid(_pid, &status, WNOHANG);
        if (done == _pid)
            break;
        if (done < 0 && errno != EINTR) {
            ADD_FAILURE() << "waitpid: " << std::strerror(errno);
            return -1;
        }
        if (waited >= WatchdogMilliseconds) {
            ADD_FAILURE() << "watchdog: the process did not end within " << WatchdogMilliseconds / 1000 << " s";
            ::kill(_pid, SIGKILL);
            // SIGKILL cannot be ignored, so this wait may block.
            while (::waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
            }
            break;
        }
        ::nanosleep(&pause, nullptr);
    }
    _reaped = true;
    _status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return _status;
}

}  // namespace KeyloomTests
