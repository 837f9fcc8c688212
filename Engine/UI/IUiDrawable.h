#pragma once

namespace engine {

class UiDrawList;

// A UI component that shows something: it adds its draw commands when its canvas is drawn.
// The renderer knows only the commands, so a new widget needs no renderer change.
class IUiDrawable {
public:
    virtual void Draw(UiDrawList& list) const = 0;

protected:
    ~IUiDrawable() = default;
};

} // namespace engine
