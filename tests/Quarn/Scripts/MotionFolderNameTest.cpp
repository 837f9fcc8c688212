/*
 * Checks how a motion's name becomes a folder name, and which folder names are accepted. Derive
 * replaces separators and control characters, drops leading dots and spaces, cuts to 100 bytes and
 * adds a number until the caller's callback reports the name free; each result must also pass
 * IsValid.
 */
#include "Quarn/Scripts/MotionFolderName.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using kelo::MotionFolderName;

std::string Repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

TEST(MotionFolderName, DerivedNamesAreOneSafeElementOfAtMost100BytesAndNeverClash)
{
    const std::string e = "\xC3\xA9"; // two bytes
    struct Case {
        std::string name;
        std::set<std::string> taken;
        std::string folder;
    };
    // "my_motion" gets "-2" even with nothing taken, so that name is never handed out. In the last
    // case 99 bytes plus a two-byte character make 101, and the whole character goes, leaving 99.
    const Case cases[] = {
        {"Oh! My motion!", {}, "Oh! My motion!"},
        {"a/b\\c", {}, "a_b_c"},
        {"../../etc/passwd", {}, "_.._etc_passwd"},
        {".hidden", {}, "hidden"},
        {" . ..", {}, "motion"},
        {"tab\there\nnew", {}, "tab_here_new"},
        {"Walk", {"Walk"}, "Walk-2"},
        {"Walk", {"Walk", "Walk-2"}, "Walk-3"},
        {"my_motion", {}, "my_motion-2"},
        // 64 two-byte characters are cut to 50, and for a suffix to 49: never inside one.
        {Repeat(e, 64), {}, Repeat(e, 50)},
        {Repeat(e, 64), {Repeat(e, 50)}, Repeat(e, 49) + "-2"},
        {Repeat("x", 99) + e, {}, Repeat("x", 99)},
    };
    for (const auto& c : cases) {
        const auto folder
            = MotionFolderName::Derive(c.name, [&](const std::string& name) { return c.taken.contains(name); });
        EXPECT_EQ(folder, c.folder) << c.name;
        EXPECT_TRUE(MotionFolderName::IsValid(folder)) << folder;
        EXPECT_LE(folder.size(), MotionFolderName::kMaxBytes);
    }
}

TEST(MotionFolderName, OnlyOnePlainElementIsValid)
{
    for (const char* valid : {"my_motion", "Oh! My motion!", "a b", "x..y"})
        EXPECT_TRUE(MotionFolderName::IsValid(valid)) << valid;
    // The explicit length 3 keeps the zero byte inside the string, and 101 is one byte over the
    // limit.
    for (const std::string& invalid : std::vector<std::string> {
             "", ".", "..", ".x", "a/b", "/abs", "a\\b", std::string("a\0b", 3), std::string(101, 'x')})
        EXPECT_FALSE(MotionFolderName::IsValid(invalid)) << invalid;
}

} // namespace
