/*
 * Keeps a chosen index into the options and builds the pop-up list anew each time it opens. Show
 * creates the blocker first and the list and its items beneath it, so Hide has a single object to
 * destroy. The _blocker reference doubles as the open flag. Each item's button calls Pick with its
 * index, and Pick goes through SetValue, so a picked option is clamped, shown and reported like
 * one set from code.
 */
#include "Engine/UI/Dropdown.h"

#include "Engine/Core/Bind.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {
constexpr float kLabelInset = 14; // canvas units between an item's edge and its text
constexpr float kMarkWidth = 5; // canvas units
} // namespace

void Dropdown::SetOptions(std::vector<std::string> options)
{
    _options = std::move(options);
    // The index must fit the new options before ShowCaption reads _options[_value]: a value of 4
    // with three options left becomes 2.
    _value = Clamp(_value);
    ShowCaption();
}

void Dropdown::SetValue(int value, Notify notify)
{
    const int clamped = Clamp(value);
    // Compared after clamping, so a value past the end raises nothing when the last option is
    // already chosen.
    if (clamped == _value)
        return;
    _value = clamped;
    ShowCaption();
    if (notify == Notify::Yes)
        _onValueChanged.Raise(_value);
}

void Dropdown::Show()
{
    if (IsExpanded() || !IsInteractable() || _options.empty())
        return;
    auto* canvas = GetComponentInParent<Canvas>();
    if (canvas == nullptr) {
        Log::Warning("Dropdown \"" + GetGameObject().Name() + "\" has no canvas to open its list on");
        return;
    }
    GameObject& blocker = BuildBlocker(*canvas);
    BuildList(blocker);
    _blocker = blocker;
}

void Dropdown::Hide()
{
    // Clearing the reference below makes IsExpanded false at once and a repeated Hide harmless, as
    // when disabling is followed by destruction.
    if (auto* blocker = _blocker.Get())
        GetWorld().Destroy(*blocker);
    _blocker = nullptr;
}

void Dropdown::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button == PointerButton::Left)
        Show();
}

void Dropdown::OnKeyDown(Key key)
{
    // The text input interface is implemented for its keys alone; typed text is ignored.
    if (key == Key::Escape)
        Hide();
}

void Dropdown::OnDisable()
{
    Selectable::OnDisable();
    Hide();
}

int Dropdown::Clamp(int value) const
{
    // No options gives 0, since std::clamp needs an upper bound that is not below the lower one.
    return _options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(_options.size()) - 1);
}

void Dropdown::ShowCaption() const
{
    if (auto* caption = captionText.Get())
        caption->SetText(_options.empty() ? std::string() : _options[_value]);
}

GameObject& Dropdown::BuildBlocker(const Canvas& canvas)
{
    // Its own canvas, scaled like the dropdown's, lies above every other: the list is never
    // hidden by a later canvas, and a click anywhere else lands on the blocker.
    GameObject& blocker = GetWorld().CreateObject("Dropdown Blocker");
    auto& layer = blocker.AddComponent<Canvas>();
    layer.sortingOrder = kListSortingOrder;
    layer.SetReferenceResolution(canvas.ReferenceResolution());
    layer.SetMatchWidthOrHeight(canvas.MatchWidthOrHeight());
    layer.SetScreenSize(static_cast<int>(canvas.ScreenSize().x), static_cast<int>(canvas.ScreenSize().y));
    // Invisible, but the raycast only hits objects with a Graphic, so without it the blocker would
    // catch no clicks.
    blocker.AddComponent<Image>().color = Vec4(0);
    blocker.AddComponent<Button>().OnClick().AddListener(Bind(*this, &Dropdown::Hide));
    return blocker;
}

void Dropdown::BuildList(GameObject& blocker)
{
    const RectTransform& own = GetRectTransform();
    RectTransform& area = RectTransform::Of(blocker);
    // The corners go through screen pixels because the dropdown and the blocker belong to
    // different canvases.
    const Vec2 bottomLeft = area.ScreenToLocalPoint(own.LocalToScreenPoint(own.Rect().Min()));
    const Vec2 topRight = area.ScreenToLocalPoint(own.LocalToScreenPoint(own.Rect().Max()));
    const float itemHeight = topRight.y - bottomLeft.y;
    const float height = itemHeight * static_cast<float>(_options.size());
    // Opens downwards unless that would leave the screen.
    const bool below = bottomLeft.y - height >= area.Rect().y;

    GameObject& list = GetWorld().CreateObject("Dropdown List", &blocker);
    RectTransform& rect = RectTransform::Of(list);
    rect.SetAnchors(area.Pivot(), area.Pivot()); // anchored positions are then blocker-local points
    // The pivot is the list corner that touches the dropdown: top-left when opening down,
    // bottom-left when opening up. With four items of 30, a dropdown bottom at -300 and a screen
    // bottom at -400, the list would end at -420, so it opens up.
    rect.SetPivot(below ? Vec2(0, 1) : Vec2(0, 0));
    rect.SetSizeDelta(Vec2(topRight.x - bottomLeft.x, height));
    rect.SetAnchoredPosition(below ? bottomLeft : Vec2(bottomLeft.x, topRight.y));
    list.AddComponent<Image>().color = listColor;
    for (int i = 0; i < static_cast<int>(_options.size()); ++i)
        BuildItem(list, i, itemHeight);
}

void Dropdown::BuildItem(GameObject& list, int index, float itemHeight)
{
    GameObject& item = GetWorld().CreateObject("Item " + std::to_string(index), &list);
    RectTransform& rect = RectTransform::Of(item);
    rect.SetAnchors(Vec2(0, 1), Vec2(1, 1));
    rect.SetPivot(Vec2(0.5f, 1));
    rect.SetSizeDelta(Vec2(0, itemHeight));
    // Items hang from the list's top edge: with a height of 30, item 2 starts at -60.
    rect.SetAnchoredPosition(Vec2(0, -itemHeight * static_cast<float>(index)));
    const bool chosen = index == _value;
    item.AddComponent<Image>().color = chosen ? chosenItemColor : listColor;
    item.AddComponent<Button>().OnClick().AddListener(Bind(*this, &Dropdown::Pick, index));
    if (chosen) {
        GameObject& mark = GetWorld().CreateObject("Current Mark", &item);
        RectTransform& markRect = RectTransform::Of(mark);
        markRect.SetAnchors(Vec2(0), Vec2(0, 1));
        markRect.SetPivot(Vec2(0, 0.5f));
        markRect.SetSizeDelta(Vec2(kMarkWidth, 0));
        auto& bar = mark.AddComponent<Image>();
        bar.color = chosenMarkColor;
        bar.raycastTarget = false;
    }

    GameObject& label = GetWorld().CreateObject("Label", &item);
    RectTransform& labelRect = RectTransform::Of(label);
    labelRect.SetAnchors(Vec2(0), Vec2(1));
    // The anchors stretch the label over the item, so the negative delta makes it 28 units
    // narrower than the item.
    labelRect.SetSizeDelta(Vec2(-2 * kLabelInset, 0));
    auto& text = label.AddComponent<Text>();
    text.SetText(_options[index]);
    text.alignment = TextAnchor::MiddleLeft;
    text.raycastTarget = false;
    text.color = itemTextColor;
    text.bold = chosen;
    if (const auto* caption = captionText.Get())
        text.fontSize = caption->fontSize;
}

void Dropdown::Pick(int index)
{
    // Listeners run while the list is still open. Picking the current option raises nothing but
    // still closes the list.
    SetValue(index);
    Hide();
}

} // namespace engine
