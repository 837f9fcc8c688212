/*
 * Keeps two mode numbers and uses them as indexes into a 2 by 2 table of layouts. Start fills the
 * table, so it has to run before a button handler reaches UIUpdate, which swaps the active layout
 * for the one the modes select. Visibility of the whole layer is separate: it is worked out from
 * the home panel and the player whenever the layer is enabled or the home panel opens or closes.
 */
#include "Scripts/UI/ControlLayer.h"

#include "Engine/Core/GameObject.h"
#include "Motions/MotionController.h"
#include "Scripts/UI/HomePositionSetting.h"

namespace kelo {

void ControlLayer::Show(const engine::Ref<engine::GameObject>& object, bool show)
{
    if (engine::GameObject* target = object.Get())
        target->SetActive(show);
}

void ControlLayer::Start()
{
    Show(angleControlButton, false);
    Show(coordinateControlButton, true);
    Show(touchControlButton, false);
    Show(joystickControlButton, true);
    Show(angleTouchLayer, true);
    Show(coordinateTouchLayer, false);
    Show(angleJoystickLayer, false);
    Show(coordinateJoystickLayer, false);
    _activatedLayer = angleTouchLayer;
    _layeMatrix[0][0] = angleTouchLayer;
    _layeMatrix[0][1] = coordinateTouchLayer;
    _layeMatrix[1][0] = angleJoystickLayer;
    _layeMatrix[1][1] = coordinateJoystickLayer;
    if (HomePositionSetting* home = homePanel.Get())
        _homePanelShown = home->OnShownChanged().Subscribe([this](bool) { ShowUnlessCovered(); });
}

void ControlLayer::OnEnable()
{
    if (Covered())
        GetGameObject().SetActive(false);
}

bool ControlLayer::Covered() const
{
    const HomePositionSetting* home = homePanel.Get();
    const MotionController* motion = player.Get();
    return (home != nullptr && home->IsShown()) || (motion != nullptr && motion->IsPlaying());
}

void ControlLayer::ShowUnlessCovered()
{
    // The event's value is not needed: the home panel raises it after switching itself, so Covered
    // already reads the new state. A motion still playing keeps the layer hidden when the home
    // panel closes.
    GetGameObject().SetActive(!Covered());
}

void ControlLayer::OnCoordinateControlButtonClicked()
{
    _controlMode = 1;
    Show(coordinateControlButton, false);
    Show(angleControlButton, true);
    UIUpdate();
}

void ControlLayer::OnAngleControlButtonClicked()
{
    _controlMode = 0;
    Show(angleControlButton, false);
    Show(coordinateControlButton, true);
    UIUpdate();
}

void ControlLayer::OnJoystickControlButtonClicked()
{
    _uiMode = 1;
    Show(joystickControlButton, false);
    Show(touchControlButton, true);
    UIUpdate();
}

void ControlLayer::OnTouchControlButtonClicked()
{
    _uiMode = 0;
    Show(touchControlButton, false);
    Show(joystickControlButton, true);
    UIUpdate();
}

void ControlLayer::UIUpdate()
{
    Show(_activatedLayer, false);
    // With joysticks (1) and coordinate control (1) this picks _layeMatrix[1][1], the coordinate
    // joystick layout.
    _activatedLayer = _layeMatrix[_uiMode][_controlMode];
    Show(_activatedLayer, true);
}

} // namespace kelo
