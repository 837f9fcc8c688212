/*
 * Validates the names users give motions and finds a free variant of a taken one. Both work in
 * characters rather than bytes, so the limit is the same for accented, Asian and plain text. Check
 * decodes the whole text to count it and turns an undecodable one into a failure, while Unique
 * cuts by looking for character boundaries only, so it relies on the name being valid UTF-8
 * already.
 */
#include "Quarn/Scripts/MotionName.h"

#include <optional>

namespace kelo {
namespace {

// The number of characters, or none when the text is not UTF-8.
std::optional<std::size_t> Characters(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1
            : lead >= 0xC2 && lead < 0xE0      ? 2
            : lead >= 0xE0 && lead < 0xF0      ? 3
            : lead >= 0xF0 && lead < 0xF5      ? 4
                                               : 0;
        // A stray continuation byte, a lead byte that cannot occur, or a sequence cut off by the
        // end of the text. This test also keeps the reads of text[i + k] below in bounds.
        if (length == 0 || i + length > text.size())
            return std::nullopt;
        // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9, one character.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point are not UTF-8.
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return std::nullopt;
        i += length;
    }
    return count;
}

// The first `characters` characters of a UTF-8 text.
std::string Prefix(const std::string& text, std::size_t characters)
{
    std::size_t end = 0;
    // Each round steps over one lead byte and the continuation bytes after it, so the cut never
    // falls inside a character. A text shorter than the limit comes back whole.
    for (std::size_t seen = 0; end < text.size() && seen < characters; ++seen)
        do
            ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80);
    return text.substr(0, end);
}

} // namespace

engine::IoResult MotionName::Check(std::string_view name)
{
    if (name.empty())
        return engine::IoResult::Failure("a motion needs a name");
    const auto characters = Characters(name);
    if (!characters)
        return engine::IoResult::Failure("a motion's name must be UTF-8 text");
    if (*characters > kMaxCharacters)
        return engine::IoResult::Failure("a motion's name has at most " + std::to_string(kMaxCharacters)
            + " characters, not " + std::to_string(*characters));
    return engine::IoResult::Success();
}

std::string MotionName::Unique(const std::string& name, const std::function<bool(const std::string&)>& taken)
{
    if (!taken(name))
        return name;
    // Ends only when `taken` returns false for some candidate.
    for (int n = 2;; ++n) {
        const std::string suffix = " " + std::to_string(n);
        // The suffix is ASCII, so its size in bytes is also its length in characters. A
        // 64-character name keeps its first 62 before " 2" and its first 61 before " 10".
        const auto candidate = Prefix(name, kMaxCharacters - suffix.size()) + suffix;
        if (!taken(candidate))
            return candidate;
    }
}

} // namespace kelo
