/*
 * Checks how requests for a pose, speed, sound, calibration or factory reset become 14-byte
 * packets, and when these reach the link. A request waits on the device's board in the slot for
 * its kind, where a newer pose or speed replaces an older one. Waiting packets go out by urgency,
 * one at a time, at the end of a frame or as soon as the link completes a write. The fake link
 * records what is sent and lets a test decide when a write completes.
 */
#include "Quarn/Scripts/QuarnDeviceController.h"

#include "tests/Quarn/Scripts/FakePacketLink.h"
#include "tests/Quarn/Scripts/PacketHex.h"
#include "tests/Support/EngineFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace kelo {
namespace {

using testing::Hex;
using Packet = QuarnDeviceController::Packet;

TEST(QuarnDevicePacketTest, BuildsTheRobotsPacketFormats)
{
    // An angle takes two bytes, high byte first, holding 700 plus ten times the degrees: 90 gives
    // 1600, which is 06 40, and -70 gives 0. The module number is cut to its low byte, so 258 is
    // sent as 02.
    const struct {
        const char* name;
        Packet packet;
        const char* hex;
    } cases[] = {
        {"home pose", QuarnDeviceController::GetModuleControlPacket(1, 90, 90, 90, 90, 90, 90),
            "42 01 06 40 06 40 06 40 06 40 06 40 06 40"},
        {"limits", QuarnDeviceController::GetModuleControlPacket(1, 0, 170, 45, 110, 0, 0),
            "42 01 02 BC 09 60 04 7E 07 08 02 BC 02 BC"},
        {"module low byte", QuarnDeviceController::GetModuleControlPacket(258, 180, 0, 0, 0, 0, -70),
            "42 02 09 C4 02 BC 02 BC 02 BC 02 BC 00 00"},
        {"speed", QuarnDeviceController::GetSpeedSettingPacket(1, 3), "53 01 03 00 00 00 00 00 00 00 00 00 00 00"},
        {"sound", QuarnDeviceController::GetSoundSettingPacket(1, 2), "4D 01 02 00 00 00 00 00 00 00 00 00 00 00"},
        {"factory reset", QuarnDeviceController::GetFactoryInit(), "43 02 00 00 00 00 00 00 00 00 00 00 00 00"},
        {"calibration", QuarnDeviceController::GetCalibration(0, 0, 1, 0, 0, 0),
            "43 04 00 00 00 00 00 01 00 00 00 00 00 00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hex(c.packet), c.hex) << c.name;
}

TEST(QuarnDevicePacketTest, WholeDegreesTruncateTowardZeroAndSaturate)
{
    // Casting a float outside the range of int is undefined in C++, so the conversion has to stop
    // at the limits itself. The smallest int is written as a subtraction because its digits alone
    // do not fit an int.
    const struct {
        float angle;
        int expected;
    } cases[] = {{45.9f, 45}, {-5.9f, -5}, {0.99f, 0}, {3e9f, 2147483647}, {-3e9f, -2147483647 - 1}};
    for (const auto& c : cases)
        EXPECT_EQ(QuarnDeviceController::WholeDegrees(c.angle), c.expected) << c.angle;
    // NaN lies on neither side of a limit, so it needs a result of its own.
    EXPECT_EQ(QuarnDeviceController::WholeDegrees(std::numeric_limits<float>::quiet_NaN()), 0);
}

// Starts with a link that takes no writes, so requests pile up until a test opens it; after that
// it takes one write at a time. The components belong to the object in the world, and the pointers
// are just borrowed.
class QuarnDeviceControllerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        auto& object = world.CreateObject("Device");
        link = &object.AddComponent<testing::FakePacketLink>();
        device = &object.AddComponent<QuarnDeviceController>();
        device->bleUIController = link;
        link->writable = false;
        link->oneInFlight = true;
    }

    testing::FakePacketLink* link = nullptr;
    QuarnDeviceController* device = nullptr;
};

TEST_F(QuarnDeviceControllerTest, SetPoseTruncatesEachAngleAndIgnoresExtraValues)
{
    // Truncated to 45, the third angle gives 1150, or 04 7E. The seventh value has no place in the
    // packet.
    const std::vector<float> pose {0, 170, 45.9f, 110, 0, 0, 123};
    device->SetPose(1, pose);
    EXPECT_EQ(Hex(device->Board().Pose), "42 01 02 BC 09 60 04 7E 07 08 02 BC 02 BC");
}

TEST_F(QuarnDeviceControllerTest, InvalidRequestsLeaveThePendingPacketUnchanged)
{
    device->SetPose(1, std::vector<float>(6, 90));
    device->SetCalibration(1);
    // Copies, to compare with the board after the refused calls: a pose with five values, and
    // calibration indexes just outside 0 to 5.
    const Packet pose = *device->Board().Pose;
    const Packet calibration = *device->Board().Calibration;

    EXPECT_THROW(device->SetPose(1, std::vector<float>(5, 0)), engine::RangeError);
    EXPECT_THROW(device->SetCalibration(-1), engine::RangeError);
    EXPECT_THROW(device->SetCalibration(6), engine::RangeError);
    EXPECT_EQ(device->Board().Pose, pose);
    EXPECT_EQ(device->Board().Calibration, calibration);
}

TEST_F(QuarnDeviceControllerTest, SendsMostUrgentFirstOnceTheLinkIsWritable)
{
    // Queued from least to most urgent, so the order of sending cannot come from the order of the
    // calls.
    device->SetPose(1, std::vector<float>(6, 90));
    device->SetSpeed(1, 3);
    device->SetSound(1, 2);
    device->SetCalibration(4);
    device->SetFactoryInit();
    Step(1, 0.05); // several physics steps while the link is busy
    EXPECT_TRUE(link->sent.empty());
    EXPECT_TRUE(log.Lines().empty());

    const std::vector<std::string> kinds {"FactoryInit", "Calibration", "Sound", "Speed", "Pose"};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        link->Complete(); // the link is writable again: the next packet goes at once
        ASSERT_EQ(link->sent.size(), i + 1);
        // Sending a packet logs two lines, its kind and a row of dashes, hence the step of two.
        EXPECT_EQ(log.Lines()[2 * i], kinds[i]);
        EXPECT_EQ(log.Lines()[2 * i + 1], "----------");
    }
    EXPECT_EQ(Hex(link->sent[0]), "43 02 00 00 00 00 00 00 00 00 00 00 00 00");
    // Calibration index 4 sets the fifth of six two-byte flags, which ends at byte 11 counted from
    // zero.
    EXPECT_EQ(Hex(link->sent[1]), "43 04 00 00 00 00 00 00 00 00 00 01 00 00");
    EXPECT_EQ(Hex(link->sent[4]), "42 01 06 40 06 40 06 40 06 40 06 40 06 40");
    EXPECT_EQ(link->uuids,
        (std::vector<std::string> {"6e400001-b5a3-f393-e0a9-e50e24dcca9e", "6e400002-b5a3-f393-e0a9-e50e24dcca9e"}));
    EXPECT_FALSE(device->Board().Pose.has_value());

    // Nothing is pending any more, so neither a completion nor further steps may send a packet
    // again.
    link->Complete();
    Step(3);
    EXPECT_EQ(link->sent.size(), kinds.size());
}

// The kinds of the packets written so far, in order.
std::string Kinds(const testing::FakePacketLink& link)
{
    std::string kinds;
    for (const Packet& packet : link.sent) {
        // The first byte tells the kinds apart except for factory reset and calibration, which
        // share it and differ in the second byte, 2 against 4.
        const char letter = static_cast<char>(packet[0]);
        kinds += kinds.empty() ? "" : " ";
        kinds += letter == 'B' ? "Pose"
            : letter == 'S'    ? "Speed"
            : letter == 'M'    ? "Sound"
            : packet[1] == 2   ? "FactoryInit"
                               : "Calibration";
    }
    return kinds;
}

TEST_F(QuarnDeviceControllerTest, WritesAtTheLinksOwnPaceOneWriteInFlight)
{
    const std::vector<float> pose(6, 90);
    // Rows run in order on one device, and the expected text covers everything written since the
    // start of the test, not just what the row itself adds.
    const struct {
        const char* name;
        std::function<void()> act;
        const char* sent; // after act
    } cases[] = {
        {"queued while writable: nothing before the frame ends", [&] { device->SetPose(1, pose); }, ""},
        {"written at the end of that frame, with no physics step", [&] { runner.Step(0); }, "Pose"},
        {"queued while the write is in flight",
            [&] {
                device->SetSpeed(1, 2);
                device->SetPose(1, pose);
                device->SetFactoryInit();
                Step(3);
            },
            "Pose"},
        {"the completion sends the most urgent at once", [&] { link->Complete(); }, "Pose FactoryInit"},
        {"and each next completion the next", [&] { link->Complete(); }, "Pose FactoryInit Speed"},
        {"the last one", [&] { link->Complete(); }, "Pose FactoryInit Speed Pose"},
        {"a completion with nothing pending writes nothing", [&] { link->Complete(); }, "Pose FactoryInit Speed Pose"},
        {"a speed queued twice in a frame is one packet",
            [&] {
                device->SetSpeed(1, 3);
                device->SetSpeed(1, 4);
                Step();
            },
            "Pose FactoryInit Speed Pose Speed"},
    };
    link->writable = true;
    for (const auto& c : cases) {
        c.act();
        EXPECT_EQ(Kinds(*link), c.sent) << c.name;
    }
    // Speed 4 replaced 3 in its slot before the frame ended, so just the later value went out.
    EXPECT_EQ(Hex(link->sent.back()), "53 01 04 00 00 00 00 00 00 00 00 00 00 00");
}

TEST_F(QuarnDeviceControllerTest, OnlyTheNewestPoseBetweenTwoWritesIsSent)
{
    device->SetPose(1, std::vector<float>(6, 10));
    device->SetPose(1, std::vector<float>(6, 20));
    link->writable = true;
    // No write completes here, so five steps still send one packet. Its angles of 20 degrees give
    // 900, or 03 84.
    Step(5);
    ASSERT_EQ(link->sent.size(), 1u);
    EXPECT_EQ(Hex(link->sent[0]), "42 01 03 84 03 84 03 84 03 84 03 84 03 84");
}

TEST_F(QuarnDeviceControllerTest, FollowsALinkSwappedInTheLayout)
{
    device->SetSound(1, 1);
    auto& other = world.CreateObject("Other").AddComponent<testing::FakePacketLink>();
    other.oneInFlight = true;
    // The sound request was made under the old link but waits on the device's board, so the new
    // link gets it.
    device->bleUIController = &other;
    Step();
    EXPECT_EQ(Kinds(other), "Sound") << "a writable link takes what waits";
    device->SetPose(1, std::vector<float>(6, 90));
    Step();
    other.Complete();
    EXPECT_EQ(Kinds(other), "Sound Pose") << "the new link's completions drive the sending";
    link->Complete();
    EXPECT_TRUE(link->sent.empty()) << "the old link no longer does";
}

TEST_F(QuarnDeviceControllerTest, KeepsPacketsPendingWithoutALink)
{
    device->bleUIController = nullptr;
    device->SetSpeed(1, 5);
    Step(5);
    // The log gets its lines when a packet is sent, so an empty log and a filled slot show
    // together that the speed still waits.
    EXPECT_TRUE(device->Board().Speed.has_value());
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
} // namespace kelo
