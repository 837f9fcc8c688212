/*
 * Escape walks the text one UTF-8 code point at a time, copying printable ones byte for byte.
 * IsUnprintable picks those that Escaped must spell out, and bytes that do not decode go to
 * EscapedByte.
 */
#include "tools/kelo/TerminalText.h"

#include <utf8proc.h>

#include <cstdio>

namespace kelo::cli {
namespace {

constexpr utf8proc_int32_t kZeroWidthJoiner = 0x200D;

bool IsUnprintable(utf8proc_int32_t c)
{
    switch (utf8proc_category(c)) {
    case UTF8PROC_CATEGORY_CC:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
        return true;
    // This category holds the direction overrides such as U+202E, but also the joiner, without
    // which a joined emoji falls apart.
    case UTF8PROC_CATEGORY_CF:
        return c != kZeroWidthJoiner;
    default:
        return false;
    }
}

std::string EscapedByte(unsigned byte)
{
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02X", byte);
    return text;
}

std::string Escaped(utf8proc_int32_t c)
{
    if (c < 0x80)
        return EscapedByte(static_cast<unsigned>(c));
    char text[16];
    std::snprintf(text, sizeof text, "\\u{%04X}", static_cast<unsigned>(c));
    return text;
}

} // namespace

std::string TerminalText::Escape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    const auto size = static_cast<utf8proc_ssize_t>(text.size());
    for (utf8proc_ssize_t at = 0; at < size;) {
        utf8proc_int32_t c = -1;
        // Passing the remaining size stops a sequence cut off at the end from being read past the
        // view.
        const auto length = utf8proc_iterate(bytes + at, size - at, &c);
        if (length <= 0) {
            // Not UTF-8: one byte at a time, so the rest is read again from the next one.
            out += EscapedByte(bytes[at]);
            ++at;
            continue;
        }
        if (IsUnprintable(c))
            out += Escaped(c);
        else
            out.append(text.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(length)));
        at += length;
    }
    return out;
}

std::string TerminalText::Count(std::size_t count, const std::string& noun)
{
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

} // namespace kelo::cli
