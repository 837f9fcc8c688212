/*
 * Checks how robot commands become 14-byte packets and when they are sent. The first tests compare
 * the static packet builders and the angle rounding with fixed values. The fixture then joins a
 * controller to a fake link in a small world: setters put packets on a board, physics steps move
 * them to the link once it is writable, and the fake records what was sent.
 */
#include "Quarn/Scripts/QuarnDeviceController.h"

#include "tests/Quarn/Scripts/FakePacketLink.h"
#include "tests/Quarn/Scripts/PacketHex.h"
#include "tests/Support/EngineFixture.h"

namespace kelo {
namespace {

using testing::Hex;
using Packet = QuarnDeviceController::Packet;

TEST(QuarnDevicePacketTest, BuildsTheRobotsPacketFormats)
{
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
    // Converting a float outside the range of int is undefined in C++, so such values must be
    // limited first, and NaN needs its own answer, 0. The smallest int is written as a subtraction
    // because 2147483648 does not fit an int.
    const struct {
        float angle;
        int expected;
    } cases[] = {{45.9f, 45}, {-5.9f, -5}, {0.99f, 0}, {3e9f, 2147483647}, {-3e9f, -2147483647 - 1}};
    for (const auto& c : cases)
        EXPECT_EQ(QuarnDeviceController::WholeDegrees(c.angle), c.expected) << c.angle;
    EXPECT_EQ(QuarnDeviceController::WholeDegrees(std::numeric_limits<float>::quiet_NaN()), 0);
}

class QuarnDeviceControllerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        auto& object = world.CreateObject("Device");
        link = &object.AddComponent<testing::FakePacketLink>();
        device = &object.AddComponent<QuarnDeviceController>();
        device->bleUIController = link;
        // The link starts out busy, so packets stay on the board until a test makes it writable.
        link->writable = false;
    }

    testing::FakePacketLink* link = nullptr;
    QuarnDeviceController* device = nullptr;
};

TEST_F(QuarnDeviceControllerTest, SetPoseTruncatesEachAngleAndIgnoresExtraValues)
{
    // The fraction goes before scaling: 45.9 becomes 45 and then 1150, which is 04 7E, where
    // scaling first would give 1159. The seventh value is ignored.
    const std::vector<float> pose {0, 170, 45.9f, 110, 0, 0, 123};
    device->SetPose(1, pose);
    EXPECT_EQ(Hex(device->Board().Pose), "42 01 02 BC 09 60 04 7E 07 08 02 BC 02 BC");
}

TEST_F(QuarnDeviceControllerTest, InvalidRequestsLeaveThePendingPacketUnchanged)
{
    device->SetPose(1, std::vector<float>(6, 90));
    device->SetCalibration(1);
    // Copies are taken here because the board itself is what the refused calls might change.
    const Packet pose = *device->Board().Pose;
    const Packet calibration = *device->Board().Calibration;

    // Five angles are one too few, and the calibration index runs from 0 to 5. A refused call must
    // throw before it touches the packet that waits.
    EXPECT_THROW(device->SetPose(1, std::vector<float>(5, 0)), engine::RangeError);
    EXPECT_THROW(device->SetCalibration(-1), engine::RangeError);
    EXPECT_THROW(device->SetCalibration(6), engine::RangeError);
    EXPECT_EQ(device->Board().Pose, pose);
    EXPECT_EQ(device->Board().Calibration, calibration);
}

TEST_F(QuarnDeviceControllerTest, SendsOnePacketPerPhysicsStepMostUrgentFirst)
{
    // The requests are made in the reverse of the sending order, so the test would fail if packets
    // simply left in the order they came.
    device->SetPose(1, std::vector<float>(6, 90));
    device->SetSpeed(1, 3);
    device->SetSound(1, 2);
    device->SetCalibration(4);
    device->SetFactoryInit();
    Step(1, 0.05); // several physics steps while the link is busy
    EXPECT_TRUE(link->sent.empty());
    EXPECT_TRUE(log.Lines().empty());

    link->writable = true;
    const std::vector<std::string> kinds {"FactoryInit", "Calibration", "Sound", "Speed", "Pose"};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        runner.Step(0.01); // exactly one physics step
        ASSERT_EQ(link->sent.size(), i + 1);
        EXPECT_EQ(log.Lines()[2 * i], kinds[i]);
    }
    EXPECT_EQ(Hex(link->sent[0]), "43 02 00 00 00 00 00 00 00 00 00 00 00 00");
    // Index 4 sets the fifth two-byte value after the first two bytes to 1.
    EXPECT_EQ(Hex(link->sent[1]), "43 04 00 00 00 00 00 00 00 00 00 01 00 00");
    EXPECT_EQ(Hex(link->sent[4]), "42 01 06 40 06 40 06 40 06 40 06 40 06 40");
    EXPECT_EQ(link->uuids,
        (std::vector<std::string> {"6e400001-b5a3-f393-e0a9-e50e24dcca9e", "6e400002-b5a3-f393-e0a9-e50e24dcca9e"}));
    EXPECT_FALSE(device->Board().Pose.has_value());

    // A sent packet is taken off the board, so further steps send nothing again.
    Step(3);
    EXPECT_EQ(link->sent.size(), kinds.size());
}

TEST_F(QuarnDeviceControllerTest, OnlyTheNewestPoseBetweenTwoWritesIsSent)
{
    device->SetPose(1, std::vector<float>(6, 10));
    // The board holds one pose, so the second call replaces the first. Only 20 degrees goes out,
    // as (20 + 70) * 10 = 900, which is 03 84.
    device->SetPose(1, std::vector<float>(6, 20));
    link->writable = true;
    Step(5);
    ASSERT_EQ(link->sent.size(), 1u);
    EXPECT_EQ(Hex(link->sent[0]), "42 01 03 84 03 84 03 84 03 84 03 84 03 84");
}

TEST_F(QuarnDeviceControllerTest, KeepsPacketsPendingWithoutALink)
{
    // Having no link is treated like a busy one: the steps neither fail nor log, and the packet
    // stays on the board.
    device->bleUIController = nullptr;
    device->SetSpeed(1, 5);
    Step(5);
    EXPECT_TRUE(device->Board().Speed.has_value());
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
} // namespace kelo
