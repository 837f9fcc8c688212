#pragma once

#include "Engine/Core/ObjectId.h"
#include "Engine/Core/Routine.h"

#include <optional>
#include <vector>

namespace engine {

class ObjectRegistry;
class Time;

// Runs the routines of one world, each owned by a component.
class RoutineScheduler {
public:
    // `objects`: the registry of the owners' world.
    RoutineScheduler(const Time& time, const ObjectRegistry& objects)
        : _time(time)
        , _objects(objects)
    {
    }
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait; it then belongs to `owner`.
    void Start(ObjectId owner, Routine routine);
    // Resumes every routine whose wait is over (routines started meanwhile wait for later).
    void ResumeDue();
    // Ends the routines of a destroyed owner.
    void StopAll(ObjectId owner);
    std::size_t Count() const { return _entries.size(); }
    // The earliest game time at which a waiting routine resumes, if any waits.
    std::optional<double> NextDue() const;

    const Time& Clock() const { return _time; }

private:
    struct Entry {
        ObjectId owner;
        Routine::Handle handle;
    };

    bool Due(const Entry& entry) const;
    // Resumes once; false when the routine has finished (or failed) and was destroyed.
    bool Resume(Routine::Handle handle);

    const Time& _time;
    const ObjectRegistry& _objects;
    std::vector<Entry> _entries;
};

} // namespace engine
