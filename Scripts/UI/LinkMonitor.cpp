/*
 * Fills the link panel's labels and graph bars from the connection's counters, and does so only
 * when something they show has changed. Each frame Refresh compares the counters' revision, the
 * pending kinds and the connected robot with the copies kept from the last fill. On a difference,
 * or once the stored time is reached, it builds a LinkReport and passes it to Show, which also
 * sets the graph. Enabling the panel fills it regardless of those copies.
 */
#include "Scripts/UI/LinkMonitor.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Quarn/Scripts/QuarnDeviceController.h"
#include "Scripts/BLE/BLEController.h"

#include <algorithm>
#include <string>

namespace kelo {
namespace {

void SetText(const engine::Ref<engine::Text>& label, const std::string& text)
{
    // Labels that already show the text are left alone, so a refresh for one new figure touches
    // only what differs.
    if (engine::Text* target = label.Get(); target != nullptr && target->GetText() != text)
        target->SetText(text);
}

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

} // namespace

const BLEController* LinkMonitor::Link() const
{
    return BLEController::Of(GetWorld());
}

std::vector<DecodedPacket::Kind> LinkMonitor::Pending() const
{
    const QuarnDeviceController* controller = device.Get();
    return controller != nullptr ? LinkReport::PendingOn(controller->Board()) : std::vector<DecodedPacket::Kind> {};
}

void LinkMonitor::Close()
{
    GetGameObject().SetActive(false);
}

void LinkMonitor::OnEnable()
{
    Refresh(true);
}

void LinkMonitor::Update()
{
    if (const engine::EventSystem* input = engine::EventSystem::Current(GetWorld());
        closesOnEscape && input != nullptr && input->KeyPressed(engine::Key::Escape)) {
        Close();
        return;
    }
    Refresh(false);
}

void LinkMonitor::Refresh(bool always)
{
    const BLEController* link = Link();
    if (link == nullptr)
        return;
    const double now = GetWorld().Frames().Now();
    const LinkCounters& counters = link->Counters();
    std::vector<DecodedPacket::Kind> pending = Pending();
    const DeviceObject* robot = link->ConnectedDevice();
    const bool timeMoved = _nextChange && now >= *_nextChange;
    // The first test catches a robot coming or going, the second another one taking its place.
    const bool robotChanged = (robot != nullptr) != _robot.has_value() || (robot != nullptr && *robot != *_robot);
    if (always || timeMoved || robotChanged || counters.Revision() != _revision || pending != _pending) {
        _revision = counters.Revision();
        _pending = std::move(pending);
        _robot = robot != nullptr ? std::optional<DeviceObject>(*robot) : std::nullopt;
        // The report reads the kinds from _pending, because the local vector was moved from above.
        Show(LinkReport(counters, robot, _pending, now));
        _nextChange = counters.NextRateChange(now);
    }
    // The graph slides on with the clock alone; everything else changes with a report, which
    // brings its own frame.
    if (_nextChange)
        GetWorld().Frames().RequestFrameAt(*_nextChange);
}

void LinkMonitor::Show(const LinkReport& report)
{
    const auto& figures = report.Figures();
    for (std::size_t i = 0; i < figures.size() && i < values.size(); ++i)
        SetText(values[i], figures[i].value);
    const auto& recent = report.RecentPackets();
    // The packets are listed back to front, so the report's last one stands on the top line.
    SetText(recentPackets, recent.empty() ? "No packet written yet" : Lines({recent.rbegin(), recent.rend()}));
    ShowGraph(report);
}

void LinkMonitor::ShowGraph(const LinkReport& report)
{
    const auto& rates = report.PacketsPerSecond();
    // A full bar is the busiest second of the minute, said beside the graph.
    const int peak = std::max(1, *std::max_element(rates.begin(), rates.end()));
    SetText(graphScale, std::to_string(peak) + "/s");
    // The peak is at least 1, so a minute without packets does not divide by zero. With a peak of
    // 8 and a fullBar of 100, a second with 2 packets gets a bar 25 high.
    for (std::size_t i = 0; i < bars.size() && i < rates.size(); ++i)
        if (engine::RectTransform* bar = bars[i].Get())
            bar->SetSizeDelta({barWidth, fullBar * static_cast<float>(rates[i]) / static_cast<float>(peak)});
}

} // namespace kelo
