// A fake bluetoothd for the BlueZ backend's tests: serves org.bluez on the bus that
// DBUS_SYSTEM_BUS_ADDRESS names until it is killed. "--powered" starts with the adapter on.
#include "tests/Support/FakeBluez/FakeBluez.h"

#include <string_view>

int main(int argc, char** argv)
{
    auto bus = sdbus::createSystemBusConnection();
    FakeBluez fake(*bus);
    if (argc > 1 && std::string_view(argv[1]) == "--powered")
        fake.SetPowered(true);
    bus->requestName("org.bluez");
    bus->enterEventLoop();
}
