#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Ref.h"

namespace kelo {

class HomePositionSetting;
class MotionController;

// Shows exactly one of the four manual control layouts, picked by two switches: the control
// mode (angle or coordinate) and the UI mode (touch sliders or joysticks). Each switch button
// names the mode a tap goes to and hides itself once that mode is on. Modes start as angle +
// touch and are not kept across screens. The layer hides itself while the home panel takes its
// place or a motion plays, whichever of them opens or ends first.
class ControlLayer : public engine::Component {
public:
    // Both optional: a screen without them shows the layer always.
    engine::Ref<MotionController> player;
    engine::Ref<HomePositionSetting> homePanel;

    engine::Ref<engine::GameObject> coordinateControlButton;
    engine::Ref<engine::GameObject> angleControlButton;
    engine::Ref<engine::GameObject> joystickControlButton;
    engine::Ref<engine::GameObject> touchControlButton;
    engine::Ref<engine::GameObject> angleTouchLayer;
    engine::Ref<engine::GameObject> coordinateTouchLayer;
    engine::Ref<engine::GameObject> angleJoystickLayer;
    engine::Ref<engine::GameObject> coordinateJoystickLayer;

    void OnCoordinateControlButtonClicked();
    void OnAngleControlButtonClicked();
    void OnJoystickControlButtonClicked();
    void OnTouchControlButtonClicked();
    // Hides the layout shown and shows the one of the current modes.
    void UIUpdate();

    // 0 angle, 1 coordinate.
    int ControlMode() const { return _controlMode; }
    // 0 touch, 1 joystick.
    int UiMode() const { return _uiMode; }

protected:
    void Start() override;
    // The player shows the layer as it stops, also when the home panel covers it.
    void OnEnable() override;

private:
    static void Show(const engine::Ref<engine::GameObject>& object, bool show);
    bool Covered() const;
    void ShowUnlessCovered();

    int _controlMode = 0;
    int _uiMode = 0;
    engine::Ref<engine::GameObject> _activatedLayer;
    // [UI mode][control mode]
    engine::Ref<engine::GameObject> _layeMatrix[2][2];
    engine::Connection _homePanelShown;
};

} // namespace kelo
