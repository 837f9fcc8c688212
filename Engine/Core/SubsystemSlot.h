#pragma once

#include "Engine/Core/Connection.h"

#include <memory>

namespace engine {

// One subsystem of a World (its physics, its Bluetooth central, ...): empty until something
// installs one, for as long as the installation lasts.
template <typename T>
class SubsystemSlot {
public:
    SubsystemSlot() = default;
    SubsystemSlot(const SubsystemSlot&) = delete;
    SubsystemSlot& operator=(const SubsystemSlot&) = delete;

    // Null while nothing is installed.
    T* Get() const { return *_system; }

    // Holds `system` until the returned connection ends. A later install replaces it; ending
    // an installation that was replaced (or that outlives the world) changes nothing.
    [[nodiscard]] Connection Install(T& system)
    {
        *_system = &system;
        return Connection([slot = std::weak_ptr<T*>(_system), installed = &system] {
            if (auto held = slot.lock(); held && *held == installed)
                *held = nullptr;
        });
    }

private:
    std::shared_ptr<T*> _system = std::make_shared<T*>(nullptr);
};

} // namespace engine
