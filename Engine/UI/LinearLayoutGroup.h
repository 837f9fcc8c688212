#pragma once

#include "Engine/Core/Component.h"
#include "Engine/UI/RectOffset.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/TextAnchor.h"

namespace engine {

// Places the active children with a RectTransform one after another along an axis, in sibling
// order (left to right, or top to bottom), each keeping its own width and height and aligned
// across the axis by childAlignment. Children get top-left anchors. Rebuilds every frame and at
// once on Rebuild().
class LinearLayoutGroup : public Component {
public:
    float spacing = 0;
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // Resizes the group along its axis to the children (padding included), like a content size fitter.
    bool fitSizeToChildren = false;

    void Rebuild();

protected:
    explicit LinearLayoutGroup(RectTransform::Axis axis)
        : _axis(axis)
    {
    }
    void Update() override { Rebuild(); }

private:
    RectTransform::Axis _axis;
};

} // namespace engine
