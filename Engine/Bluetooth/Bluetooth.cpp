#include "Engine/Bluetooth/Bluetooth.h"

#include "Engine/Bluetooth/NullCentral.h"
#include "Engine/Core/World.h"

#include <utility>

namespace engine {

// What the world's slot holds: the central it pumps, and the banner and the look for a
// better backend that go with it.
class Bluetooth::Backend final : public IBluetoothSystem {
public:
    Backend(IBleCentral& central, std::string banner, LookAgainFunction lookAgain)
        : central(central)
        , banner(std::move(banner))
        , lookAgain(std::move(lookAgain))
    {
    }
    bool Pump() override { return central.Pump(); }
    std::optional<double> NextDue() const override { return central.NextDue(); }

    IBleCentral& central;
    const std::string banner;
    const LookAgainFunction lookAgain;
};

Bluetooth::Installation::Installation() = default;
Bluetooth::Installation::Installation(Installation&& other) noexcept = default;
// Members go in reverse order, so _slot leaves the world before _backend is destroyed.
Bluetooth::Installation::~Installation() = default;

Bluetooth::Installation& Bluetooth::Installation::operator=(Installation&& other) noexcept
{
    if (this != &other) {
        // Leave the slot before the backend it may hold goes.
        _slot = std::move(other._slot);
        _backend = std::move(other._backend);
    }
    return *this;
}

Bluetooth::Installation Bluetooth::Install(
    World& world, IBleCentral& central, std::string banner, LookAgainFunction lookAgain)
{
    Installation installation;
    installation._backend = std::make_unique<Backend>(central, std::move(banner), std::move(lookAgain));
    installation._slot = world.Systems().bluetooth.Install(*installation._backend);
    return installation;
}

const Bluetooth::Backend* Bluetooth::Installed(const World& world)
{
    // Null for an empty slot, and also for a Bluetooth system of another type.
    return dynamic_cast<const Backend*>(world.Systems().bluetooth.Get());
}

IBleCentral& Bluetooth::Central(const World& world)
{
    static NullCentral none;
    const Backend* backend = Installed(world);
    return backend != nullptr ? backend->central : none;
}

IBluetoothAdapter* Bluetooth::DefaultAdapter(const World& world)
{
    return Central(world).Adapter();
}

const std::string& Bluetooth::Banner(const World& world)
{
    static const std::string none;
    const Backend* backend = Installed(world);
    return backend != nullptr ? backend->banner : none;
}

bool Bluetooth::LookAgain(const World& world)
{
    const Backend* backend = Installed(world);
    if (backend == nullptr || !backend->lookAgain)
        return false;
    // A copy: a look that installs another backend destroys this one and its function.
    const LookAgainFunction look = backend->lookAgain;
    return look();
}

} // namespace engine
