#pragma once
// The real `keyloom` executable started behind two pipes, as an outside script would drive it:
// commands go to its standard input, answers come back a line at a time from its standard output.
// Standard error goes to /dev/null. A read that gets nothing for a minute fails the test rather
// than hanging it.

#include <nlohmann/json.hpp>
#include <string>
#include <sys/types.h>
#include <vector>

namespace KeyloomTests {

class DriverProcess {
public:
    // Starts `binary` with `arguments`; the test fails when it cannot be started.
    DriverProcess(const std::string& binary, const std::vector<std::string>& arguments);
    // Kills the process if it still runs and reaps it.
    ~DriverProcess();
    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    // Writes `line` and a line break; false once the process no longer reads.
    bool Send(const std::string& line);
    // The next line of standard output without its line break; false at the end of the output or
    // when the watchdog ran out.
    bool ReadLine(std::string& line);
    // Sends each line of `script`, then reads the one answer its last line asks for (a `state`);
    // a discarded value when none comes.
    nlohmann::json Ask(const std::string& script);
    // Ends standard input, as the end of a script does.
    void CloseInput();
    // Waits for the process to end; its exit status, or -1 when a signal ended it.
    int Wait();
    pid_t Pid() const { return _pid; }

private:
    pid_t _pid = -1;
    int _input = -1;
    int _output = -1;
    std::string _pending;
    bool _reaped = false;
    int _status = -1;
};

}  // namespace KeyloomTests
