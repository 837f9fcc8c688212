#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/EventSink.h"
#include "Engine/Core/Ref.h"

#include <vector>

namespace engine {
class Text;
}

namespace kelo {

class ArmRobotController;

// Fine adjustment of the six axes in whole degrees, for setting up the home position.
class HomePositionSetting : public engine::Component {
public:
    engine::Ref<ArmRobotController> controller;
    engine::Ref<engine::GameObject> panel;
    // One label per axis in axis order; at most six.
    std::vector<engine::Ref<engine::Text>> textAxes;

    void Show(bool show);
    bool IsShown() const;
    // Raised with IsShown() when `Show` opens or closes the panel.
    engine::EventSink<bool> OnShownChanged() { return _shownChanged; }
    // To the next whole degree above the rounded angle; the controller clamps at the limit.
    void Increase(int axis) { MoveBy(axis, 1); }
    void Decrease(int axis) { MoveBy(axis, -1); }
    // Bound to a control of the panel; it has nothing to do.
    void Set(int /*axis*/) { }

protected:
    void Start() override;

private:
    void MoveBy(int axis, float degrees);

    engine::Event<bool> _shownChanged {"ShownChanged"};
};

} // namespace kelo
