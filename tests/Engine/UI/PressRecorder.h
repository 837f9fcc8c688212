/*
 * Appends one line to a shared log for each press, release and click its object receives, so a
 * test can compare the order across several objects.
 */
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/UI/IPointerClickHandler.h"
#include "Engine/UI/IPointerDownHandler.h"
#include "Engine/UI/IPointerUpHandler.h"
#include "tests/Engine/UI/EventLog.h"

namespace testing_support {

// Logs the press, release and click its object receives.
class PressRecorder : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler {
public:
    // Keeps a reference, not a copy, so the log must outlive the component.
    explicit PressRecorder(EventLog& log)
        : _log(log)
    {
    }

    void OnPointerDown(engine::PointerEventData&) override { Note("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Note("up"); }
    void OnPointerClick(engine::PointerEventData&) override { Note("click"); }

private:
    // Reads the object's name when the event arrives, so a renamed object logs its new name.
    void Note(const char* what) { _log.push_back(GetGameObject().Name() + " " + what); }

    EventLog& _log;
};

} // namespace testing_support
