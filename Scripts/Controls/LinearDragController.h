#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/UI/IPointerDownHandler.h"
#include "Engine/UI/IPointerUpHandler.h"

#include <functional>

namespace kelo {

// A one-dimensional drag handle: reports, for every frame of a drag, how far the pointer moved
// along the widget's own x axis. It keeps no position of its own; consumers integrate.
class LinearDragController : public engine::Component,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler {
public:
    using Callback = std::function<void()>;
    using OffsetCallback = std::function<void(float offset)>;

    bool invert = false;
    // Also reports a movement equal to the frame before's, for consumers that add up every
    // frame's movement (a steady finger moves the same amount each frame).
    bool reportEveryMove = false;

    float Offset() const { return _offset; }
    void SetOffset(float offset) { _offset = offset; }

    // Assigning a callback replaces the one held before.
    const Callback& DragStarted() const { return _dragStarted; }
    void SetDragStarted(Callback callback) { _dragStarted = std::move(callback); }
    const OffsetCallback& Dragging() const { return _dragging; }
    void SetDragging(OffsetCallback callback) { _dragging = std::move(callback); }
    const OffsetCallback& DragEnded() const { return _dragEnded; }
    void SetDragEnded(OffsetCallback callback) { _dragEnded = std::move(callback); }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    float ProjectOnOwnAxis(engine::Vec2 movement) const;

    bool _moving = false;
    engine::Vec3 _mousePosition {0, 0, 0};
    float _offset = 0;
    Callback _dragStarted;
    OffsetCallback _dragging;
    OffsetCallback _dragEnded;
};

} // namespace kelo
