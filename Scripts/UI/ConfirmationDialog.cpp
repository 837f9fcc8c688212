/*
 * Runs one question at a time through a panel whose own active flag is the open state: Ask fills
 * in the texts and stores the action, and Confirm or Cancel hides the panel and empties that slot
 * again.
 */
#include "Scripts/UI/ConfirmationDialog.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Text.h"

namespace kelo {

void ConfirmationDialog::Start()
{
    if (engine::GameObject* target = panel.Get())
        target->SetActive(false);
}

bool ConfirmationDialog::IsOpen() const
{
    const engine::GameObject* target = panel.Get();
    return target != nullptr && target->ActiveSelf();
}

bool ConfirmationDialog::Ask(const std::string& question, const std::string& confirmText, std::function<void()> action,
    const std::string& cancelText)
{
    if (IsOpen())
        return false;
    if (engine::Text* label = message.Get())
        label->SetText(question);
    if (engine::Text* caption = confirmCaption.Get())
        caption->SetText(confirmText);
    if (engine::Text* caption = cancelCaption.Get())
        caption->SetText(cancelText);
    _action = std::move(action);
    // Shown last, so the texts and the action are already in place when the panel turns active.
    panel.Required().SetActive(true);
    return true;
}

void ConfirmationDialog::Confirm()
{
    if (!IsOpen())
        return;
    // Closed first: the action may ask the next question.
    std::function<void()> action = std::move(_action);
    // Cancel empties _action, so the callable has to be moved into the local first. The local also
    // keeps it alive while it runs, even if it asks again and refills _action.
    Cancel();
    if (action)
        action();
}

void ConfirmationDialog::Cancel()
{
    _action = nullptr;
    if (engine::GameObject* target = panel.Get())
        target->SetActive(false);
}

} // namespace kelo
