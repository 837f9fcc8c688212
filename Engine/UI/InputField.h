#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/EventSink.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/IDeselectHandler.h"
#include "Engine/UI/ITextInputHandler.h"
#include "Engine/UI/Notify.h"
#include "Engine/UI/Selectable.h"

#include <string>

namespace engine {

class Graphic;
class Text;

// A one-line text entry. A press starts editing; while editing, the event system hands it the
// typed text and keys: text is appended, Backspace removes the last character, Enter submits
// and ends the edit, Escape ends it. Losing the selection ends the edit too.
class InputField : public Selectable, public IDeselectHandler, public ITextInputHandler {
public:
    Ref<Text> textComponent; // shows the text; optional
    Ref<Graphic> placeholder; // shown while the text is empty; optional

    const std::string& GetText() const { return _text; }
    void SetText(std::string text, Notify notify = Notify::Yes);
    bool IsEditing() const { return _editing; }

    EventSink<const std::string&> OnValueChanged() { return _onValueChanged; }
    EventSink<const std::string&> OnSubmit() { return _onSubmit; }
    EventSink<const std::string&> OnEndEdit() { return _onEndEdit; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDeselect() override { EndEdit(); }
    void OnTextInput(const std::string& text) override;
    void OnKeyDown(Key key) override;
    bool WantsTextInput() const override { return _editing; }

protected:
    void Start() override { ShowText(); }
    void OnDisable() override;

private:
    void EndEdit();
    void ShowText() const;

    std::string _text;
    bool _editing = false;
    Event<const std::string&> _onValueChanged {"OnValueChanged"};
    Event<const std::string&> _onSubmit {"OnSubmit"};
    Event<const std::string&> _onEndEdit {"OnEndEdit"};
};

} // namespace engine
