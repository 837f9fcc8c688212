#include "App/UiFactory.h"

#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "tests/Support/EngineFixture.h"

#include <cmath>

namespace kelo {
namespace {

// The contrast ratio of two opaque colours as readability guidelines define it (1 to 21).
double Contrast(engine::Vec4 a, engine::Vec4 b)
{
    const auto luminance = [](engine::Vec4 c) {
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.x) + 0.7152 * linear(c.y) + 0.0722 * linear(c.z);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class UiFactoryTest : public testing_support::EngineFixture {
protected:
    engine::Canvas& canvas = UiFactory::MakeCanvas(world, "Canvas");
};

TEST_F(UiFactoryTest, AnOpenDropdownListIsReadableAndOpaque)
{
    engine::Dropdown& dropdown = UiFactory::MakeDropdown(
        canvas.GetGameObject(), "Speed", {{0.5f, 0.5f}, {0, 0}, {280, 36}}, "Speed", {"1", "2", "3", "4", "5"});
    dropdown.SetValue(2);
    Step();
    dropdown.Show();
    const engine::GameObject* list = world.Find("Dropdown List");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetComponent<engine::Image>()->color.w, 1.0f);
    for (const engine::GameObject* item : list->Children()) {
        SCOPED_TRACE(item->Name());
        const engine::Vec4 background = item->GetComponent<engine::Image>()->color;
        const engine::Vec4 text = item->GetComponentInChildren<engine::Text>()->color;
        EXPECT_EQ(background.w, 1.0f);
        EXPECT_GE(Contrast(text, background), 7.0);
    }
}

// A builder restyles a caption through the handle it gets back, so that handle must be the text
// the widget shows, not another text of the canvas.
TEST_F(UiFactoryTest, ACaptionedWidgetHandsBackTheCaptionItShows)
{
    engine::GameObject& root = canvas.GetGameObject();
    UiFactory::Label(root, "Label", {}, "A label beside the widgets", 20);
    const UiFactory::Captioned<engine::Button> button
        = UiFactory::MakeCaptionedButton(root, "Go", {{0.5f, 0.5f}, {0, 0}, {200, 60}}, "Go on", nullptr, {1, 1, 1, 1});
    const UiFactory::Captioned<engine::Toggle> toggle
        = UiFactory::MakeCaptionedToggle(root, "Repeat", {{0, 1}, {10, -40}, {160, 30}}, "Repeat it");
    const struct {
        const engine::GameObject& widget;
        const engine::Text& caption;
        const char* text;
    } cases[] = {
        {button.widget.GetGameObject(), button.caption, "Go on"},
        {toggle.widget.GetGameObject(), toggle.caption, "Repeat it"},
    };
    for (const auto& widget : cases) {
        SCOPED_TRACE(widget.text);
        EXPECT_EQ(widget.caption.GetText(), widget.text);
        EXPECT_EQ(widget.caption.GetGameObject().Parent(), &widget.widget);
    }
}

} // namespace
} // namespace kelo
