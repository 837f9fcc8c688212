/*
 * Drives a dropdown with direct calls, simulated clicks and keys, and checks its value, caption,
 * raised changes and the list it opens. The fixture records each raised value in one vector, which
 * tests clear when their own preparation may have raised something. The open list lives on a
 * separate blocker object, so finding that object by name tells whether the list is really there.
 */
#include "Engine/UI/Dropdown.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Text.h"
#include "tests/Engine/UI/EventFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Dropdown;
using engine::Notify;
using engine::Vec2;

// A dropdown of five options at (100, 400) .. (300, 440) on the 800 x 600 screen.
class DropdownTest : public testing_support::EventFixture {
protected:
    DropdownTest()
    {
        auto& object = MakeBox("Speed", {100, 400}, {200, 40});
        dropdown = &object.AddComponent<Dropdown>();
        dropdown->captionText = caption;
        dropdown->SetOptions({"1", "2", "3", "4", "5"});
        // Connected after the options are set, so the first fill cannot leave an entry in the
        // record.
        dropdown->OnValueChanged().AddListener([this](int value) { changes.push_back(value); });
    }

    // The centre of list item `index` when the list opens below the dropdown.
    static Vec2 ItemBelow(int index) { return {200, 400 - 40.0f * static_cast<float>(index) - 20}; }

    // Member initialisers run before the constructor body, so the caption already exists when the
    // body hands it to the dropdown.
    engine::Text& caption = MakeBox("Caption", {0, 560}, {100, 40}).AddComponent<engine::Text>();
    Dropdown* dropdown = nullptr;
    std::vector<int> changes;
};

TEST_F(DropdownTest, RaisesOnlyRealChangesOfTheClampedValue)
{
    // With five options the value is clamped to 0 to 4 before it is compared with the old one.
    // Setting 9 from 1 raises 4, but setting 7 from 4 clamps to the value already held and raises
    // nothing.
    const struct {
        int start;
        int set;
        Notify notify;
        int value;
        std::vector<int> changes;
    } cases[] = {
        {0, 0, Notify::Yes, 0, {}},
        {0, 3, Notify::Yes, 3, {3}},
        {0, 3, Notify::No, 3, {}},
        {1, 9, Notify::Yes, 4, {4}},
        {2, -2, Notify::Yes, 0, {0}},
        {4, 7, Notify::Yes, 4, {}},
    };
    for (const auto& c : cases) {
        // Moves to the start value silently, so only the next call can add to the record.
        dropdown->SetValue(c.start, Notify::No);
        changes.clear();
        dropdown->SetValue(c.set, c.notify);
        EXPECT_EQ(dropdown->Value(), c.value) << c.start << " -> " << c.set;
        EXPECT_EQ(changes, c.changes) << c.start << " -> " << c.set;
        // The options are the texts "1" to "5", so the caption is one more than the index, even
        // when the change was silent.
        EXPECT_EQ(caption.GetText(), std::to_string(c.value + 1));
    }
}

TEST_F(DropdownTest, FewerOptionsClampTheValueSilently)
{
    dropdown->SetValue(4);
    // Drops whatever the preparation raised, so the final check covers only the two option
    // changes.
    changes.clear();
    dropdown->SetOptions({"off", "on"});
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_EQ(caption.GetText(), "on");
    // With no options left the value falls back to 0 and the caption is emptied, again without an
    // event.
    dropdown->SetOptions({});
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(caption.GetText(), "");
    EXPECT_TRUE(changes.empty());
}

TEST_F(DropdownTest, ClickOpensTheListAndPickingSetsTheValueAndCloses)
{
    Click({200, 420});
    ASSERT_TRUE(dropdown->IsExpanded());
    // The list lies over every canvas, on one of its own.
    const engine::GameObject* blocker = world.Find("Dropdown Blocker");
    ASSERT_NE(blocker, nullptr);
    ASSERT_NE(blocker->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_GT(blocker->GetComponent<engine::Canvas>()->sortingOrder, canvas.sortingOrder);

    // Item 2 is centred at y = 400 - 80 - 20 = 300.
    Click(ItemBelow(2));
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(changes, std::vector<int> {2});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(world.Find("Dropdown Blocker"), nullptr);

    // Picking the current value again changes nothing.
    Click({200, 420});
    Click(ItemBelow(2));
    EXPECT_EQ(changes, std::vector<int> {2});
}

TEST_F(DropdownTest, ClickOutsideTheListClosesItWithoutReachingWhatIsBehind)
{
    auto& behind = MakeBox("Behind", {600, 50}, {100, 100}).AddComponent<engine::Button>();
    int behindClicks = 0;
    behind.OnClick().AddListener([&] { ++behindClicks; });

    Click({200, 420});
    Click({650, 100});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(behindClicks, 0);
    EXPECT_TRUE(changes.empty());
    // The same point again, now with the list closed. It shows that the button was reachable and
    // that the open list had absorbed the first click.
    Click({650, 100});
    EXPECT_EQ(behindClicks, 1);
}

TEST_F(DropdownTest, ClickOnALaterCanvasAlsoOnlyClosesTheList)
{
    auto& upper = world.CreateObject("Upper").AddComponent<engine::Canvas>();
    upper.SetScreenSize(kScreenWidth, kScreenHeight);
    upper.sortingOrder = 5;
    // Covers the whole screen, the dropdown included, so the test opens the list with Show()
    // instead of a click.
    auto& cover = MakeBox("Cover", upper.GetGameObject(), {0, 0}, {800, 600}).AddComponent<engine::Button>();
    int coverClicks = 0;
    cover.OnClick().AddListener([&] { ++coverClicks; });
    dropdown->Show();
    // The pick succeeds although the cover's canvas has order 5, so the list must lie above that
    // one as well.
    Click(ItemBelow(1));
    EXPECT_EQ(dropdown->Value(), 1);
    dropdown->Show();
    Click({700, 50});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(coverClicks, 0);
}

TEST_F(DropdownTest, EscapeClosesTheListWithoutAChange)
{
    Click({200, 420});
    ASSERT_TRUE(dropdown->IsExpanded());
    input().KeyDown(engine::Key::Escape);
    // The key press takes effect when the next frame is stepped.
    Step();
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(changes.empty());
    // Other keys leave it open.
    Click({200, 420});
    input().KeyDown(engine::Key::Enter);
    Step();
    EXPECT_TRUE(dropdown->IsExpanded());
}

TEST_F(DropdownTest, OnlyTheCurrentOptionIsMarkedAndItemsUseTheItemColours)
{
    dropdown->listColor = {0.1f, 0.1f, 0.1f, 1};
    dropdown->itemTextColor = {0.9f, 0.9f, 0.9f, 1};
    dropdown->chosenItemColor = {0.3f, 0.3f, 0.3f, 1};
    dropdown->SetValue(3);
    Click({200, 420});
    const engine::GameObject* list = world.Find("Dropdown List");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Children().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // The children stand in option order, so index i is option i with the text i + 1.
        const engine::GameObject& item = *list->Children()[static_cast<std::size_t>(i)];
        const bool chosen = i == 3;
        EXPECT_EQ(item.GetComponent<engine::Image>()->color, chosen ? dropdown->chosenItemColor : dropdown->listColor);
        bool marked = false;
        // The mark is a separate child object, so it is searched for by name. Only item 3 may have
        // it.
        for (const engine::GameObject* child : item.Children())
            marked = marked || child->Name() == "Current Mark";
        EXPECT_EQ(marked, chosen);
        const auto* label = item.GetComponentInChildren<engine::Text>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->color, dropdown->itemTextColor);
        EXPECT_EQ(label->GetText(), std::to_string(i + 1));
    }
}

TEST_F(DropdownTest, OpensUpwardsWhenTheScreenEndsBelow)
{
    // The dropdown now covers y 20 to 60. Five items of 40 need 200 pixels, and only 20 remain
    // below it.
    engine::RectTransform::Of(dropdown->GetGameObject()).SetAnchoredPosition({100, 20});
    Click({200, 40});
    // The list spans 60 .. 260 above the dropdown, first option at the top.
    Click({200, 260 - 40 * 3 - 20});
    EXPECT_EQ(dropdown->Value(), 3);
}

TEST_F(DropdownTest, DestroyingTheOpenDropdownRemovesItsList)
{
    Click({200, 420});
    // The list hangs on its own canvas rather than under the dropdown, so destroying the dropdown
    // has to take the list along, checked after one step.
    world.Destroy(dropdown->GetGameObject());
    Step();
    EXPECT_EQ(world.Find("Dropdown Blocker"), nullptr);
}

} // namespace
