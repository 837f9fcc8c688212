#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Text.h"
#include "Scripts/BLE/LinkReport.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class RectTransform;
}

namespace kelo {

class BLEController;
class QuarnDeviceController;

// The link panel's figures, read from the link's own counters while the panel is shown: they
// are filled in when something changed, and a frame is asked for only when the rate graph
// moves on by time alone (once a second while the last minute holds a write).
class LinkMonitor : public engine::Component {
public:
    // The screen's device controller, whose board holds the pending packets; may be absent.
    engine::Ref<QuarnDeviceController> device;
    // Escape closes the panel; off where the screen's shortcuts close it with their other panels,
    // so that one press never closes two.
    bool closesOnEscape = true;
    // One line per figure of LinkReport, in its order.
    std::vector<engine::Ref<engine::Text>> values;
    engine::Ref<engine::Text> recentPackets;
    // The graph's bars, the oldest second first, and the height of a full one.
    std::vector<engine::Ref<engine::RectTransform>> bars;
    float fullBar = 100;
    float barWidth = 4;
    // The packets per second a full bar stands for.
    engine::Ref<engine::Text> graphScale;

    void Close();

protected:
    void OnEnable() override;
    void Update() override;

private:
    const BLEController* Link() const;
    std::vector<DecodedPacket::Kind> Pending() const;
    // Fills in the figures when the counters, the pending kinds or the second changed.
    void Refresh(bool always);
    void Show(const LinkReport& report);
    void ShowGraph(const LinkReport& report);

    std::uint64_t _revision = 0;
    std::vector<DecodedPacket::Kind> _pending;
    std::optional<DeviceObject> _robot;
    std::optional<double> _nextChange;
};

} // namespace kelo
