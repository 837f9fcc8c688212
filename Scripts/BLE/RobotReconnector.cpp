/*
 * Runs a small state machine that tries to restore a connection. Arm starts it, Update moves it on
 * by time, and the link's events move it on by what happens: pausing, then scanning, then
 * connecting, and back to pausing when a window runs out. One deadline, _until, serves all three
 * phases. The link's scan may be shared, so the number of the scan started here is remembered and
 * only that one is stopped.
 */
#include "Scripts/BLE/RobotReconnector.h"

#include "Engine/Core/Bind.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/World.h"
#include "Scripts/BLE/BLEController.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace kelo {
namespace {
constexpr double kLongestPause = 30;

// Ignores letter case, and addresses of different length never match. The cast matters because
// tolower is undefined for most negative values.
bool SameAddress(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}
} // namespace

// Doubles from 1: 0 gives 1 s, 3 gives 8 s, and 5 gives 32, cut to 30. The clamp holds larger
// counts there.
double RobotReconnector::PauseAfter(int failed)
{
    return std::min(kLongestPause, std::ldexp(1.0, std::clamp(failed, 0, 5)));
}

bool RobotReconnector::IsReconnecting() const
{
    return _armed && _link != nullptr && _link->IsAdapterOn();
}

bool RobotReconnector::Enabled() const
{
    const engine::Settings* store = Store();
    return store != nullptr && store->GetInt(kReconnectToLastRobot, 1) != 0 && !LastAddress().empty();
}

const engine::Settings* RobotReconnector::Store() const
{
    return GetWorld().Systems().settings.Get();
}

std::string RobotReconnector::LastAddress() const
{
    const engine::Settings* store = Store();
    return store != nullptr ? store->GetString(kLastConnectedAddress) : std::string();
}

double RobotReconnector::Now() const
{
    return GetWorld().GetTime().UnscaledTime();
}

void RobotReconnector::Start()
{
    _link = GetGameObject().GetComponent<BLEController>();
    if (_link == nullptr)
        throw std::logic_error("RobotReconnector needs the BLEController on its object");
    const engine::Ref<RobotReconnector> self(*this);
    _subscriptions.push_back(_link->OnBTStatusChanged().Subscribe(engine::Bind(self, &RobotReconnector::LinkUsable)));
    _subscriptions.push_back(_link->OnDeviceScanned().Subscribe(engine::Bind(self, &RobotReconnector::Seen)));
    _subscriptions.push_back(_link->OnAdvertisingInfo().Subscribe(
        [self](const std::string& address, const std::string& name, int, const engine::ByteArray&) {
            if (RobotReconnector* reconnector = self.Get())
                reconnector->Seen(address, name);
        }));
    _subscriptions.push_back(_link->OnConnected().Subscribe(engine::Bind(self, &RobotReconnector::Connected)));
    _subscriptions.push_back(_link->OnDisconnected().Subscribe(engine::Bind(self, &RobotReconnector::Lost)));
    // Bluetooth may have come up before the subscriptions above, which would then have missed the
    // event.
    if (_link->IsBTEnabled())
        LinkUsable(true);
}

void RobotReconnector::Update()
{
    if (!_armed)
        return;
    if (!Enabled() || _link->ConnectedDevice() != nullptr)
        return Disarm();
    if (!_link->IsAdapterOn()) {
        // Whatever the attempt was doing went with the radio; start afresh when it is back.
        _phase = Phase::Pausing;
        _until = 0;
        _ownScan = 0;
        return;
    }
    const double now = Now();
    if (now < _until)
        return GetWorld().Frames().RequestFrameAt(_until);
    // The deadline has passed: a scan or connection still under way has failed, while a finished
    // pause leads on to the next scan.
    if (_phase != Phase::Pausing)
        return AttemptFailed();
    if (!_link->IsScanning()) {
        _link->StartScan();
        _ownScan = _link->ScansStarted();
    }
    _phase = Phase::Scanning;
    _until = now + kScanWindow;
}

void RobotReconnector::Arm()
{
    if (!Enabled())
        return;
    engine::Log::Info("reconnecting to " + LastAddress());
    _armed = true;
    _failed = 0;
    _phase = Phase::Pausing;
    _until = 0;
}

void RobotReconnector::Disarm()
{
    if (_phase == Phase::Scanning)
        StopOwnScan();
    _armed = false;
    _phase = Phase::Pausing;
}

void RobotReconnector::AttemptFailed()
{
    StopOwnScan();
    _phase = Phase::Pausing;
    // The count is passed before it rises, so the first failure pauses 1 s and the second 2 s.
    _until = Now() + PauseAfter(_failed++);
}

void RobotReconnector::StopOwnScan()
{
    // A picker that restarted the scan since made it its own.
    const int own = std::exchange(_ownScan, 0);
    if (own != 0 && own == _link->ScansStarted() && _link->IsScanning())
        _link->StopScan();
}

void RobotReconnector::Seen(const std::string& address, const std::string& name)
{
    if (!_armed || _phase != Phase::Scanning || !_link->IsAdapterOn() || !SameAddress(address, LastAddress()))
        return;
    StopOwnScan();
    // Phase and deadline are set before the call, so a loss reported during it already counts as a
    // failed attempt.
    _phase = Phase::Connecting;
    _until = Now() + kConnectWindow;
    _link->ConnectToDevice({address, name});
}

void RobotReconnector::LinkUsable(bool usable)
{
    // "At start" is the link's first time up; later ones follow the user's own choices.
    if (usable && !std::exchange(_startSeen, true) && _link->ConnectedDevice() == nullptr)
        Arm();
}

void RobotReconnector::Connected()
{
    // A leftover flag would make the next real loss look like the user's doing.
    _userEnding = false;
    if (_armed)
        Disarm();
}

// A loss the user asked for is ignored once. A loss while connecting is a failed attempt, which
// keeps the growing pause; arming again would reset it. While armed and pausing or scanning, it
// changes nothing.
void RobotReconnector::Lost()
{
    if (std::exchange(_userEnding, false))
        return;
    if (_armed && _phase == Phase::Connecting)
        return AttemptFailed();
    if (!_armed)
        Arm();
}

void RobotReconnector::UserDisconnecting()
{
    // Without a connection there is no loss to expect, so the flag is left alone.
    if (_link != nullptr && _link->ConnectedDevice() != nullptr)
        _userEnding = true;
    Disarm();
}

void RobotReconnector::UserChoseRobot()
{
    Disarm();
}

} // namespace kelo
