#pragma once

#include "Engine/Bluetooth/IBleCentral.h"
#include "Engine/Core/Connection.h"

namespace engine {

class World;

// The process's BLE backend: the platform's "default adapter" and central library. The app's
// entry point (or a test) installs one and keeps the installation alive while it runs.
class Bluetooth {
public:
    class Installation {
    public:
        Installation() = default;
        Installation(IBleCentral& central, Connection pump);
        Installation(Installation&& other) noexcept;
        Installation& operator=(Installation&& other) noexcept;
        Installation(const Installation&) = delete;
        Installation& operator=(const Installation&) = delete;
        ~Installation();

    private:
        void Release();

        IBleCentral* _central = nullptr;
        Connection _pump;
    };

    // Installs `central` and pumps it in the world's platform-events phase.
    [[nodiscard]] static Installation Install(World& world, IBleCentral& central);
    // A central without adapter when nothing is installed.
    static IBleCentral& Central();
    // Null when nothing is installed or the platform has no adapter.
    static IBluetoothAdapter* DefaultAdapter();
};

} // namespace engine
