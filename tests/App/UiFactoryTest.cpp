/*
 * Exercises the widgets and modal panels that UiFactory builds, using a live engine world. The
 * fixture puts one canvas into the world it inherits; the tests add widgets or further canvases,
 * act on them by key, click or raycast, and read colours, parents and active flags back. Where
 * objects have to settle before they are shown, hit or sent input, a test calls Step first. The
 * two input tests create an EventSystem of their own, because keys and raycasts go through it.
 */
#include "App/UiFactory.h"

#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/UI/ControlShortcuts.h"
#include "tests/Support/Click.h"
#include "tests/Support/EngineFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace kelo {
namespace {

// The contrast ratio of two opaque colours as readability guidelines define it (1 to 21).
double Contrast(engine::Vec4 a, engine::Vec4 b)
{
    // Undoes the sRGB curve of each channel, taken as 0 to 1, before weighting it. The three
    // weights add up to 1, so black gives 0 and white gives 1. Alpha plays no part, which is why
    // the colours have to be opaque.
    const auto luminance = [](engine::Vec4 c) {
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.x) + 0.7152 * linear(c.y) + 0.0722 * linear(c.z);
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White on
    // black gives 1.05 / 0.05 = 21, and two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class UiFactoryTest : public testing_support::EngineFixture {
protected:
    // Initialised after the base class, whose world it needs. It stays a reference to the canvas
    // placed in that world.
    engine::Canvas& canvas = UiFactory::MakeCanvas(world, "Canvas");
};

TEST_F(UiFactoryTest, AnOpenDropdownListIsReadableAndOpaque)
{
    engine::Dropdown& dropdown = UiFactory::MakeDropdown(
        canvas.GetGameObject(), "Speed", {{0.5f, 0.5f}, {0, 0}, {280, 36}}, "Speed", {"1", "2", "3", "4", "5"});
    dropdown.SetValue(2);
    Step();
    dropdown.Show();
    // The list is looked up by name after Show, and the assertion guards the dereferences that
    // follow.
    const engine::GameObject* list = world.Find("Dropdown List");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetComponent<engine::Image>()->color.w, 1.0f);
    for (const engine::GameObject* item : list->Children()) {
        SCOPED_TRACE(item->Name());
        const engine::Vec4 background = item->GetComponent<engine::Image>()->color;
        const engine::Vec4 text = item->GetComponentInChildren<engine::Text>()->color;
        EXPECT_EQ(background.w, 1.0f);
        // 7 to 1 is the enhanced contrast level of the WCAG guidelines for normal text. The alpha
        // check above belongs with it: over a see-through row the computed ratio would not be the
        // one seen.
        EXPECT_GE(Contrast(text, background), 7.0);
    }
}

// A builder restyles a caption through the handle it gets back, so that handle must be the text
// the widget shows, not another text of the canvas.
TEST_F(UiFactoryTest, ACaptionedWidgetHandsBackTheCaptionItShows)
{
    engine::GameObject& root = canvas.GetGameObject();
    // A text that belongs to no widget is put on the canvas first, so a lookup that took the first
    // text under the root would return this one and fail.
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
        // Compares addresses, since equal wording alone would not prove that the caption sits
        // directly under its own widget.
        EXPECT_EQ(widget.caption.GetGameObject().Parent(), &widget.widget);
    }
}

// Escape closes the modal drawn on top first, whatever order the panels were built in: the
// dialog a panel below opens is built before that panel.
TEST_F(UiFactoryTest, EscapeAndTheCloseButtonCloseTheTopmostModalPanelFirst)
{
    world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    auto& keys = world.CreateObject("Control Shortcuts").AddComponent<ControlShortcuts>();
    std::vector<std::string> closed;
    // Puts a modal on a canvas of its own at the given layer. With ownClose the panel gets a
    // handler that must hide it; without, ModalPanel receives an empty function and the panel is
    // still expected to hide.
    const auto modal = [&](const std::string& name, Theme::Layer layer, bool ownClose) {
        engine::GameObject& on = UiFactory::MakeCanvas(world, name + " Canvas", layer).GetGameObject();
        std::function<void()> close;
        if (ownClose)
            close = [&closed, name, ref = engine::Ref<engine::GameObject>(on)] {
                // The name is noted before the canvas is looked up through its Ref, so the call is
                // recorded even if the canvas is gone.
                closed.push_back(name);
                if (engine::GameObject* canvasObject = ref.Get())
                    canvasObject->Find(name)->SetActive(false);
            };
        return UiFactory::ModalPanel(on,
            {name, name + " Body", {400, 300}, name + " Close", {{1, 1}, {-8, -8}, {100, 40}, {1, 1}}, "Close",
                Theme::kButton},
            close, keys);
    };
    // The dialog is built first although its layer is the highest here, so build order and layer
    // order disagree. Motions and Help share a layer, where the one built later has to close
    // first.
    const UiFactory::Modal dialog = modal("Dialog", Theme::Layer::Dialog, true);
    const UiFactory::Modal list = modal("List", Theme::Layer::Popup, false);
    const UiFactory::Modal motions = modal("Motions", Theme::Layer::Modal, true);
    const UiFactory::Modal help = modal("Help", Theme::Layer::Modal, false);
    Step();
    EXPECT_EQ(dialog.close.caption.GetText(), "Close");
    EXPECT_EQ(dialog.body.Parent(), &dialog.panel);

    const struct {
        const char* closing;
        std::vector<const UiFactory::Modal*> shownAfter;
    } steps[] = {
        {"the dialog, through its own close", {&list, &motions, &help}},
        {"the help, built after the motions on their layer", {&list, &motions}},
        {"the motions, through their own close", {&list}},
        {"the list, above no other", {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.closing);
        // One press and release per step, so a single panel may close in each round; two closing
        // together would fail the comparison below.
        engine::InputQueue& input = engine::EventSystem::Current(world)->Input();
        input.KeyDown(engine::Key::Escape);
        input.KeyUp(engine::Key::Escape);
        Step();
        for (const UiFactory::Modal* each : {&dialog, &list, &motions, &help}) {
            const bool expected
                = std::find(step.shownAfter.begin(), step.shownAfter.end(), each) != step.shownAfter.end();
            EXPECT_EQ(each->panel.ActiveSelf(), expected) << each->panel.Name();
        }
    }
    // List and Help have no handler of their own and so leave no entry, even though Escape closed
    // them too.
    EXPECT_EQ(closed, (std::vector<std::string> {"Dialog", "Motions"}));
    EXPECT_FALSE(keys.PanelOpen());

    // The close button does what Escape does.
    motions.panel.SetActive(true);
    help.panel.SetActive(true);
    testing_support::Click(motions.close.widget);
    testing_support::Click(help.close.widget);
    EXPECT_FALSE(motions.panel.ActiveSelf());
    EXPECT_FALSE(help.panel.ActiveSelf());
    EXPECT_EQ(closed.back(), "Motions");
}

// A panel on a higher layer takes the click over those below, whichever was made first: the
// confirmation dialog over the Motions panel that asks through it, a dragged card over all.
TEST_F(UiFactoryTest, EachLayerTakesTheClickOverTheLayersBelowIt)
{
    // Listed from the lowest layer to the highest; the loops below take their expectations from
    // this order.
    const std::pair<Theme::Layer, const char*> bottomUp[] = {
        {Theme::Layer::View, "View"},
        {Theme::Layer::Menu, "Menu"},
        {Theme::Layer::Popup, "Popup"},
        {Theme::Layer::Modal, "Modal"},
        {Theme::Layer::Dialog, "Dialog"},
        {Theme::Layer::Drag, "Drag"},
    };
    auto& events = world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    std::vector<engine::GameObject*> canvases;
    // Made from the top down, so that the order of making alone would stack them the other way.
    for (auto layer = std::rbegin(bottomUp); layer != std::rend(bottomUp); ++layer) {
        engine::Canvas& made = UiFactory::MakeCanvas(world, layer->second, layer->first);
        made.SetScreenSize(800, 600);
        // A panel of 4000 by 4000 centred on an 800 by 600 screen covers it wholly, so the point
        // 400, 300 lies on six panels at once and the layer alone decides the hit.
        UiFactory::Panel(made.GetGameObject(), std::string(layer->second) + " Panel",
            {{0.5f, 0.5f}, {0, 0}, {4000, 4000}}, Theme::kPanelOpaque);
        // Inserting at the front turns the top-down building order round again, so canvases[i]
        // belongs to bottomUp[i].
        canvases.insert(canvases.begin(), &made.GetGameObject());
    }
    Step();
    // The index is unsigned, so it is tested before it is decremented: the body sees 5 down to 0
    // and the loop ends without using a wrapped value. Hiding the canvas just hit makes the next
    // lower one answer in the following round.
    for (std::size_t top = canvases.size(); top-- > 0;) {
        const engine::GameObject* hit = events.Raycast({400, 300});
        ASSERT_NE(hit, nullptr) << bottomUp[top].second;
        EXPECT_EQ(hit->Name(), std::string(bottomUp[top].second) + " Panel");
        canvases[top]->SetActive(false);
    }
}

} // namespace
} // namespace kelo
