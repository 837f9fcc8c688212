/*
 * Computes a rectangle from its anchors, pivot and size delta against the nearest RectTransform
 * above, and writes the pivot's place into the Transform. Setters mark the rectangle dirty and
 * flag its ancestors; queries climb to the topmost dirty rectangle and refresh downwards, so
 * parents are laid out before children. The last position written is remembered, and a Transform
 * that differs from it was moved directly: that move is converted back into an anchored position
 * instead of being overwritten.
 */
#include "Engine/UI/RectTransform.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/ILayoutGroup.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

Vec2 WorldToLocal(const Transform& transform, Vec3 world)
{
    return Vec2(transform.InverseTransformPoint(world));
}

// The nearest RectTransforms below the object (through plain objects in between).
template <typename Visit> void ForEachRectBelow(const GameObject& object, const Visit& visit)
{
    // Each branch stops at its first RectTransform; a visitor that wants the whole subtree calls
    // this again from there, as Refresh and MarkSubtreeDirty do.
    for (GameObject* child : object.Children()) {
        if (auto* rect = child->GetComponent<RectTransform>())
            visit(*rect);
        else
            ForEachRectBelow(*child, visit);
    }
}

} // namespace

RectTransform& RectTransform::Of(GameObject& object)
{
    if (auto* rect = object.GetComponent<RectTransform>())
        return *rect;
    auto& added = object.AddComponent<RectTransform>();
    // Returns early if Awake has already claimed the position.
    added.Claim();
    added.MarkDirty();
    return added;
}

void RectTransform::Awake()
{
    // Rectangles below that laid out against one further up now lay out against this one.
    ForEachRectBelow(GetGameObject(), [](const RectTransform& below) {
        // Has to come before MarkDirty, which climbs through ParentRect and would otherwise flag
        // the old chain and miss this rectangle.
        below._parentKnown = false;
        below.MarkDirty();
    });
    Claim();
    MarkDirty();
}

void RectTransform::Claim() const
{
    // Where the Transform stands when the rectangle comes is the layout's to change; only a
    // move made after that is adopted.
    if (_hasWritten)
        return;
    // Recording the present position as if layout had written it makes LayOutSelf see no move, so
    // it places the object by its anchors instead of adopting where it stood.
    _written = Vec2(GetTransform().LocalPosition());
    _hasWritten = true;
}

void RectTransform::OnDestroy()
{
    // Their cached parent pointer would dangle; the next ParentRect call searches again.
    ForEachRectBelow(GetGameObject(), [](const RectTransform& below) { below._parentKnown = false; });
}

void RectTransform::OnBeforeTransformParentChanged(GameObject* parent)
{
    // Keeping the world pose reads this Transform and the new parent's: both laid out first.
    EnsureLaidOut();
    if (parent != nullptr)
        if (const auto* above = parent->GetComponentInParent<RectTransform>(true))
            above->EnsureLaidOut();
}

void RectTransform::OnTransformParentChanged()
{
    _parentKnown = false;
    MarkDirty();
    TellLayoutGroup();
}

Vec2 RectTransform::AnchoredPosition() const
{
    Adopt();
    return _anchoredPosition;
}

void RectTransform::SetAnchorMin(Vec2 anchor)
{
    SetAnchors(anchor, _anchorMax);
}

void RectTransform::SetAnchorMax(Vec2 anchor)
{
    SetAnchors(_anchorMin, anchor);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max)
{
    // A pending direct move has to be converted against the old anchors, since AnchorReference
    // depends on them; SetPivot adopts first for the same reason.
    Adopt();
    if (min == _anchorMin && max == _anchorMax)
        return;
    _anchorMin = min;
    _anchorMax = max;
    MarkDirty();
    TellLayoutGroup();
}

void RectTransform::SetPivot(Vec2 pivot)
{
    Adopt();
    if (pivot == _pivot)
        return;
    _pivot = pivot;
    MarkDirty();
    TellLayoutGroup();
}

void RectTransform::SetAnchoredPosition(Vec2 position)
{
    // Without this, a pending direct move would still differ from _written at the next layout, and
    // LayOutSelf would replace the position set here with it.
    Adopt();
    if (position == _anchoredPosition)
        return;
    _anchoredPosition = position;
    MarkDirty();
}

void RectTransform::SetSizeDelta(Vec2 size)
{
    if (size == _sizeDelta)
        return;
    _sizeDelta = size;
    MarkDirty();
    TellLayoutGroup();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const RectTransform* parent = ParentRect();
    const float parentSize = parent ? parent->Rect().Size()[i] : 0.0f;
    Vec2 delta = _sizeDelta;
    // LayOutSelf adds the anchor span back. With a parent 800 wide and anchors at 0.25 and 0.75
    // the span is 400, so a size of 500 needs a delta of 100.
    delta[i] = size - parentSize * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(delta);
}

RectF RectTransform::Rect() const
{
    EnsureLaidOut();
    return _rect;
}

RectF RectTransform::ScreenRect() const
{
    const RectF local = Rect();
    const std::array<Vec2, 4> corners {
        local.Min(), Vec2(local.Max().x, local.y), local.Max(), Vec2(local.x, local.Max().y)};
    const Mat4 toScreen = LocalToScreenMatrix();
    // Starting from infinities lets the first corner set both bounds. An unscaled 100 x 100 square
    // turned by 45 degrees gives bounds of about 141 x 141.
    Vec2 min(INFINITY), max(-INFINITY);
    for (Vec2 corner : corners) {
        const Vec2 screen(toScreen * Vec4(corner, 0, 1));
        min = glm::min(min, screen);
        max = glm::max(max, screen);
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const
{
    // Tested in local space, so a rotated rectangle is hit by its real shape and not by the larger
    // bounds of ScreenRect.
    return Rect().Contains(ScreenToLocalPoint(screenPoint));
}

Vec2 RectTransform::ScreenToLocalPoint(Vec2 screenPoint) const
{
    EnsureLaidOut();
    const Transform& transform = GetTransform();
    // Two points on the screen normal through the pixel give its line in local space.
    const Vec3 a = transform.InverseTransformPoint(Vec3(screenPoint, 0));
    const Vec3 b = transform.InverseTransformPoint(Vec3(screenPoint, 1));
    const Vec3 direction = b - a;
    // A rectangle seen edge-on has no meaningful point; keep the unprojected one.
    if (std::abs(direction.z) < 1e-6f)
        return Vec2(a);
    // Slides along the line to local z 0. With a.z 2 and direction.z -0.5 the factor is -4, and 2
    // - (-0.5 * -4) is 0.
    return Vec2(a - direction * (a.z / direction.z));
}

Vec2 RectTransform::LocalToScreenPoint(Vec2 localPoint) const
{
    return Vec2(LocalToScreenMatrix() * Vec4(localPoint, 0, 1));
}

Mat4 RectTransform::LocalToScreenMatrix() const
{
    EnsureLaidOut();
    return GetTransform().LocalToWorldMatrix();
}

RectTransform* RectTransform::ParentRect() const
{
    // The flag is separate from the pointer so that having no parent rectangle is cached too.
    if (!_parentKnown) {
        _parentRect = nullptr;
        for (GameObject* node = GetGameObject().Parent(); node != nullptr && _parentRect == nullptr;
             node = node->Parent())
            _parentRect = node->GetComponent<RectTransform>();
        _parentKnown = true;
    }
    return _parentRect;
}

void RectTransform::LayOutChanges()
{
    // Settles dirty rectangles from the topmost one down to here first; the Refresh then reaches
    // those flagged below this one.
    EnsureLaidOut();
    Refresh(false);
}

void RectTransform::ApplyLayout()
{
    MarkSubtreeDirty();
    LayOutChanges();
}

void RectTransform::MarkSubtreeDirty() const
{
    _dirty = true;
    _dirtyBelow = true;
    ForEachRectBelow(GetGameObject(), [](const RectTransform& below) { below.MarkSubtreeDirty(); });
}

void RectTransform::MarkDirty() const
{
    _dirty = true;
    // An ancestor already flagged has its own ancestors flagged too, so the climb can stop there.
    for (const RectTransform* above = ParentRect(); above != nullptr && !above->_dirtyBelow;
         above = above->ParentRect())
        above->_dirtyBelow = true;
}

void RectTransform::TellLayoutGroup() const
{
    if (const GameObject* parent = GetGameObject().Parent())
        if (auto* group = parent->GetComponent<ILayoutGroup>())
            group->SetLayoutDirty();
}

void RectTransform::EnsureLaidOut() const
{
    // The climb goes on past the first dirty rectangle, because one laid out before a dirty
    // ancestor would use an outdated parent size.
    const RectTransform* top = nullptr;
    for (const RectTransform* rect = this; rect != nullptr; rect = rect->ParentRect())
        if (rect->_dirty)
            top = rect;
    if (top != nullptr)
        top->Refresh(false);
}

void RectTransform::Refresh(bool parentResized) const
{
    bool resized = false;
    if (_dirty || parentResized) {
        // Moving a panel leaves _rect equal, as it is relative to the pivot, so its children are
        // not laid out again; their Transforms follow the panel's.
        const RectF before = _rect;
        LayOutSelf();
        resized = _rect != before;
    }
    if (!resized && !_dirtyBelow)
        return;
    _dirtyBelow = false;
    // Children depend on this rectangle's size and pivot only, not on where it sits.
    ForEachRectBelow(GetGameObject(), [resized](const RectTransform& below) { below.Refresh(resized); });
}

void RectTransform::LayOutSelf() const
{
    const RectTransform* parent = ParentRect();
    // Reads the parent's stored rectangle directly, which relies on Refresh having laid the parent
    // out first.
    const Vec2 parentSize = parent ? parent->_rect.Size() : Vec2(0);
    const Vec2 size = (_anchorMax - _anchorMin) * parentSize + _sizeDelta;
    // The origin is the pivot: a 200 x 100 rectangle with pivot (0.5, 0) starts at (-100, 0).
    _rect = {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    Transform& transform = GetTransform();
    const Vec3 local = transform.LocalPosition();
    const Vec2 reference = AnchorReference();
    // The Transform was moved since the last write, so the anchored position is worked back from
    // where it stands now.
    if (_hasWritten && Vec2(local) != _written)
        _anchoredPosition = ToLayoutSpace(Vec2(local)) - reference;
    _written = FromLayoutSpace(reference + _anchoredPosition);
    _hasWritten = true;
    // Layout owns x and y only; z stays as it was set.
    transform.SetLocalPosition(Vec3(_written, local.z));
    _dirty = false;
    ++_layoutCount;
}

void RectTransform::Adopt() const
{
    const Vec2 local(GetTransform().LocalPosition());
    if (!_hasWritten || local == _written)
        return;
    EnsureLaidOut(); // which adopts the move when this rectangle was due anyway
    if (local == _written)
        return;
    _anchoredPosition = ToLayoutSpace(local) - AnchorReference();
    // Counts the move as written, so it is adopted once. The Transform already stands there, so
    // nothing becomes dirty.
    _written = local;
}

Vec2 RectTransform::AnchorReference() const
{
    const RectTransform* parent = ParentRect();
    const RectF parentRect = parent ? parent->_rect : RectF {};
    // In a 400 x 300 parent with a centred pivot, Min is (-200, -150), so both anchors at (0, 1)
    // give (-200, 150), the top-left corner. When the anchors differ, the pivot picks the point
    // between them.
    const Vec2 anchorMin = parentRect.Min() + _anchorMin * parentRect.Size();
    const Vec2 anchorMax = parentRect.Min() + _anchorMax * parentRect.Size();
    return anchorMin + (anchorMax - anchorMin) * _pivot;
}

Vec2 RectTransform::ToLayoutSpace(Vec2 local) const
{
    const RectTransform* parent = ParentRect();
    const GameObject* direct = GetGameObject().Parent();
    if (parent == nullptr || &parent->GetGameObject() == direct)
        return local;
    // Goes through world space, so the position, rotation and scale of the plain objects in
    // between are accounted for.
    return WorldToLocal(parent->GetTransform(), direct->GetTransform().TransformPoint(Vec3(local, 0)));
}

Vec2 RectTransform::FromLayoutSpace(Vec2 layout) const
{
    const RectTransform* parent = ParentRect();
    const GameObject* direct = GetGameObject().Parent();
    if (parent == nullptr || &parent->GetGameObject() == direct)
        return layout;
    // The same route backwards, since the Transform's local position is relative to its direct
    // parent.
    return WorldToLocal(direct->GetTransform(), parent->GetTransform().TransformPoint(Vec3(layout, 0)));
}

} // namespace engine
