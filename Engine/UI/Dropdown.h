#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/EventSink.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/IPointerClickHandler.h"
#include "Engine/UI/ITextInputHandler.h"
#include "Engine/UI/Notify.h"
#include "Engine/UI/Selectable.h"

#include <string>
#include <vector>

namespace engine {

class Canvas;
class Text;

// Picks one of a list of options. A click opens the list: a full-screen blocker on a canvas
// of its own above every other (a click on it closes the list) holding one button per option
// below or above the dropdown, the current one marked; picking one sets the value and closes
// the list, and so does Escape.
class Dropdown : public Selectable, public IPointerClickHandler, public ITextInputHandler {
public:
    // Drawn above every canvas of a screen.
    static constexpr int kListSortingOrder = 30000;

    // Shows the chosen option; optional.
    Ref<Text> captionText;
    Vec4 listColor {1, 1, 1, 1};
    Vec4 itemTextColor {0.08f, 0.10f, 0.14f, 1};
    Vec4 chosenItemColor {0.8f, 0.85f, 1, 1};
    // The bar at the current option's left edge.
    Vec4 chosenMarkColor {0.16f, 0.47f, 0.86f, 1};

    const std::vector<std::string>& Options() const { return _options; }
    // The value is clamped to the new options without an event.
    void SetOptions(std::vector<std::string> options);
    int Value() const { return _value; }
    // Clamped to the options; raises OnValueChanged only when the value changes.
    void SetValue(int value, Notify notify = Notify::Yes);
    EventSink<int> OnValueChanged() { return _onValueChanged; }

    bool IsExpanded() const { return static_cast<bool>(_blocker); }
    void Show();
    void Hide();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnTextInput(const std::string&) override { }
    void OnKeyDown(Key key) override;
    bool WantsTextInput() const override { return false; }

protected:
    void Start() override { ShowCaption(); }
    void OnDisable() override;
    void OnDestroy() override { Hide(); }

private:
    int Clamp(int value) const;
    void ShowCaption() const;
    GameObject& BuildBlocker(const Canvas& canvas);
    void BuildList(GameObject& blocker);
    void BuildItem(GameObject& list, int index, float itemHeight);
    void Pick(int index);

    std::vector<std::string> _options;
    int _value = 0;
    Event<int> _onValueChanged {"OnValueChanged"};
    Ref<GameObject> _blocker;
};

} // namespace engine
