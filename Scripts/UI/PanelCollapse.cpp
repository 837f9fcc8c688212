/*
 * Shows or hides the panel, and sets the caption and this object's position to match; the panel's
 * own active flag is the only record of the state.
 */
#include "Scripts/UI/PanelCollapse.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

namespace kelo {

void PanelCollapse::SetCollapsed(bool collapsed)
{
    if (engine::GameObject* target = panel.Get())
        target->SetActive(!collapsed);
    if (engine::Text* label = caption.Get())
        label->SetText(collapsed ? expandCaption : collapseCaption);
    engine::RectTransform::Of(GetGameObject()).SetAnchoredPosition(collapsed ? foldedPosition : openPosition);
}

bool PanelCollapse::Collapsed() const
{
    // Without a panel this reports open, so Toggle then asks for the folded state each time.
    const engine::GameObject* target = panel.Get();
    return target != nullptr && !target->ActiveSelf();
}

} // namespace kelo
