#include "Scripts/UI/HelpShortcuts.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/EventSystem.h"

namespace kelo {

void HelpShortcuts::Update()
{
    engine::EventSystem* input = engine::EventSystem::Current(GetWorld());
    engine::GameObject* target = panel.Get();
    if (input == nullptr || target == nullptr)
        return;
    const bool shown = target->ActiveInHierarchy();
    if (shown && input->KeyPressed(engine::Key::Escape)) {
        target->SetActive(false);
    } else if (!shown && input->KeyPressed(engine::Key::F1) && show) {
        // A field behind the panel would go on taking the keys typed over it.
        input->SetSelectedGameObject(nullptr);
        show();
    }
}

} // namespace kelo
