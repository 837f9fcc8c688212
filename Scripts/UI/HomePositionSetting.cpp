/*
 * Shows axis angles rounded to whole degrees and moves an axis by whole degrees from that same
 * rounded value, so a step agrees with the label.
 */
#include "Scripts/UI/HomePositionSetting.h"

#include "Engine/Core/Errors.h"
#include "Engine/UI/Text.h"
#include "Tesk/Scripts/QuarnController.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kelo {
namespace {

// Halves go to the even neighbour (nearbyint in the default rounding mode).
float Rounded(float angle)
{
    // 44.5 gives 44 and 45.5 gives 46.
    return std::nearbyint(angle);
}

} // namespace

void HomePositionSetting::Show(bool show)
{
    panel->SetActive(show);
}

void HomePositionSetting::Update()
{
    const std::vector<float>& axes = controller->Axes();
    // Stops at the shorter list, so spare labels or axes are left alone.
    const std::size_t count = std::min(textAxes.size(), axes.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (engine::Text* label = textAxes[i].Get())
            label->SetText(std::to_string(static_cast<long long>(Rounded(axes[i]))));
    }
}

void HomePositionSetting::MoveBy(int axis, float degrees)
{
    QuarnController& robot = controller.Required();
    // The sign is tested first, because the cast would turn -1 into a huge index.
    if (axis < 0 || static_cast<std::size_t>(axis) >= robot.Axes().size())
        throw engine::RangeError("axis index outside 0..5: " + std::to_string(axis));
    // From 44.6, Increase asks for 45 + 1 = 46 and Decrease for 44.
    robot.SetAxisPosition(axis, Rounded(robot.Axes()[static_cast<std::size_t>(axis)]) + degrees);
}

} // namespace kelo
