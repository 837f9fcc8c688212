#pragma once

#include "Engine/Bluetooth/BleTypes.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Ref.h"
#include "Quarn/Scripts/IPacketLink.h"
#include "Quarn/Scripts/PacketBoard.h"

#include <span>
#include <string>

namespace kelo {

// Turns robot commands into 14-byte packets, keeps the newest of each kind and sends the most
// urgent one as soon as the link can take it: when the link says it is writable again (from
// the pump that delivered the completion), and at the end of a frame in which a packet was
// queued while it was writable. One write is in flight at a time.
class QuarnDeviceController : public engine::Component {
public:
    using Packet = PacketBoard::Packet;
    static constexpr std::size_t kPacketSize = 14;

    engine::Ref<IPacketLink> bleUIController;

    static Packet GetModuleControlPacket(
        int module, int axis_1, int axis_2, int axis_3, int axis_4, int axis_5, int axis_6);
    static Packet GetSpeedSettingPacket(int module, int speed);
    static Packet GetSoundSettingPacket(int module, int sound);
    static Packet GetFactoryInit();
    static Packet GetCalibration(
        uint8_t axis_1, uint8_t axis_2, uint8_t axis_3, uint8_t axis_4, uint8_t axis_5, uint8_t axis_6);
    // Whole degrees of a float angle, truncated toward zero and saturated to the int range.
    static int WholeDegrees(float angle);
    // The pose packet of the first six angles, each truncated to whole degrees; fewer than six
    // is a range error.
    static Packet PosePacket(int module, std::span<const float> pose);
    // The calibration packet flagging axis `index` (0..5, else a range error).
    static Packet CalibrationPacket(int index);

    void SetPose(int module, std::span<const float> pose);
    void SetSpeed(int module, int speed);
    void SetSound(int module, int sound);
    void SetFactoryInit();
    void SetCalibration(int index);

    const PacketBoard& Board() const { return _board; }

protected:
    // Follows a link swapped in the layout, and sends what waits on one that is writable.
    void Update() override;

private:
    struct PendingSlot {
        const char* name = nullptr;
        std::optional<Packet>* slot = nullptr;
    };
    PendingSlot MostUrgent();
    bool AnyPending() const;
    void Follow(IPacketLink* link);
    // Once per frame, at its end, so that several requests of a frame make one write.
    void SendAtEndOfFrame();
    void SendNext();

    // The robot's serial-over-BLE service and the characteristic it receives on.
    std::string _serviceUUID = engine::kNordicUartService;
    std::string _charactUUID = engine::kNordicUartRx;
    PacketBoard _board;
    engine::Ref<IPacketLink> _followed;
    engine::Connection _writable;
    bool _sendWaiting = false;
};

} // namespace kelo
