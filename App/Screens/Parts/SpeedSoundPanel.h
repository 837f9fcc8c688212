#pragma once

#include "App/UiFactory.h"

#include <string>
#include <vector>

namespace engine {
class Dropdown;
class GameObject;
class Toggle;
} // namespace engine

namespace kelo {

class ArmRobotController;

// The small "Settings" panel: the robot's speed level ("Speed Dropdown") and sound ("Sound
// Dropdown") selectors, wired to the robot controller, and room for toggles below them.
class SpeedSoundPanel {
public:
    enum class Use {
        // The user chooses the speed and the sound.
        Choices,
        // A demo motion sets them: the selectors only show its current values.
        ShowsDemo,
    };

    static constexpr float kRowHeight = 32;
    static constexpr float kRowPitch = 38;
    static constexpr float kMargin = 8;

    // `box` places the panel; its height follows its rows. The selectors start at the
    // controller's values.
    static engine::GameObject& Build(
        engine::GameObject& canvas, ArmRobotController& robot, Use use, const UiFactory::Box& box);
    // A toggle row below the others; the panel grows upward to hold it.
    static engine::Toggle& AddToggle(engine::GameObject& panel, const std::string& name, const std::string& caption);

private:
    static engine::Dropdown& Selector(
        engine::GameObject& panel, const char* name, const char* caption, std::vector<std::string> options, Use use);
    // The top of the next row, from the panel's top: every child is a row.
    static float NextRowTop(const engine::GameObject& panel);
    static void FitHeight(engine::GameObject& panel);
};

} // namespace kelo
