/*
 * Polls the serializer each frame until saving goes off, then fills in the message and shows the
 * banner.
 */
#include "Scripts/UI/SavingOffNotice.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Text.h"
#include "Quarn/Scripts/QuarnSerializer.h"

namespace kelo {

void SavingOffNotice::Start()
{
    if (engine::GameObject* shown = banner.Get())
        shown->SetActive(false);
}

void SavingOffNotice::Update()
{
    const QuarnSerializer* saver = serializer.Get();
    if (_told || saver == nullptr || !saver->IsSavingOff())
        return;
    // Set for good, so a banner the user has hidden does not come back on the next frame.
    _told = true;
    if (engine::Text* text = message.Get())
        text->SetText("Changes are not saved: " + saver->SavingOffReason() + " (tap to hide)");
    if (engine::GameObject* shown = banner.Get())
        shown->SetActive(true);
}

} // namespace kelo
