#pragma once

#include "Engine/Core/Ref.h"

#include <array>
#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace kelo {

class ControlLayer;
class PanelCollapse;
class QuarnController;

// The manual control of the Control screen: "Control Panel", the column in the bottom right
// corner, holds "Control Layer" with the four layouts ("Angle Touch Layer", "Coordinate Touch
// Layer", "Angle Joystick Layer", "Coordinate Joystick Layer", each with its input controller)
// and the four switch buttons above them; over the column, "Panel Collapse Button" folds it
// away to that bar and opens it again. Every slider is horizontal and shows its value beside
// it; right raises a value, except the gripper's, which closes to the left.
class ControlLayouts {
public:
    // Width of the layouts' column, and its height from the bottom of the canvas.
    static constexpr float kColumnWidth = 470;
    static constexpr float kColumnHeight = 404;
    // The folding bar above the column.
    static constexpr float kBarGap = 6;
    static constexpr float kBarHeight = 36;

    struct Built {
        ControlLayer& layer;
        // The column, drawing nothing itself: shown unless folded.
        engine::GameObject& panel;
        PanelCollapse& collapse;
        // Per axis, the captions that name it in the two angle layouts.
        std::array<std::vector<engine::Ref<engine::Text>>, 6> axisCaptions;
    };

    static Built Build(engine::GameObject& canvas, QuarnController& robot);
};

} // namespace kelo
