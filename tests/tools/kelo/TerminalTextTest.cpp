/*
 * Checks that Escape leaves readable UTF-8 alone and turns control characters, direction
 * overrides, line separators and malformed bytes into visible escapes.
 */
#include "tools/kelo/TerminalText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kelo::cli::TerminalText;

TEST(TerminalText, EscapesWhatATerminalWouldActOnAndKeepsTheRest)
{
    struct Case {
        std::string text;
        std::string shown;
    };
    const std::string family = "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"; // woman ZWJ girl
    for (const auto& [text, shown] : std::vector<Case> {
             {"Oh! My motion!", "Oh! My motion!"},
             {"Caf\xC3\xA9", "Caf\xC3\xA9"},
             {family, family},
             {"\x1b[2Jgone", "\\x1B[2Jgone"},
             {"\x1b]0;title\x07", "\\x1B]0;title\\x07"},
             {"a\nb\rc\td", "a\\x0Ab\\x0Dc\\x09d"},
             {"del\x7f", "del\\x7F"},
             {"csi\xC2\x9B", "csi\\u{009B}"},
             {"rlo\xE2\x80\xAEtxt", "rlo\\u{202E}txt"},
             {"ls\xE2\x80\xA8", "ls\\u{2028}"},
             {"bad\xFF\xC3", "bad\\xFF\\xC3"},
             {"\xC3(", "\\xC3("},
             {std::string("nul\0!", 5), "nul\\x00!"},
         })
        EXPECT_EQ(TerminalText::Escape(text), shown) << shown;
}

} // namespace
