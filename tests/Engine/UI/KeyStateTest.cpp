#include "tests/Engine/UI/EventFixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using engine::Key;

class KeyStateTest : public testing_support::EventFixture {
protected:
    const engine::EventSystem& System() const { return events; }
};

TEST_F(KeyStateTest, AKeyIsHeldFromDownToUpAndATapWithinAFrameCountsOnce)
{
    struct Frame {
        std::vector<std::pair<Key, bool>> input; // key, down
        bool held;
        bool pressed;
    };
    const Frame frames[] = {
        {{{Key::Right, true}}, true, true},
        {{}, true, false},
        // The platform repeats a held key: not a new press.
        {{{Key::Right, true}}, true, false},
        {{{Key::Right, false}}, false, false},
        {{}, false, false},
        // Down and up before the frame runs: held and pressed for that frame only.
        {{{Key::Right, true}, {Key::Right, false}}, true, true},
        {{}, false, false},
    };
    int number = 0;
    for (const Frame& frame : frames) {
        for (const auto& [key, down] : frame.input) {
            if (down)
                input().KeyDown(key);
            else
                input().KeyUp(key);
        }
        Step();
        EXPECT_EQ(System().KeyHeld(Key::Right), frame.held) << "frame " << number;
        EXPECT_EQ(System().KeyPressed(Key::Right), frame.pressed) << "frame " << number;
        EXPECT_FALSE(System().KeyHeld(Key::Left)) << "frame " << number;
        ++number;
    }
}

TEST_F(KeyStateTest, AModifierCountsAsHeldWhileAKeyPressedThisFrameReportsIt)
{
    struct Frame {
        bool reportsControl; // Z comes with Control reported held
        bool controlHeld;
    };
    // Control pressed and let go in an earlier frame; only Z's own report says it is held.
    input().KeyDown(Key::Control);
    input().KeyUp(Key::Control);
    Step();
    const Frame frames[] = {{true, true}, {false, false}, {true, true}};
    int number = 0;
    for (const Frame& frame : frames) {
        input().KeyDown(Key::Z, {frame.reportsControl, false});
        input().KeyUp(Key::Z);
        Step();
        EXPECT_TRUE(System().KeyPressed(Key::Z)) << "frame " << number;
        EXPECT_EQ(System().KeyHeld(Key::Control), frame.controlHeld) << "frame " << number;
        EXPECT_FALSE(System().KeyHeld(Key::Shift)) << "frame " << number;
        EXPECT_FALSE(System().KeyPressed(Key::Control)) << "frame " << number;
        ++number;
    }
    Step();
    EXPECT_FALSE(System().KeyHeld(Key::Control)) << "the report lasts one frame";
}

} // namespace
