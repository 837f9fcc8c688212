#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

#include <functional>
#include <vector>

namespace engine {
class EventSystem;
class Text;
} // namespace engine

namespace kelo {

class ControlLayer;
class IHandDrivenRobot;
class PanelCollapse;

// The Control screen's keys. In angle mode 1-6 pick the axis (axis 1 at start) and Right or Up
// raise its angle, Left or Down lower it, at the angle joysticks' full rate; in coordinate mode
// Left/Right move the tip along x, Up/Down along y and Page Up/Down along z, 60 mm a second.
// [ opens and ] closes the gripper at the angle rate. Escape closes the topmost open modal
// panel (the confirmation dialog, the motions, the help, the link panel, the device list), or
// else the closable panel, or else does what the screen adds. Nothing acts while a text field
// has focus, and nothing jogs while the control layer is hidden, a modal panel is open or Ctrl
// is held (Ctrl with an arrow is the screen's). Without a robot and a control layer (the Title
// screen) only Escape acts.
class ControlShortcuts : public engine::Component {
public:
    static constexpr float kTipMillimetresPerSecond = 60;

    engine::Ref<IHandDrivenRobot> robot;
    engine::Ref<ControlLayer> controlLayer;
    // Tab folds the control panel away and opens it again; folded, the keys still jog.
    engine::Ref<PanelCollapse> panelCollapse;
    // A panel that Escape closes when nothing modal is open, and how (the home panel).
    engine::Ref<engine::GameObject> closablePanel;
    std::function<void()> closePanel;
    // What Escape does when no dialog or panel is open to close.
    std::function<void()> escapeOtherwise;

    // The labels that name each axis in the angle layouts (any number per axis): the picked
    // axis's are drawn in `pickedColor`, the others in `labelColor`.
    std::vector<engine::Ref<engine::Text>> axisLabels[6];
    engine::Vec4 labelColor {1, 1, 1, 1};
    engine::Vec4 pickedColor {1, 0.6f, 0.2f, 1};

    // Escape calls `close` while `panel` is the topmost modal panel shown: the one on the canvas
    // of the highest sorting order, the latest added among equals (a canvas created later is
    // drawn over one of its order).
    void AddModalPanel(engine::GameObject& panel, std::function<void()> close);

    // 0..5.
    int SelectedAxis() const { return _axis; }
    // No modal panel open, and the control layer shown (or only folded away).
    bool MayJog() const;
    // A modal panel or the closable panel is open.
    bool PanelOpen() const;

protected:
    void Update() override;

private:
    struct ModalPanel {
        engine::Ref<engine::GameObject> panel;
        std::function<void()> close;
    };

    void Escape();
    // The topmost modal panel shown, or null.
    const ModalPanel* ShownModalPanel() const;
    void MarkPickedAxis();
    // Degrees a second: the angle joysticks' rate at full deflection.
    float AngleRate() const;
    void JogAngles(const engine::EventSystem& input, float seconds);
    void JogTip(const engine::EventSystem& input, float seconds);
    void JogGripper(const engine::EventSystem& input, float seconds);

    int _axis = 0;
    std::vector<ModalPanel> _modalPanels;
};

} // namespace kelo
