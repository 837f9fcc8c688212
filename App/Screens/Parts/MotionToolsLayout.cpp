/*
 * Lays out the motion tools: a button on the strip and the panel of tools above it. One
 * MotionToolsPanel component, added to the strip, receives every button press and the field's
 * Enter, and is given the editor, the motion controller and the widgets it works with. The panel
 * has its own canvas, but takes the strip's reference resolution so that the toolbar's measures
 * mean the same length on both.
 */
#include "App/Screens/Parts/MotionToolsLayout.h"

#include "App/Theme.h"
#include "App/UiFactory.h"
#include "Engine/Core/Bind.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Text.h"
#include "Scripts/UI/MotionToolsPanel.h"

#include <functional>
#include <string>
#include <utility>

namespace kelo {
namespace {

// The rows below are placed by hand and the last ends at 222 + 64 = 286, so a further row needs a
// taller panel.
constexpr engine::Vec2 kPanelSize {680, 300};
constexpr float kPad = 20;

// A button whose caption is `size` points.
void SizedButton(engine::GameObject& parent, const std::string& name, const UiFactory::Box& box,
    const std::string& caption, std::function<void()> onClick, engine::Vec4 color, int size)
{
    UiFactory::MakeCaptionedButton(parent, name, box, caption, std::move(onClick), color).caption.fontSize = size;
}

} // namespace

// Smaller texts are derived from toolbar.textSize, down to textSize - 4 for the status line, so it
// has to be greater than 4.
void MotionToolsLayout::Build(engine::GameObject& strip, const Toolbar& toolbar,
    engine::Ref<EventTimelineController> editor, engine::Ref<MotionController> motion)
{
    auto& tools = strip.AddComponent<MotionToolsPanel>();
    tools.editor = editor;
    tools.motion = motion;
    SizedButton(strip, "Motion Tools Button",
        {{1, 0}, {-toolbar.margin, toolbar.bottom}, {kButtonWidth, toolbar.height}, {1, 0}}, "Tools",
        engine::Bind(tools, &MotionToolsPanel::Toggle), Theme::kButtonQuiet, toolbar.textSize);

    // Above the strip's right end, on a canvas of its own over the driving panels it covers
    // (under the robot picker and the dialogs); opaque, so their captions do not show through.
    engine::GameObject& canvas = UiFactory::MakeCanvas(
        strip.GetWorld(), "Motion Tools Canvas", Theme::Layer::Popup, toolbar.referenceResolution)
                                     .GetGameObject();
    // Shares the button's right margin, so their right edges line up, and sits 8 units above the
    // strip's top.
    engine::GameObject& panel = UiFactory::Panel(canvas, "Motion Tools Panel",
        {{1, 0}, {-toolbar.margin, toolbar.stripHeight + 8}, kPanelSize, {1, 0}}, Theme::kPanelOpaque)
                                    .GetGameObject();
    const auto topLeft = [](float x, float y, float width, float height) {
        return UiFactory::Box {{0, 1}, {x, -y}, {width, height}, {0, 1}};
    };
    // Two equal columns with a pad at each side and one between: (680 - 60) / 2 = 310, so they
    // start at 20 and 350.
    const float half = (kPanelSize.x - 3 * kPad) / 2;
    engine::Text& title = UiFactory::Label(panel, "Motion Tools Title", topLeft(kPad, 12, kPanelSize.x - 2 * kPad, 44),
        "Motion tools: the selected scenes, or all", toolbar.textSize - 2);
    title.alignment = engine::TextAnchor::MiddleLeft;
    SizedButton(panel, "Mirror Button", topLeft(kPad, 66, half, 60), "Mirror",
        engine::Bind(tools, &MotionToolsPanel::Mirror), Theme::kButton, toolbar.textSize);
    SizedButton(panel, "Reverse Button", topLeft(2 * kPad + half, 66, half, 60), "Reverse",
        engine::Bind(tools, &MotionToolsPanel::Reverse), Theme::kButton, toolbar.textSize);
    engine::InputField& factor = UiFactory::MakeInputField(
        panel, "Retime Field", topLeft(kPad, 144, half, 60), "factor, e.g. 2", toolbar.textSize);
    // Enter does what the Retime button does. The submitted text is not passed on; the component
    // is given the field itself below.
    factor.OnSubmit().AddListener([ref = engine::Ref<MotionToolsPanel>(tools)](const std::string&) {
        if (MotionToolsPanel* target = ref.Get())
            target->Retime();
    });
    SizedButton(panel, "Retime Button", topLeft(2 * kPad + half, 144, half, 60), "Retime play times",
        engine::Bind(tools, &MotionToolsPanel::Retime), Theme::kButtonQuiet, toolbar.textSize - 2);
    engine::Text& status = UiFactory::Label(
        panel, "Motion Tools Status", topLeft(kPad, 222, kPanelSize.x - 2 * kPad, 64), "", toolbar.textSize - 4);
    status.alignment = engine::TextAnchor::MiddleLeft;
    // The callbacks above are bound before these references are set, which works because they run
    // only on a later press or submit.
    tools.panel = panel;
    tools.retimeField = factor;
    tools.statusText = status;
}

} // namespace kelo
