#pragma once
// Resumes the scene's timed tasks once per frame, after the components' updates. It owns every
// running task together with the identity of its owning component; the scene tells it when an
// owner is disabled or destroyed, and those tasks are destroyed without being resumed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Tasks/Task.h"

namespace Engine {

class Clock;

class TaskScheduler {
public:
    using ErrorReporter = std::function<void(const std::string&)>;

    TaskScheduler(const Clock& clock, ErrorReporter reportError);
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Runs the task up to its first wait; returns 0 when it finished at once.
    TaskId Start(const void* owner, Task task);
    void Stop(TaskId id);
    void StopOwnedBy(const void* owner);
    void StopAll();

    // Resumes every task whose wait is over. Tasks started during this call wait for the next.
    void RunDue(std::uint64_t frame);

    std::size_t Count() const;
    // Seconds of real time until some task may need to run: 0 for a task waiting a frame, the
    // remaining wait for timed ones (never, at time scale 0, for game-time waits). Tasks waiting on
    // a condition are checked whenever a frame runs and do not keep the loop busy by themselves.
    double SecondsUntilDue() const;
    bool IsRunning(TaskId id) const;

private:
    struct Entry {
        TaskId id;
        const void* owner;
        std::unique_ptr<TaskState> state;  // declared first so it outlives the coroutine frames
        Task root;
        bool cancelled = false;
    };
    bool ResumeAndSettle(Entry& entry);  // false when the task ended or was stopped
    bool Resume(Entry& entry);  // false when the task ended
    bool IsDue(Entry& entry, std::uint64_t frame);
    void Arm(Entry& entry, std::uint64_t frame);

    const Clock& _clock;
    ErrorReporter _reportError;
    std::vector<std::unique_ptr<Entry>> _entries;
    TaskId _nextId = 0;
    std::uint64_t _currentFrame = 0;
    Entry* _running = nullptr;
};

}  // namespace Engine
