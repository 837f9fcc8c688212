#pragma once

#include <string_view>
#include <vector>

struct ImFont;

namespace engine {

// Breaks a label's text into lines: at line breaks, and at word boundaries where a line
// would be wider than the label.
class TextLayout {
public:
    struct Line {
        std::string_view text;
        float width;
    };

    static std::vector<Line> Lines(ImFont& font, float size, std::string_view text, float wrapWidth);
};

} // namespace engine
