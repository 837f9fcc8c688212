#pragma once

#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectF.h"

#include <memory>

namespace engine {

class Texture2D;

// A texture drawn as it is (a thumbnail, a render target's picture).
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture2D> texture;
    // The part of the texture shown, in normalised texture coordinates (0, 0 bottom-left).
    RectF uvRect {0, 0, 1, 1};

    void Draw(UiDrawList& list) const override;
};

} // namespace engine
