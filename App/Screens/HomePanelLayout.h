#pragma once

#include "Engine/Core/Ref.h"

#include <functional>

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace kelo {

class ConfirmationDialog;
class ControlLayer;
class QuarnController;

// The Control screen's home-position panel ("Home Panel", in place of the control layouts while
// open): per axis its angle ("Axis N Angle"), "Axis N Minus" and "Axis N Plus" a whole degree,
// and "Calibrate N"; below them the "Factory Reset Button", which asks first, and a close
// button. "Home Button" opens it. Both go on `parent`, with the control layouts.
class HomePanelLayout {
public:
    struct Built {
        engine::Ref<engine::GameObject> panel;
        // Opens (true) or closes the panel; the control layer hides while it is open.
        std::function<void(bool)> show;
        // "Home Button".
        engine::Ref<engine::Button> opener;
    };

    static Built Build(
        engine::GameObject& parent, QuarnController& robot, ControlLayer& controlLayer, ConfirmationDialog& dialog);
};

} // namespace kelo
