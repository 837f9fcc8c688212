/*
 * Builds fixed-size command packets and feeds them to the link one by one. A Set method stores its
 * packet in the board, replacing a pending one of the same kind, and requests a send at the end of
 * the frame. SendNext, run then or when the link reports that it is writable, takes out the most
 * urgent packet and writes it. Update follows a changed link and repeats the request while
 * anything is pending.
 */
#include "Quarn/Scripts/QuarnDeviceController.h"

#include "Engine/Core/Errors.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"

#include <cmath>
#include <limits>
#include <utility>

namespace kelo {
namespace {

constexpr const char* kSeparator = "----------";

// Writes the encoded angle high byte first; 64-bit arithmetic keeps the low 16 bits of
// what 32-bit wrapping would give without overflowing.
void PutAngle(QuarnDeviceController::Packet& packet, std::size_t offset, int wholeDegrees)
{
    // 90 degrees gives 1600, or 0x0640, stored as 06 40; -70 gives 0, and lower angles wrap around
    // in 16 bits.
    const auto encoded = static_cast<uint32_t>(static_cast<int64_t>(wholeDegrees) * 10 + 700);
    packet[offset] = static_cast<uint8_t>(encoded >> 8);
    packet[offset + 1] = static_cast<uint8_t>(encoded);
}

QuarnDeviceController::Packet Command(char letter, int second, int third)
{
    // Bytes that a command does not set stay zero, so every packet has the full length.
    QuarnDeviceController::Packet packet(QuarnDeviceController::kPacketSize, 0);
    packet[0] = static_cast<uint8_t>(letter);
    packet[1] = static_cast<uint8_t>(second);
    packet[2] = static_cast<uint8_t>(third);
    return packet;
}

} // namespace

QuarnDeviceController::Packet QuarnDeviceController::GetModuleControlPacket(
    int module, int axis_1, int axis_2, int axis_3, int axis_4, int axis_5, int axis_6)
{
    Packet packet = Command('B', module, 0);
    const int axes[] = {axis_1, axis_2, axis_3, axis_4, axis_5, axis_6};
    // The six angles fill bytes 2 to 13, the rest of the packet, overwriting the zero passed as
    // third byte.
    for (std::size_t i = 0; i < 6; ++i)
        PutAngle(packet, 2 + 2 * i, axes[i]);
    return packet;
}

QuarnDeviceController::Packet QuarnDeviceController::GetSpeedSettingPacket(int module, int speed)
{
    return Command('S', module, speed);
}

QuarnDeviceController::Packet QuarnDeviceController::GetSoundSettingPacket(int module, int sound)
{
    return Command('M', module, sound);
}

QuarnDeviceController::Packet QuarnDeviceController::GetFactoryInit()
{
    return Command('C', 0x02, 0);
}

QuarnDeviceController::Packet QuarnDeviceController::GetCalibration(
    uint8_t axis_1, uint8_t axis_2, uint8_t axis_3, uint8_t axis_4, uint8_t axis_5, uint8_t axis_6)
{
    Packet packet = Command('C', 0x04, 0);
    const uint8_t flags[] = {axis_1, axis_2, axis_3, axis_4, axis_5, axis_6};
    // Each flag goes into the second byte of its axis's pair: index 0 in byte 3, index 2 in byte
    // 7, index 5 in byte 13.
    for (std::size_t i = 0; i < 6; ++i)
        packet[3 + 2 * i] = flags[i];
    return packet;
}

int QuarnDeviceController::WholeDegrees(float angle)
{
    // A plain cast of NaN or of a value beyond the int range is undefined.
    if (std::isnan(angle))
        return 0;
    // A double holds both int limits exactly, which a float cannot, so the comparisons below are
    // exact. 89.9 becomes 89 and -0.5 becomes 0.
    const double whole = std::trunc(static_cast<double>(angle));
    if (whole >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (whole <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

QuarnDeviceController::Packet QuarnDeviceController::PosePacket(int module, std::span<const float> pose)
{
    if (pose.size() < 6)
        throw engine::RangeError("a pose packet needs six angles, got " + std::to_string(pose.size()));
    return GetModuleControlPacket(module, WholeDegrees(pose[0]), WholeDegrees(pose[1]), WholeDegrees(pose[2]),
        WholeDegrees(pose[3]), WholeDegrees(pose[4]), WholeDegrees(pose[5]));
}

QuarnDeviceController::Packet QuarnDeviceController::CalibrationPacket(int index)
{
    if (index < 0 || index > 5)
        throw engine::RangeError("calibration index outside 0..5: " + std::to_string(index));
    uint8_t flags[6] = {};
    flags[index] = 1;
    return GetCalibration(flags[0], flags[1], flags[2], flags[3], flags[4], flags[5]);
}

void QuarnDeviceController::SetPose(int module, std::span<const float> pose)
{
    // The packet is built before the assignment, so a pose that is too short throws and leaves the
    // pending one in place.
    _board.Pose = PosePacket(module, pose);
    SendAtEndOfFrame();
}

void QuarnDeviceController::SetSpeed(int module, int speed)
{
    _board.Speed = GetSpeedSettingPacket(module, speed);
    SendAtEndOfFrame();
}

void QuarnDeviceController::SetSound(int module, int sound)
{
    _board.Sound = GetSoundSettingPacket(module, sound);
    SendAtEndOfFrame();
}

void QuarnDeviceController::SetFactoryInit()
{
    _board.FactoryInit = GetFactoryInit();
    SendAtEndOfFrame();
}

void QuarnDeviceController::SetCalibration(int index)
{
    _board.Calibration = CalibrationPacket(index);
    SendAtEndOfFrame();
}

QuarnDeviceController::PendingSlot QuarnDeviceController::MostUrgent()
{
    // The first filled slot in send order wins: with Sound and Pose pending, Sound is returned.
    // The result points into the board, so the caller can empty the slot through it.
    for (const PacketBoard::Slot& slot : PacketBoard::kSendOrder) {
        if ((_board.*slot.packet).has_value())
            return {slot.name, &(_board.*slot.packet)};
    }
    return {};
}

bool QuarnDeviceController::AnyPending() const
{
    // Must name every kind in the send order; one left out here would not make Update request a
    // send.
    return _board.FactoryInit || _board.Calibration || _board.Sound || _board.Speed || _board.Pose;
}

void QuarnDeviceController::Update()
{
    Follow(bleUIController.Get());
    if (AnyPending())
        SendAtEndOfFrame();
}

void QuarnDeviceController::Follow(IPacketLink* link)
{
    // Keeps a live subscription to the same link; a changed link or a lost connection leads to a
    // new one.
    if (_followed.Get() == link && _writable.Connected())
        return;
    _followed = link != nullptr ? engine::Ref<IPacketLink>(link) : engine::Ref<IPacketLink>();
    _writable = link != nullptr ? link->OnWritable().Subscribe([self = engine::Ref<QuarnDeviceController>(*this)] {
        if (QuarnDeviceController* device = self.Get())
            device->SendNext();
    })
                                : engine::Connection();
}

void QuarnDeviceController::SendAtEndOfFrame()
{
    // Sets the flag and reads its old value in one step, so later requests in the same frame stop
    // here.
    if (std::exchange(_sendWaiting, true))
        return;
    GetWorld().RunAtEndOfFrame([self = engine::Ref<QuarnDeviceController>(*this)] {
        if (QuarnDeviceController* device = self.Get()) {
            // Cleared before sending, so that a request made during the send can schedule another
            // run.
            device->_sendWaiting = false;
            device->SendNext();
        }
    });
}

void QuarnDeviceController::SendNext()
{
    IPacketLink* link = bleUIController.Get();
    // The link may have been swapped since the last Update.
    Follow(link);
    // The packet stays on the board, to be tried again when the link turns writable or by a later
    // Update.
    if (!link || !link->Writable())
        return;
    const PendingSlot pending = MostUrgent();
    if (!pending.slot)
        return;
    Packet packet = std::move(**pending.slot);
    // Moving the packet out leaves the optional filled, so it must be reset or an emptied packet
    // would count as pending. Doing so before the write also keeps a packet queued during that
    // call from being wiped.
    pending.slot->reset();
    engine::Log::Info(pending.name);
    engine::Log::Info(kSeparator);
    link->SendByte(_serviceUUID, _charactUUID, packet);
}

} // namespace kelo
