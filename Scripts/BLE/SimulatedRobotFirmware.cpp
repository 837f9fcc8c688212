/*
 * Plays the robot's side of a simulated link: packets arrive through a subscription, are decoded
 * and kept, and may change the pose or speed the servos follow. Nothing moves on a timer; the
 * angles are worked out on demand, by advancing from the last known time to the one asked for.
 */
#include "Scripts/BLE/SimulatedRobotFirmware.h"

#include "DataModel/RobotConstants.h"
#include "Quarn/Scripts/PacketHex.h"
#include "Quarn/Scripts/QuarnPacketDecoder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace kelo {
namespace {
// Seconds since the epoch now: when the packet really reached the robot, to set beside the
// input event that sent it.
double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

} // namespace

SimulatedRobotFirmware::SimulatedRobotFirmware(engine::SimulatedRobot& robot)
    : _address(robot.Address())
{
    _angles.fill(RobotConstants::kHomeAngle);
    _target.fill(RobotConstants::kHomeAngle);
    _subscription = robot.OnPacketReceived().Subscribe(
        [this](double time, const engine::ByteArray& bytes) { OnPacket(time, bytes); });
}

std::string SimulatedRobotFirmware::LogLine(
    double time, double wallSeconds, const std::string& address, const Received& packet)
{
    char seconds[64];
    std::snprintf(seconds, sizeof seconds, "%.3f %.6f", time, wallSeconds);
    return std::string(seconds) + " " + address + " " + PacketHex::Format(packet.bytes) + " "
        + packet.decoded.Describe();
}

void SimulatedRobotFirmware::OnPacket(double time, const std::vector<uint8_t>& bytes)
{
    // Movement up to this moment is settled first, with the old target and speed, before the
    // packet changes them.
    Advance(time);
    const Received& packet = _received.emplace_back(Received {time, bytes, QuarnPacketDecoder::Decode(bytes)});
    if (_log != nullptr)
        *_log << LogLine(time, WallSeconds(), _address, packet) << std::endl;
    const DecodedPacket& decoded = packet.decoded;
    // Other kinds are recorded but move nothing; a factory reset leaves the speed level as it was.
    if (decoded.kind == DecodedPacket::Kind::Pose)
        std::transform(decoded.Angles.begin(), decoded.Angles.end(), _target.begin(),
            [](int angle) { return static_cast<float>(angle); });
    else if (decoded.kind == DecodedPacket::Kind::Speed)
        _speedLevel = decoded.Value;
    else if (decoded.kind == DecodedPacket::Kind::FactoryReset)
        _target.fill(RobotConstants::kHomeAngle);
}

void SimulatedRobotFirmware::Advance(double time)
{
    // The servos turn at the rate the physics model follows too.
    const float step = RobotConstants::AngleRate(_speedLevel) * static_cast<float>(std::max(0.0, time - _time));
    // Time does not run backwards: an earlier time gives a step of 0 and leaves _time alone.
    _time = std::max(_time, time);
    for (std::size_t axis = 0; axis < _angles.size(); ++axis) {
        const float distance = _target[axis] - _angles[axis];
        // With a step of 30, a distance of 90 moves 30 and one of -10 moves -10, landing on the
        // target.
        _angles[axis] += std::clamp(distance, -step, step);
    }
}

std::array<float, 6> SimulatedRobotFirmware::Angles(double time)
{
    Advance(time);
    return _angles;
}

} // namespace kelo
