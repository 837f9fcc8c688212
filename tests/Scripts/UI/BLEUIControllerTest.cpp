/*
 * Drives the robot picker headless: the tests fire events on a scripted Bluetooth central, run
 * frames with Step, and read back rows, labels, active objects and stored settings. BuildPicker
 * wires the picker, its panel and the objects it shows or hides under one screen, and most lists
 * are filled by ShowAndFind, which opens the picker before the devices report. Events reach the
 * picker through the link, so a test fires first, steps next and checks last. The list of calls
 * kept by the central shows what the picker asked of the backend, and the settings store carries
 * choices from one picker to the next.
 */
#include "Scripts/UI/BLEUIController.h"
#include "Engine/Core/Settings.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/BLE/RobotReconnector.h"
#include "Scripts/BLE/UI/BLEDevice.h"
#include "Scripts/BLE/UI/BLEDeviceView.h"
#include "Scripts/BLE/UI/BLEPickerTemplates.h"
#include "tests/Scripts/BLE/BLELinkFixture.h"
#include "tests/Support/Click.h"
#include "tests/Support/TempDir.h"

namespace {

using kelo::BLEDevice;
using kelo::BLEUIController;

class BLEUIControllerTest : public testing_support::BLELinkFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first so that the link is already there when BuildPicker runs the
        // picker's first frame.
        BLELinkFixture::SetUp();
        BuildPicker();
    }

    // Also called in the middle of a test, after the old picker was destroyed, to stand for a
    // later screen. It overwrites the picker, panel and group pointers, so that the helpers below
    // read the new screen.
    void BuildPicker()
    {
        engine::GameObject& screen = world.CreateObject("Screen");
        connectedGroup = &world.CreateObject("Connected", &screen);
        disconnectedGroup = &world.CreateObject("Disconnected", &screen);
        engine::GameObject& disabled = world.CreateObject("BT Disabled", &screen);
        world.CreateObject("Label", &disabled).AddComponent<engine::Text>().SetText("Bluetooth off");
        auto& nameLabel = world.CreateObject("Device Name", &screen).AddComponent<engine::Text>();
        picker = &screen.AddComponent<BLEUIController>();
        panel = &kelo::BLEPickerTemplates::DevicePanel(*picker, screen);
        // The picker keeps this text and puts its own state on a line above it, as in
        // "Searching...\r\nTap a robot".
        picker->statusText->SetText("Tap a robot");
        picker->onBleConnected = {engine::Ref<engine::GameObject>(connectedGroup)};
        picker->onBleDisconnected = {engine::Ref<engine::GameObject>(disconnectedGroup)};
        picker->bleDisabledButton = engine::Ref<engine::Button>(disabled.AddComponent<engine::Button>());
        // The connect button sits inside the disconnected group, so it is hidden along with that
        // group while its label may still change.
        engine::GameObject& connect = world.CreateObject("Connect", disconnectedGroup);
        world.CreateObject("Label", &connect).AddComponent<engine::Text>().SetText("Connect robot");
        picker->connectButton = engine::Ref<engine::Button>(connect.AddComponent<engine::Button>());
        picker->deviceName = engine::Ref<engine::Text>(nameLabel);
        // Runs the picker's first frame. The groups, buttons and labels are assigned above it,
        // because that frame already shows and labels them.
        Step();
    }

    std::vector<engine::GameObject*> Rows() const { return picker->deviceListContent->Children(); }
    // Takes the names from the devices behind the rows, in the order of the rows on screen. What a
    // row's label says is a separate matter, which RowLabel reads.
    std::vector<std::string> RowNames() const
    {
        std::vector<std::string> names;
        for (engine::GameObject* row : Rows())
            names.push_back(row->GetComponent<BLEDevice>()->DeviceObject().Name);
        return names;
    }
    // A missing row makes at() throw, which fails the test instead of reading past the end.
    engine::Button& RowsButton(std::size_t index) const { return *Rows().at(index)->GetComponent<engine::Button>(); }
    engine::Text& RowLabel(std::size_t index) const
    {
        return *Rows().at(index)->GetComponentInChildren<engine::Text>();
    }
    bool DisabledButtonShown() const { return picker->bleDisabledButton->GetGameObject().ActiveSelf(); }
    std::string DisabledButtonLabel() const { return LabelOf(*picker->bleDisabledButton); }
    std::string ConnectButtonLabel() const { return LabelOf(*picker->connectButton); }
    // The true lets the search reach a label whose object is inactive: the connect button is read
    // while a connection hides its group.
    static std::string LabelOf(const engine::Button& button)
    {
        return button.GetGameObject().GetComponentInChildren<engine::Text>(true)->GetText();
    }
    // The id becomes the last character, so 'A' gives AA:00:00:00:00:0A. The tests use addresses
    // only as keys, so 'Z' will do although it is no hex digit.
    std::string Address(char id) const { return std::string("AA:00:00:00:00:0") + id; }
    static std::string AddressShown(const engine::GameObject& row)
    {
        return row.Find("Device Address")->GetComponent<engine::Text>()->GetText();
    }
    // Per bar, weakest first, whether it is lit.
    static std::vector<bool> LitBars(const engine::GameObject& row)
    {
        std::vector<bool> lit;
        for (int bar = 1; bar <= kelo::BLEDeviceView::kBars; ++bar) {
            const engine::Vec4 colour
                = row.Find("Device Signal/Bar " + std::to_string(bar))->GetComponent<engine::Image>()->color;
            // A colour that is neither of the two would otherwise pass silently as an unlit bar.
            EXPECT_TRUE(colour == kelo::BLEDeviceView::kLit || colour == kelo::BLEDeviceView::kUnlit) << bar;
            lit.push_back(colour == kelo::BLEDeviceView::kLit);
        }
        return lit;
    }
    // Show has to come first, since reports before the first refresh are ignored. Ids are given by
    // position, also to names the picker rejects: the third name gets address 'C' whether or not
    // the second makes a row.
    void ShowAndFind(const std::vector<std::string>& names)
    {
        picker->Show();
        char id = 'A';
        for (const auto& name : names)
            central.FireDevice(Address(id++), name);
        Step();
    }

    // Members are destroyed in reverse order: the installed connection goes before the store it
    // refers to, and the store before the folder that holds its file.
    testing_support::TempDir dir;
    engine::Settings store {dir / "settings.json"};
    engine::Connection storeInstalled = world.Systems().settings.Install(store);
    // These point at objects the world owns. After a Destroy they are stale until BuildPicker sets
    // them again.
    engine::GameObject* panel = nullptr;
    engine::GameObject* connectedGroup = nullptr;
    engine::GameObject* disconnectedGroup = nullptr;
    BLEUIController* picker = nullptr;
};

// The picker's handlers are called directly, without the link. The rows run in order on one
// picker, so each call has to set all three objects from whatever the last one left: the first row
// hides both groups, and the second must bring back just the disconnected one.
TEST_F(BLEUIControllerTest, VisibilityFollowsTheTable)
{
    struct Row {
        const char* call;
        bool argument;
        bool disabledButton, connected, disconnected;
    };
    const Row rows[] = {
        {"BLEEnabled", false, true, false, false},
        {"BLEEnabled", true, false, false, true},
        {"BLEConnected", true, false, true, false},
        {"BLEConnected", false, true, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.call) + (row.argument ? "(true)" : "(false)"));
        std::string(row.call) == "BLEEnabled" ? picker->BLEEnabled(row.argument) : picker->BLEConnected(row.argument);
        EXPECT_EQ(DisabledButtonShown(), row.disabledButton);
        EXPECT_EQ(connectedGroup->ActiveSelf(), row.connected);
        EXPECT_EQ(disconnectedGroup->ActiveSelf(), row.disconnected);
    }
}

TEST_F(BLEUIControllerTest, TheLinkButtonsSayWhatTheLinkReports)
{
    link->GetGameObject().AddComponent<kelo::RobotReconnector>();
    // With reconnecting switched off, the loss below must lead back to "connect" and not to
    // "reconnecting".
    store.SetInt(kelo::RobotReconnector::kReconnectToLastRobot, 0);
    Step();
    EXPECT_EQ(DisabledButtonLabel(), BLEUIController::kBluetoothIsOff);
    BringUp();
    EXPECT_EQ(DisabledButtonLabel(), BLEUIController::kConnectRobot);
    // A connection lost: the table shows the button again, and Bluetooth is still on.
    ShowAndFind({"KELO:A"});
    testing_support::Click(RowsButton(0));
    central.FireConnected(Address('A'));
    central.FireCharacteristic(Address('A'), kUart, kRx);
    Step();
    EXPECT_FALSE(DisabledButtonShown());
    central.FireLinkDown(Address('A'));
    Step();
    EXPECT_TRUE(DisabledButtonShown());
    EXPECT_EQ(DisabledButtonLabel(), BLEUIController::kConnectRobot);
    // The link's own flag is false here although the label still offers to connect, so the label
    // cannot be derived from this flag alone.
    EXPECT_FALSE(link->IsBTEnabled());

    // The same loss with the setting on: now both buttons must say that the link is trying again.
    store.SetInt(kelo::RobotReconnector::kReconnectToLastRobot, 1);
    link->ConnectToDevice({Address('A'), "KELO:A"});
    central.FireConnected(Address('A'));
    central.FireCharacteristic(Address('A'), kUart, kRx);
    central.FireLinkDown(Address('A'));
    Step(2);
    EXPECT_EQ(DisabledButtonLabel(), BLEUIController::kReconnecting);
    EXPECT_EQ(ConnectButtonLabel(), BLEUIController::kReconnecting);
    // Just the adapter's flag changes and no event is fired, so the labels have to pick it up in
    // an ordinary frame. Bluetooth being off outranks reconnecting on one button, and the other
    // drops back to its plain text.
    central.adapter.enabled = false;
    Step();
    EXPECT_EQ(DisabledButtonLabel(), BLEUIController::kBluetoothIsOff);
    EXPECT_EQ(ConnectButtonLabel(), BLEUIController::kConnectRobot);
}

// The picker is never opened and nothing here asks for a connection: the stored address and the
// robot's advertisement are enough for the reconnector.
TEST_F(BLEUIControllerTest, ReconnectingAtStartTheConnectButtonSaysSoUntilTheRobotIsBack)
{
    link->GetGameObject().AddComponent<kelo::RobotReconnector>();
    // Stored before the first frame of the reconnector, which has to find it there to have a robot
    // to look for.
    store.SetString(kelo::RobotReconnector::kLastConnectedAddress, kRobot);
    Step();
    BringUp();
    ASSERT_TRUE(disconnectedGroup->ActiveSelf());
    EXPECT_EQ(ConnectButtonLabel(), BLEUIController::kReconnecting);
    // The store was given just the address, so the name expected in the label below comes from
    // this advertisement.
    central.FireAdvertising(kRobot, "KELO:ONE", -60);
    Step();
    central.FireConnected(kRobot);
    central.FireCharacteristic(kRobot, kUart, kRx);
    Step();
    EXPECT_TRUE(connectedGroup->ActiveSelf());
    EXPECT_EQ(picker->deviceName->GetText(), "KELO:ONE");
    // The button is hidden by now, yet its text must be reset, or it would still say
    // "reconnecting" when the group is next shown.
    EXPECT_EQ(ConnectButtonLabel(), BLEUIController::kConnectRobot);
}

// The very first frame, link and picker starting together, before any report of the library.
class BLEPickerFirstFrameTest : public BLEUIControllerTest, public ::testing::WithParamInterface<bool> {
protected:
    // Leaves out the base SetUp and creates the link itself, so that the Step ending BuildPicker
    // is the first frame of both. The adapter's state is set before either exists, because that
    // frame already acts on it.
    void SetUp() override
    {
        central.adapter.enabled = GetParam();
        link = &world.CreateObject("BLE").AddComponent<kelo::BLEController>();
        BuildPicker();
    }
};

// With no report in yet, the disabled button is shown in both cases and neither group is. Only the
// label tells them apart, and the central is initialized once if the adapter is on and not at all
// if it is off.
TEST_P(BLEPickerFirstFrameTest, ShowsTheDisabledButtonLabelledAsTheAdapterIs)
{
    EXPECT_TRUE(DisabledButtonShown());
    EXPECT_FALSE(connectedGroup->ActiveSelf());
    EXPECT_FALSE(disconnectedGroup->ActiveSelf());
    EXPECT_EQ(DisabledButtonLabel(), GetParam() ? BLEUIController::kConnectRobot : BLEUIController::kBluetoothIsOff);
    EXPECT_EQ(std::count(central.calls.begin(), central.calls.end(), "Initialize central"), GetParam() ? 1 : 0);
}

// The generator turns the bool into the end of the test's name, so a failure reads as "/Off" or
// "/On" instead of an index.
INSTANTIATE_TEST_SUITE_P(
    Adapter, BLEPickerFirstFrameTest, ::testing::Bool(), [](const auto& info) { return info.param ? "On" : "Off"; });

TEST_F(BLEUIControllerTest, ListsOnlyNamesThatBeginWithTheExactPrefix)
{
    // The bare prefix counts as a match. "KELO" lacks the colon, "kelo:robot" differs in case, and
    // "XKELO:" holds the prefix but does not begin with it.
    ShowAndFind({"KELO:", "KELO", "kelo:robot", "", "KEL", "KELO:ARM", "XKELO:"});
    EXPECT_EQ(RowNames(), (std::vector<std::string> {"KELO:", "KELO:ARM"}));
    EXPECT_EQ(RowLabel(1).GetText(), "KELO:ARM");
    // A rejected name makes no row but is still logged.
    EXPECT_TRUE(log.Contains("BLEUIController BleController_OnDeviceScanned kelo:robot"));
}

TEST_F(BLEUIControllerTest, ReportsBeforeTheFirstRefreshAreIgnored)
{
    // Starts the scan on the link itself, so that a report arrives while the picker has not yet
    // refreshed its list.
    link->StartScan();
    central.FireDevice(Address('A'), "KELO:EARLY");
    Step();
    EXPECT_TRUE(Rows().empty());
}

TEST_F(BLEUIControllerTest, EachRefreshHoldsSearchingOnceEmptiesTheListAndRescans)
{
    ShowAndFind({"KELO:A", "KELO:B"});
    ASSERT_EQ(Rows().size(), 2u);
    // Repeated without a frame in between, to show that the state line is replaced and not
    // stacked: eight refreshes must not leave eight "Searching..." lines.
    for (int i = 0; i < 8; ++i)
        picker->UpdateDeviceList();
    Step();
    EXPECT_EQ(picker->statusText->GetText(), "Searching...\r\nTap a robot");
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(picker->deviceDictionary()->empty());
    EXPECT_TRUE(panel->ActiveSelf());
    // One stop from Show and one from each of the eight refreshes.
    EXPECT_EQ(std::count(central.calls.begin(), central.calls.end(), "StopScan"), 9);
    // rfind with position 0 tests for a prefix. A scan as the last call shows that each stop comes
    // before its scan and does not cancel it.
    EXPECT_EQ(central.calls.back().rfind("Scan ", 0), 0u);
}

TEST_F(BLEUIControllerTest, WithoutAnAdapterTheListSaysSoAndDoesNotScan)
{
    central.withAdapter = false;
    // The link is made anew after the adapter is taken away, so that it starts without one.
    world.Destroy(link->GetGameObject());
    Step();
    link = &world.CreateObject("BLE").AddComponent<kelo::BLEController>();
    Step();
    // Drops the calls made so far, so that the count below covers just the two Show calls. Showing
    // twice also checks that the message is not doubled.
    central.calls.clear();
    picker->Show();
    picker->Show();
    EXPECT_EQ(picker->statusText->GetText(), "No Bluetooth adapter found\r\nTap a robot");
    EXPECT_EQ(std::count_if(central.calls.begin(), central.calls.end(),
                  [](const std::string& call) { return call.rfind("Scan ", 0) == 0; }),
        0);
}

TEST_F(BLEUIControllerTest, OpeningTheListLooksAgainAndABackendThatTakesOverStartsAfresh)
{
    testing_support::ScriptedCentral found;
    bool adapterPlugged = false;
    int looks = 0;
    installation = engine::Bluetooth::Install(world, central, "Stand-ins", [&] {
        ++looks;
        if (adapterPlugged)
            installation = engine::Bluetooth::Install(world, found);
        return adapterPlugged;
    });
    engine::GameObject& banner = world.CreateObject("Backend Banner");
    picker->backendBanner = world.CreateObject("Label", &banner).AddComponent<engine::Text>();
    picker->backendBanner->SetText("Stand-ins");
    BringUp();
    Connect();

    picker->Show();
    EXPECT_EQ(looks, 1);
    EXPECT_EQ(link->ConnectedDevice()->Address, kRobot);
    EXPECT_EQ(central.calls.back().rfind("Scan ", 0), 0u);

    adapterPlugged = true;
    picker->UpdateDeviceList(); // Rescan
    EXPECT_EQ(looks, 2);
    // The label's parent is what gets hidden, and the label's text is cleared as well.
    EXPECT_FALSE(banner.ActiveSelf());
    EXPECT_EQ(picker->backendBanner->GetText(), "");
    // What the stand-ins held went with them; the scan runs on the new backend.
    EXPECT_EQ(link->ConnectedDevice(), nullptr);
    EXPECT_FALSE(link->Writable());
    EXPECT_FALSE(link->IsBTEnabled());
    EXPECT_TRUE(disconnectedGroup->ActiveSelf());
    EXPECT_EQ(link->bluetoothAdapter, found.Adapter());
    // Compared as a whole: the new backend gets one stop and one scan from this refresh, and no
    // "Initialize central" while its adapter is still off. That call comes third, once the adapter
    // is enabled.
    EXPECT_EQ(found.calls, (std::vector<std::string> {"StopScan", "Scan services=0 rssi=1 clear=1 record=255"}));

    // It comes up as the first backend did at start.
    found.adapter.enabled = true;
    Step();
    found.FireInitialized();
    Step();
    EXPECT_TRUE(link->IsBTEnabled());
    EXPECT_EQ(found.calls.at(2), "Initialize central");
    picker->UpdateDeviceList();
    EXPECT_EQ(looks, 2); // the backend found is final
}

TEST_F(BLEUIControllerTest, RowsOfEqualStrengthKeepTheirOrder)
{
    ShowAndFind({"KELO:A", "KELO:B", "KELO:C"});
    // The adverts carry no name, so the rows must be matched by address.
    for (char id : {'A', 'B', 'C'})
        central.FireAdvertising(Address(id), "", -70);
    Step();
    EXPECT_EQ(RowNames(), (std::vector<std::string> {"KELO:A", "KELO:B", "KELO:C"}));
    // A row passes only rows strictly weaker than itself: C at -60 goes above A and B, both at
    // -70.
    central.FireAdvertising(Address('C'), "", -60);
    Step();
    EXPECT_EQ(RowNames(), (std::vector<std::string> {"KELO:C", "KELO:A", "KELO:B"}));
    // B passes the weaker A but not C, which is as strong.
    central.FireAdvertising(Address('B'), "", -60);
    Step();
    EXPECT_EQ(RowNames(), (std::vector<std::string> {"KELO:C", "KELO:B", "KELO:A"}));
}

TEST_F(BLEUIControllerTest, RowsShowTheirAddressAndSignalAsBars)
{
    // The steps lie at -80, -70 and -60, each belonging to the higher count: -81 gives one bar and
    // -80 two. Both 0 and 127 count as no reading and light nothing, although as plain numbers
    // they would be the strongest.
    const struct {
        int rssi;
        int bars;
    } strengths[] = {{0, 0}, {127, 0}, {-100, 1}, {-90, 1}, {-81, 1}, {-80, 2}, {-70, 3}, {-61, 3}, {-60, 4}, {-20, 4}};
    for (const auto& s : strengths)
        EXPECT_EQ(kelo::BLEDeviceView::Bars(s.rssi), s.bars) << s.rssi;

    ShowAndFind({"KELO:A"});
    // -72 lies between -80 and -70, hence two bars.
    central.FireAdvertising(Address('A'), "KELO:A", -72);
    Step(2);
    engine::GameObject& row = *Rows().at(0);
    EXPECT_EQ(AddressShown(row), Address('A'));
    EXPECT_EQ(LitBars(row), (std::vector<bool> {true, true, false, false}));
}

// The screen renders on demand: a row at rest must already show what its device last reported.
TEST_F(BLEUIControllerTest, ARowShowsItsDevicesNewAddressAndStrengthWithoutWaitingForAFrame)
{
    ShowAndFind({"KELO:A"});
    engine::GameObject& row = *Rows().at(0);
    BLEDevice& device = *row.GetComponent<BLEDevice>();
    // No Step follows the setters, so the row must be redrawn within the call. Going from -55 to
    // -85 also checks that lit bars are put out again.
    device.SetRssi(-55);
    EXPECT_EQ(LitBars(row), (std::vector<bool> {true, true, true, true}));
    device.SetRssi(-85);
    EXPECT_EQ(LitBars(row), (std::vector<bool> {true, false, false, false}));
    device.SetDeviceObject({Address('B'), "KELO:A"});
    EXPECT_EQ(AddressShown(row), Address('B'));
}

TEST_F(BLEUIControllerTest, RescanRefreshesTheListAndTheToggleKeepsTheReconnectSetting)
{
    ShowAndFind({"KELO:A"});
    // Counted before the click, because opening the list has already scanned once.
    const auto scans = std::count_if(central.calls.begin(), central.calls.end(),
        [](const std::string& call) { return call.rfind("Scan ", 0) == 0; });
    testing_support::Click(*panel->Find("Device List Body/Rescan Button")->GetComponent<engine::Button>());
    Step();
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(picker->statusText->GetText(), "Searching...\r\nTap a robot");
    EXPECT_EQ(std::count_if(central.calls.begin(), central.calls.end(),
                  [](const std::string& call) { return call.rfind("Scan ", 0) == 0; }),
        scans + 1);

    // On by default; the toggle writes what the user chooses.
    engine::Toggle& toggle = *picker->reconnectToggle;
    EXPECT_TRUE(toggle.IsOn());
    toggle.SetIsOn(false);
    // The fallback is 1, so a 0 can only have been written by the toggle.
    EXPECT_EQ(store.GetInt(kelo::RobotReconnector::kReconnectToLastRobot, 1), 0);
    // A new picker must take the toggle's state from the store, as nothing of the old screen is
    // left.
    world.Destroy(picker->GetGameObject());
    world.Destroy(*panel);
    Step();
    BuildPicker();
    EXPECT_FALSE(picker->reconnectToggle->IsOn());
}

TEST_F(BLEUIControllerTest, RowsMoveUpPastWeakerRowsAndNeverDown)
{
    ShowAndFind({"KELO:A", "KELO:B", "KELO:C"});
    // B at -60 passes A at -80, then C at -70 passes A but stops below B, which gives B, C, A.
    central.FireAdvertising(Address('A'), "KELO:A", -80);
    central.FireAdvertising(Address('B'), "KELO:B", -60);
    central.FireAdvertising(Address('C'), "KELO:C", -70);
    Step();
    EXPECT_EQ(RowNames(), (std::vector<std::string> {"KELO:B", "KELO:C", "KELO:A"}));

    // Weaker, unknown (127) or unchanged strengths move nothing.
    central.FireAdvertising(Address('B'), "KELO:B", -95);
    central.FireAdvertising(Address('A'), "KELO:A", 127);
    central.FireAdvertising(Address('C'), "KELO:C", -70);
    // An address that was never found as a device gets no row, however strong it is.
    central.FireAdvertising(Address('Z'), "KELO:Z", -10);
    Step();
    EXPECT_EQ(RowNames(), (std::vector<std::string> {"KELO:B", "KELO:C", "KELO:A"}));
    // The 127 left the last real strength in place, so later comparisons still use -80.
    EXPECT_EQ(Rows()[2]->GetComponent<BLEDevice>()->Rssi(), -80);

    // At -50, A passes C at -70 and then B, which kept the top although it had fallen to -95.
    central.FireAdvertising(Address('A'), "KELO:A", -50);
    Step();
    EXPECT_EQ(RowNames(), (std::vector<std::string> {"KELO:A", "KELO:B", "KELO:C"}));
}

TEST_F(BLEUIControllerTest, TheLastTappedRobotIsHighlightedInTheNextList)
{
    // The setting holds a name, not an address, so the highlight is matched by name.
    store.SetString(BLEUIController::kLastConnectedDevice, "KELO:B");
    ShowAndFind({"KELO:A", "KELO:B"});
    EXPECT_FALSE(RowLabel(0).bold);
    EXPECT_TRUE(RowLabel(1).bold);
    EXPECT_EQ(RowLabel(1).color, engine::Vec4(0, 0, 1, 1));

    testing_support::Click(*Rows()[0]->GetComponent<engine::Button>());
    EXPECT_EQ(central.calls.back(), "Connect " + Address('A'));
    // The tap itself stores the name, before any connection is reported.
    EXPECT_EQ(store.GetString(BLEUIController::kLastConnectedDevice), "KELO:A");

    picker->UpdateDeviceList();
    // Reported in the opposite order, so that the highlight has to follow the name to the second
    // row instead of staying at a position.
    central.FireDevice(Address('B'), "KELO:B");
    central.FireDevice(Address('A'), "KELO:A");
    Step();
    EXPECT_EQ(RowNames(), (std::vector<std::string> {"KELO:B", "KELO:A"}));
    EXPECT_FALSE(RowLabel(0).bold);
    EXPECT_TRUE(RowLabel(1).bold);
}

TEST_F(BLEUIControllerTest, ASecondNameForAnAddressKeepsOneRow)
{
    ShowAndFind({"KELO:A"});
    // Rows are kept per address, so a new name changes the existing row and its label instead of
    // adding a second one.
    central.FireDevice(Address('A'), "KELO:RENAMED");
    Step();
    EXPECT_EQ(RowNames(), std::vector<std::string> {"KELO:RENAMED"});
    EXPECT_EQ(RowLabel(0).GetText(), "KELO:RENAMED");
}

TEST_F(BLEUIControllerTest, ConnectingClosesThePanelAndShowsTheConnectedObjectsHoweverOftenReported)
{
    BringUp();
    ShowAndFind({"KELO:A"});
    picker->ConnectToDevice({Address('A'), "KELO:A"});
    central.FireConnected(Address('A'));
    // Several characteristics arrive for one connection. The picker has to come out the same as
    // after a single report.
    for (int i = 0; i < 3; ++i)
        central.FireCharacteristic(Address('A'), kUart, "char-" + std::to_string(i));
    Step();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(connectedGroup->ActiveSelf());
    EXPECT_FALSE(disconnectedGroup->ActiveSelf());
    EXPECT_FALSE(DisabledButtonShown());
    EXPECT_EQ(picker->deviceName->GetText(), "KELO:A");
    EXPECT_TRUE(picker->Writable());

    // The write stays open in the central, and while it does the picker must not offer another.
    picker->SendByte(kUart, kRx, engine::ByteArray(14, 1));
    EXPECT_FALSE(picker->Writable());
    EXPECT_EQ(central.OpenWrites(), 1u);

    central.FireLinkDown(Address('A'));
    Step();
    EXPECT_TRUE(DisabledButtonShown());
    EXPECT_TRUE(disconnectedGroup->ActiveSelf());
    EXPECT_FALSE(connectedGroup->ActiveSelf());
    EXPECT_TRUE(log.Contains("BLEUIController disconnected"));
}

TEST_F(BLEUIControllerTest, APickerOfALaterScreenShowsAnExistingConnectionAtOnce)
{
    BringUp();
    // The connection is made before the next picker exists. That picker gets no event for it and
    // must read the link's state when it starts.
    Connect(kRobot, "KELO:ONE");
    world.Destroy(picker->GetGameObject());
    Step();
    BuildPicker();
    EXPECT_TRUE(connectedGroup->ActiveSelf());
    EXPECT_FALSE(disconnectedGroup->ActiveSelf());
    EXPECT_EQ(picker->deviceName->GetText(), "KELO:ONE");
}

// Every world has its own link: a picker never reaches the link of another world that started
// after its own (a second window, the next screen fixture of a test run).
TEST_F(BLEUIControllerTest, APickerWritesThroughTheLinkOfItsOwnWorld)
{
    engine::World other;
    engine::FrameRunner otherRunner {other};
    testing_support::ScriptedCentral otherCentral;
    const engine::Bluetooth::Installation otherInstalled = engine::Bluetooth::Install(other, otherCentral);
    // Started after the fixture's own link, so a picker that simply took the latest link would
    // write to this one.
    other.CreateObject("BLE").AddComponent<kelo::BLEController>();
    const BLEUIController& otherPicker = other.CreateObject("Screen").AddComponent<BLEUIController>();
    otherRunner.RunFrames(1, kFrame);

    BringUp();
    Connect();
    ASSERT_TRUE(picker->Writable());
    EXPECT_FALSE(otherPicker.Writable());
    // Cleared so that just the write below is counted.
    central.calls.clear();
    picker->SendByte(kUart, kRx, engine::ByteArray(14, 0x42));
    const auto writes = [](const testing_support::ScriptedCentral& at) {
        return std::count_if(
            at.calls.begin(), at.calls.end(), [](const std::string& call) { return call.rfind("Write ", 0) == 0; });
    };
    EXPECT_EQ(writes(central), 1);
    EXPECT_EQ(writes(otherCentral), 0);
    // The second central and its installation were declared after the world and are destroyed
    // before it. Shutting the world down here ends its link while they still exist.
    other.Shutdown();
}

TEST_F(BLEUIControllerTest, ADestroyedPickerStopsListening)
{
    const auto before = link->OnConnected().HandlerCount();
    world.Destroy(picker->GetGameObject());
    Step();
    // Exactly one handler fewer: the picker's own is removed and those of others stay.
    EXPECT_EQ(link->OnConnected().HandlerCount(), before - 1);
    EXPECT_TRUE(log.Contains("BLEUIController OnDestroy"));
}

} // namespace
