/*
 * Walks the text one output line at a time, measuring with the font and moving `start` on until
 * the text is used up. Each Line is a view into the caller's text, which must outlive the result.
 * Empty text gives one empty line, and a closing line break adds one.
 */
#include "Engine/Render/TextLayout.h"

#include <imgui.h>

#include <algorithm>

namespace engine {

namespace {

float WidthOf(ImFont& font, float size, const char* begin, const char* end)
{
    return font.CalcTextSizeA(size, FLT_MAX, 0, begin, end).x;
}

} // namespace

std::vector<TextLayout::Line> TextLayout::Lines(ImFont& font, float size, std::string_view text, float wrapWidth)
{
    std::vector<Line> lines;
    // The wrapping call takes a scale relative to the font's own size, the measuring call a size.
    const float scale = size / font.FontSize;
    std::size_t start = 0;
    while (true) {
        const std::size_t lineEnd = std::min(text.find('\n', start), text.size());
        const char* begin = text.data() + start;
        const char* end = text.data() + lineEnd;
        const char* wrap = wrapWidth > 0 ? font.CalcWordWrapPositionA(scale, begin, end, wrapWidth) : end;
        // A single word wider than the label stays whole rather than being cut.
        if (wrap == begin)
            wrap = end;
        const char* visibleEnd = wrap;
        // Trailing spaces are left out of the width, which would otherwise throw off alignment.
        while (visibleEnd > begin && visibleEnd[-1] == ' ')
            --visibleEnd;
        lines.push_back({std::string_view(begin, static_cast<std::size_t>(visibleEnd - begin)),
            WidthOf(font, size, begin, visibleEnd)});
        std::size_t next = static_cast<std::size_t>(wrap - text.data());
        // Spaces at a wrap are swallowed: "ab  cd" broken after "ab" continues at "cd".
        while (next < lineEnd && text[next] == ' ')
            ++next;
        if (next < lineEnd)
            start = next;
        else if (lineEnd < text.size())
            start = lineEnd + 1;
        else
            return lines;
    }
}

} // namespace engine
