/*
 * Checks who receives a card's pointer events when the card has a trigger and its parent handles
 * drags. The trigger listeners and the strip's recorder write to one log, so a test sees both the
 * receiver and the order. Disabling the trigger before the input moves the drag from the card to
 * the strip.
 */
#include "Engine/UI/EventTrigger.h"
#include "Engine/UI/Toggle.h"
#include "tests/Engine/UI/DragRecorder.h"
#include "tests/Engine/UI/EventFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::EventTrigger;
using engine::PointerEventData;
using testing_support::EventLog;

// A card (toggle + event trigger) inside a strip that handles drags itself.
class EventTriggerTest : public testing_support::EventFixture {
protected:
    EventTriggerTest()
    {
        strip.AddComponent<testing_support::DragRecorder>(heard);
        for (auto type :
            {EventTrigger::Type::PointerDown, EventTrigger::Type::PointerUp, EventTrigger::Type::PointerClick,
                EventTrigger::Type::BeginDrag, EventTrigger::Type::Drag, EventTrigger::Type::EndDrag})
            trigger.Entry(type).AddListener([this, type](PointerEventData& data) {
                // Reads the selection as carried by the event data, which may be empty, hence the
                // fallback to "none".
                const auto* selected = data.selectedObject.Get();
                heard.push_back("trigger " + std::to_string(static_cast<int>(type)) + " at "
                    + std::to_string(static_cast<int>(data.position.x)) + " selected "
                    + (selected ? selected->Name() : "none"));
            });
    }

    // Members are built in declaration order and before the constructor body, so strip must come
    // before card, and card before its two components.
    engine::GameObject& strip = MakeBox("Strip", {0, 0}, {600, 100});
    engine::GameObject& card = MakeBox("Card", strip, {0, 0}, {100, 100});
    engine::Toggle& toggle = card.AddComponent<engine::Toggle>();
    EventTrigger& trigger = card.AddComponent<EventTrigger>();
};

// The numbers are enum values: 0 is down, 3 begin, 4 drag, 1 up and 5 end. The release at x 300 is
// past the card's edge at 100, so the up and the end arrive but no click does.
TEST_F(EventTriggerTest, EnabledTriggerTakesTheCardsPointerEvents)
{
    Press({50, 50});
    MoveTo({70, 50});
    Release({300, 50});
    EXPECT_EQ(heard,
        (EventLog {"trigger 0 at 50 selected Card", "trigger 3 at 70 selected Card", "trigger 4 at 70 selected Card",
            "trigger 1 at 300 selected Card", "trigger 5 at 300 selected Card"}));
}

TEST_F(EventTriggerTest, DisabledTriggerLetsTheDragGoToTheStrip)
{
    trigger.SetEnabled(false);
    Press({50, 50});
    MoveTo({70, 50});
    Release({70, 50});
    EXPECT_EQ(heard, (EventLog {"Strip begin", "Strip drag", "Strip end"}));
    EXPECT_FALSE(toggle.IsOn()); // the drag took the press over: no click

    Click({50, 50});
    EXPECT_TRUE(toggle.IsOn());
}

} // namespace
