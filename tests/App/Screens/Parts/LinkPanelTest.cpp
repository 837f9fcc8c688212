/*
 * Checks the link panel, its indicator and the figures they show against writes whose outcome the
 * test decides. A packet goes out through the link or the device controller, the scripted central
 * then reports it written or failed, and the frame stepped after that brings the result to the
 * labels, the graph and the indicator's dot. The panel is filled in while it is shown, and asks
 * for frames only while the last minute holds a write.
 */
#include "App/Screens/Parts/LinkPanel.h"

#include "App/Theme.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Quarn/Scripts/QuarnDeviceController.h"
#include "Scripts/UI/BLEUIController.h"
#include "Scripts/UI/LinkIndicator.h"
#include "Scripts/UI/LinkMonitor.h"
#include "tests/Scripts/BLE/BLELinkFixture.h"
#include "tests/Support/Click.h"

#include <string>

namespace kelo {
namespace {

// The link monitor on a canvas of its own, over a link on a scripted central.
class LinkPanelTest : public testing_support::BLELinkFixture {
protected:
    void SetUp() override
    {
        BLELinkFixture::SetUp();
        world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        engine::GameObject& canvas = UiFactory::MakeCanvas(world, "Menu").GetGameObject();
        device = &world.CreateObject("Device").AddComponent<QuarnDeviceController>();
        device->bleUIController
            = engine::Ref<IPacketLink>(world.CreateObject("Picker").AddComponent<BLEUIController>());
        // Built and given a frame before the link comes up, so the panel has to pick up the
        // connection by itself.
        panel = &LinkPanel::Build(canvas, {{1, 1}, {-16, -16}, {320, 48}, {1, 1}}, *device);
        Step();
        BringUp();
        Connect();
    }

    std::string Value(const std::string& label)
    {
        return panel->Find("Link Body/" + label + " Value")->GetComponent<engine::Text>()->GetText();
    }
    std::string Recent() { return panel->Find("Link Body/Recent Packets")->GetComponent<engine::Text>()->GetText(); }
    float BarHeight(int second)
    {
        // Bar 60 is the current second and bar 59 the one before it.
        return engine::RectTransform::Of(*panel->Find("Link Body/Packet Rate Graph/Bar " + std::to_string(second)))
            .Height();
    }
    void Open()
    {
        testing_support::Click(*world.Find("Link Indicator")->GetComponent<engine::Button>());
        Step();
    }
    void Write(const QuarnDeviceController::Packet& packet)
    {
        // The first frame passes with the write in flight, then the central answers and the second
        // frame delivers the answer. Two frames of 1/60 s make the 33 ms that the figures show.
        link->SendByte(kUart, kRx, packet);
        Step();
        central.FireWritten();
        Step();
    }
    void Press(engine::Key key)
    {
        engine::InputQueue& input = engine::EventSystem::Current(world)->Input();
        input.KeyDown(key);
        input.KeyUp(key);
        Step();
    }
    engine::Vec4 Dot() { return world.Find("Link Indicator")->Find("Link Dot")->GetComponent<engine::Image>()->color; }

    QuarnDeviceController* device = nullptr;
    engine::GameObject* panel = nullptr;
};

TEST_F(LinkPanelTest, TheIndicatorOpensThePanelWithTheLinksOwnFigures)
{
    link->StartScan();
    // The signal shown later is the one of this advertisement, so it has to arrive before the
    // panel is read.
    central.FireAdvertising(kRobot, "KELO:ONE", -58);
    Step();
    Write(QuarnDeviceController::GetSpeedSettingPacket(1, 3));
    EXPECT_FALSE(panel->ActiveSelf());
    Open();
    ASSERT_TRUE(panel->ActiveInHierarchy());
    EXPECT_EQ(Value("Robot"), std::string("KELO:ONE (") + kRobot + ")");
    EXPECT_EQ(Value("Signal"), "-58 dBm as last scanned, just after it connected");
    EXPECT_EQ(Value("Sent"), "1 packet in the last minute, at most 1 a second");
    EXPECT_EQ(Value("Round trip"), "median 33 ms, worst 33 ms over the last 1 write");
    EXPECT_EQ(Value("Failed writes"), "0");
    EXPECT_EQ(Recent(), "speed module 1: 3 (written in 33 ms)");
    EXPECT_GT(BarHeight(60), 100) << "the busiest second fills the graph";
    EXPECT_EQ(BarHeight(59), 0);
}

TEST_F(LinkPanelTest, ItFollowsWritesAsTheyHappenNewestFirstWithTheKindsPendingAndInFlight)
{
    Open();
    EXPECT_EQ(Value("In flight"), "none");
    EXPECT_EQ(Recent(), "No packet written yet");
    device->SetSpeed(1, 2);
    Step(2);
    EXPECT_EQ(Value("In flight"), "1 write (speed)");
    // The speed is in flight; the pose waits on the device controller's board.
    const float pose[] = {90, 90, 90, 90, 90, 90};
    device->SetPose(1, pose);
    Step();
    EXPECT_EQ(Value("In flight"), "1 write (speed)");
    EXPECT_EQ(Value("Pending"), "pose");
    // The answer to the speed frees the link, so within one frame the pose moves from pending to
    // in flight.
    central.FireWritten();
    Step();
    EXPECT_EQ(Value("Pending"), "none");
    EXPECT_EQ(Value("In flight"), "1 write (pose)");
    log.ExpectError(BLEController::PollLine("BLE Error: Failed: Not connected"));
    central.FireWriteFailed("Failed: Not connected");
    Step();
    EXPECT_EQ(Value("Failed writes"), "1");
    // The speed went out in the first of the two frames stepped after SetSpeed; the three frames
    // from there to its answer make 50 ms.
    EXPECT_EQ(Recent(), "pose module 1: 90 90 90 90 90 90 (failed)\nspeed module 1: 2 (written in 50 ms)");
}

TEST_F(LinkPanelTest, FramesAreAskedForOnlyWhileShownAndTheLastMinuteHoldsAWrite)
{
    Write(QuarnDeviceController::GetFactoryInit());
    EXPECT_EQ(world.Frames().NextRequestedTime(), std::nullopt) << "hidden, it asks for nothing";
    Open();
    const double now = world.Frames().Now();
    ASSERT_TRUE(world.Frames().NextRequestedTime());
    // The next whole second: at 2.4 s a frame is asked for at 3.0 s.
    EXPECT_DOUBLE_EQ(*world.Frames().NextRequestedTime(), std::floor(now) + 1) << "the graph moves on a second later";
    // 3600 frames of 1/60 s are a minute, which carries the write out of the graph.
    Step(60 * 60);
    EXPECT_EQ(Value("Sent"), "no packet in the last minute");
    EXPECT_EQ(BarHeight(1), 0);
    Step();
    EXPECT_EQ(world.Frames().NextRequestedTime(), std::nullopt) << "an empty minute needs no more frames";
    Press(engine::Key::Escape);
    EXPECT_FALSE(panel->ActiveSelf());
    Write(QuarnDeviceController::GetFactoryInit());
    EXPECT_EQ(Value("Sent"), "no packet in the last minute") << "nothing is filled in while hidden";
    EXPECT_EQ(world.Frames().NextRequestedTime(), std::nullopt);
    // The write made while the panel was hidden is counted on opening, so the figures are gathered
    // whether or not it is shown.
    Open();
    EXPECT_EQ(Value("Sent"), "1 packet in the last minute, at most 1 a second") << "opened again, it is up to date";
}

TEST_F(LinkPanelTest, TheIndicatorsDotSaysWhetherARobotIsThereAndWhetherItsLastWriteWentWrong)
{
    EXPECT_EQ(Dot(), Theme::kAxisY) << "connected";
    log.ExpectError(BLEController::PollLine("BLE Error: Failed: Not connected"));
    link->SendByte(kUart, kRx, QuarnDeviceController::GetFactoryInit());
    central.FireWriteFailed("Failed: Not connected");
    Step();
    EXPECT_EQ(Dot(), Theme::kWarning) << "the last write failed";
    Write(QuarnDeviceController::GetFactoryInit());
    EXPECT_EQ(Dot(), Theme::kAxisY) << "a write went through again";
    // A lost link outweighs the good write before it: the dot goes dim although the last write
    // went through.
    central.FireLinkDown(kRobot);
    Step();
    EXPECT_EQ(Dot(), Theme::kTextDim) << "no robot";
}

} // namespace
} // namespace kelo
