/*
 * Start runs a routine to its first wait and stores it only if it is unfinished; ResumeDue later
 * continues the stored ones as game time allows. Each wait writes its start, length and frame into
 * the coroutine's promise, where Due and NextDue read them. The scheduler owns the suspended
 * coroutines and destroys them when they finish, when their owner is stopped, or with itself.
 */
#include "Engine/Core/RoutineScheduler.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/ObjectRegistry.h"
#include "Engine/Core/Time.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {
// Absorbs the rounding of summed frame times so that a wait of k frames is never k + 1.
constexpr double kTimeTolerance = 1e-9;
} // namespace

void WaitForSeconds::await_suspend(Routine::Handle handle) const
{
    auto& promise = handle.promise();
    promise.waitStart = promise.scheduler->Clock().GameTime();
    promise.waitSeconds = seconds;
    promise.suspendedFrame = promise.scheduler->Clock().FrameCount();
}

RoutineScheduler::~RoutineScheduler()
{
    for (auto& entry : _entries)
        entry.handle.destroy();
}

void RoutineScheduler::Start(ObjectId owner, Routine routine)
{
    const Routine::Handle handle = routine.Release();
    // Set before the first resume, because a wait reached during it reads the clock through this
    // pointer.
    handle.promise().scheduler = this;
    if (Resume(handle))
        _entries.push_back({owner, handle});
}

void RoutineScheduler::ResumeDue()
{
    const std::size_t count = _entries.size();
    // Handles are copied because a resumed routine may start or stop others, which changes
    // _entries and would invalidate iterators into it.
    std::vector<Routine::Handle> due;
    for (std::size_t i = 0; i < count; ++i) {
        if (Due(_entries[i]))
            due.push_back(_entries[i].handle);
    }
    const auto find = [this](Routine::Handle handle) {
        return std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.handle == handle; });
    };
    for (auto handle : due) {
        // An earlier routine may have ended this one (by destroying its owner) meanwhile.
        if (find(handle) == _entries.end())
            continue;
        if (!Resume(handle))
            _entries.erase(find(handle));
    }
}

void RoutineScheduler::StopAll(ObjectId owner)
{
    std::erase_if(_entries, [&](Entry& entry) {
        if (entry.owner != owner)
            return false;
        entry.handle.destroy();
        return true;
    });
}

std::optional<double> RoutineScheduler::NextDue() const
{
    std::optional<double> earliest;
    for (const Entry& entry : _entries) {
        const auto& promise = entry.handle.promise();
        const double due = promise.waitStart + promise.waitSeconds;
        if (_objects.Resolve(entry.owner) != nullptr && (!earliest || due < *earliest))
            earliest = due;
    }
    return earliest;
}

bool RoutineScheduler::Due(const Entry& entry) const
{
    const auto& promise = entry.handle.promise();
    if (_objects.Resolve(entry.owner) == nullptr)
        return false;
    // The frame test keeps a wait of 0 from ending in the frame it began. Ten frames of 0.1 sum to
    // 0.9999999999999999, which the tolerance still accepts for a wait of 1.
    return _time.FrameCount() > promise.suspendedFrame
        && _time.GameTime() - promise.waitStart + kTimeTolerance >= promise.waitSeconds;
}

bool RoutineScheduler::Resume(Routine::Handle handle)
{
    handle.resume();
    // Suspending at the end keeps a finished coroutine's promise readable until destroy is called
    // below.
    auto& promise = handle.promise();
    if (promise.exception) {
        try {
            std::rethrow_exception(promise.exception);
        } catch (const std::exception& error) {
            Log::Error(std::string("routine failed: ") + error.what());
        } catch (...) {
            Log::Error("routine failed");
        }
    }
    if (!handle.done())
        return true;
    handle.destroy();
    return false;
}

} // namespace engine
