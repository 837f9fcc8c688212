#pragma once

#include "Engine/Core/Component.h"
#include "Engine/UI/RectOffset.h"
#include "Engine/UI/TextAnchor.h"

namespace engine {

// Places the active children with a RectTransform in a row, left to right in sibling order,
// each keeping its own width and height. Children get top-left anchors. Rebuilds every frame
// and at once on Rebuild().
class HorizontalLayoutGroup : public Component {
public:
    float spacing = 0;
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // Resizes the group to the row's width (padding included), like a content size fitter.
    bool fitWidthToChildren = false;

    void Rebuild();

protected:
    void Update() override { Rebuild(); }
};

} // namespace engine
