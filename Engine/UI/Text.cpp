/*
 * Draws the label within its screen bounds.
 */
#include "Engine/UI/Text.h"

#include "Engine/Core/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiDrawList.h"

namespace engine {

void Text::Draw(UiDrawList& list) const
{
    // Canvas units become pixels through the vertical scale: 14 at scale 2 gives 28.
    const float size = static_cast<float>(fontSize) * GetTransform().LossyScale().y;
    list.Text(GetRectTransform().ScreenRect(), _text, size, bold, alignment, DrawnColor());
}

} // namespace engine
