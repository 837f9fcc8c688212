#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Settings.h"

#include <string>
#include <vector>

namespace kelo {

class BLEController;

// Brings the last robot back: at start, and after a connection is lost that the user did not
// end, it listens to the link's scan (the picker's when one runs, else one of its own) and
// connects to the stored address when that robot advertises, pausing longer after each
// attempt that finds nothing. Lives on the link's object and survives screen loads with it.
class RobotReconnector : public engine::Component {
public:
    static constexpr const char* kReconnectToLastRobot = "Reconnect To Last Robot";
    static constexpr const char* kLastConnectedAddress = "Last Connected Address";
    // How long one attempt listens for the robot, and waits for its connection.
    static constexpr double kScanWindow = 5.0;
    static constexpr double kConnectWindow = 10.0;

    // Trying to bring the robot back, with Bluetooth on to do it.
    bool IsReconnecting() const;
    // The pause after the `failed`-th fruitless attempt (1, 2, 4 ... 30 s).
    static double PauseAfter(int failed);

    // The user is ending the connection: its loss is not to be repaired.
    void UserDisconnecting();
    // The user picked a robot: that choice replaces any reconnecting.
    void UserChoseRobot();

protected:
    void Start() override;
    void Update() override;

private:
    enum class Phase { Pausing, Scanning, Connecting };

    // The world's stored settings; without them there is no robot to come back to.
    const engine::Settings* Store() const;
    std::string LastAddress() const;
    bool Enabled() const;
    double Now() const;
    void Arm();
    void Disarm();
    void AttemptFailed();
    void StopOwnScan();
    void Seen(const std::string& address, const std::string& name);
    void LinkUsable(bool usable);
    void Connected();
    void Lost();

    BLEController* _link = nullptr;
    std::vector<engine::Connection> _subscriptions;
    bool _armed = false;
    bool _startSeen = false;
    bool _userEnding = false;
    int _ownScan = 0; // the number of the scan this started, 0 for none
    Phase _phase = Phase::Pausing;
    double _until = 0; // end of the current pause or window
    int _failed = 0;
};

} // namespace kelo
