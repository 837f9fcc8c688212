#pragma once

#include "Engine/Core/Component.h"
#include "Engine/UI/ILayoutGroup.h"
#include "Engine/UI/RectOffset.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/TextAnchor.h"

namespace engine {

// Places the active children with a RectTransform one after another along an axis, in sibling
// order (left to right, or top to bottom), each keeping its own width and height and aligned
// across the axis by childAlignment. Children get top-left anchors. Rebuilds in the frame's
// update after a child changed size, came, went or moved among its siblings, or after the
// group's own rectangle or settings changed; and at once on Rebuild().
class LinearLayoutGroup : public Component, public ILayoutGroup {
public:
    float spacing = 0;
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // Resizes the group along its axis to the children (padding included), like a content size fitter.
    bool fitSizeToChildren = false;

    void Rebuild();
    void SetLayoutDirty() override { _dirty = true; }

protected:
    explicit LinearLayoutGroup(RectTransform::Axis axis)
        : _axis(axis)
    {
    }
    void Update() override;
    void OnTransformChildrenChanged() override { _dirty = true; }

private:
    struct Settings {
        float spacing = 0;
        RectOffset padding;
        TextAnchor childAlignment = TextAnchor::UpperLeft;
        bool fitSizeToChildren = false;
        RectF area;
        friend bool operator==(const Settings&, const Settings&) = default;
    };
    Settings Current() const;

    RectTransform::Axis _axis;
    bool _dirty = true;
    Settings _built;
};

} // namespace engine
