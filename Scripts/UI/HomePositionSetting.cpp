/*
 * Shows the arm's axis angles as whole degrees and steps them from the number shown. The labels
 * and MoveBy both go through Rounded, which keeps the two in agreement.
 */
#include "Scripts/UI/HomePositionSetting.h"

#include "Engine/Core/Errors.h"
#include "Engine/UI/Text.h"
#include "Scripts/ArmRobotController.h"
#include "Scripts/Controls/LiveText.h"

#include <cmath>
#include <string>

namespace kelo {
namespace {

// Halves go to the even neighbour (nearbyint in the default rounding mode).
float Rounded(float angle)
{
    return std::nearbyint(angle);
}

} // namespace

void HomePositionSetting::Show(bool show)
{
    // Read before the switch, so that listeners hear only real changes.
    const bool was = IsShown();
    panel->SetActive(show);
    if (was != show)
        _shownChanged.Raise(show);
}

bool HomePositionSetting::IsShown() const
{
    return panel->ActiveSelf();
}

void HomePositionSetting::Start()
{
    ArmRobotController& robot = controller.Required();
    for (std::size_t i = 0; i < textAxes.size(); ++i) {
        engine::Text* label = textAxes[i].Get();
        if (label == nullptr)
            continue;
        // The callback holds the ref and the index and looks the controller up on each run, so the
        // text turns empty once there is none.
        label->GetGameObject().AddComponent<LiveText>().Follow(robot.OnAxesChanged(), [source = controller, i] {
            const ArmRobotController* live = source.Get();
            if (live == nullptr || i >= live->Axes().size())
                return std::string();
            // The integer cast also drops the sign of a negative zero: -0.4 reads "0".
            return std::to_string(static_cast<long long>(Rounded(live->Axes()[i])));
        });
    }
}

void HomePositionSetting::MoveBy(int axis, float degrees)
{
    ArmRobotController& robot = controller.Required();
    if (axis < 0 || static_cast<std::size_t>(axis) >= robot.Axes().size())
        throw engine::RangeError("axis index outside 0..5: " + std::to_string(axis));
    // From 42.6, shown as 43, a step of 1 goes to 44, not 43.6.
    robot.SetAxisPosition(axis, Rounded(robot.Axes()[static_cast<std::size_t>(axis)]) + degrees);
}

} // namespace kelo
