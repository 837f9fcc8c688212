/*
 * Builds the picker's widgets in code. Small helpers create and anchor child objects, and the two
 * public functions compose them into a list row and a panel. A row connects its own view to its
 * own device and needs nothing from the picker. The panel's builder writes references to its
 * parts, and the row template, into the picker and binds its buttons to the picker's methods.
 */
#include "Scripts/BLE/UI/BLEPickerTemplates.h"

#include "Engine/Core/Bind.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/VerticalLayoutGroup.h"
#include "Scripts/BLE/UI/BLEDevice.h"
#include "Scripts/BLE/UI/BLEDeviceView.h"
#include "Scripts/BLE/UI/DevicePanelKeys.h"
#include "Scripts/UI/BLEUIController.h"

namespace kelo {
namespace {
// With the anchors apart, `size` is added to the span between them, so -20 makes the box 20
// narrower than the span; with both anchors at one point it is the plain size. `position` moves
// the box's centre, unless the pivot is changed afterwards.
engine::RectTransform& Place(engine::GameObject& object, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
    engine::Vec2 position = {0, 0}, engine::Vec2 size = {0, 0})
{
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

// Fills the parent with 8 units free at each side; a caller that wants another box calls Place on
// the label's object again.
engine::Text& Label(engine::GameObject& parent, const std::string& name, int fontSize)
{
    engine::GameObject& object = parent.GetWorld().CreateObject(name, &parent);
    Place(object, {0, 0}, {1, 1}, {0, 0}, {-16, 0});
    auto& text = object.AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.alignment = engine::TextAnchor::MiddleLeft;
    return text;
}
constexpr engine::Vec4 kButtonFace {0.85f, 0.85f, 0.9f, 1};

// `position` is the button's centre, measured from the middle of the parent's bottom edge. Being
// 200 wide, buttons at x -110 and 110 leave a gap of 20.
engine::Button& MakeButton(engine::GameObject& parent, const char* name, const char* caption, engine::Vec2 position)
{
    engine::GameObject& object = parent.GetWorld().CreateObject(name, &parent);
    Place(object, {0.5f, 0}, {0.5f, 0}, position, {200, 56});
    object.AddComponent<engine::Image>().color = kButtonFace;
    auto& button = object.AddComponent<engine::Button>();
    engine::Text& label = Label(object, "Label", 22);
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.SetText(caption);
    return button;
}

// A strip across the parent's bottom from y 80 to 120, which keeps it above buttons placed at y
// 40, whose tops are at 68.
engine::Toggle& Toggle(engine::GameObject& parent, const char* name, const char* caption)
{
    engine::GameObject& object = parent.GetWorld().CreateObject(name, &parent);
    Place(object, {0, 0}, {1, 0}, {0, 100}, {-20, 40});
    object.AddComponent<engine::Image>().color = engine::Vec4(1, 1, 1, 0);
    auto& toggle = object.AddComponent<engine::Toggle>();
    engine::GameObject& box = parent.GetWorld().CreateObject("Box", &object);
    Place(box, {0, 0.5f}, {0, 0.5f}, {18, 0}, {32, 32});
    auto& face = box.AddComponent<engine::Image>();
    face.color = kButtonFace;
    engine::GameObject& mark = parent.GetWorld().CreateObject("Checkmark", &box);
    Place(mark, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {22, 22});
    auto& check = mark.AddComponent<engine::Image>();
    check.color = engine::Vec4(0.10f, 0.40f, 0.80f, 1);
    check.raycastTarget = false;
    toggle.graphic = check;
    toggle.targetGraphic = face;
    engine::Text& label = Label(object, "Label", 18);
    // Half of the 48 taken off plus the shift of 24 starts the caption at x 48, clear of the box
    // that ends at 34, and leaves its right edge flush with the strip.
    Place(label.GetGameObject(), {0, 0}, {1, 1}, {24, 0}, {-48, 0});
    label.SetText(caption);
    return toggle;
}
} // namespace

engine::Template BLEPickerTemplates::DeviceRow()
{
    return {
        "Device Row", [](engine::GameObject& root) {
            engine::World& world = root.GetWorld();
            engine::RectTransform::Of(root).SetSizeDelta({420, 64});
            root.AddComponent<engine::Image>().color = engine::Vec4(0.95f, 0.95f, 0.97f, 1);
            root.AddComponent<engine::Button>();
            auto& device = root.AddComponent<BLEDevice>();
            auto& view = root.AddComponent<BLEDeviceView>();
            // The name first: the picker labels a row's first text.
            engine::Text& name = Label(root, "Name", 22);
            // In a row 420 wide this spans x 10 to 354, so a long name stays left of the signal
            // bars, whose area starts at 364.
            Place(name.GetGameObject(), {0, 0.4f}, {1, 1}, {-28, 0}, {-76, 0});
            engine::Text& address = Label(root, "Device Address", 15);
            Place(address.GetGameObject(), {0, 0}, {1, 0.42f}, {-28, 4}, {-76, 0});
            address.color = engine::Vec4(0.35f, 0.37f, 0.42f, 1);
            view.address = address;
            engine::GameObject& signal = world.CreateObject("Device Signal", &root);
            Place(signal, {1, 0.5f}, {1, 0.5f}, {-34, 0}, {44, 36});
            for (int bar = 1; bar <= BLEDeviceView::kBars; ++bar) {
                engine::GameObject& object = world.CreateObject("Bar " + std::to_string(bar), &signal);
                const float height = 9.0f * static_cast<float>(bar);
                // Raising each bar by half its height stands them all on one base line. The
                // heights run 9, 18, 27, 36, the last filling the signal area, and the centres 5,
                // 16, 27, 38 leave gaps of 3.
                Place(object, {0, 0}, {0, 0}, {5.0f + 11.0f * static_cast<float>(bar - 1), height / 2}, {8, height});
                auto& image = object.AddComponent<engine::Image>();
                image.raycastTarget = false;
                view.bars[static_cast<std::size_t>(bar - 1)] = image;
            }
            // Comes last because Follow shows the device at once, through the address and bar
            // references set above.
            view.Follow(device);
        }};
}

engine::GameObject& BLEPickerTemplates::DevicePanel(BLEUIController& picker, engine::GameObject& parent)
{
    const engine::Template panel {
        "Device List Panel", [&picker](engine::GameObject& root) {
            engine::World& world = root.GetWorld();
            // A dimmed backdrop over the whole screen: the screen behind takes no taps.
            Place(root, {0, 0}, {1, 1});
            root.AddComponent<engine::Image>().color = engine::Vec4(0, 0, 0, 0.35f);
            root.AddComponent<DevicePanelKeys>().picker = picker;
            engine::GameObject& body = world.CreateObject("Device List Body", &root);
            Place(body, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {460, 560});
            body.AddComponent<engine::Image>().color = engine::Vec4(1, 1, 1, 1);
            engine::GameObject& status = world.CreateObject("Status", &body);
            Place(status, {0, 1}, {1, 1}, {0, -30}, {-20, 60});
            auto& statusText = status.AddComponent<engine::Text>();
            statusText.fontSize = 18;
            engine::GameObject& viewport = world.CreateObject("Viewport", &body);
            // In the body's height of 560 this covers y 160 to 500: it ends where the status label
            // begins and stays above the toggle.
            Place(viewport, {0, 0}, {1, 1}, {0, 50}, {-20, -220});
            viewport.AddComponent<engine::Image>().color = engine::Vec4(1, 1, 1, 0); // catches drags between rows
            viewport.AddComponent<engine::RectMask>();
            auto& scroll = viewport.AddComponent<engine::ScrollRect>();
            scroll.vertical = true;
            // Rows stack down from the top, strongest signal first (the picker orders them).
            engine::GameObject& content = world.CreateObject("Content", &viewport);
            // Pivoted at its top edge, so that the content grows downwards as the column fits its
            // size to the rows.
            Place(content, {0, 1}, {1, 1}).SetPivot({0.5f, 1});
            scroll.content = engine::RectTransform::Of(content);
            auto& column = content.AddComponent<engine::VerticalLayoutGroup>();
            column.spacing = 8;
            column.childAlignment = engine::TextAnchor::UpperCenter;
            column.fitSizeToChildren = true;
            // A later panel built for the same picker replaces these references, and the picker
            // then works on the newer one.
            picker.deviceListPanel = root;
            picker.deviceListContent = content;
            picker.statusText = statusText;
            picker.reconnectToggle = Toggle(body, "Reconnect Toggle", "Reconnect to the last robot");
            picker.deviceSelectorFactory = DeviceRow();
            MakeButton(body, "Rescan Button", "Rescan", {-110, 40})
                .OnClick()
                .AddListener(engine::Bind(picker, &BLEUIController::UpdateDeviceList));
            MakeButton(body, "Close", "Close", {110, 40})
                .OnClick()
                .AddListener(engine::Bind(picker, &BLEUIController::Close));
        }};
    engine::GameObject& root = parent.GetWorld().Instantiate(panel, &parent);
    root.SetActive(false);
    return root;
}

} // namespace kelo
