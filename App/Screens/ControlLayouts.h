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
class QuarnController;

// The manual control of the Control screen: "Control Layer" over the whole canvas, holding the
// four layouts in the bottom right corner ("Angle Touch Layer", "Coordinate Touch Layer",
// "Angle Joystick Layer", "Coordinate Joystick Layer", each with its input controller) and
// the four switch buttons above them. Every slider is horizontal, raises its value when
// dragged to the right and shows that value beside it.
class ControlLayouts {
public:
    // Width of the layouts' column, and its height from the bottom of the window.
    static constexpr float kColumnWidth = 470;
    static constexpr float kColumnHeight = 404;

    struct Built {
        ControlLayer& layer;
        // Per axis, the captions that name it in the two angle layouts.
        std::array<std::vector<engine::Ref<engine::Text>>, 6> axisCaptions;
    };

    static Built Build(engine::GameObject& canvas, QuarnController& robot);
};

} // namespace kelo
