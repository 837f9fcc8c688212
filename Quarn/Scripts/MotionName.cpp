/*
 * Checks the names users give to motions and decides when two of them are the same. Text passes
 * through one utf8proc mapping: composed for the form that is stored, and case-folded as well for
 * the key used only in comparisons. Numbering a taken name relies on the caller's test and cuts at
 * character boundaries. Nothing is kept between calls.
 */
#include "Quarn/Scripts/MotionName.h"

#include <utf8proc.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace kelo {
namespace {

// Gives nothing when utf8proc refuses the text, for example for invalid UTF-8. The size is passed
// along, so a zero byte does not end the text early.
std::optional<std::string> Mapped(std::string_view text, int options)
{
    utf8proc_uint8_t* mapped = nullptr;
    const auto length = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
        static_cast<utf8proc_ssize_t>(text.size()), &mapped, static_cast<utf8proc_option_t>(options));
    if (length < 0)
        return std::nullopt;
    // utf8proc allocates the result with malloc, so it must go back through free, even if building
    // the string throws.
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(mapped, &std::free);
    return std::string(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(length));
}

// Line and paragraph separators break a line as a newline does.
bool IsControl(utf8proc_int32_t c)
{
    const auto category = utf8proc_category(c);
    return category == UTF8PROC_CATEGORY_CC || category == UTF8PROC_CATEGORY_ZL || category == UTF8PROC_CATEGORY_ZP;
}

// Shows nothing by itself: spaces, format characters (joiners, direction marks) and the
// characters Unicode says to draw as nothing.
bool IsBlank(utf8proc_int32_t c)
{
    // The last test is needed because some invisible characters, such as the Hangul filler, are
    // letters by category.
    const auto category = utf8proc_category(c);
    return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_CF || utf8proc_get_property(c)->ignorable;
}

std::string CodePoint(utf8proc_int32_t c)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

// The first `characters` characters of a UTF-8 text.
std::string Prefix(const std::string& text, std::size_t characters)
{
    // A character is its first byte and the continuation bytes (10xxxxxx) after it: "é" is C3 A9,
    // and A9 & C0 is 80, so both are taken together.
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size() && seen < characters; ++seen)
        do
            ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80);
    return text.substr(0, end);
}

MotionName::Checked Refused(std::string message)
{
    return {false, {}, std::move(message)};
}

} // namespace

// Counts code points after composing, so "e" with a combining accent is one character. A control
// character is reported before excess length, as the length is known only after the loop.
MotionName::Checked MotionName::Normalize(std::string_view text)
{
    if (text.empty())
        return Refused("a motion needs a name");
    auto name = Mapped(text, UTF8PROC_STABLE | UTF8PROC_COMPOSE);
    if (!name)
        return Refused("a motion's name must be UTF-8 text");
    std::size_t characters = 0;
    bool visible = false;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(name->data());
    for (utf8proc_ssize_t at = 0, size = static_cast<utf8proc_ssize_t>(name->size()); at < size; ++characters) {
        utf8proc_int32_t c = 0;
        // Returns the bytes read, which moves `at` on; the mapping has already refused invalid
        // text.
        at += utf8proc_iterate(bytes + at, size - at, &c);
        if (IsControl(c))
            return Refused("a motion's name cannot hold a control character (" + CodePoint(c) + " is character "
                + std::to_string(characters + 1) + ")");
        visible = visible || !IsBlank(c);
    }
    if (!visible)
        return Refused("a motion's name needs a character that shows: it cannot be only blanks and invisible "
                       "characters");
    if (characters > kMaxCharacters)
        return Refused("a motion's name has at most " + std::to_string(kMaxCharacters) + " characters, not "
            + std::to_string(characters));
    return {true, std::move(*name), {}};
}

// "Wave" and "wave" give the same key. Text that cannot be mapped stands for itself, so it can
// still be compared.
std::string MotionName::Key(std::string_view name)
{
    return Mapped(name, UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD).value_or(std::string(name));
}

std::string MotionName::Unique(const std::string& name, const std::function<bool(const std::string&)>& taken)
{
    if (!taken(name))
        return name;
    for (int n = 2;; ++n) {
        const std::string suffix = " " + std::to_string(n);
        // The suffix counts towards the limit: for " 2" the name is cut to two characters less
        // than the maximum. A taken "Wave 2" becomes "Wave 2 2", as an existing number is not
        // read.
        const auto candidate = Prefix(name, kMaxCharacters - suffix.size()) + suffix;
        if (!taken(candidate))
            return candidate;
    }
}

} // namespace kelo
