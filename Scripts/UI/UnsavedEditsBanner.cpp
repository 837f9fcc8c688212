/*
 * Mirrors the serializer's failing state on a banner, looking again at each change of the saving
 * state. The banner goes away by itself once saving no longer fails.
 */
#include "Scripts/UI/UnsavedEditsBanner.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Text.h"
#include "Quarn/Scripts/QuarnSerializer.h"

namespace kelo {

std::string UnsavedEditsBanner::Wording(const std::string& cause, int waitingEdits)
{
    std::string text = "Not saved: " + cause + ".";
    // Zero waiting edits add nothing: the cause "disk full" with 0 gives "Not saved: disk full.",
    // and with 3 adds " 3 edits are waiting."
    if (waitingEdits == 1)
        text += " 1 edit is waiting.";
    else if (waitingEdits > 1)
        text += " " + std::to_string(waitingEdits) + " edits are waiting.";
    return text;
}

void UnsavedEditsBanner::Start()
{
    if (QuarnSerializer* saver = serializer.Get())
        _changed = saver->OnSavingStateChanged().Subscribe([this] { Show(); });
    // Covers a failure that began before the subscription, and hides the banner when there is
    // none.
    Show();
}

void UnsavedEditsBanner::Show()
{
    const QuarnSerializer* saver = serializer.Get();
    const bool failing = saver != nullptr && saver->IsFailing();
    if (failing)
        if (engine::Text* text = message.Get())
            text->SetText(Wording(saver->FailureCause(), saver->UnsavedEdits()));
    if (engine::GameObject* shown = banner.Get())
        shown->SetActive(failing);
}

} // namespace kelo
