/*
 * Each widget is a small tree of objects built from the same few steps: Empty creates and places a
 * child, Panel adds an image to it, and Label adds a text. The larger widgets start from a panel
 * as their face, put the interactive component on that same object and hang captions or marks
 * beneath it. The factory keeps no state, so each call makes new objects in the parent's world and
 * hands back references to their components. MakeButton and MakeToggle run the captioned variants
 * and drop the caption; ModalPanel also registers its close action with the shortcuts.
 */
#include "App/UiFactory.h"

#include "App/Theme.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/UI/ControlShortcuts.h"

#include <utility>

namespace kelo {

// Both anchors are the same point, so the rectangle does not stretch with its parent and the size
// delta is its full size.
engine::RectTransform& UiFactory::Place(engine::GameObject& object, const Box& box)
{
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetAnchors(box.anchor, box.anchor);
    rect.SetPivot(box.pivot);
    rect.SetSizeDelta(box.size);
    rect.SetAnchoredPosition(box.position);
    return rect;
}

engine::Canvas& UiFactory::MakeCanvas(engine::World& world, const std::string& name, Theme::Layer layer)
{
    return MakeCanvas(world, name, layer, Theme::kReferenceResolution);
}

engine::Canvas& UiFactory::MakeCanvas(
    engine::World& world, const std::string& name, Theme::Layer layer, engine::Vec2 referenceResolution)
{
    auto& canvas = world.CreateObject(name).AddComponent<engine::Canvas>();
    canvas.sortingOrder = static_cast<int>(layer);
    canvas.SetReferenceResolution(referenceResolution);
    canvas.SetMatchWidthOrHeight(0.5f);
    return canvas;
}

engine::GameObject& UiFactory::Empty(engine::GameObject& parent, const std::string& name, const Box& box)
{
    engine::GameObject& object = parent.GetWorld().CreateObject(name, &parent);
    Place(object, box);
    return object;
}

engine::GameObject& UiFactory::Fill(engine::GameObject& parent, const std::string& name)
{
    engine::GameObject& object = parent.GetWorld().CreateObject(name, &parent);
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    // Anchors on opposite corners tie the rectangle to the parent's edges; the zero size delta
    // then adds no margin, so it follows when the parent is resized.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    return object;
}

engine::Image& UiFactory::Panel(engine::GameObject& parent, const std::string& name, const Box& box, engine::Vec4 color)
{
    auto& image = Empty(parent, name, box).AddComponent<engine::Image>();
    image.color = color;
    return image;
}

engine::Text& UiFactory::Label(
    engine::GameObject& parent, const std::string& name, const Box& box, const std::string& text, int fontSize)
{
    auto& label = Empty(parent, name, box).AddComponent<engine::Text>();
    label.SetText(text);
    label.fontSize = fontSize;
    label.color = Theme::kText;
    // Captions lie on top of buttons, toggles and fields; taking no pointer hits, they leave the
    // click to the face below.
    label.raycastTarget = false;
    return label;
}

engine::InputField& UiFactory::MakeInputField(
    engine::GameObject& parent, const std::string& name, const Box& box, const std::string& hint, int fontSize)
{
    engine::Image& face = Panel(parent, name, box, Theme::kField);
    auto& field = face.GetGameObject().AddComponent<engine::InputField>();
    field.targetGraphic = face;
    field.caretColor = Theme::kText;
    // The button colour at 0.7 opacity.
    field.selectionColor = {Theme::kButton.x, Theme::kButton.y, Theme::kButton.z, 0.7f};
    field.focusColor = Theme::kButton;
    // Centred and 20 units narrower than the face, which leaves 10 on each side: a field 300 wide
    // gets a 280 wide line.
    const Box inside {{0.5f, 0.5f}, {0, 0}, {box.size.x - 20, box.size.y}};
    // Typed text and hint go through the same helper and box, so the hint stands exactly where the
    // text will appear. The colour set here replaces the one Label chose.
    const auto line = [&](const char* part, const std::string& text, engine::Vec4 color) -> engine::Text& {
        engine::Text& label = Label(face.GetGameObject(), part, inside, text, fontSize);
        label.alignment = engine::TextAnchor::MiddleLeft;
        label.color = color;
        return label;
    };
    field.textComponent = line("Text", "", Theme::kText);
    field.placeholder = line("Placeholder", hint, Theme::kTextDim);
    return field;
}

engine::Button& UiFactory::MakeButton(engine::GameObject& parent, const std::string& name, const Box& box,
    const std::string& caption, std::function<void()> onClick, engine::Vec4 color)
{
    return MakeCaptionedButton(parent, name, box, caption, std::move(onClick), color).widget;
}

UiFactory::Captioned<engine::Button> UiFactory::MakeCaptionedButton(engine::GameObject& parent, const std::string& name,
    const Box& box, const std::string& caption, std::function<void()> onClick, engine::Vec4 color)
{
    engine::Image& face = Panel(parent, name, box, color);
    auto& button = face.GetGameObject().AddComponent<engine::Button>();
    button.pressedTint = Theme::kPressedTint;
    // An empty function is not registered, since calling an empty std::function throws. The caller
    // can still add listeners to the returned button.
    if (onClick)
        button.OnClick().AddListener(std::move(onClick));
    engine::Text& label
        = Label(face.GetGameObject(), "Label", {{0.5f, 0.5f}, {0, 0}, box.size}, caption, Theme::kButtonTextSize);
    label.alignment = engine::TextAnchor::MiddleCenter;
    return {button, label};
}

engine::Toggle& UiFactory::MakeToggle(
    engine::GameObject& parent, const std::string& name, const Box& box, const std::string& caption)
{
    return MakeCaptionedToggle(parent, name, box, caption).widget;
}

UiFactory::Captioned<engine::Toggle> UiFactory::MakeCaptionedToggle(
    engine::GameObject& parent, const std::string& name, const Box& box, const std::string& caption)
{
    // A fully transparent face spans the whole box, caption included, and carries the Toggle, so
    // the widget is larger than its visible square.
    engine::Image& area = Panel(parent, name, box, {0, 0, 0, 0});
    auto& toggle = area.GetGameObject().AddComponent<engine::Toggle>();
    // The square keeps 4 units free above and below. In a 200 by 40 box it is 32 wide and starts
    // at 4, the mark is 22, and the caption starts at 46, 10 past the square, and is 154 wide,
    // ending at the right edge. A height of 18 or less leaves no room for the mark.
    const float side = box.size.y - 8;
    engine::Image& check
        = Panel(area.GetGameObject(), "Box", {{0, 0.5f}, {4, 0}, {side, side}, {0, 0.5f}}, Theme::kButtonQuiet);
    engine::Image& mark
        = Panel(check.GetGameObject(), "Checkmark", {{0.5f, 0.5f}, {0, 0}, {side - 10, side - 10}}, Theme::kAccent);
    mark.raycastTarget = false;
    toggle.graphic = mark;
    // The visible square is the target graphic, as a tint on the transparent area would not show.
    toggle.targetGraphic = check;
    toggle.pressedTint = Theme::kPressedTint;
    engine::Text& label = Label(area.GetGameObject(), "Label",
        {{0, 0.5f}, {side + 14, 0}, {box.size.x - side - 14, box.size.y}, {0, 0.5f}}, caption, Theme::kBodySize);
    label.alignment = engine::TextAnchor::MiddleLeft;
    return {toggle, label};
}

UiFactory::Modal UiFactory::ModalPanel(engine::GameObject& canvas, const ModalLook& look, std::function<void()> close,
    engine::Ref<ControlShortcuts> shortcuts)
{
    engine::GameObject& panel = Fill(canvas, look.name);
    panel.AddComponent<engine::Image>().color = Theme::kBackdrop;
    // Text over the moving robot would be hard to read.
    engine::GameObject& body
        = Panel(panel, look.bodyName, {{0.5f, 0.5f}, {0, 0}, look.size}, Theme::kPanelOpaque).GetGameObject();
    // The default action holds a Ref instead of a plain reference, because copies of it may be
    // kept beyond the panel's life; once the panel is gone, Get gives null and the call does
    // nothing.
    if (!close)
        close = [self = engine::Ref<engine::GameObject>(panel)] {
            if (engine::GameObject* target = self.Get())
                target->SetActive(false);
        };
    // This must come before the button is made, which moves `close` away and would leave nothing
    // to register. Without shortcuts the button alone closes the panel.
    if (ControlShortcuts* keys = shortcuts.Get())
        keys->AddModalPanel(panel, close);
    const Captioned<engine::Button> button = MakeCaptionedButton(
        body, look.closeName, look.closeBox, look.closeCaption, std::move(close), look.closeColor);
    return {panel, body, button};
}

engine::Dropdown& UiFactory::MakeDropdown(engine::GameObject& parent, const std::string& name, const Box& box,
    const std::string& caption, std::vector<std::string> options)
{
    // The row takes the given box and a suffixed name; the plain name goes to the face that
    // carries the Dropdown.
    engine::GameObject& row = Empty(parent, name + " Row", box);
    // Label and face each get half the row, one pinned to the left edge and one to the right by
    // matching anchor and pivot. In a row 300 wide both are 150 and meet in the middle, and the
    // shown choice is 134 wide, 8 in from each side of the face.
    const float half = box.size.x / 2;
    engine::Text& label
        = Label(row, "Label", {{0, 0.5f}, {0, 0}, {half, box.size.y}, {0, 0.5f}}, caption, Theme::kBodySize);
    label.alignment = engine::TextAnchor::MiddleLeft;
    engine::Image& face = Panel(row, name, {{1, 0.5f}, {0, 0}, {half, box.size.y}, {1, 0.5f}}, Theme::kButtonQuiet);
    auto& dropdown = face.GetGameObject().AddComponent<engine::Dropdown>();
    engine::Text& shown
        = Label(face.GetGameObject(), "Caption", {{0.5f, 0.5f}, {0, 0}, {half - 16, box.size.y}}, "", Theme::kBodySize);
    shown.alignment = engine::TextAnchor::MiddleLeft;
    dropdown.captionText = shown;
    dropdown.pressedTint = Theme::kPressedTint;
    dropdown.listColor = Theme::kList;
    dropdown.chosenItemColor = Theme::kListChosen;
    dropdown.itemTextColor = Theme::kText;
    dropdown.chosenMarkColor = Theme::kAccent;
    dropdown.SetOptions(std::move(options));
    return dropdown;
}

} // namespace kelo
