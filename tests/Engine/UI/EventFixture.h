#pragma once

#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "tests/Engine/UI/EventLog.h"
#include "tests/Engine/UI/UiFixture.h"

#include <string>

namespace testing_support {

// The UI fixture with an event system, and helpers that queue input and run one frame.
class EventFixture : public UiFixture {
protected:
    // An object on the canvas whose image covers the given bottom-left-anchored screen box.
    engine::GameObject& MakeBox(const std::string& name, engine::Vec2 min, engine::Vec2 size)
    {
        return MakeBox(name, canvas.GetGameObject(), min, size);
    }
    engine::GameObject& MakeBox(
        const std::string& name, engine::GameObject& parent, engine::Vec2 min, engine::Vec2 size)
    {
        const auto& parentRect = engine::RectTransform::Of(parent).ScreenRect();
        engine::GameObject& box = MakeObject(name, parent, {{0, 0}, {0, 0}, {0, 0}, min - parentRect.Min(), size});
        box.AddComponent<engine::Image>();
        return box;
    }

    void Click(engine::Vec2 at)
    {
        input().MouseDown(at);
        input().MouseUp(at);
        Step();
    }
    void Press(engine::Vec2 at)
    {
        input().MouseDown(at);
        Step();
    }
    void MoveTo(engine::Vec2 at)
    {
        input().MouseMove(at);
        Step();
    }
    void Release(engine::Vec2 at)
    {
        input().MouseUp(at);
        Step();
    }
    engine::InputQueue& input() { return events.Input(); }

    engine::EventSystem& events = world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    EventLog heard;
};

} // namespace testing_support
