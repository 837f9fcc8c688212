#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelo::cli {

// Text from files (names, picture names, paths) as it may be printed to a terminal: a name
// read from a shared motion must not move the cursor, clear the screen or turn the text round.
class TerminalText {
public:
    // Control, format and line-breaking characters as \xHH (below 0x80) or \u{HHHH}, bytes that
    // are not UTF-8 as \xHH; everything else as it is. The joiner inside emoji sequences stays.
    static std::string Escape(std::string_view text);
    // "1 scene", "2 scenes": a count with its noun, plural when it is not one.
    static std::string Count(std::size_t count, const std::string& noun);
};

} // namespace kelo::cli
