#include "Engine/Bluetooth/Bluetooth.h"

#include "Engine/Bluetooth/NullCentral.h"
#include "Engine/Core/World.h"

#include <utility>

namespace engine {
namespace {
IBleCentral* installed = nullptr;
const std::string* installedBanner = nullptr;
} // namespace

Bluetooth::Installation::Installation(IBleCentral& central, Connection pump, std::string banner)
    : _central(&central)
    , _pump(std::move(pump))
    , _banner(std::move(banner))
{
    installed = &central;
    installedBanner = &_banner;
}

Bluetooth::Installation::Installation(Installation&& other) noexcept
    : _central(std::exchange(other._central, nullptr))
    , _pump(std::move(other._pump))
    , _banner(std::move(other._banner))
{
    if (_central != nullptr && installed == _central)
        installedBanner = &_banner;
}

Bluetooth::Installation& Bluetooth::Installation::operator=(Installation&& other) noexcept
{
    if (this != &other) {
        Release();
        _central = std::exchange(other._central, nullptr);
        _pump = std::move(other._pump);
        _banner = std::move(other._banner);
        if (_central != nullptr && installed == _central)
            installedBanner = &_banner;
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
    if (_central != nullptr && installed == _central) {
        installed = nullptr;
        installedBanner = nullptr;
    }
    _central = nullptr;
}

Bluetooth::Installation Bluetooth::Install(World& world, IBleCentral& central, std::string banner)
{
    return Installation(
        central, world.PlatformEventsPhase().Subscribe([&central] { central.Pump(); }), std::move(banner));
}

IBleCentral& Bluetooth::Central()
{
    static NullCentral none;
    return installed != nullptr ? *installed : none;
}

const std::string& Bluetooth::Banner()
{
    static const std::string none;
    return installedBanner != nullptr ? *installedBanner : none;
}

IBluetoothAdapter* Bluetooth::DefaultAdapter()
{
    return installed != nullptr ? installed->Adapter() : nullptr;
}

} // namespace engine
