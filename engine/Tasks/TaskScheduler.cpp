#include "engine/Tasks/TaskScheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/Core/Clock.h"

namespace Engine {

TaskScheduler::TaskScheduler(const Clock& clock, ErrorReporter reportError)
    : _clock(clock), _reportError(std::move(reportError))
{
}

TaskScheduler::~TaskScheduler() = default;

TaskId TaskScheduler::Start(const void* owner, Task task)
{
    if (!task.IsValid())
        return 0;
    auto entry = std::make_unique<Entry>();
    entry->id = ++_nextId;
    entry->owner = owner;
    entry->root = std::move(task);
    entry->state = std::make_unique<TaskState>();
    entry->root._handle.promise().state = entry->state.get();
    entry->state->leaf = entry->root._handle;
    Entry* raw = entry.get();
    _entries.push_back(std::move(entry));
    const TaskId id = raw->id;
    if (!ResumeAndSettle(*raw))
        return 0;
    return id;
}

bool TaskScheduler::ResumeAndSettle(Entry& entry)
{
    // While the task runs it may stop itself, its owner or everything: those requests only mark it,
    // since a running coroutine frame must not be destroyed under its own feet.
    Entry* outer = _running;
    _running = &entry;
    const bool alive = Resume(entry);
    _running = outer;
    if (alive && !entry.cancelled) {
        Arm(entry, _currentFrame);
        return true;
    }
    const TaskId id = entry.id;
    auto it = std::find_if(_entries.begin(), _entries.end(), [id](const auto& e) { return e->id == id; });
    if (it != _entries.end()) {
        std::unique_ptr<Entry> doomed = std::move(*it);
        _entries.erase(it);
    }
    return false;
}

bool TaskScheduler::Resume(Entry& entry)
{
    TaskState& state = *entry.state;
    state.wait = TaskWait{};
    state.leaf.resume();
    if (state.done) {
        if (state.error) {
            try {
                std::rethrow_exception(state.error);
            } catch (const std::exception& e) {
                _reportError(std::string("a task ended with an error: ") + e.what());
            } catch (...) {
                _reportError("a task ended with an unknown error");
            }
        }
        return false;
    }
    return true;
}

void TaskScheduler::Arm(Entry& entry, std::uint64_t frame)
{
    TaskWait& wait = entry.state->wait;
    if (wait.armed)
        return;
    wait.armed = true;
    switch (wait.kind) {
    case TaskWait::Kind::GameSeconds:
        wait.until = _clock.GameTime() + wait.seconds;
        break;
    case TaskWait::Kind::RealSeconds:
        wait.until = _clock.RealTime() + wait.seconds;
        break;
    case TaskWait::Kind::Frame:
        wait.frame = frame;
        break;
    default:
        break;
    }
}

bool TaskScheduler::IsDue(Entry& entry, std::uint64_t frame)
{
    const TaskWait& wait = entry.state->wait;
    // A wait is due in the frame whose clock reaches its end. The seconds come in single precision
    // (0.05 is stored a little above 0.05) and the clock sums frame times (three sixtieths may fall
    // a little short of 0.05): compared exactly, a wait would land a frame late at 60 frames a
    // second. Both errors are far below a microsecond; a frame is 16 ms.
    const double tolerance = 1e-6 + std::abs(wait.seconds) * 1e-6;
    switch (wait.kind) {
    case TaskWait::Kind::None:
        return true;
    case TaskWait::Kind::Frame:
        return frame > wait.frame;
    case TaskWait::Kind::GameSeconds:
        return _clock.GameTime() >= wait.until - tolerance;
    case TaskWait::Kind::RealSeconds:
        return _clock.RealTime() >= wait.until - tolerance;
    case TaskWait::Kind::Until:
        return !wait.condition || wait.condition();
    }
    return true;
}

void TaskScheduler::RunDue(std::uint64_t frame)
{
    _currentFrame = frame;
    std::vector<TaskId> ids;
    ids.reserve(_entries.size());
    for (const auto& e : _entries)
        ids.push_back(e->id);
    for (TaskId id : ids) {
        auto it = std::find_if(_entries.begin(), _entries.end(), [id](const auto& e) { return e->id == id; });
        if (it == _entries.end())
            continue;  // stopped by an earlier task this frame
        if ((*it)->cancelled || !IsDue(**it, frame))
            continue;
        ResumeAndSettle(**it);
    }
}

void TaskScheduler::Stop(TaskId id)
{
    // Move out first: destroying a coroutine frame runs destructors that may call back in here.
    auto it = std::find_if(_entries.begin(), _entries.end(), [id](const auto& e) { return e->id == id; });
    if (it == _entries.end())
        return;
    if (it->get() == _running) {
        _running->cancelled = true;
        return;
    }
    std::unique_ptr<Entry> doomed = std::move(*it);
    _entries.erase(it);
}

void TaskScheduler::StopOwnedBy(const void* owner)
{
    std::vector<std::unique_ptr<Entry>> doomed;
    for (auto& e : _entries) {
        if (e->owner != owner)
            continue;
        if (e.get() == _running)
            e->cancelled = true;
        else
            doomed.push_back(std::move(e));
    }
    std::erase_if(_entries, [](const auto& e) { return !e; });
}

void TaskScheduler::StopAll()
{
    std::vector<std::unique_ptr<Entry>> doomed;
    for (auto& e : _entries) {
        if (e.get() == _running)
            e->cancelled = true;
        else
            doomed.push_back(std::move(e));
    }
    std::erase_if(_entries, [](const auto& e) { return !e; });
}

double TaskScheduler::SecondsUntilDue() const
{
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& e : _entries) {
        if (e->cancelled)
            continue;
        const TaskWait& wait = e->state->wait;
        switch (wait.kind) {
        case TaskWait::Kind::None:
        case TaskWait::Kind::Frame:
            return 0;
        case TaskWait::Kind::GameSeconds:
            if (_clock.TimeScale() > 0)
                soonest = std::min(soonest, std::max(0.0, (wait.until - _clock.GameTime()) / _clock.TimeScale()));
            break;
        case TaskWait::Kind::RealSeconds:
            soonest = std::min(soonest, std::max(0.0, wait.until - _clock.RealTime()));
            break;
        case TaskWait::Kind::Until:
            // A condition that came true during the frame (a queue that got work) is due now,
            // rather than whenever something else wakes the loop.
            if (!wait.condition || wait.condition())
                return 0;
            break;
        }
    }
    return soonest;
}

std::size_t TaskScheduler::Count() const
{
    return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return !e->cancelled; }));
}

bool TaskScheduler::IsRunning(TaskId id) const
{
    return std::any_of(_entries.begin(), _entries.end(), [id](const auto& e) { return e->id == id && !e->cancelled; });
}

}  // namespace Engine
