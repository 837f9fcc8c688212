/*
 * Checks the rules for a motion's name, apart from the folder it is stored in. Normalize turns
 * typed text into the stored form or refuses it with a message, Key turns a stored name into the
 * form used for comparing, and Unique finds a free name by asking a callback. The tests spell
 * non-ASCII text as UTF-8 bytes, so that composed and decomposed forms stay distinct in the
 * source.
 */
#include "Quarn/Scripts/MotionName.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using kelo::MotionName;

std::string Repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

const std::string kComposedE = "\xC3\xA9"; // U+00E9
const std::string kDecomposedE = "e\xCC\x81"; // e + U+0301
const std::string kZeroWidthJoiner = "\xE2\x80\x8D";
const std::string kZeroWidthSpace = "\xE2\x80\x8B";
const std::string kNoBreakSpace = "\xC2\xA0";

TEST(MotionName, AcceptedNamesAreStoredInComposedForm)
{
    struct Case {
        std::string text;
        std::string stored;
    };
    const std::string family = "\xF0\x9F\x91\xA9" + kZeroWidthJoiner + "\xF0\x9F\x91\xA7"; // woman ZWJ girl
    // Length is counted in characters after composing: 64 decomposed letters are 192 bytes as
    // typed and 128 as stored, and still fit. Slashes and outer spaces are kept.
    for (const auto& [text, stored] : std::vector<Case> {
             {"Oh! My motion!", "Oh! My motion!"},
             {"a/../b", "a/../b"},
             {std::string(64, 'x'), std::string(64, 'x')},
             {Repeat(kComposedE, 64), Repeat(kComposedE, 64)},
             // 64 characters once composed, 128 code points as typed.
             {Repeat(kDecomposedE, 64), Repeat(kComposedE, 64)},
             {"Caf" + kDecomposedE, "Caf" + kComposedE},
             {family, family},
             {" x ", " x "},
         }) {
        const auto checked = MotionName::Normalize(text);
        ASSERT_TRUE(checked) << text << ": " << checked.message;
        EXPECT_EQ(checked.name, stored) << text;
    }
}

TEST(MotionName, RefusedNamesSayWhy)
{
    struct Case {
        std::string text;
        std::string reason;
    };
    // The position in a message counts characters from one, so the escape after red is number 4.
    // The joiner is accepted between two emoji above, but refused where nothing visible stands
    // beside it.
    for (const auto& [text, reason] : std::vector<Case> {
             {"", "needs a name"}, {std::string(65, 'x'), "at most 64 characters, not 65"},
             {Repeat(kComposedE, 65), "at most 64 characters, not 65"}, {"\xFF", "UTF-8"}, {"\xC0\xAF", "UTF-8"},
             {"\xED\xA0\x80", "UTF-8"}, {"abc\xC3", "UTF-8"},
             {"red\x1b[31m", "control character (U+001B is character 4)"}, {"\x01", "control character (U+0001"},
             {"del\x7f", "control character (U+007F"}, {"two\nlines", "control character (U+000A"},
             {"tab\t", "control character (U+0009"}, {"c1\xC2\x9B", "control character (U+009B"},
             {"line\xE2\x80\xA8sep", "control character (U+2028"}, {"   ", "a character that shows"},
             {kNoBreakSpace + " ", "a character that shows"}, {kZeroWidthSpace, "a character that shows"},
             {kZeroWidthJoiner + kZeroWidthJoiner, "a character that shows"},
             {"\xE2\x80\x8F", "a character that shows"}, // right-to-left mark
         }) {
        const auto checked = MotionName::Normalize(text);
        EXPECT_FALSE(checked) << text;
        EXPECT_NE(checked.message.find(reason), std::string::npos) << text << ": " << checked.message;
    }
}

TEST(MotionName, NamesDifferingInCaseOrFormAreTheSame)
{
    // Key is given the stored form, so both sides have been composed before they are compared.
    const auto key = [](const std::string& text) { return MotionName::Key(MotionName::Normalize(text).name); };
    // Sharp s folds to ss, so that pair compares equal. Its literal is split because the e would
    // otherwise be read as another hex digit of the escape.
    for (const auto& [a, b] : std::vector<std::pair<std::string, std::string>> {
             {"Caf" + kComposedE, "Caf" + kDecomposedE}, {"Caf" + kComposedE, "CAF\xC3\x89"}, {"Walk", "wALK"},
             {"Stra\xC3\x9F"
              "e",
                 "STRASSE"},
             {"\xCE\xA3\xCE\xA3", "\xCF\x83\xCF\x82"}, // capital and final sigma
         })
        EXPECT_EQ(key(a), key(b)) << a << " / " << b;
    for (const auto& [a, b] : std::vector<std::pair<std::string, std::string>> {
             {"Cafe", "Caf" + kComposedE},
             {"Walk", "Walk "},
             {"Walk 2", "Walk2"},
         })
        EXPECT_NE(key(a), key(b)) << a << " / " << b;
}

TEST(MotionName, UniqueNamesTakeANumberAndStayWithinTheLimit)
{
    const std::set<std::string> taken {"Walk", "Walk 2", std::string(64, 'x')};
    const auto isTaken = [&](const std::string& name) { return taken.contains(name); };
    EXPECT_EQ(MotionName::Unique("Run", isTaken), "Run");
    EXPECT_EQ(MotionName::Unique("Walk", isTaken), "Walk 3");
    // The suffix takes two characters, so the 64 are cut to 62 to make room for it.
    EXPECT_EQ(MotionName::Unique(std::string(64, 'x'), isTaken), std::string(62, 'x') + " 2");
    // This callback knows names by their size in bytes: 64 two-byte letters make 128 and are
    // taken, 62 of them plus the suffix make 126 and are free. The cut has to fall between
    // letters, not inside one.
    const auto cut = MotionName::Unique(Repeat(kComposedE, 64), [](const std::string& n) { return n.size() == 128; });
    EXPECT_EQ(cut, Repeat(kComposedE, 62) + " 2");
    EXPECT_TRUE(MotionName::Normalize(cut));
}

} // namespace
