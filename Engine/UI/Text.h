#pragma once

#include "Engine/UI/Graphic.h"
#include "Engine/UI/TextAnchor.h"

#include <string>
#include <utility>

namespace engine {

// A label: UTF-8 text drawn with the theme font inside its rectangle.
class Text : public Graphic {
public:
    int fontSize = 14; // canvas units
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Off: one line, clipped to the rectangle and shifted left by `scrollX` pixels (a text
    // field's line longer than the field).
    bool wrap = true;
    float scrollX = 0;

    Text() { color = Vec4(0, 0, 0, 1); }

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    void Draw(UiDrawList& list) const override;
    // The font size in screen pixels, as drawn.
    float ScreenFontSize() const;

private:
    std::string _text;
};

} // namespace engine
