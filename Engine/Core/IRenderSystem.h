#pragma once

#include <optional>
#include <string_view>

namespace engine {

class Camera;

// The renderer as a World's subsystem: draws pictures on request, outside the frame's own
// rendering (a thumbnail taken from a button's click).
class IRenderSystem {
public:
    virtual ~IRenderSystem() = default;
    // Renders `camera` into its target texture now and stores the picture there. False when
    // the camera has no target texture.
    virtual bool Capture(Camera& camera) = 0;
    // The width in screen pixels of one line of UTF-8 text (text, size, bold) as the UI
    // draws it, so a text field can put its caret between the glyphs; nothing where the
    // renderer has no fonts (one that only takes pictures).
    virtual std::optional<float> TextWidth(std::string_view, float, bool) const { return std::nullopt; }
};

} // namespace engine
