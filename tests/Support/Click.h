#pragma once

#include "Engine/UI/Button.h"
#include "Engine/UI/PointerEventData.h"

namespace testing_support {

// A left click as the event system delivers it to the button (so a non-interactable button
// ignores it).
inline void Click(engine::Button& button)
{
    engine::PointerEventData click;
    button.OnPointerClick(click);
}

} // namespace testing_support
