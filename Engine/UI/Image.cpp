/*
 * Draws an image by passing its current fill shape and sprite to Graphic's triangle builder.
 */
#include "Engine/UI/Image.h"

#include "Engine/UI/ImageFill.h"

namespace engine {

void Image::Draw(UiDrawList& list) const
{
    AddFill(list, ImageFill::Of(*this), sprite);
}

} // namespace engine
