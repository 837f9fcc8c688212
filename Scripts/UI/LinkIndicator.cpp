#include "Scripts/UI/LinkIndicator.h"

#include "Scripts/BLE/BLEController.h"

namespace kelo {

LinkIndicator::State LinkIndicator::Current() const
{
    const BLEController* link = BLEController::Of(GetWorld());
    if (link == nullptr || link->ConnectedDevice() == nullptr)
        return State::NoRobot;
    const auto& recent = link->Counters().Recent();
    const bool failed = !recent.empty()
        && (recent.back().outcome == LinkCounters::Outcome::Failed
            || recent.back().outcome == LinkCounters::Outcome::Lost);
    return failed ? State::LastWriteFailed : State::Connected;
}

engine::Vec4 LinkIndicator::ColorOf(State state) const
{
    switch (state) {
    case State::NoRobot:
        break;
    case State::Connected:
        return connectedColor;
    case State::LastWriteFailed:
        return failedColor;
    }
    return noRobotColor;
}

void LinkIndicator::Start()
{
    Update();
}

void LinkIndicator::Update()
{
    // Set only on a change: the dot is on screen all the time and must not keep a frame coming.
    engine::Image* image = dot.Get();
    const engine::Vec4 color = ColorOf(Current());
    if (image != nullptr && image->color != color)
        image->color = color;
}

} // namespace kelo
