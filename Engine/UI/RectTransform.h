#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/UI/RectF.h"

#include <cstdint>

namespace engine {

// The rectangle of a UI object, laid out against its parent rectangle (the nearest ancestor
// with a RectTransform, normally the canvas) in canvas units. The object's Transform holds
// the result: its local position is the pivot's place in the parent, kept in step here, and
// its scale and rotation apply on top, so on an overlay canvas world coordinates are screen
// pixels (x right, y up, origin bottom-left).
//
// Layout works on change: a setter that changes a value only marks the rectangle dirty; its
// canvas lays out the dirty subtrees once a frame, and a query on a dirty rectangle (or one
// below a dirty one) lays out just that part first, so every answer is current.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    // The object's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& object);

    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 AnchoredPosition() const;
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vec2 anchor);
    void SetAnchorMax(Vec2 anchor);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    void SetAnchoredPosition(Vec2 position);
    void SetSizeDelta(Vec2 size);
    // Sets the size along one axis without moving the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The local rectangle, relative to the pivot.
    RectF Rect() const;
    float Width() const { return Rect().width; }
    float Height() const { return Rect().height; }
    // Screen-pixel bounds of the (possibly rotated or scaled) rectangle.
    RectF ScreenRect() const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;
    // A screen point in this rectangle's local space (relative to the pivot), projected
    // along the screen normal.
    Vec2 ScreenToLocalPoint(Vec2 screenPoint) const;
    Vec2 LocalToScreenPoint(Vec2 localPoint) const;
    // Local points (relative to the pivot, z 0) to screen pixels, for many points at once.
    Mat4 LocalToScreenMatrix() const;

    RectTransform* ParentRect() const;
    // Lays out what changed at or below this rectangle.
    void LayOutChanges();
    // Lays out this rectangle and everything below it whether changed or not (after moves of
    // plain objects in between, which nothing tracks).
    void ApplyLayout();
    // How many times this rectangle has been laid out.
    std::uint64_t LayoutCount() const { return _layoutCount; }

protected:
    void Awake() override;
    void OnEnable() override { TellLayoutGroup(); }
    void OnDisable() override { TellLayoutGroup(); }
    void OnDestroy() override;
    void OnBeforeTransformParentChanged(GameObject* parent) override;
    void OnTransformParentChanged() override;

private:
    void Claim() const;
    void MarkDirty() const;
    void MarkSubtreeDirty() const;
    // A layout group on the parent places this rectangle: it has to look again.
    void TellLayoutGroup() const;
    // Lays out the topmost dirty rectangle of the chain up from this one, if any.
    void EnsureLaidOut() const;
    void Refresh(bool force) const;
    void LayOutSelf() const;
    // Moves made directly on the Transform become the anchored position.
    void Adopt() const;
    Vec2 AnchorReference() const;
    // Layout happens in the parent rectangle's space; a plain object in between has its own.
    Vec2 ToLayoutSpace(Vec2 local) const;
    Vec2 FromLayoutSpace(Vec2 layout) const;

    Vec2 _anchorMin {0.5f, 0.5f};
    Vec2 _anchorMax {0.5f, 0.5f};
    Vec2 _pivot {0.5f, 0.5f};
    Vec2 _sizeDelta {100, 100};
    // Mutable: queries adopt moves made directly on the Transform (re-parenting that keeps
    // the world pose, code placing a thumbnail at a screen point) and lay out what is due.
    mutable Vec2 _anchoredPosition {0, 0};
    mutable Vec2 _written {0, 0};
    mutable bool _hasWritten = false;
    mutable RectF _rect;
    // This rectangle has to be laid out again; one below it has.
    mutable bool _dirty = true;
    mutable bool _dirtyBelow = false;
    mutable RectTransform* _parentRect = nullptr;
    mutable bool _parentKnown = false;
    mutable std::uint64_t _layoutCount = 0;
};

} // namespace engine
