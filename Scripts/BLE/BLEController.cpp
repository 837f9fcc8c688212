/*
 * Runs one Bluetooth LE link from a polled adapter state: each frame the adapter is compared with
 * its last known state, and a change initialises or de-initialises the central library, whose
 * callbacks then update the link's fields and raise its events. Callbacks hold a weak Ref or go
 * through Bind, as the library may answer late. The connection number ties this together: it goes
 * up on connect, link loss and backend change, and a write's callbacks carry the number they
 * started with. Writes alternate with answers: sending clears writable, and an answer for the
 * current connection sets it again.
 */
#include "Scripts/BLE/BLEController.h"

#include "Engine/Bluetooth/Bluetooth.h"
#include "Engine/Core/Bind.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/World.h"

#include <algorithm>
#include <utility>

namespace kelo {
namespace {
// Parentheses are needed here: braces would pick the initializer-list constructor and make a
// string of two characters, codes 42 and '#'.
const std::string kBanner(42, '#');
} // namespace

std::string BLEController::PollLine(std::string_view text)
{
    return kBanner + " " + std::string(text);
}

std::string BLEController::OperationLine(std::string_view text)
{
    return " " + PollLine(text);
}

BLEController* BLEController::Of(const engine::World& world)
{
    return world.Systems().SharedOrNull<BLEController>();
}

void BLEController::Awake()
{
    // Links already marked for destruction are not counted, so a new one can take over while an
    // old one is still waiting to be removed.
    const auto links = GetWorld().FindComponents<BLEController>();
    const auto live = std::count_if(links.begin(), links.end(),
        [](BLEController* link) { return !link->IsPendingDestroy() && !link->GetGameObject().IsPendingDestroy(); });
    if (live == 1) {
        GetGameObject().SetSurvivesLoads(true);
        _installed = GetWorld().Systems().Shared<BLEController>().Install(*this);
    } else {
        GetWorld().Destroy(GetGameObject());
    }
}

void BLEController::OnDestroy()
{
    // Only the installed link ever filled this connection, so a duplicate that is destroyed leaves
    // the live link in its slot.
    _installed.Reset();
}

void BLEController::Start()
{
    bluetoothAdapter = engine::Bluetooth::DefaultAdapter(GetWorld());
    // The first poll now, so pickers starting in this frame show the adapter as it is.
    PollAdapter();
}

// Looked up on every call and not kept, so that after LookForAdapter the next call reaches the
// backend that took over.
engine::IBleCentral& BLEController::Central() const
{
    return engine::Bluetooth::Central(GetWorld());
}

void BLEController::Update()
{
    PollAdapter();
}

void BLEController::PollAdapter()
{
    if (bluetoothAdapter == nullptr)
        return;
    // adaptorStatus starts out false, so an adapter that is already on at the first poll counts as
    // a change and starts the library.
    const bool enabled = bluetoothAdapter->IsEnabled();
    if (enabled == adaptorStatus)
        return;
    // Stored before the handlers run: their event listeners then read the new state from
    // IsAdapterOn, and one change is handled once.
    adaptorStatus = enabled;
    if (enabled)
        AdapterEnabled();
    else
        AdapterDisabled();
}

void BLEController::AdapterEnabled()
{
    engine::Log::Info(PollLine("BT Eanbled"));
    if (bleInitialized || bleInitializing)
        return;
    // Set before the call, because OnInitialized clears it; set afterwards, it would stay true if
    // the library answered from within Initialize.
    bleInitializing = true;
    engine::Log::Info(PollLine("BLE INITIALIZE"));
    Central().Initialize(true, false, engine::Bind(*this, &BLEController::OnInitialized),
        engine::Bind(*this, &BLEController::OnLibraryError));
}

void BLEController::OnInitialized()
{
    bleInitialized = true;
    bleInitializing = false;
    // Links left over in the library are dropped before listeners hear that Bluetooth is up, so
    // they start with none.
    Central().DisconnectAll();
    _onBTStatusChanged.Raise(true);
    engine::Log::Info(PollLine("BLE INITIALIZED"));
}

// Also reached through OnWriteFailed. It only logs; changing the link's state is left to the
// caller.
void BLEController::OnLibraryError(const std::string& error)
{
    engine::Log::Error(PollLine("BLE Error: " + error));
    Central().Log("BLE Error: " + error);
}

void BLEController::AdapterDisabled()
{
    engine::Log::Info(PollLine("BT Disabled"));
    _scanning = false; // de-initialising ends the scan
    // bleInitialized falls when the library reports back, so a listener of the event raised below
    // may still read it as true and should go by the event's argument.
    Central().Deinitialize([self = engine::Ref<BLEController>(*this)] {
        if (BLEController* link = self.Get())
            link->bleInitialized = false;
    });
    connectedDevice.reset();
    _counters.LinkLost();
    _onBTStatusChanged.Raise(false);
}

void BLEController::StartScan()
{
    engine::BleScanCallbacks callbacks {
        [self = engine::Ref<BLEController>(*this)](const std::string& address, const std::string& name) {
            if (BLEController* link = self.Get())
                link->_onDeviceScanned.Raise(address, name);
        },
        [self = engine::Ref<BLEController>(*this)](
            const std::string& address, const std::string& name, int rssi, const engine::ByteArray& bytes) {
            if (BLEController* link = self.Get()) {
                link->_counters.Scanned(address, rssi, link->GetWorld().Frames().Now());
                link->_onAdvertisingInfo.Raise(address, name, rssi, bytes);
            }
        },
    };
    _scanning = true;
    // A picker that reads 3 after its own StartScan and later finds 4 knows that another scan has
    // replaced its own.
    ++_scansStarted;
    Central().Scan(engine::BleScanOptions {}, std::move(callbacks));
}

void BLEController::StopScan()
{
    _scanning = false;
    Central().StopScan();
}

// The device is copied into the callback because connectedDevice is set only once the central
// reports the connection. From 0, the first connect makes the connection number 1, its loss 2 and
// the next connect 3.
void BLEController::ConnectToDevice(const DeviceObject& deviceObject)
{
    engine::BleConnectCallbacks callbacks {
        [self = engine::Ref<BLEController>(*this), deviceObject](const std::string&) {
            if (BLEController* link = self.Get()) {
                link->connectedDevice = deviceObject;
                ++link->_connection;
            }
        },
        engine::Bind(*this, &BLEController::OnCharacteristic),
        engine::Bind(*this, &BLEController::OnLinkDown),
    };
    Central().Connect(deviceObject.Address, std::move(callbacks));
}

// Runs once per reported characteristic. kNoWrite is negative while connection numbers start at 0
// and rise, so it never matches one; a mark left by connection 1 does not keep connection 3 busy
// either.
void BLEController::OnCharacteristic(
    const std::string& address, const std::string& service, const std::string& characteristic)
{
    engine::Log::Info(
        OperationLine("BLEController connected char " + address + ", " + service + ", " + characteristic));
    // A characteristic reported while a write of this connection is in flight leaves it busy:
    // one write at a time.
    writable = _writeInFlight != _connection;
    // With _connection 1 and _readyConnection 0 the first report stores 1 and announces the robot;
    // the second compares 1 with 1 and skips this. Ready listeners run before those of OnWritable.
    if (std::exchange(_readyConnection, _connection) != _connection) {
        _counters.ConnectionReady(GetWorld().Frames().Now(), address);
        _onConnectionReady.Raise();
    }
    _onConnected.Raise();
    if (writable)
        _onWritable.Raise();
}

void BLEController::OnLinkDown(const std::string& address)
{
    engine::Log::Info(OperationLine("BLEController disconnected : " + address));
    connectedDevice.reset();
    // A write still pending keeps the old number, so its answer no longer matches and cannot make
    // the link writable.
    ++_connection;
    writable = false;
    bleInitialized = false;
    _counters.LinkLost();
    _onDisconnected.Raise();
}

void BLEController::LookForAdapter()
{
    if (!engine::Bluetooth::LookAgain(GetWorld()))
        return;
    // Remembered before the reset, so that OnDisconnected is raised only if a robot was really
    // connected.
    const bool hadDevice = connectedDevice.has_value();
    connectedDevice.reset();
    _counters.LinkLost();
    ++_connection; // nothing the old backend had pending may reach us
    writable = false;
    _scanning = false;
    bleInitialized = false;
    bleInitializing = false;
    // With the status back at false, the poll at the end sees a new adapter that is on as a change
    // and initialises the new library. All fields are reset before the first event goes out.
    adaptorStatus = false;
    bluetoothAdapter = engine::Bluetooth::DefaultAdapter(GetWorld());
    _onBackendChanged.Raise();
    _onBTStatusChanged.Raise(false);
    if (hadDevice)
        _onDisconnected.Raise();
    PollAdapter();
}

void BLEController::DisconnectToDevice()
{
    engine::Log::Info(OperationLine("BLEController DisconnectToDevice"));
    if (!connectedDevice) {
        engine::Log::Info(OperationLine("BLEController DisconnectToDevice Selected Device is null"));
        return;
    }
    // A copy, which stays valid if OnLinkDown resets connectedDevice while Disconnect runs. The
    // callback below only logs.
    const std::string address = connectedDevice->Address;
    engine::Log::Info(OperationLine("BLEController DisconnectToDevice Disconnecting : " + address));
    Central().Disconnect(address, [](const std::string& disconnected) {
        engine::Log::Info(OperationLine("BLEController DisconnectToDevice disconnected : " + disconnected));
    });
}

void BLEController::SendByte(
    const std::string& serviceUUID, const std::string& charactUUID, const engine::ByteArray& data)
{
    engine::Log::Info(OperationLine("BLEController.SendByte"));
    // Cleared even when no robot is connected and nothing gets written.
    writable = false;
    if (!connectedDevice)
        return;
    const int connection = _connection;
    // The mark and the counters are set before Write, so an answer arriving from within that call
    // finds them in place.
    _writeInFlight = connection;
    _counters.WriteStarted(GetWorld().Frames().Now(), data);
    engine::BleWriteCallbacks callbacks {
        [self = engine::Ref<BLEController>(*this), connection](const std::string&) {
            if (BLEController* link = self.Get())
                link->OnWriteCompleted(connection);
        },
        [self = engine::Ref<BLEController>(*this), connection](const std::string&, const std::string& error) {
            if (BLEController* link = self.Get())
                link->OnWriteFailed(connection, error);
        },
    };
    Central().Write(connectedDevice->Address, serviceUUID, charactUUID, data, true, std::move(callbacks));
}

void BLEController::OnWriteCompleted(int connection)
{
    Central().Log("Write Succeed");
    engine::Log::Info(OperationLine("WriteThread Written"));
    // A late answer for a connection that is gone was counted lost with it, and the write a
    // new connection may have in flight is not the one answered.
    if (connection != _connection)
        return;
    _counters.WriteCompleted(GetWorld().Frames().Now());
    // The mark is cleared before the events, since a listener may call SendByte at once and its
    // new mark must not be overwritten.
    _writeInFlight = kNoWrite;
    writable = true;
    _onWritten.Raise();
    _onWritable.Raise();
}

void BLEController::OnWriteFailed(int connection, const std::string& error)
{
    OnLibraryError(error);
    // AdapterDisabled clears connectedDevice but keeps the connection number, so a failure
    // arriving after it is counted here without making the link writable.
    if (connection == _connection)
        _counters.WriteFailed();
    // A lost write must not stop the stream; one from a connection that is gone changes nothing.
    if (connection == _connection && connectedDevice) {
        _writeInFlight = kNoWrite;
        writable = true;
        _onWritable.Raise();
    }
}

} // namespace kelo
