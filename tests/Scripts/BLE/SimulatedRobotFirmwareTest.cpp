/*
 * Feeds packets straight into a simulated robot, without link or world, and checks how the
 * firmware acts on them. The firmware attaches to the robot on construction, so it must exist
 * before the first Receive. Time is passed in by hand, which makes servo movement exact.
 */
#include "Scripts/BLE/SimulatedRobotFirmware.h"
#include "Quarn/Scripts/QuarnDeviceController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>

namespace {

using kelo::QuarnDeviceController;
using kelo::SimulatedRobotFirmware;

std::vector<uint8_t> Bytes(const QuarnDeviceController::Packet& packet)
{
    return {packet.begin(), packet.end()};
}

// Servos start at 90 and have 50 degrees to go, one down and one up. After a second level 3 has
// moved 37.2, to 52.8 and 127.2, while levels 5 and 9 have arrived and stop at the target.
TEST(SimulatedRobotFirmwareTest, ServosWalkTowardThePoseAtTheSpeedLevelsRate)
{
    struct Case {
        int level;
        float degreesAfterOneSecond;
    };
    for (const Case c : {Case {1, 9.3f}, Case {3, 37.2f}, Case {5, 50.0f}, Case {9, 50.0f}}) {
        SCOPED_TRACE(c.level);
        engine::SimulatedRobot robot(1);
        SimulatedRobotFirmware firmware(robot);
        // Sent before the pose, so the whole second runs at this level.
        robot.Receive(1.0, Bytes(QuarnDeviceController::GetSpeedSettingPacket(1, c.level)));
        robot.Receive(1.0, Bytes(QuarnDeviceController::GetModuleControlPacket(1, 40, 90, 90, 90, 90, 140)));
        const auto angles = firmware.Angles(2.0);
        EXPECT_NEAR(angles[0], 90 - c.degreesAfterOneSecond, 1e-3);
        EXPECT_NEAR(angles[5], 90 + c.degreesAfterOneSecond, 1e-3);
        EXPECT_EQ(angles[1], 90);
    }
}

TEST(SimulatedRobotFirmwareTest, DecodesAndLogsEveryPacketItReceives)
{
    engine::SimulatedRobot robot(2);
    SimulatedRobotFirmware firmware(robot);
    std::ostringstream log;
    firmware.SetLog(&log);
    const auto wallNow
        = [] { return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count(); };
    // Taken on both sides of the delivery, so the logged wall time must fall between them.
    const double before = wallNow();
    robot.Receive(0.25, Bytes(QuarnDeviceController::GetCalibration(0, 0, 1, 0, 0, 0)));
    const double after = wallNow();
    // A packet that can't be decoded is still recorded, only marked invalid.
    robot.Receive(0.5, {0x58, 0x01});
    ASSERT_EQ(firmware.ReceivedPackets().size(), 2u);
    // The game time it was due at, the wall time of its delivery, then what arrived.
    std::istringstream line(log.str().substr(0, log.str().find('\n')));
    std::string due, rest;
    double delivered = 0;
    line >> due >> delivered;
    // Extraction stops before the space, so the rest begins with one.
    std::getline(line, rest);
    EXPECT_EQ(due, "0.250");
    EXPECT_GE(delivered, before - 1e-6);
    EXPECT_LE(delivered, after + 1e-6);
    // The third of the six pairs after 43 04 holds the 1, hence axis 3.
    EXPECT_EQ(rest, " " + robot.Address() + " 43 04 00 00 00 00 00 01 00 00 00 00 00 00 calibration axis 3");
    EXPECT_FALSE(firmware.ReceivedPackets()[1].decoded.IsValid());

    // A factory reset sends the servos home.
    robot.Receive(1.0, Bytes(QuarnDeviceController::GetModuleControlPacket(1, 10, 10, 10, 10, 10, 10)));
    robot.Receive(1.0, Bytes(QuarnDeviceController::GetFactoryInit()));
    EXPECT_EQ(firmware.Target()[3], 90);
}

} // namespace
