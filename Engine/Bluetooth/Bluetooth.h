#pragma once

#include "Engine/Bluetooth/IBleCentral.h"
#include "Engine/Core/Connection.h"

#include <functional>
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

    // Asked when the user looks for robots, to look again for a better backend (an adapter
    // plugged in since); true when it installed another one in place of this.
    using LookAgainFunction = std::function<bool()>;

    // `banner` is a line every screen shows while this backend is in use (stand-in robots);
    // empty for none. `lookAgain` may be empty: the backend is final.
    [[nodiscard]] static Installation Install(
        World& world, IBleCentral& central, std::string banner = {}, LookAgainFunction lookAgain = {});
    // A central without adapter when nothing is installed.
    static IBleCentral& Central(const World& world);
    // Null when nothing is installed or the platform has no adapter.
    static IBluetoothAdapter* DefaultAdapter(const World& world);
    // The installed backend's banner; empty when it has none or nothing is installed.
    static const std::string& Banner(const World& world);
    // Lets the installed backend look again; true when another backend took its place, and
    // every central, adapter and banner taken from the old one is gone.
    static bool LookAgain(const World& world);

private:
    static const Backend* Installed(const World& world);
};

} // namespace engine
