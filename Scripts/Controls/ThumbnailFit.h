#pragma once

#include "Engine/Core/Component.h"

namespace kelo {

// Keeps a picture undistorted in a box that changes width (a scene card): the RawImage on this
// object is as wide as its texture's aspect allows at its height, but no wider than its parent
// less `margin` on each side, and a narrower picture shows the middle of the texture. Whoever
// changes the picture or the box's width calls Fit.
class ThumbnailFit : public engine::Component {
public:
    float margin = 0;

    void Fit();

protected:
    void Start() override { Fit(); }
};

} // namespace kelo
