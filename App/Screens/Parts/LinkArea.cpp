/*
 * Builds the controls that show and change the robot link, and hands them to the picker, which
 * owns the state they show. Connected and not connected each have a group of their own in the same
 * place. Clicks go back to the picker through a reference that is tested first, so a click after
 * the picker is gone does nothing.
 */
#include "App/Screens/Parts/LinkArea.h"

#include "App/Theme.h"
#include "Engine/Bluetooth/Bluetooth.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/UI/BLEUIController.h"

namespace kelo {
namespace {

// As large as the area and pinned to its top right corner, so both groups cover each other
// exactly.
engine::GameObject& Group(engine::GameObject& area, const char* name, engine::Vec2 size)
{
    return UiFactory::Empty(area, name, {{1, 1}, {0, 0}, size, {1, 1}});
}

} // namespace

void LinkArea::Build(engine::GameObject& canvas, BLEUIController& picker, const UiFactory::Box& box)
{
    const engine::Ref<BLEUIController> self(picker);
    const auto show = [self] {
        if (BLEUIController* target = self.Get())
            target->Show();
    };
    engine::GameObject& area = UiFactory::Empty(canvas, "Robot Link", box);
    engine::GameObject& disconnected = Group(area, "Not Connected", box.size);
    picker.connectButton = UiFactory::MakeButton(disconnected, "Connect Button",
        {{1, 1}, {0, 0}, {200, box.size.y}, {1, 1}}, "Connect robot", show, Theme::kButton);
    engine::GameObject& connected = Group(area, "Connected", box.size);
    // In an area 320 wide the name gets 170 and Disconnect 140, which leaves 10 between them.
    engine::Text& name = UiFactory::Label(connected, "Device Name",
        {{0, 0.5f}, {0, 0}, {box.size.x - 150, box.size.y - 8}, {0, 0.5f}}, "", Theme::kBodySize);
    name.color = Theme::kTextDark;
    name.bold = true;
    // Level with the buttons beside it.
    name.alignment = engine::TextAnchor::MiddleLeft;
    UiFactory::MakeButton(
        connected, "Disconnect Button", {{1, 1}, {0, 0}, {140, box.size.y}, {1, 1}}, "Disconnect",
        [self] {
            if (BLEUIController* target = self.Get())
                target->DisconnectToDevice();
        },
        Theme::kButtonQuiet);
    // Belongs to neither group, so it can be shown while both are hidden; it opens the picker just
    // as Connect does.
    engine::Button& off = UiFactory::MakeButton(area, "Bluetooth Off Button",
        {{1, 1}, {0, 0}, {200, box.size.y}, {1, 1}}, BLEUIController::kBluetoothIsOff, show, Theme::kButtonQuiet);
    picker.onBleConnected = {connected};
    picker.onBleDisconnected = {disconnected};
    picker.bleDisabledButton = off;
    picker.deviceName = name;
    // Both groups start hidden, so neither state is claimed before the picker has reported one.
    connected.SetActive(false);
    disconnected.SetActive(false);
}

engine::Text& LinkArea::BuildBanner(engine::GameObject& canvas, const UiFactory::Box& box)
{
    engine::Image& banner = UiFactory::Panel(canvas, "Backend Banner", box, Theme::kBanner);
    // Clicks pass through the banner's image to what lies behind it.
    banner.raycastTarget = false;
    engine::Text& label
        = UiFactory::Label(banner.GetGameObject(), "Label", {{0.5f, 0.5f}, {0, 0}, {box.size.x - 20, box.size.y - 4}},
            engine::Bluetooth::Banner(canvas.GetWorld()), Theme::kBodySize);
    label.color = Theme::kTextDark;
    label.alignment = engine::TextAnchor::MiddleCenter;
    // With no text to show, the whole panel is hidden, or an empty coloured strip would remain.
    banner.GetGameObject().SetActive(!label.GetText().empty());
    return label;
}

} // namespace kelo
