#include "Scripts/BLE/UI/BLEPickerTemplates.h"

#include "Engine/Core/Bind.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/VerticalLayoutGroup.h"
#include "Scripts/BLE/UI/BLEDevice.h"
#include "Scripts/UI/BLEUIController.h"

namespace kelo {
namespace {
engine::RectTransform& Place(engine::GameObject& object, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
    engine::Vec2 position = {0, 0}, engine::Vec2 size = {0, 0})
{
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

engine::Text& Label(engine::GameObject& parent, const char* name, int fontSize)
{
    engine::GameObject& object = parent.GetWorld().CreateObject(name, &parent);
    Place(object, {0, 0}, {1, 1}, {0, 0}, {-16, 0});
    auto& text = object.AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.alignment = engine::TextAnchor::MiddleLeft;
    return text;
}
} // namespace

engine::Template BLEPickerTemplates::DeviceRow()
{
    return {"Device Row", [](engine::GameObject& root) {
                engine::RectTransform::Of(root).SetSizeDelta({420, 64});
                root.AddComponent<engine::Image>().color = engine::Vec4(0.95f, 0.95f, 0.97f, 1);
                root.AddComponent<engine::Button>();
                root.AddComponent<BLEDevice>();
                Label(root, "Name", 24);
            }};
}

engine::Template BLEPickerTemplates::DevicePanel()
{
    return {"Device List Panel", [](engine::GameObject& root) {
                engine::World& world = root.GetWorld();
                Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {460, 520});
                root.AddComponent<engine::Image>().color = engine::Vec4(1, 1, 1, 1);
                engine::GameObject& status = world.CreateObject("Status", &root);
                Place(status, {0, 1}, {1, 1}, {0, -30}, {-20, 60});
                status.AddComponent<engine::Text>().fontSize = 18;
                engine::GameObject& viewport = world.CreateObject("Viewport", &root);
                Place(viewport, {0, 0}, {1, 1}, {0, 0}, {-20, -160});
                viewport.AddComponent<engine::RectMask>();
                // Rows stack down from the top, strongest signal first (the picker orders them).
                engine::GameObject& content = world.CreateObject("Content", &viewport);
                Place(content, {0, 1}, {1, 1}).SetPivot({0.5f, 1});
                auto& column = content.AddComponent<engine::VerticalLayoutGroup>();
                column.spacing = 8;
                column.childAlignment = engine::TextAnchor::UpperCenter;
                column.fitSizeToChildren = true;
                engine::GameObject& close = world.CreateObject("Close", &root);
                Place(close, {0.5f, 0}, {0.5f, 0}, {0, 40}, {200, 56});
                close.AddComponent<engine::Image>().color = engine::Vec4(0.85f, 0.85f, 0.9f, 1);
                close.AddComponent<engine::Button>();
                engine::Text& closeLabel = Label(close, "Label", 22);
                closeLabel.alignment = engine::TextAnchor::MiddleCenter;
                closeLabel.SetText("Close");
            }};
}

void BLEPickerTemplates::Wire(BLEUIController& picker, engine::GameObject& panel)
{
    picker.deviceListPanel = engine::Ref<engine::GameObject>(panel);
    picker.deviceListContent = engine::Ref<engine::GameObject>(panel.Find("Viewport/Content"));
    picker.statusText = engine::Ref<engine::Text>(panel.Find("Status")->GetComponent<engine::Text>());
    picker.deviceSelectorFactory = DeviceRow();
    panel.Find("Close")->GetComponent<engine::Button>()->OnClick().AddListener(
        engine::Bind(picker, &BLEUIController::Close));
    panel.SetActive(false);
}

} // namespace kelo
