/*
 * Turns presses, drags, keys and typed text into edits of the line held in `_edit`, then shows the
 * result and tells listeners. A handler that may change the line copies the old text, edits, and
 * hands the copy to Changed, which updates scroll, label and blink and raises the change event if
 * the text differs. A left press enters editing; until then drags, typing and keys do nothing.
 * Enter, Escape, deselection and disabling all leave through EndEdit. Pointer lookup, scrolling
 * and drawing share WidthOf, so caret, selection and press positions agree.
 */
#include "Engine/UI/InputField.h"

#include "Engine/Core/IClipboard.h"
#include "Engine/Core/IRenderSystem.h"
#include "Engine/Core/World.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiDrawList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Without a renderer's fonts (headless) a glyph is taken as about half as wide as tall.
constexpr float kEstimatedAdvance = 0.55f;
constexpr float kFocusWidth = 2;

// One line: breaks and tabs become spaces, other control characters are dropped.
std::string OneLine(std::string_view text)
{
    std::string line;
    line.reserve(text.size());
    for (const char c : text) {
        // Unsigned, so UTF-8 bytes from 0x80 up pass the test below; as negative chars they would
        // be dropped.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\n' || byte == '\r' || byte == '\t')
            line += ' ';
        else if (byte >= 0x20 && byte != 0x7F)
            line += c;
    }
    return line;
}

void FillRect(UiDrawList& list, const RectF& rect, Vec4 color)
{
    // Corners run a, b, c, d from the minimum; the two triangles share the diagonal a-c.
    const Vec2 a = rect.Min(), c = rect.Max(), b {c.x, a.y}, d {a.x, c.y};
    const std::array<UiVertex, 6> vertices {
        {{a, {0, 0}}, {b, {1, 0}}, {c, {1, 1}}, {a, {0, 0}}, {c, {1, 1}}, {d, {0, 1}}}};
    list.Triangles(vertices, color);
}

} // namespace

void InputField::SetText(std::string text, Notify notify)
{
    // Setting the same text leaves caret, selection and scroll alone and raises nothing.
    if (text == GetText())
        return;
    _edit.Reset(std::move(text));
    KeepCaretInView();
    ShowText();
    if (notify == Notify::Yes)
        _onValueChanged.Raise(GetText());
}

bool InputField::CaretVisible() const
{
    // A full cycle is two blink spans: 0.7 s after the start the caret is off, at 1.2 s (0.14 s
    // into the next cycle) it is on.
    return _editing && std::fmod(Now() - _blinkStart, 2 * kBlinkSeconds) < kBlinkSeconds;
}

void InputField::OnPointerDown(PointerEventData& eventData)
{
    Selectable::OnPointerDown(eventData);
    if (eventData.button != PointerButton::Left || !IsInteractable())
        return;
    // A copy, since GetText returns a reference and the edit below may change what it refers to.
    const std::string before = GetText();
    const double now = Now();
    // Needs `_editing`, so the press that starts editing selects everything and a quick second one
    // selects the word.
    const bool doublePress = _editing && now - _lastPressTime < kDoublePressSeconds
        && glm::distance(eventData.position, _lastPressPosition) < kDoublePressDistance;
    _lastPressTime = now;
    _lastPressPosition = eventData.position;
    if (!_editing) {
        // A name shown is replaced by what is typed next.
        _editing = true;
        _edit.SelectAll();
    } else if (doublePress) {
        _edit.SelectWordAt(OffsetAt(eventData.position));
    } else {
        _edit.SetCaret(OffsetAt(eventData.position), Held(Key::Shift));
    }
    Changed(before);
}

void InputField::OnBeginDrag(PointerEventData& eventData)
{
    if (!Editable() || eventData.button != PointerButton::Left)
        return;
    // The drag starts only past the threshold, so the selection is anchored where the press was,
    // not where the pointer is now; OnDrag then extends it.
    _edit.SetCaret(OffsetAt(eventData.pressPosition), false);
    OnDrag(eventData);
}

void InputField::OnDrag(PointerEventData& eventData)
{
    if (!Editable() || eventData.button != PointerButton::Left)
        return;
    const std::string before = GetText();
    _edit.SetCaret(OffsetAt(eventData.position), true);
    Changed(before);
}

void InputField::OnTextInput(const std::string& text)
{
    const std::string typed = OneLine(text);
    // Input made only of control characters ends up empty and must not replace the selection.
    if (!Editable() || typed.empty())
        return;
    const std::string before = GetText();
    _edit.Insert(typed);
    Changed(before);
}

void InputField::OnKeyDown(Key key)
{
    if (!Editable())
        return;
    const bool shift = Held(Key::Shift);
    const bool control = Held(Key::Control);
    const std::string before = GetText();
    switch (key) {
    case Key::Left:
        _edit.MoveLeft(shift);
        break;
    case Key::Right:
        _edit.MoveRight(shift);
        break;
    case Key::Home:
        _edit.MoveHome(shift);
        break;
    case Key::End:
        _edit.MoveEnd(shift);
        break;
    case Key::Backspace:
        _edit.EraseBackward();
        break;
    case Key::Delete:
        _edit.EraseForward();
        break;
    case Key::A:
        // Without Control, the letter keys do nothing here; the character itself arrives through
        // OnTextInput.
        if (!control)
            return;
        _edit.SelectAll();
        break;
    case Key::C:
        if (control)
            Copy();
        return;
    case Key::X:
        // With no selection EraseForward would delete the character after the caret, so a cut
        // needs one.
        if (!control || !_edit.HasSelection())
            return;
        Copy();
        _edit.EraseForward();
        break;
    case Key::V:
        if (!control)
            return;
        Paste();
        break;
    case Key::Enter:
        // Submit is raised while still editing, before the end event. If a listener already ended
        // the edit, EndEdit returns early and the end event is not raised twice.
        _onSubmit.Raise(GetText());
        return EndEdit();
    case Key::Escape:
        return EndEdit();
    default:
        return; // a text field acts on no other key
    }
    Changed(before);
}

void InputField::Update()
{
    if (!_editing)
        return;
    // The caret blinks on a resting screen too: a frame at each turn of the blink.
    const double now = Now();
    // The next multiple of the blink span after the start: started at 10.0 and now 10.7, the turn
    // is 10.7 - 0.17 + 0.53 = 11.06. The exchange below avoids asking again for the same turn.
    const double turn = now - std::fmod(now - _blinkStart, kBlinkSeconds) + kBlinkSeconds;
    if (turn != std::exchange(_blinkTurnAsked, turn))
        GetWorld().Frames().RequestFrameAt(turn);
}

void InputField::OnDisable()
{
    Selectable::OnDisable();
    EndEdit();
}

bool InputField::Held(Key key) const
{
    const EventSystem* events = EventSystem::Current(GetWorld());
    return events != nullptr && events->KeyHeld(key);
}

void InputField::Changed(const std::string& before)
{
    // Scroll first, because ShowText passes it to the label. Listeners come last and see the
    // finished state; a mere caret move raises nothing but still needs a frame.
    KeepCaretInView();
    ShowText();
    _blinkStart = Now();
    GetWorld().Frames().RequestFrame();
    if (GetText() != before)
        _onValueChanged.Raise(GetText());
}

void InputField::Copy() const
{
    IClipboard* clipboard = GetWorld().Systems().clipboard.Get();
    if (clipboard != nullptr && _edit.HasSelection())
        clipboard->SetText(std::string(_edit.Selected()));
}

void InputField::Paste()
{
    const IClipboard* clipboard = GetWorld().Systems().clipboard.Get();
    const std::string pasted = clipboard != nullptr ? OneLine(clipboard->GetText()) : std::string();
    if (!pasted.empty())
        _edit.Insert(pasted);
}

void InputField::EndEdit()
{
    if (!_editing)
        return;
    // Cleared before the event, so a listener that disables or deselects the field does not end
    // the edit again.
    _editing = false;
    // Shown from its start again, nothing selected.
    _edit.SetCaret(0, false);
    _scroll = 0;
    ShowText();
    GetWorld().Frames().RequestFrame();
    _onEndEdit.Raise(GetText());
}

void InputField::ShowText()
{
    if (auto* label = textComponent.Get()) {
        label->SetText(GetText());
        label->wrap = false;
        label->scrollX = _scroll;
    }
    if (auto* hint = placeholder.Get())
        hint->SetEnabled(GetText().empty());
}

void InputField::KeepCaretInView()
{
    const Text* label = textComponent.Get();
    if (label == nullptr)
        return;
    // Leaves space for the caret after the last character. With room 98, a caret at 150 scrolls to
    // 52; moving it back to 30 scrolls to 30.
    const float room = label->GetRectTransform().ScreenRect().width - kCaretWidth;
    const float caret = WidthOf(std::string_view(GetText()).substr(0, _edit.Caret()));
    if (caret - _scroll > room)
        _scroll = caret - room;
    if (caret < _scroll)
        _scroll = caret;
    // Shortened text pulls the scroll back so no gap stays on the right; the inner max keeps the
    // upper bound from going below zero when the text fits.
    _scroll = std::clamp(_scroll, 0.0f, std::max(0.0f, WidthOf(GetText()) - room));
}

std::size_t InputField::OffsetAt(Vec2 position) const
{
    const Text* label = textComponent.Get();
    if (label == nullptr)
        return GetText().size();
    // From screen to line coordinates, undoing the scroll.
    const float x = position.x - label->GetRectTransform().ScreenRect().x + _scroll;
    const std::string_view text = GetText();
    std::size_t offset = 0;
    float left = 0;
    while (offset < text.size()) {
        const std::size_t next = _edit.NextBoundary(offset);
        // Measures the whole prefix, as the caret drawing does. The nearer edge wins: with
        // characters spanning 0-10 and 10-20, x = 4 gives the first boundary, 6 the second and 16
        // the end.
        const float right = WidthOf(text.substr(0, next));
        if (x < (left + right) / 2)
            return offset;
        offset = next;
        left = right;
    }
    return offset;
}

float InputField::WidthOf(std::string_view text) const
{
    const Text* label = textComponent.Get();
    if (label == nullptr || text.empty())
        return 0;
    const float size = label->ScreenFontSize();
    if (const IRenderSystem* render = GetWorld().Systems().render.Get())
        if (const std::optional<float> width = render->TextWidth(text, size, label->bold))
            return *width;
    // Counts characters by skipping UTF-8 continuation bytes (10xxxxxx): three bytes holding "aé"
    // count as 2, so at size 20 the estimate is 22.
    const auto characters = std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    return static_cast<float>(characters) * size * kEstimatedAdvance;
}

double InputField::Now() const
{
    return GetWorld().Frames().Now();
}

void InputField::Draw(UiDrawList& list) const
{
    if (!_editing)
        return;
    const RectF frame = GetRectTransform().ScreenRect();
    for (const RectF& edge : {RectF {frame.x, frame.y, frame.width, kFocusWidth},
             RectF {frame.x, frame.y + frame.height - kFocusWidth, frame.width, kFocusWidth},
             RectF {frame.x, frame.y, kFocusWidth, frame.height},
             RectF {frame.x + frame.width - kFocusWidth, frame.y, kFocusWidth, frame.height}})
        FillRect(list, edge, focusColor);
    const Text* label = textComponent.Get();
    if (label == nullptr)
        return;
    const RectF line = label->GetRectTransform().ScreenRect();
    const float height = label->ScreenFontSize() * 1.25f;
    const float bottom = line.Center().y - height / 2;
    // Where the text begins on screen, left of the label once scrolled; selection and caret are
    // both placed from it.
    const float origin = line.x - _scroll;
    const std::string_view text = GetText();
    // Keeps a selection that runs beyond the visible part of the line inside the label's width.
    // The focus frame is drawn before this, unclipped.
    list.PushClip({line.x, frame.y, line.width + kCaretWidth, frame.height});
    if (_edit.HasSelection()) {
        const float start = origin + WidthOf(text.substr(0, _edit.SelectionStart()));
        const float end = origin + WidthOf(text.substr(0, _edit.SelectionEnd()));
        FillRect(list, {start, bottom, end - start, height}, selectionColor);
    }
    if (CaretVisible())
        FillRect(list, {origin + WidthOf(text.substr(0, _edit.Caret())), bottom, kCaretWidth, height}, caretColor);
    list.PopClip();
}

} // namespace engine
