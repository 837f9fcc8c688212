/*
 * Hides the banner at start, then fills and shows it whenever the serializer reports a motion set
 * aside.
 */
#include "Scripts/UI/SetAsideNotice.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Text.h"
#include "Quarn/Scripts/QuarnSerializer.h"

namespace kelo {

void SetAsideNotice::Start()
{
    if (engine::GameObject* shown = banner.Get())
        shown->SetActive(false);
    // Subscribed after the banner is hidden, so the hiding cannot wipe out a notice. The
    // connection is kept in a member because the callback uses this object.
    if (QuarnSerializer* saver = serializer.Get())
        _setAside = saver->OnSetAside().Subscribe([this](const std::string& notice) { Tell(notice); });
}

void SetAsideNotice::Tell(const std::string& notice)
{
    if (engine::Text* text = message.Get())
        text->SetText(notice + ". Motions \u203a Trash lists it (tap to hide)");
    if (engine::GameObject* shown = banner.Get())
        shown->SetActive(true);
}

} // namespace kelo
