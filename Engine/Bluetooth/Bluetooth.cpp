#include "Engine/Bluetooth/Bluetooth.h"

#include "Engine/Bluetooth/NullCentral.h"
#include "Engine/Core/World.h"

#include <utility>

namespace engine {
namespace {
IBleCentral* installed = nullptr;
} // namespace

Bluetooth::Installation::Installation(IBleCentral& central, Connection pump)
    : _central(&central)
    , _pump(std::move(pump))
{
    installed = &central;
}

Bluetooth::Installation::Installation(Installation&& other) noexcept
    : _central(std::exchange(other._central, nullptr))
    , _pump(std::move(other._pump))
{
}

Bluetooth::Installation& Bluetooth::Installation::operator=(Installation&& other) noexcept
{
    if (this != &other) {
        Release();
        _central = std::exchange(other._central, nullptr);
        _pump = std::move(other._pump);
    }
    return *this;
}

Bluetooth::Installation::~Installation()
{
    Release();
}

void Bluetooth::Installation::Release()
{
    _pump.Reset();
    if (_central != nullptr && installed == _central)
        installed = nullptr;
    _central = nullptr;
}

Bluetooth::Installation Bluetooth::Install(World& world, IBleCentral& central)
{
    return Installation(central, world.PlatformEventsPhase().Subscribe([&central] { central.Pump(); }));
}

IBleCentral& Bluetooth::Central()
{
    static NullCentral none;
    return installed != nullptr ? *installed : none;
}

IBluetoothAdapter* Bluetooth::DefaultAdapter()
{
    return installed != nullptr ? installed->Adapter() : nullptr;
}

} // namespace engine
