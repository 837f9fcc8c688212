/*
 * Draws the uvRect part of the texture over the full rectangle.
 */
#include "Engine/UI/RawImage.h"

#include "Engine/UI/ImageFill.h"

namespace engine {

void RawImage::Draw(UiDrawList& list) const
{
    AddFill(list, ImageFill::Full(), texture, uvRect);
}

} // namespace engine
