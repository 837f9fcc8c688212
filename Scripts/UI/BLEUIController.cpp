/*
 * Turns the events of the world's Bluetooth link into a robot list, button captions and the
 * visibility of screen objects, and hands the user's choices back to that link. Start subscribes
 * first and then applies the link's present state by hand. A refresh empties the list and scans
 * anew; scan reports then add or rename rows, and advertising reports set a row's signal strength
 * and may move it up. Both kinds of report find their row by address in _deviceDictionary, whose
 * references can outlive the rows. Commands need the link and throw without it, while captions and
 * Writable cope with its absence.
 */
#include "Scripts/UI/BLEUIController.h"

#include "Engine/Bluetooth/Bluetooth.h"
#include "Engine/Core/Bind.h"
#include "Engine/Core/Errors.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Scripts/BLE/BLEController.h"
#include "Scripts/BLE/RobotReconnector.h"
#include "Scripts/BLE/UI/BLEDevice.h"

#include <functional>
#include <string_view>

namespace kelo {
namespace {
// Walks depth first, a parent before its descendants, and only gathers, so the caller can destroy
// what was found without changing the child lists during the walk. Objects not active in the
// hierarchy are left out.
void CollectActive(engine::GameObject& parent, std::vector<engine::GameObject*>& found)
{
    for (engine::GameObject* child : parent.Children()) {
        if (child->ActiveInHierarchy())
            found.push_back(child);
        CollectActive(*child, found);
    }
}
} // namespace

// The comparison is case-sensitive and starts at the first character: "KELO:7" passes, "kelo:7"
// and " KELO:7" do not.
bool BLEUIController::IsRobotName(const std::string& name)
{
    return std::string_view(name).starts_with(kNamePrefix);
}

void BLEUIController::Start()
{
    BLEController& link = RequiredLink();
    // Each handler resolves the picker again, so a late report cannot reach a destroyed one.
    _subscriptions.push_back(
        link.OnBTStatusChanged().Subscribe(engine::Bind(*this, &BLEUIController::BleController_OnBTStatusChanged)));
    _subscriptions.push_back(
        link.OnDeviceScanned().Subscribe(engine::Bind(*this, &BLEUIController::BleController_OnDeviceScanned)));
    _subscriptions.push_back(
        link.OnAdvertisingInfo().Subscribe(engine::Bind(*this, &BLEUIController::BleController_OnAdvertisingInfo)));
    _subscriptions.push_back(
        link.OnConnected().Subscribe(engine::Bind(*this, &BLEUIController::BleController_OnConnected)));
    _subscriptions.push_back(
        link.OnDisconnected().Subscribe(engine::Bind(*this, &BLEUIController::BleController_OnDisconnected)));
    _subscriptions.push_back(
        link.OnBackendChanged().Subscribe(engine::Bind(*this, &BLEUIController::ShowBackendBanner)));
    // The next two events are passed on as the picker's own, so users of IPacketLink subscribe
    // here and need not know the link. The lambda holds a Ref rather than a bare this, and does
    // nothing once the picker is gone.
    _subscriptions.push_back(link.OnConnectionReady().Subscribe([self = engine::Ref<BLEUIController>(*this)] {
        if (BLEUIController* picker = self.Get())
            picker->_onConnectionReady.Raise();
    }));
    _subscriptions.push_back(link.OnWritable().Subscribe([self = engine::Ref<BLEUIController>(*this)] {
        if (BLEUIController* picker = self.Get())
            picker->_onWritable.Raise();
    }));
    ShowBackendBanner();
    // Both calls write the same switches and the last one wins, so the order counts. With
    // Bluetooth on and no robot, BLEEnabled(true) hides bleDisabledButton and BLEConnected(false)
    // shows it again. With Bluetooth off the second call is skipped, which keeps the
    // onBleDisconnected objects hidden.
    BLEEnabled(link.IsBTEnabled());
    if (link.IsBTEnabled())
        BLEConnected(link.ConnectedDevice() != nullptr);
    if (engine::Toggle* toggle = reconnectToggle.Get()) {
        const engine::Settings* store = Store();
        // Reconnecting counts as on until the user turns it off: a key never stored reads as 1,
        // and a world without settings gives true as well.
        const bool reconnect = store == nullptr || store->GetInt(RobotReconnector::kReconnectToLastRobot, 1) != 0;
        // Set silently and before SetReconnect is subscribed, so showing the stored choice does
        // not write it back.
        toggle->SetIsOn(reconnect, engine::Notify::No);
        _subscriptions.push_back(
            toggle->OnValueChanged().Subscribe(engine::Bind(*this, &BLEUIController::SetReconnect)));
    }
}

void BLEUIController::ShowBackendBanner()
{
    engine::Text* line = backendBanner.Get();
    if (line == nullptr)
        return;
    const std::string& text = engine::Bluetooth::Banner(GetWorld());
    line->SetText(text);
    if (engine::GameObject* banner = line->GetGameObject().Parent())
        banner->SetActive(!text.empty());
}

void BLEUIController::SetReconnect(bool on)
{
    if (engine::Settings* store = Store())
        store->SetInt(RobotReconnector::kReconnectToLastRobot, on ? 1 : 0);
}

// Polled each frame, because none of the subscriptions made in Start is to the reconnector, whose
// state the captions show.
void BLEUIController::Update()
{
    LabelButtons();
}

// The reconnector is looked up on the link's own object. Callers treat it as optional, so null
// simply means there is nobody to inform.
RobotReconnector* BLEUIController::Reconnector() const
{
    BLEController* link = Link();
    return link != nullptr ? link->GetGameObject().GetComponent<RobotReconnector>() : nullptr;
}

namespace {
void SetLabel(const engine::Ref<engine::Button>& button, const char* text)
{
    engine::Button* target = button.Get();
    engine::Text* label
        = target != nullptr ? target->GetGameObject().GetComponentInChildren<engine::Text>(true) : nullptr;
    // This runs every frame through LabelButtons, so the text is written only when it differs.
    if (label != nullptr && label->GetText() != text)
        label->SetText(text);
}
} // namespace

void BLEUIController::LabelButtons()
{
    const BLEController* link = Link();
    if (link == nullptr)
        return;
    const RobotReconnector* reconnector = Reconnector();
    const bool reconnecting = reconnector != nullptr && reconnector->IsReconnecting();
    const char* connect = reconnecting ? kReconnecting : kConnectRobot;
    // A switched-off adapter outranks reconnecting on this button only: with the adapter off
    // during a reconnect it says "Bluetooth is off" while connectButton says "Reconnecting…".
    SetLabel(bleDisabledButton, link->IsAdapterOn() ? connect : kBluetoothIsOff);
    SetLabel(connectButton, connect);
}

void BLEUIController::OnDestroy()
{
    engine::Log::Info("BLEUIController OnDestroy");
    _subscriptions.clear();
}

// The panel is activated before the refresh because the refresh clears only rows active in the
// hierarchy; rows under a panel still hidden would be passed over.
void BLEUIController::Show()
{
    if (engine::GameObject* panel = deviceListPanel.Get())
        panel->SetActive(true);
    UpdateDeviceList();
}

// Also runs when a robot connects, so the scan started by the refresh does not go on behind a
// closed list.
void BLEUIController::Close()
{
    RequiredLink().StopScan();
    if (engine::GameObject* panel = deviceListPanel.Get())
        panel->SetActive(false);
}

void BLEUIController::UpdateDeviceList()
{
    BLEController& link = RequiredLink();
    // An adapter plugged in (or bluetoothd started) since is found when the user looks.
    link.LookForAdapter();
    link.StopScan();
    // One status line above the text the layout set, however often the list is refreshed.
    const bool adapter = link.HasAdapter();
    // Removes the status line of an earlier refresh before adding the current one.
    // "Searching...\r\nPick a robot" is cut to "Pick a robot" and, with no adapter, becomes "No
    // Bluetooth adapter found\r\nPick a robot".
    if (engine::Text* status = statusText.Get()) {
        std::string_view rest = status->GetText();
        for (const std::string_view line : {kSearching, kNoAdapter})
            if (rest.starts_with(line))
                rest.remove_prefix(line.size());
        status->SetText((adapter ? kSearching : kNoAdapter) + std::string(rest));
    }
    // Replaces the old map with an empty one. The first time, this also gives the optional a
    // value, and from then on the report handlers stop ignoring what they receive.
    _deviceDictionary.emplace();
    if (engine::GameObject* content = deviceListContent.Get()) {
        std::vector<engine::GameObject*> rows;
        CollectActive(*content, rows);
        for (engine::GameObject* row : rows)
            GetWorld().Destroy(*row);
    }
    // Without a radio a scan would only fail; the status says why nothing is found.
    if (adapter)
        link.StartScan();
}

void BLEUIController::ConnectToDevice(const kelo::DeviceObject& deviceObject)
{
    if (RobotReconnector* reconnector = Reconnector())
        reconnector->UserChoseRobot();
    RequiredLink().ConnectToDevice(deviceObject);
    // Stored without checking that the connection came about. Label uses the name to mark the
    // robot in later lists; the address goes under the reconnector's key.
    if (engine::Settings* store = Store()) {
        store->SetString(kLastConnectedDevice, deviceObject.Name);
        store->SetString(RobotReconnector::kLastConnectedAddress, deviceObject.Address);
    }
}

BLEController* BLEUIController::Link() const
{
    return BLEController::Of(GetWorld());
}

BLEController& BLEUIController::RequiredLink() const
{
    if (BLEController* link = Link())
        return *link;
    throw engine::MissingObjectError("the device picker needs the world's Bluetooth link");
}

engine::Settings* BLEUIController::Store() const
{
    return GetWorld().Systems().settings.Get();
}

void BLEUIController::ConnectToRow(const engine::Ref<BLEDevice>& row)
{
    if (const BLEDevice* tapped = row.Get())
        ConnectToDevice(tapped->DeviceObject());
}

// The reconnector is told before the link is asked, so it already knows the user wanted this when
// the disconnection happens.
void BLEUIController::DisconnectToDevice()
{
    if (RobotReconnector* reconnector = Reconnector())
        reconnector->UserDisconnecting();
    RequiredLink().DisconnectToDevice();
}

bool BLEUIController::Writable() const
{
    const BLEController* link = Link();
    return link != nullptr && link->Writable();
}

void BLEUIController::SendByte(
    const std::string& serviceUUID, const std::string& charactUUID, const std::vector<uint8_t>& data)
{
    RequiredLink().SendByte(serviceUUID, charactUUID, data);
}

// References that no longer resolve are skipped. An object in both lists ends with the
// disconnected value, since that loop runs last. The captions are renewed at once, so a button
// just shown does not wait for the next Update.
void BLEUIController::ApplyVisibility(bool disabledButton, bool connectedObjects, bool disconnectedObjects)
{
    if (engine::Button* button = bleDisabledButton.Get())
        button->GetGameObject().SetActive(disabledButton);
    for (const auto& object : onBleConnected)
        if (engine::GameObject* target = object.Get())
            target->SetActive(connectedObjects);
    for (const auto& object : onBleDisconnected)
        if (engine::GameObject* target = object.Get())
            target->SetActive(disconnectedObjects);
    LabelButtons();
}

// The connected objects are hidden in either case; only BLEConnected(true) shows them again.
void BLEUIController::BLEEnabled(bool enabled)
{
    ApplyVisibility(!enabled, false, enabled);
}

void BLEUIController::BLEConnected(bool connected)
{
    // bleDisabledButton appears here even with Bluetooth on; LabelButtons then gives it the
    // connect caption.
    ApplyVisibility(!connected, connected, !connected);
    if (!connected)
        return;
    const BLEController* link = Link();
    engine::Text* name = deviceName.Get();
    if (link != nullptr && link->ConnectedDevice() != nullptr && name != nullptr)
        name->SetText(link->ConnectedDevice()->Name);
}

void BLEUIController::BleController_OnBTStatusChanged(bool enabled)
{
    engine::Log::Info("BLEUIController BleController_OnBTStatusChanged");
    BLEEnabled(enabled);
}

void BLEUIController::BleController_OnConnected()
{
    BLEConnected(true);
    Close();
}

void BLEUIController::BleController_OnDisconnected()
{
    BLEConnected(false);
    engine::Log::Info("BLEUIController disconnected");
}

void BLEUIController::BleController_OnDeviceScanned(const std::string& address, const std::string& name)
{
    engine::Log::Info("BLEUIController BleController_OnDeviceScanned " + name);
    if (!IsRobotName(name) || !_deviceDictionary)
        return;
    // One row per address: a robot that advertises a second name keeps its row, renamed.
    if (const auto existing = _deviceDictionary->find(address); existing != _deviceDictionary->end()) {
        if (engine::GameObject* row = existing->second.Get()) {
            // AddRow makes sure every row in the map has a BLEDevice, so the component is used
            // without a null check.
            row->GetComponent<BLEDevice>()->SetDeviceObject({address, name});
            Label(*row, name);
        }
        return;
    }
    (*_deviceDictionary)[address] = engine::Ref<engine::GameObject>(AddRow(address, name));
}

engine::GameObject& BLEUIController::AddRow(const std::string& address, const std::string& name)
{
    engine::GameObject& row = GetWorld().Instantiate(deviceSelectorFactory, deviceListContent.Get());
    BLEDevice* device = row.GetComponent<BLEDevice>();
    if (device == nullptr)
        device = &row.AddComponent<BLEDevice>();
    device->SetDeviceObject({address, name});
    // Real readings are normally negative, so 0 ranks a row without a reading above the others:
    // one at -50 does not pass it, as 0 < -50 is false.
    device->SetRssi(0);
    Label(row, name);
    if (engine::Button* button = row.GetComponent<engine::Button>()) {
        // The listener keeps the row's component, not a copy of the device, so a tap connects with
        // the name and address the row has by then.
        button->OnClick().AddListener(
            engine::Bind(*this, &BLEUIController::ConnectToRow, engine::Ref<BLEDevice>(*device)));
    }
    return row;
}

void BLEUIController::Label(engine::GameObject& row, const std::string& name)
{
    engine::Text* label = row.GetComponentInChildren<engine::Text>(true);
    if (label == nullptr)
        return;
    label->SetText(name);
    if (const engine::Settings* store = Store(); store != nullptr && name == store->GetString(kLastConnectedDevice)) {
        label->bold = true;
        label->color = engine::Vec4(0, 0, 1, 1);
    }
}

void BLEUIController::BleController_OnAdvertisingInfo(
    const std::string& address, const std::string&, int rssi, const engine::ByteArray&)
{
    if (!_deviceDictionary)
        return;
    // Uses find, as operator[] would add an empty entry for a device that has no row, and the scan
    // handler would then take it as already listed.
    const auto entry = _deviceDictionary->find(address);
    engine::GameObject* row = entry != _deviceDictionary->end() ? entry->second.Get() : nullptr;
    BLEDevice* device = row != nullptr ? row->GetComponent<BLEDevice>() : nullptr;
    // Unknown and unchanged readings stop here, so rows are reordered only on a new value.
    if (device == nullptr || rssi == engine::kRssiUnknown || rssi == device->Rssi())
        return;
    device->SetRssi(rssi);
    MoveUp(*row, *device);
}

void BLEUIController::MoveUp(engine::GameObject& row, const BLEDevice& device)
{
    // Up to the topmost place above it held by a weaker row; rows never move down.
    engine::GameObject* content = row.Parent();
    // A move leaves the places above index untouched, so the walk can go on. With readings -40,
    // -70, -50 and this row at -60 below them, -50 is not weaker but -70 is; the row takes index
    // 1, giving -40, -60, -70, -50.
    for (int index = row.SiblingIndex() - 1; index >= 0; --index) {
        const engine::GameObject* other = content->Child(static_cast<std::size_t>(index));
        const BLEDevice* otherDevice = other != nullptr ? other->GetComponent<BLEDevice>() : nullptr;
        if (otherDevice != nullptr && other != &row && otherDevice->Rssi() < device.Rssi())
            row.SetSiblingIndex(index);
    }
}

} // namespace kelo
