#include "Scripts/BLE/UI/DevicePanelKeys.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/EventSystem.h"
#include "Scripts/UI/BLEUIController.h"

namespace kelo {

void DevicePanelKeys::OnKeyDown(engine::Key key)
{
    if (key != engine::Key::Escape || !closesOnEscape)
        return;
    if (BLEUIController* target = picker.Get())
        target->Close();
}

void DevicePanelKeys::Update()
{
    engine::EventSystem* events = engine::EventSystem::Current(GetWorld());
    if (events == nullptr)
        return;
    // Keys go to the selected object and bubble up from it; a selection outside the panel
    // (or none) would leave Escape with nobody to take it.
    for (const engine::GameObject* object = events->SelectedGameObject(); object != nullptr; object = object->Parent())
        if (object == &GetGameObject())
            return;
    events->SetSelectedGameObject(&GetGameObject());
}

} // namespace kelo
