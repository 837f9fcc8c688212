/*
 * Adds a label to the draw list in screen pixels, either wrapped in its rectangle or as one
 * clipped line.
 */
#include "Engine/UI/Text.h"

#include "Engine/Core/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiDrawList.h"

namespace engine {

float Text::ScreenFontSize() const
{
    return static_cast<float>(fontSize) * GetTransform().LossyScale().y;
}

void Text::Draw(UiDrawList& list) const
{
    const RectF rect = GetRectTransform().ScreenRect();
    if (wrap)
        return list.Text(rect, _text, ScreenFontSize(), bold, alignment, DrawnColor());
    RectF line = rect;
    // Moving the left edge and widening by the same amount keeps the right edge in place: x 100,
    // width 80 and scrollX 30 give 70 and 110. The clip hides the part left of 100.
    line.x -= scrollX;
    line.width += scrollX;
    list.PushClip(rect);
    list.Text(line, _text, ScreenFontSize(), bold, alignment, DrawnColor(), false);
    list.PopClip();
}

} // namespace engine
