/*
 * Computes rectangles from anchors, pivot and size delta, and writes the resulting pivot position
 * to the Transform. Rectangles are not cached: Rect() works up through the parent rectangles on
 * each call. Setters first call Sync to take in outside moves, then store the new value and call
 * ApplyLayout, which carries the change down the tree. Screen conversions first sync the whole
 * chain of ancestors, since their positions are part of the world matrix.
 */
#include "Engine/UI/RectTransform.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {
namespace {

Vec2 WorldToLocal(const Transform& transform, Vec3 world)
{
    return Vec2(transform.InverseTransformPoint(world));
}

// Stops at the first RectTransform on each branch, whose ApplyLayout continues from there; plain
// objects are only passed through.
void ApplyBelow(GameObject& object)
{
    for (GameObject* child : object.Children()) {
        if (auto* rect = child->GetComponent<RectTransform>())
            rect->ApplyLayout();
        else
            ApplyBelow(*child);
    }
}

} // namespace

RectTransform& RectTransform::Of(GameObject& object)
{
    if (auto* rect = object.GetComponent<RectTransform>())
        return *rect;
    auto& added = object.AddComponent<RectTransform>();
    added.ApplyLayout();
    return added;
}

Vec2 RectTransform::AnchoredPosition() const
{
    Sync();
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
    // An outside move must be adopted while the old anchors still define the reference point;
    // measured against the new ones it would give a different anchored position.
    Sync();
    if (min == _anchorMin && max == _anchorMax)
        return;
    _anchorMin = min;
    _anchorMax = max;
    ApplyLayout();
}

void RectTransform::SetPivot(Vec2 pivot)
{
    Sync();
    if (pivot == _pivot)
        return;
    _pivot = pivot;
    ApplyLayout();
}

void RectTransform::SetAnchoredPosition(Vec2 position)
{
    Sync();
    if (position == _anchoredPosition)
        return;
    _anchoredPosition = position;
    ApplyLayout();
}

void RectTransform::SetSizeDelta(Vec2 size)
{
    Sync();
    if (size == _sizeDelta)
        return;
    _sizeDelta = size;
    ApplyLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const RectTransform* parent = ParentRect();
    const float parentSize = parent ? parent->Rect().Size()[i] : 0.0f;
    Vec2 delta = _sizeDelta;
    // Solves the size formula of Rect() for the delta: with anchors 0 and 1 in a parent 300 wide,
    // a size of 200 needs a delta of -100. Without a parent the delta is the size itself.
    delta[i] = size - parentSize * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(delta);
}

RectF RectTransform::Rect() const
{
    const RectTransform* parent = ParentRect();
    const Vec2 parentSize = parent ? parent->Rect().Size() : Vec2(0);
    // The anchors take a share of the parent and the delta is added: anchors 0.25 and 0.75 in a
    // parent 400 wide with delta 20 give 220, and a centred pivot then puts x at -110.
    const Vec2 size = (_anchorMax - _anchorMin) * parentSize + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

RectF RectTransform::ScreenRect() const
{
    const RectF local = Rect();
    const std::array<Vec2, 4> corners {
        local.Min(), Vec2(local.Max().x, local.y), local.Max(), Vec2(local.x, local.Max().y)};
    const Mat4 toScreen = LocalToScreenMatrix();
    // Starts inside out so that the first corner replaces both values. All four corners count,
    // because under rotation any of them can be the outermost.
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
    return Rect().Contains(ScreenToLocalPoint(screenPoint));
}

Vec2 RectTransform::ScreenToLocalPoint(Vec2 screenPoint) const
{
    SyncChain();
    const Transform& transform = GetTransform();
    // Two points on the screen normal give a line in local space, which is followed to the
    // rectangle's plane, z 0. With a.z = 2 and direction.z = -1 the result is a + 2 * direction.
    const Vec3 a = transform.InverseTransformPoint(Vec3(screenPoint, 0));
    const Vec3 b = transform.InverseTransformPoint(Vec3(screenPoint, 1));
    const Vec3 direction = b - a;
    // A rectangle seen edge-on has no meaningful point; keep the unprojected one.
    if (std::abs(direction.z) < 1e-6f)
        return Vec2(a);
    return Vec2(a - direction * (a.z / direction.z));
}

Vec2 RectTransform::LocalToScreenPoint(Vec2 localPoint) const
{
    return Vec2(LocalToScreenMatrix() * Vec4(localPoint, 0, 1));
}

Mat4 RectTransform::LocalToScreenMatrix() const
{
    SyncChain();
    return GetTransform().LocalToWorldMatrix();
}

RectTransform* RectTransform::ParentRect() const
{
    for (GameObject* node = GetGameObject().Parent(); node != nullptr; node = node->Parent())
        if (auto* rect = node->GetComponent<RectTransform>())
            return rect;
    return nullptr;
}

void RectTransform::ApplyLayout()
{
    // This object goes first; those below follow because their reference points depend on this
    // rectangle's size and pivot.
    Sync();
    ApplyBelow(GetGameObject());
}

Vec2 RectTransform::AnchorReference() const
{
    const RectTransform* parent = ParentRect();
    const RectF parentRect = parent ? parent->Rect() : RectF {};
    const Vec2 anchorMin = parentRect.Min() + _anchorMin * parentRect.Size();
    const Vec2 anchorMax = parentRect.Min() + _anchorMax * parentRect.Size();
    // With stretched anchors the pivot picks the point between them: a parent spanning -100 to
    // 100, anchors 0 and 1 and an own pivot of 0.25 give -50.
    return anchorMin + (anchorMax - anchorMin) * _pivot;
}

Vec2 RectTransform::ToLayoutSpace(Vec2 local) const
{
    const RectTransform* parent = ParentRect();
    const GameObject* direct = GetGameObject().Parent();
    // The local position is already in layout space when the parent rectangle is the direct
    // parent, and there is nothing to convert to when none exists.
    if (parent == nullptr || &parent->GetGameObject() == direct)
        return local;
    return WorldToLocal(parent->GetTransform(), direct->GetTransform().TransformPoint(Vec3(local, 0)));
}

Vec2 RectTransform::FromLayoutSpace(Vec2 layout) const
{
    const RectTransform* parent = ParentRect();
    const GameObject* direct = GetGameObject().Parent();
    if (parent == nullptr || &parent->GetGameObject() == direct)
        return layout;
    return WorldToLocal(direct->GetTransform(), parent->GetTransform().TransformPoint(Vec3(layout, 0)));
}

void RectTransform::Sync() const
{
    Transform& transform = GetTransform();
    const Vec3 local = transform.LocalPosition();
    const Vec2 reference = AnchorReference();
    // A position other than the last one written here means that other code moved the Transform.
    // With reference 50 and anchored 10, 60 was written; if 80 is found, anchored becomes 30.
    // Before the first write nothing is adopted, so the layout values win over the initial x and
    // y.
    if (_hasWritten && Vec2(local) != _written)
        _anchoredPosition = ToLayoutSpace(Vec2(local)) - reference;
    // When only the reference has changed, say from 50 to 70 after a parent resize, the anchored
    // 10 is kept and the object follows to 80.
    _written = FromLayoutSpace(reference + _anchoredPosition);
    _hasWritten = true;
    transform.SetLocalPosition(Vec3(_written, local.z));
}

void RectTransform::SyncChain() const
{
    std::vector<const RectTransform*> chain;
    for (const RectTransform* rect = this; rect != nullptr; rect = rect->ParentRect())
        chain.push_back(rect);
    // The chain was collected from this object outwards, so the reverse walk settles each parent
    // before its children.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->Sync();
}

} // namespace engine
