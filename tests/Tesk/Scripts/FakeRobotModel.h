/*
 * Stands in for the robot model in controller tests: each setter appends its arguments to a public
 * list in call order, and ControlInfo returns whatever `reported` points to, which the setters
 * leave unchanged.
 */
#pragma once

#include "Engine/Core/Component.h"
#include "Quarn/Scripts/QuarnControlInfo.h"
#include "Scripts/IRobotModel.h"

#include <utility>
#include <vector>

namespace kelo::testing {

// A model that records what the controller asks of it and reports a pose a test sets.
class FakeRobotModel : public engine::Component, public IRobotModel {
public:
    std::vector<std::vector<float>> poses;
    std::vector<std::pair<int, float>> axisMoves;
    std::vector<int> speeds;
    // Starts as four zero angles; a test may replace it, even with null.
    std::shared_ptr<IControlInfo> reported = std::make_shared<QuarnControlInfo>(std::vector<float> {0, 0, 0, 0}, 2, 0);

    // Copies the span, so a recorded pose outlives the caller's buffer.
    void SetPose(std::span<const float> pose) override { poses.emplace_back(pose.begin(), pose.end()); }
    void SetAxisPosition(int index, float position) override { axisMoves.emplace_back(index, position); }
    void SetSpeed(int speed) override { speeds.push_back(speed); }
    std::shared_ptr<IControlInfo> ControlInfo() const override { return reported; }

    std::size_t CallCount() const { return poses.size() + axisMoves.size() + speeds.size(); }
};

} // namespace kelo::testing
