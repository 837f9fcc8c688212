#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/UI/IPointerDownHandler.h"
#include "Engine/UI/IPointerUpHandler.h"

namespace kelo {

// A two-dimensional drag area: reports the pointer's movement of each frame while exactly one
// touch is down. A second finger ends the drag for good, so a pinch never orbits as well.
class DragController : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    engine::Vec2 Offset() const { return _offset; }
    void SetOffset(engine::Vec2 offset) { _offset = offset; }
    bool Moving() const { return _moving; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

protected:
    void Start() override { _offset = engine::Vec2(0); }
    void Update() override;

private:
    void Stop();

    bool _moving = false;
    engine::Vec3 _mousePosition {0, 0, 0};
    engine::Vec2 _offset {0, 0};
};

} // namespace kelo
