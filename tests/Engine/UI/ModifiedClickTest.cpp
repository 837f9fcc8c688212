#include "Engine/Core/Component.h"
#include "Engine/UI/IPointerClickHandler.h"
#include "Engine/UI/Toggle.h"
#include "tests/Engine/UI/EventFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using engine::Key;
using engine::KeyModifiers;

// Keeps the modifiers of the last click its object received.
class ClickModifiers : public engine::Component, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData& data) override { last = data.modifiers; }
    std::optional<KeyModifiers> last;
};

class ModifiedClickTest : public testing_support::EventFixture {
protected:
    // Clicks the box with these keys down from before the press until after the release.
    void ClickHolding(const std::vector<Key>& keys)
    {
        for (Key key : keys)
            input().KeyDown(key);
        input().MouseDown({25, 25});
        input().MouseUp({25, 25});
        for (Key key : keys)
            input().KeyUp(key);
        Step();
    }

    engine::GameObject& box = MakeBox("Box", {0, 0}, {50, 50});
    engine::Toggle& toggle = box.AddComponent<engine::Toggle>();
    ClickModifiers& clicks = box.AddComponent<ClickModifiers>();
};

TEST_F(ModifiedClickTest, AClickCarriesTheModifiersHeldAndAPassingToggleLeavesThoseClicksAlone)
{
    struct Case {
        const char* name;
        std::vector<Key> held;
        KeyModifiers modifiers;
        bool passModifiedClicks;
        bool on; // after one click, from off
    };
    const Case cases[] = {
        {"plain", {}, {false, false}, true, true},
        {"shift", {Key::Shift}, {false, true}, true, false},
        {"ctrl", {Key::Control}, {true, false}, true, false},
        {"both", {Key::Control, Key::Shift}, {true, true}, true, false},
        {"another key", {Key::A}, {false, false}, true, true},
        {"shift, not passing", {Key::Shift}, {false, true}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toggle.SetIsOn(false);
        toggle.passModifiedClicks = c.passModifiedClicks;
        clicks.last.reset();
        ClickHolding(c.held);
        ASSERT_TRUE(clicks.last.has_value());
        EXPECT_EQ(*clicks.last, c.modifiers);
        EXPECT_EQ(toggle.IsOn(), c.on);
    }
    // A modifier let go before the press is no longer held at the click.
    input().KeyDown(Key::Shift);
    input().KeyUp(Key::Shift);
    Step();
    ClickHolding({});
    EXPECT_EQ(*clicks.last, (KeyModifiers {false, false}));
}

} // namespace
