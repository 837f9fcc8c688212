#pragma once

#include "Engine/UI/Key.h"

#include <string>

namespace engine {

// Implemented by a component that takes keyboard input while its object is selected.
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    // Typed text, UTF-8 (one or more characters as the platform composed them).
    virtual void OnTextInput(const std::string& text) = 0;
    virtual void OnKeyDown(Key key) = 0;
    // Whether the platform should collect text (open an on-screen keyboard, start IME).
    virtual bool WantsTextInput() const = 0;
};

} // namespace engine
