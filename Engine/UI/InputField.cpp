/*
 * Holds the text of an entry field and the state of its edit. Code, typing and Backspace all
 * change the text through SetText, which updates the label and placeholder before it raises the
 * change event. An edit starts with a left press and ends in EndEdit, whatever the cause.
 */
#include "Engine/UI/InputField.h"

#include "Engine/UI/Graphic.h"
#include "Engine/UI/Text.h"

namespace engine {
namespace {

// Drops the last UTF-8 character: its continuation bytes and its lead byte.
void PopCharacter(std::string& text)
{
    // Continuation bytes have the form 10xxxxxx: for C3 A9 the loop drops A9 and the step after it
    // drops C3.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
    if (!text.empty())
        text.pop_back();
}

} // namespace

void InputField::SetText(std::string text, Notify notify)
{
    // Equal text raises nothing, so Backspace in an empty field stays silent.
    if (text == _text)
        return;
    _text = std::move(text);
    ShowText();
    if (notify == Notify::Yes)
        _onValueChanged.Raise(_text);
}

void InputField::OnPointerDown(PointerEventData& eventData)
{
    Selectable::OnPointerDown(eventData);
    if (eventData.button == PointerButton::Left && IsInteractable())
        _editing = true;
}

void InputField::OnTextInput(const std::string& text)
{
    if (_editing && IsInteractable())
        SetText(_text + text);
}

void InputField::OnKeyDown(Key key)
{
    if (!_editing || !IsInteractable())
        return;
    switch (key) {
    case Key::Backspace: {
        std::string shorter = _text;
        PopCharacter(shorter);
        SetText(std::move(shorter));
        break;
    }
    case Key::Enter:
        // Submit comes first, so its listeners still see IsEditing() as true.
        _onSubmit.Raise(_text);
        EndEdit();
        break;
    case Key::Escape:
        EndEdit();
        break;
    default:
        break; // a text field acts on no other key
    }
}

void InputField::OnDisable()
{
    Selectable::OnDisable();
    EndEdit();
}

void InputField::EndEdit()
{
    if (!_editing)
        return;
    // Cleared before the event, so a listener that deselects or disables the field does not raise
    // it a second time.
    _editing = false;
    _onEndEdit.Raise(_text);
}

void InputField::ShowText() const
{
    if (auto* label = textComponent.Get())
        label->SetText(_text);
    if (auto* hint = placeholder.Get())
        hint->SetEnabled(_text.empty());
}

} // namespace engine
