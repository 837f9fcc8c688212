#pragma once

#include <string>

namespace engine {

// Starts the system browser on an address; the platform layer provides it.
class IUrlLauncher {
public:
    virtual ~IUrlLauncher() = default;
    // False when the browser could not be started.
    virtual bool Launch(const std::string& url) = 0;
};

} // namespace engine
