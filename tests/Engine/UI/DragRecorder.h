/*
 * Appends one entry per drag event to a log owned by the caller, so the order of events across
 * several objects can be compared.
 */
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/UI/IBeginDragHandler.h"
#include "Engine/UI/IDragHandler.h"
#include "Engine/UI/IEndDragHandler.h"
#include "tests/Engine/UI/EventLog.h"

namespace testing_support {

// Logs the drag events its object receives.
class DragRecorder : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    explicit DragRecorder(EventLog& log)
        : _log(log)
    {
    }

    void OnBeginDrag(engine::PointerEventData&) override { Note("begin"); }
    void OnDrag(engine::PointerEventData&) override { Note("drag"); }
    void OnEndDrag(engine::PointerEventData&) override { Note("end"); }

private:
    // An object named "Card" logs "Card begin" when a drag starts.
    void Note(const char* what) { _log.push_back(GetGameObject().Name() + " " + what); }

    // Held by reference, so the log must outlive this component.
    EventLog& _log;
};

} // namespace testing_support
