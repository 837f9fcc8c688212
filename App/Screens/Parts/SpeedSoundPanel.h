#pragma once

#include "App/UiFactory.h"

#include <string>

namespace engine {
class GameObject;
class Toggle;
} // namespace engine

namespace kelo {

class ArmRobotController;

// The small "Settings" panel: the robot's speed level ("Speed") and sound ("Sound") selectors,
// wired to the robot controller, and room for toggles below them.
class SpeedSoundPanel {
public:
    static constexpr float kRowHeight = 32;
    static constexpr float kRowPitch = 38;
    static constexpr float kMargin = 8;

    // `box` places the panel; its height follows its rows.
    static engine::GameObject& Build(engine::GameObject& canvas, ArmRobotController& robot, const UiFactory::Box& box);
    // A toggle row below the others; the panel grows upward to hold it.
    static engine::Toggle& AddToggle(engine::GameObject& panel, const std::string& name, const std::string& caption);

private:
    // The top of the next row, from the panel's top: every child is a row.
    static float NextRowTop(const engine::GameObject& panel);
    static void FitHeight(engine::GameObject& panel);
};

} // namespace kelo
