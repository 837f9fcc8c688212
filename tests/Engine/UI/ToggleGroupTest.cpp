/*
 * Checks that toggles sharing a group keep at most one of them on, whether they are clicked or set
 * from code, and that changes are announced in the right order. One parameterised test runs a
 * table of cases: each is a short script that the fixture turns into clicks or setter calls on
 * three toggles, while listeners log what they hear. A separate test covers the check mark,
 * toggles that join a group while on, and the destruction of a member.
 */
#include "Engine/UI/ToggleGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Toggle.h"
#include "tests/Engine/UI/EventFixture.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using engine::Notify;
using engine::Toggle;
using engine::ToggleGroup;
using testing_support::EventLog;

// Steps of a case: "cA" clicks toggle A, "A1"/"A0" sets it on/off from code, "A1-"/"A0-"
// does so without notifying.
struct GroupCase {
    const char* name;
    bool allowSwitchOff;
    const char* steps;
    const char* states; // A B C, 1 = on
    // Expected notifications, in order. On a switch the old toggle's off is heard before the new
    // one's on.
    EventLog changes;
};

class ToggleGroupRulesTest : public testing_support::EventFixture, public testing::WithParamInterface<GroupCase> {
protected:
    ToggleGroupRulesTest()
    {
        group.allowSwitchOff = GetParam().allowSwitchOff;
        for (int i = 0; i < 3; ++i) {
            const std::string name(1, static_cast<char>('A' + i));
            auto& toggle = MakeBox(name, {100.0f * static_cast<float>(i), 0}, {50, 50}).AddComponent<Toggle>();
            toggle.SetGroup(group);
            // The name is captured by value, since the listener is called after this loop pass has
            // ended.
            toggle.OnValueChanged().AddListener(
                [this, name](bool on) { heard.push_back(name + (on ? " on" : " off")); });
            toggles.push_back(&toggle);
        }
    }

    void Run(const std::string& step)
    {
        // Toggle names are capitals, so a leading small c can only mean a click. The toggle's
        // letter then sits one place later: "cB" reads 'B' and gives index 1.
        const bool click = step[0] == 'c';
        const std::size_t index = static_cast<std::size_t>(step[click ? 1 : 0] - 'A');
        // Boxes are 50 wide and start 100 apart, so adding 25 hits the middle: C is clicked at
        // (225, 25). In a step from code a third character, as in "A1-", selects Notify::No.
        if (click)
            Click({100.0f * static_cast<float>(index) + 25, 25});
        else
            toggles[index]->SetIsOn(step[1] == '1', step.size() > 2 ? Notify::No : Notify::Yes);
    }

    std::string States() const
    {
        std::string states;
        for (const Toggle* toggle : toggles)
            states += toggle->IsOn() ? '1' : '0';
        return states;
    }

    ToggleGroup& group = world.CreateObject("Group").AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
};

TEST_P(ToggleGroupRulesTest, KeepsAtMostOneOn)
{
    std::istringstream steps(GetParam().steps);
    for (std::string step; steps >> step;)
        Run(step);
    EXPECT_EQ(States(), GetParam().states);
    EXPECT_EQ(heard, GetParam().changes);
}

INSTANTIATE_TEST_SUITE_P(Rules, ToggleGroupRulesTest,
    testing::Values(GroupCase {"ClickTurnsOn", false, "cA", "100", {"A on"}},
        GroupCase {"ClickAnotherSwitchesOver", false, "cA cB", "010", {"A on", "A off", "B on"}},
        GroupCase {"ClickOnKeepsItOn", false, "cA cA", "100", {"A on"}},
        GroupCase {"ClickOnTurnsOffWhenAllowed", true, "cA cA", "000", {"A on", "A off"}},
        GroupCase {"CodeMayTurnOffAnyway", false, "cA A0", "000", {"A on", "A off"}},
        GroupCase {"CodeOnSwitchesOver", true, "A1 C1", "001", {"A on", "A off", "C on"}},
        GroupCase {"SilentCodeSwitchesSilently", false, "A1- B1-", "010", {}},
        GroupCase {"SameValueIsNoChange", true, "B1 B1 A0", "010", {"B on"}},
        GroupCase {"ClickAfterCodeTurnedAllOff", false, "cA A0 cA", "100", {"A on", "A off", "A on"}}),
    [](const auto& info) { return std::string(info.param.name); });

using ToggleTest = testing_support::EventFixture;

TEST_F(ToggleTest, CheckMarkFollowsTheStateAndJoiningAGroupResolvesTwoOn)
{
    auto& group = world.CreateObject("Group").AddComponent<ToggleGroup>();
    auto& first = MakeBox("First", {0, 0}, {50, 50}).AddComponent<Toggle>();
    auto& mark = MakeBox("Mark", first.GetGameObject(), {0, 0}, {10, 10}).AddComponent<engine::Image>();
    first.graphic = mark;
    auto& second = MakeBox("Second", {100, 0}, {50, 50}).AddComponent<Toggle>();
    // A frame runs between assigning the graphic and the first check of the mark; the later
    // SetIsOn and SetGroup calls must update it at once, with no frame.
    Step();
    EXPECT_FALSE(mark.Enabled());

    first.SetIsOn(true);
    second.SetIsOn(true);
    EXPECT_TRUE(mark.Enabled());
    first.SetGroup(group);
    second.SetGroup(group); // joins on: the other one goes off
    EXPECT_FALSE(first.IsOn());
    EXPECT_FALSE(mark.Enabled());
    EXPECT_EQ(group.ActiveToggles(), std::vector<Toggle*> {&second});

    // A destroyed member leaves the group.
    world.Destroy(second.GetGameObject());
    Step();
    EXPECT_FALSE(group.AnyTogglesOn());
    // The first toggle is still a member, so turning it on makes it the group's only active one.
    first.SetIsOn(true);
    EXPECT_EQ(group.ActiveToggles(), std::vector<Toggle*> {&first});
}

} // namespace
