#pragma once

#include "Engine/Bluetooth/BleTypes.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Settings.h"
#include "Engine/Core/Template.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Quarn/Scripts/IPacketLink.h"
#include "Scripts/BLE/DeviceObject.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kelo {

class BLEController;
class RobotReconnector;
class BLEDevice;

// The per-screen face of the Bluetooth LE link: lists the robots a scan finds, connects to
// the one tapped, shows and hides screen objects as the link changes, and is the device
// controller's way to write to the robot.
class BLEUIController : public engine::Component, public IPacketLink {
public:
    static constexpr const char* kLastConnectedDevice = "Last Connected Device";
    static constexpr const char* kNamePrefix = "KELO:";
    static constexpr const char* kSearching = "Searching...\r\n";
    static constexpr const char* kNoAdapter = "No Bluetooth adapter found\r\n";
    // What bleDisabledButton and connectButton say: the link's state, not a guess from the
    // visibility table.
    static constexpr const char* kBluetoothIsOff = "Bluetooth is off";
    static constexpr const char* kConnectRobot = "Connect robot";
    static constexpr const char* kReconnecting = "Reconnecting\u2026";

    engine::Ref<engine::GameObject> deviceListPanel;
    engine::Ref<engine::GameObject> deviceListContent;
    engine::Template deviceSelectorFactory;
    std::vector<engine::Ref<engine::GameObject>> onBleConnected;
    std::vector<engine::Ref<engine::GameObject>> onBleDisconnected;
    engine::Ref<engine::Button> bleDisabledButton;
    // The button of onBleDisconnected that opens the list; it too says when the link is
    // reconnecting by itself. May be absent.
    engine::Ref<engine::Button> connectButton;
    engine::Ref<engine::Text> statusText;
    engine::Ref<engine::Text> deviceName;
    // Shows and sets whether the link reconnects to the last robot by itself; may be absent.
    engine::Ref<engine::Toggle> reconnectToggle;
    // The line of the Bluetooth backend's banner, shown with its parent (the banner) only while
    // the backend has one, and kept up to date when another takes over; may be absent.
    engine::Ref<engine::Text> backendBanner;

    // The rows of the current list by device address; absent until the first refresh.
    const std::optional<std::map<std::string, engine::Ref<engine::GameObject>>>& deviceDictionary() const
    {
        return _deviceDictionary;
    }

    void Show();
    void Close();
    void UpdateDeviceList();
    void ConnectToDevice(const kelo::DeviceObject& deviceObject);
    void DisconnectToDevice();
    bool Writable() const override;
    void SendByte(
        const std::string& serviceUUID, const std::string& charactUUID, const std::vector<uint8_t>& data) override;
    engine::EventSink<> OnConnectionReady() override { return _onConnectionReady; }
    engine::EventSink<> OnWritable() override { return _onWritable; }
    void BLEEnabled(bool enabled);
    void BLEConnected(bool connected);
    // Only robots are listed: names that begin with "KELO:", exactly.
    static bool IsRobotName(const std::string& name);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BleController_OnBTStatusChanged(bool enabled);
    void BleController_OnDeviceScanned(const std::string& address, const std::string& name);
    void BleController_OnAdvertisingInfo(
        const std::string& address, const std::string& name, int rssi, const engine::ByteArray& bytes);
    void BleController_OnConnected();
    void BleController_OnDisconnected();

    void ApplyVisibility(bool disabledButton, bool connectedObjects, bool disconnectedObjects);
    void ShowBackendBanner();
    void LabelButtons();
    void SetReconnect(bool on);
    RobotReconnector* Reconnector() const;
    engine::GameObject& AddRow(const std::string& address, const std::string& name);
    // A tapped row; nothing once the row is gone.
    void ConnectToRow(const engine::Ref<BLEDevice>& row);
    void Label(engine::GameObject& row, const std::string& name);
    void MoveUp(engine::GameObject& row, const BLEDevice& device);
    // The world's link; RequiredLink fails loudly without one.
    BLEController* Link() const;
    BLEController& RequiredLink() const;
    // The world's stored settings; without them nothing is remembered.
    engine::Settings* Store() const;

    std::optional<std::map<std::string, engine::Ref<engine::GameObject>>> _deviceDictionary;
    std::vector<engine::Connection> _subscriptions;
    engine::Event<> _onConnectionReady {"OnConnectionReady"};
    engine::Event<> _onWritable {"OnWritable"};
};

} // namespace kelo
