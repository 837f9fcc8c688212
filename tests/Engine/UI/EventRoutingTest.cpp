/*
 * Queues mouse and touch input, runs frames and checks which objects the event system calls and in
 * what order. Recorder components append their lines to the shared heard log, and comparing the
 * whole log also proves that nothing else was called. Click queues down and up and runs a single
 * frame, while Press, MoveTo and Release run one frame each, so the choice of helper decides what
 * falls into the same frame. Boxes under the same parent overlap in creation order, with later
 * ones on top.
 */
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventTrigger.h"
#include "Engine/UI/Image.h"
#include "tests/Engine/UI/DragRecorder.h"
#include "tests/Engine/UI/EventFixture.h"
#include "tests/Engine/UI/PressRecorder.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;
using testing_support::DragRecorder;
using testing_support::EventLog;
using testing_support::PressRecorder;

using EventRoutingTest = testing_support::EventFixture;

TEST_F(EventRoutingTest, RaycastFindsTheTopmostLiveTarget)
{
    // Creation order matters here, since it sets what covers what. Back spans 0 to 400 on both
    // axes and Front 200 to 600, so they overlap between 200 and 400.
    auto& back = MakeBox("Back", {0, 0}, {400, 400});
    MakeBox("BackChild", back, {50, 50}, {100, 100});
    MakeBox("Front", {200, 200}, {400, 400});
    MakeBox("Hidden", {0, 0}, {100, 100}).SetActive(false);
    // Spans x 0 to 100 and y 300 to 400, so the point (10, 310) lies in both this box and Back,
    // and the answer shows whether the flag is respected.
    MakeBox("NoRay", {0, 300}, {100, 100}).GetComponent<engine::Image>()->raycastTarget = false;
    MakeBox("Disabled", {300, 0}, {50, 50}).GetComponent<engine::Image>()->SetEnabled(false);
    // A canvas created later but sorted lower stays underneath.
    auto& under = world.CreateObject("Under").AddComponent<engine::Canvas>();
    under.SetScreenSize(kScreenWidth, kScreenHeight);
    under.sortingOrder = -1;
    // Covers the area outside the other boxes too: (700, 100) is right of Back, which ends at 400,
    // and of Front, which ends at 600.
    MakeBox("UnderBox", under.GetGameObject(), {0, 0}, {800, 600});
    auto& over = world.CreateObject("Over").AddComponent<engine::Canvas>();
    over.SetScreenSize(kScreenWidth, kScreenHeight);
    over.sortingOrder = 1;
    // Lies wholly inside Front, which reaches 600 on both axes, so the canvases' sorting order has
    // to decide at (550, 550).
    MakeBox("Popup", over.GetGameObject(), {500, 500}, {100, 100});

    const struct {
        Vec2 point;
        const char* expected;
    } cases[] = {
        {{10, 10}, "Back"}, // under an inactive box
        {{60, 60}, "BackChild"},
        {{250, 250}, "Front"}, // later sibling over Back
        {{10, 310}, "Back"}, // through a graphic that is no raycast target
        {{310, 10}, "Back"}, // through a disabled graphic
        {{550, 550}, "Popup"}, // higher sorting order over Front
        {{700, 100}, "UnderBox"},
    };
    for (const auto& c : cases) {
        const engine::GameObject* hit = events.Raycast(c.point);
        ASSERT_NE(hit, nullptr) << c.expected;
        EXPECT_EQ(hit->Name(), c.expected) << c.point.x << ", " << c.point.y;
    }
    // With its canvas inactive the box no longer counts, and a point that hits nothing yields
    // null.
    under.GetGameObject().SetActive(false);
    EXPECT_EQ(events.Raycast({700, 100}), nullptr);
}

// The raycast hits Icon, which handles nothing. The search then climbs past Middle, which has no
// press handler, and ends at Panel. The click is looked up the same way from the object under the
// release, so it goes to Panel although the hit itself was a grandchild.
TEST_F(EventRoutingTest, PressBubblesToTheNearestHandlerAndClickFollowsOverIt)
{
    auto& panel = MakeBox("Panel", {0, 0}, {400, 400});
    panel.AddComponent<PressRecorder>(heard);
    auto& middle = MakeBox("Middle", panel, {0, 0}, {200, 200});
    middle.AddComponent<DragRecorder>(heard); // handles drags only: presses pass by
    MakeBox("Icon", middle, {0, 0}, {50, 50});

    Click({10, 10});
    EXPECT_EQ(heard, (EventLog {"Panel down", "Panel up", "Panel click"}));
}

// B hears nothing in the first half although the release happens over it, because the up event
// belongs to whichever object took the press. The second half shows that leaving the object does
// not cancel the click: what counts is where the pointer is at the release.
TEST_F(EventRoutingTest, ReleaseGoesToThePressedObjectAndClicksOnlyOverIt)
{
    MakeBox("A", {0, 0}, {100, 100}).AddComponent<PressRecorder>(heard);
    MakeBox("B", {200, 0}, {100, 100}).AddComponent<PressRecorder>(heard);

    Press({50, 50});
    MoveTo({250, 50});
    Release({250, 50});
    EXPECT_EQ(heard, (EventLog {"A down", "A up"}));

    heard.clear();
    Press({50, 50});
    MoveTo({250, 50});
    MoveTo({60, 50}); // back over the pressed object before letting go
    Release({60, 50});
    EXPECT_EQ(heard, (EventLog {"A down", "A up", "A click"}));
}

TEST_F(EventRoutingTest, DragStartsAtTheThreshold)
{
    MakeBox("Area", {0, 0}, {400, 400}).AddComponent<DragRecorder>(heard);
    const struct {
        float threshold;
        float distance;
        bool drags;
    } cases[] = {{10, 9.9f, false}, {10, 10, true}, {25, 20, false}, {25, 25, true}};
    for (const auto& c : cases) {
        heard.clear();
        events.dragThreshold = c.threshold;
        Press({100, 100});
        // The factors 0.6 and 0.8 form a 3-4-5 triangle, so the move is exactly c.distance long:
        // 10 gives the offset (6, 8), whose length is 10. This tests the straight distance, not
        // the larger of the two axes.
        MoveTo({100 + c.distance * 0.6f, 100 + c.distance * 0.8f});
        // About 71 pixels from the press, far beyond each threshold, yet the cases below it expect
        // an empty log. A release on its own therefore starts no drag.
        Release({150, 150});
        if (c.drags)
            EXPECT_EQ(heard, (EventLog {"Area begin", "Area drag", "Area end"})) << c.distance;
        else
            EXPECT_TRUE(heard.empty()) << c.distance;
    }
}

// Card has no drag handler, so the drag is looked up further up and lands on Strip. Since that is
// not the pressed object, Card gets its up at once, between Strip's begin and first drag. The
// later release over Card then brings neither a second up nor a click.
TEST_F(EventRoutingTest, DragTakenOverByAParentEndsThePressWithoutAClick)
{
    auto& strip = MakeBox("Strip", {0, 0}, {600, 100});
    strip.AddComponent<DragRecorder>(heard);
    MakeBox("Card", strip, {0, 0}, {100, 100}).AddComponent<PressRecorder>(heard);

    Press({50, 50});
    MoveTo({80, 50});
    Release({50, 50});
    EXPECT_EQ(heard, (EventLog {"Card down", "Strip begin", "Card up", "Strip drag", "Strip end"}));
}

// Here one object holds both the press and the drag, so the press stays alive during the drag. At
// the release the order is up, click, end.
TEST_F(EventRoutingTest, DragOfThePressedObjectItselfStillClicks)
{
    auto& knob = MakeBox("Knob", {0, 0}, {100, 100});
    knob.AddComponent<PressRecorder>(heard);
    knob.AddComponent<DragRecorder>(heard);

    Press({50, 50});
    MoveTo({80, 50});
    Release({80, 50});
    EXPECT_EQ(heard, (EventLog {"Knob down", "Knob begin", "Knob drag", "Knob up", "Knob click", "Knob end"}));
}

TEST_F(EventRoutingTest, HandlerDestroyingItsObjectMidEventIsSafe)
{
    auto& doomed = MakeBox("Doomed", {0, 0}, {100, 100});
    auto& button = doomed.AddComponent<engine::Button>();
    int clicks = 0;
    button.OnClick().AddListener([&] {
        ++clicks;
        // The listener destroys the object whose button is still calling it, so the event system
        // must cope with a target that dies during its own event.
        world.Destroy(doomed);
    });
    // Acts as a witness: the second press moves 40 pixels, so this recorder would log a drag if
    // that press still reached the object.
    doomed.AddComponent<DragRecorder>(heard);

    // Two clicks in one frame: the second finds the object on its way out and skips it.
    input().MouseDown({50, 50});
    input().MouseUp({50, 50});
    input().MouseDown({50, 50});
    input().MouseMove({90, 50});
    input().MouseUp({90, 50});
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(world.Find("Doomed"), nullptr);

    // A press whose object is destroyed before the release.
    auto& other = MakeBox("Other", {0, 0}, {100, 100});
    other.AddComponent<PressRecorder>(heard);
    Press({50, 50});
    // The frame after this call lets the destruction finish while the pointer is still down. The
    // release then has no pressed object left, and neither up nor click is logged.
    world.Destroy(other);
    Step();
    Release({50, 50});
    EXPECT_EQ(heard, (EventLog {"Other down"}));
}

TEST_F(EventRoutingTest, HandlerSwitchingTheEventSystemOffDropsTheRestOfTheInput)
{
    auto& off = MakeBox("Off", {0, 0}, {100, 100});
    auto& trigger = off.AddComponent<engine::EventTrigger>();
    int presses = 0;
    trigger.Entry(engine::EventTrigger::Type::PointerDown).AddListener([&](engine::PointerEventData&) {
        ++presses;
        // Runs while the queued release is still waiting in the same frame. That release must be
        // dropped, not delivered and not kept for later.
        events.GetGameObject().SetActive(false);
    });
    int releases = 0;
    trigger.Entry(engine::EventTrigger::Type::PointerUp).AddListener([&](engine::PointerEventData&) { ++releases; });

    input().MouseDown({50, 50});
    input().MouseUp({50, 50});
    Step();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 0);

    // Switched on again, it starts from a clean slate: the old press gets no release.
    events.GetGameObject().SetActive(true);
    // The new release has no press to match, because switching the system off forgot the old one.
    // A zero touch count confirms that no pointer is left over.
    Release({50, 50});
    EXPECT_EQ(releases, 0);
    EXPECT_EQ(events.TouchCount(), 0);
}

// Two presses are held at once and lifted in reverse order. Finger 1 lifts over Right, where it
// began, and clicks. Finger 0 also lifts over Right, but its press belongs to Left, so Left gets
// an up without a click and Right hears nothing more.
TEST_F(EventRoutingTest, EachFingerIsItsOwnPointer)
{
    MakeBox("Left", {0, 0}, {100, 100}).AddComponent<PressRecorder>(heard);
    MakeBox("Right", {200, 0}, {100, 100}).AddComponent<PressRecorder>(heard);

    input().TouchBegan(0, {50, 50});
    input().TouchBegan(1, {250, 50});
    Step();
    input().TouchEnded(1, {250, 50});
    Step();
    input().TouchEnded(0, {250, 50}); // finger 0 slid over to the other box
    Step();
    EXPECT_EQ(heard, (EventLog {"Left down", "Right down", "Right up", "Right click", "Left up"}));
}

TEST_F(EventRoutingTest, SelectionFollowsPressesOnSelectables)
{
    auto& button = MakeBox("Button", {0, 0}, {100, 100});
    button.AddComponent<engine::Button>();
    auto& locked = MakeBox("Locked", {200, 0}, {100, 100});
    locked.AddComponent<engine::Button>().interactable = false;
    MakeBox("Plain", {400, 0}, {100, 100});

    Click({50, 50});
    EXPECT_EQ(events.SelectedGameObject(), &button);
    Click({450, 50});
    EXPECT_EQ(events.SelectedGameObject(), nullptr);
    // Selects the button again before each following case. Otherwise the null left by the previous
    // click would make the next check pass without proving anything.
    Click({50, 50});
    Click({250, 50});
    EXPECT_EQ(events.SelectedGameObject(), nullptr);
    Click({50, 50});
    Click({700, 500}); // nothing there
    EXPECT_EQ(events.SelectedGameObject(), nullptr);
}

// The two boxes cover the same area and are siblings, so bubbling from Front cannot lead to Back.
// A button that is not interactable still takes the hit, and the click reaches no one.
TEST_F(EventRoutingTest, NonInteractableButtonBlocksWhatIsBehindIt)
{
    auto& back = MakeBox("Back", {0, 0}, {100, 100});
    back.AddComponent<PressRecorder>(heard);
    auto& front = MakeBox("Front", {0, 0}, {100, 100});
    auto& button = front.AddComponent<engine::Button>();
    button.interactable = false;
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });

    Click({50, 50});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(heard.empty());
    // The same click now counts, which shows that the flag alone had stopped the first one.
    button.interactable = true;
    Click({50, 50});
    EXPECT_EQ(clicks, 1);
}

} // namespace
