/*
 * Puts a screen's robot picker together in two steps: Build makes the component and its list, and
 * CloseWith, which needs that picker and the screen's shortcuts, moves the Escape key over to
 * them.
 */
#include "App/Screens/Parts/DevicePickerArea.h"

#include "App/UiFactory.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Canvas.h"
#include "Scripts/BLE/UI/BLEPickerTemplates.h"
#include "Scripts/BLE/UI/DevicePanelKeys.h"
#include "Scripts/UI/BLEUIController.h"
#include "Scripts/UI/ControlShortcuts.h"

namespace kelo {

BLEUIController& DevicePickerArea::Build(engine::World& world, engine::GameObject& host)
{
    auto& picker = host.AddComponent<BLEUIController>();
    engine::Canvas& top = UiFactory::MakeCanvas(world, "Picker Canvas", Theme::Layer::Popup);
    BLEPickerTemplates::DevicePanel(picker, top.GetGameObject());
    picker.statusText->SetText(kPrompt);
    return picker;
}

void DevicePickerArea::CloseWith(BLEUIController& picker, ControlShortcuts& shortcuts)
{
    engine::GameObject& panel = picker.deviceListPanel.Required();
    // Switched off before the shortcuts take the panel, so that one Escape press is not answered
    // twice.
    panel.GetComponent<DevicePanelKeys>()->closesOnEscape = false;
    shortcuts.AddModalPanel(panel, [self = engine::Ref<BLEUIController>(picker)] {
        if (BLEUIController* target = self.Get())
            target->Close();
    });
}

} // namespace kelo
