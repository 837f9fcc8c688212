#pragma once

#include "Engine/Bluetooth/IBleCentral.h"
#include "Engine/Core/Connection.h"

#include <memory>
#include <string>

namespace engine {

class World;

// A world's BLE backend: the platform's "default adapter" and central library, held in the
// world's Bluetooth slot. The app's entry point (or a test) installs one and keeps the
// installation alive while it runs; the frame pumps it in its Bluetooth-pump phase.
class Bluetooth {
    class Backend;

public:
    class Installation {
    public:
        Installation();
        Installation(Installation&& other) noexcept;
        Installation& operator=(Installation&& other) noexcept;
        ~Installation();

    private:
        friend class Bluetooth;

        std::unique_ptr<Backend> _backend;
        Connection _slot;
    };

    // `banner` is a line every screen shows while this backend is in use (stand-in robots);
    // empty for none.
    [[nodiscard]] static Installation Install(World& world, IBleCentral& central, std::string banner = {});
    // A central without adapter when nothing is installed.
    static IBleCentral& Central(const World& world);
    // Null when nothing is installed or the platform has no adapter.
    static IBluetoothAdapter* DefaultAdapter(const World& world);
    // The installed backend's banner; empty when it has none or nothing is installed.
    static const std::string& Banner(const World& world);

private:
    static const Backend* Installed(const World& world);
};

} // namespace engine
