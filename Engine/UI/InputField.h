#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/EventSink.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/EditableText.h"
#include "Engine/UI/IBeginDragHandler.h"
#include "Engine/UI/IDeselectHandler.h"
#include "Engine/UI/IDragHandler.h"
#include "Engine/UI/ITextInputHandler.h"
#include "Engine/UI/IUiDrawable.h"
#include "Engine/UI/Notify.h"
#include "Engine/UI/Selectable.h"

#include <string>
#include <string_view>

namespace engine {

class Graphic;
class Text;

// A one-line text entry that edits as a desktop field does. A press starts editing and, when
// the field shows text, selects all of it, so typing replaces it; a press while editing puts
// the caret there (Shift extends the selection), a double press selects a word and a drag
// selects from the press. While editing it takes the platform's text input and the keys:
// arrows, Home and End (with Shift to select), Ctrl+A, Backspace and Delete, Ctrl+C, X and V
// through the world's clipboard, Enter submits and ends the edit, Escape ends it; losing the
// selection ends it too. It draws its focus frame, the selection and a blinking caret under
// its text component, whose line it keeps on one line and scrolls to keep the caret in view.
// The text component is laid out from its left edge.
class InputField : public Selectable,
                   public IDeselectHandler,
                   public ITextInputHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IUiDrawable {
public:
    static constexpr double kBlinkSeconds = 0.53;
    // Two presses closer than this, in time and in pixels, are a double press.
    static constexpr double kDoublePressSeconds = 0.4;
    static constexpr float kDoublePressDistance = 6;
    static constexpr float kCaretWidth = 2;

    Ref<Text> textComponent; // shows the text; optional
    Ref<Graphic> placeholder; // shown while the text is empty; optional
    Vec4 caretColor {1, 1, 1, 1};
    Vec4 selectionColor {0.25f, 0.45f, 0.85f, 0.6f};
    Vec4 focusColor {0.35f, 0.6f, 1, 1};

    const std::string& GetText() const { return _edit.Text(); }
    // Puts the caret at the end.
    void SetText(std::string text, Notify notify = Notify::Yes);
    bool IsEditing() const { return _editing; }
    std::size_t CaretPosition() const { return _edit.Caret(); }
    std::string_view SelectedText() const { return _edit.Selected(); }
    // How far the line is shifted left to keep the caret in view, in screen pixels.
    float ScrollOffset() const { return _scroll; }
    // The caret is drawn now: while editing, in the "on" half of its blink.
    bool CaretVisible() const;

    EventSink<const std::string&> OnValueChanged() { return _onValueChanged; }
    EventSink<const std::string&> OnSubmit() { return _onSubmit; }
    EventSink<const std::string&> OnEndEdit() { return _onEndEdit; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnDeselect() override { EndEdit(); }
    void OnTextInput(const std::string& text) override;
    void OnKeyDown(Key key) override;
    bool WantsTextInput() const override { return _editing; }
    void Draw(UiDrawList& list) const override;

protected:
    void Start() override { ShowText(); }
    void Update() override;
    void OnDisable() override;

private:
    bool Editable() const { return _editing && IsInteractable(); }
    bool Held(Key key) const;
    // Applies an edit or a caret move: shows it, keeps the caret in view, restarts the blink
    // and tells listeners when the text changed.
    void Changed(const std::string& before);
    void Copy() const;
    void Paste();
    void EndEdit();
    void ShowText();
    void KeepCaretInView();
    // The byte offset of the character boundary nearest to a screen position.
    std::size_t OffsetAt(Vec2 position) const;
    float WidthOf(std::string_view text) const;
    double Now() const;

    EditableText _edit;
    bool _editing = false;
    float _scroll = 0;
    double _blinkStart = 0;
    double _blinkTurnAsked = -1; // the turn of the blink a frame was asked for
    double _lastPressTime = -1;
    Vec2 _lastPressPosition {0, 0};
    Event<const std::string&> _onValueChanged {"OnValueChanged"};
    Event<const std::string&> _onSubmit {"OnSubmit"};
    Event<const std::string&> _onEndEdit {"OnEndEdit"};
};

} // namespace engine
