#pragma once

#include "Engine/Bluetooth/IBleCentral.h"
#include "Engine/Core/Connection.h"

#include <string>

namespace engine {

class World;

// The process's BLE backend: the platform's "default adapter" and central library. The app's
// entry point (or a test) installs one and keeps the installation alive while it runs.
class Bluetooth {
public:
    class Installation {
    public:
        Installation() = default;
        Installation(IBleCentral& central, Connection pump, std::string banner);
        Installation(Installation&& other) noexcept;
        Installation& operator=(Installation&& other) noexcept;
        Installation(const Installation&) = delete;
        Installation& operator=(const Installation&) = delete;
        ~Installation();

    private:
        void Release();

        IBleCentral* _central = nullptr;
        Connection _pump;
        std::string _banner;
    };

    // Installs `central` and pumps it in the world's platform-events phase. `banner` is a line
    // every screen shows while this backend is in use (stand-in robots); empty for none.
    [[nodiscard]] static Installation Install(World& world, IBleCentral& central, std::string banner = {});
    // A central without adapter when nothing is installed.
    static IBleCentral& Central();
    // Null when nothing is installed or the platform has no adapter.
    static IBluetoothAdapter* DefaultAdapter();
    // The installed backend's banner; empty when it has none or nothing is installed.
    static const std::string& Banner();
};

} // namespace engine
