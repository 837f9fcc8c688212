/*
 * Gives UI tests a world with a ready canvas and short ways to place rectangles on it. An object
 * is created under a parent, or under the canvas if none is named, and the values of one layout
 * are then written to its rectangle.
 */
#pragma once

#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "tests/Support/EngineFixture.h"

#include <ostream>
#include <string>

namespace testing_support {

// Layout values of one rectangle, in the order a layout sets them.
struct RectLayout {
    engine::Vec2 anchorMin {0.5f, 0.5f};
    engine::Vec2 anchorMax {0.5f, 0.5f};
    engine::Vec2 pivot {0.5f, 0.5f};
    engine::Vec2 position {0, 0};
    // Added to the span between the anchors: with equal anchors it is the size itself, and with
    // anchors {0, 0} and {1, 1} a size of {0, 0} fills the parent.
    engine::Vec2 size {100, 100};
};

// A world with one 800 x 600 pixel overlay canvas.
class UiFixture : public EngineFixture {
protected:
    static constexpr int kScreenWidth = 800;
    static constexpr int kScreenHeight = 600;

    UiFixture() { canvas.SetScreenSize(kScreenWidth, kScreenHeight); }

    engine::GameObject& MakeObject(const std::string& name, engine::GameObject& parent, const RectLayout& layout)
    {
        engine::GameObject& object = world.CreateObject(name, &parent);
        Place(engine::RectTransform::Of(object), layout);
        return object;
    }
    engine::GameObject& MakeObject(const std::string& name, const RectLayout& layout)
    {
        return MakeObject(name, canvas.GetGameObject(), layout);
    }

    // Writes all five values, so placing a rectangle again keeps none of its earlier ones.
    static void Place(engine::RectTransform& rect, const RectLayout& layout)
    {
        rect.SetAnchors(layout.anchorMin, layout.anchorMax);
        rect.SetPivot(layout.pivot);
        rect.SetSizeDelta(layout.size);
        rect.SetAnchoredPosition(layout.position);
    }

    engine::Canvas& canvas = world.CreateObject("Canvas").AddComponent<engine::Canvas>();
};

} // namespace testing_support

namespace engine {
// Lives in the namespace of RectF so that argument-dependent lookup finds it when a failed check
// prints a rectangle.
inline std::ostream& operator<<(std::ostream& out, const RectF& r)
{
    return out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}
} // namespace engine
