#pragma once

#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "tests/Support/EngineFixture.h"

#include <ostream>
#include <string>

namespace testing_support {

// Layout values of one rectangle, in the order a layout sets them.
struct RectSpec {
    engine::Vec2 anchorMin {0.5f, 0.5f};
    engine::Vec2 anchorMax {0.5f, 0.5f};
    engine::Vec2 pivot {0.5f, 0.5f};
    engine::Vec2 position {0, 0};
    engine::Vec2 size {100, 100};
};

// A world with one 800 x 600 pixel overlay canvas.
class UiFixture : public EngineFixture {
protected:
    static constexpr int kScreenWidth = 800;
    static constexpr int kScreenHeight = 600;

    UiFixture() { canvas.SetScreenSize(kScreenWidth, kScreenHeight); }

    engine::GameObject& MakeObject(const std::string& name, engine::GameObject& parent, const RectSpec& spec)
    {
        engine::GameObject& object = world.CreateObject(name, &parent);
        Place(engine::RectTransform::Of(object), spec);
        return object;
    }
    engine::GameObject& MakeObject(const std::string& name, const RectSpec& spec)
    {
        return MakeObject(name, canvas.GetGameObject(), spec);
    }

    static void Place(engine::RectTransform& rect, const RectSpec& spec)
    {
        rect.SetAnchors(spec.anchorMin, spec.anchorMax);
        rect.SetPivot(spec.pivot);
        rect.SetSizeDelta(spec.size);
        rect.SetAnchoredPosition(spec.position);
    }

    engine::Canvas& canvas = world.CreateObject("Canvas").AddComponent<engine::Canvas>();
};

} // namespace testing_support

namespace engine {
inline std::ostream& operator<<(std::ostream& out, const RectF& r)
{
    return out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}
} // namespace engine
