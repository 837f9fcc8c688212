/*
 * Feeds short scripts to the parser as strings and checks the result, which converts to true on
 * success. A good script yields its commands in order, each with its kind, its line and the fields
 * that its arguments fill. A bad one yields a line number, a reason and no commands. Nothing is
 * run here, so the objects named in the scripts need not exist.
 */
#include "App/Scripting/ScriptParser.h"

#include <gtest/gtest.h>

namespace kelo {
namespace {

using Kind = ScriptCommand::Kind;

TEST(ScriptParser, ReadsEveryCommandWithItsArguments)
{
    // Some lines carry a second check: frames ends in a carriage return that must not spoil the
    // number, and quit is indented.
    const auto result = ScriptParser::Parse("# a comment\n"
                                            "\n"
                                            "wait 1.5\n"
                                            "frames 12\r\n"
                                            "tap \"View Button\"\n"
                                            "press 10 20.5\n"
                                            "move -3 4\n"
                                            "release\n"
                                            "drag Orbit 120 -40 0.75\n"
                                            "key Escape\n"
                                            "screenshot /tmp/shot.png\n"
                                            "expect-text \"Shoulder Gauge/Value\" 12 a\\nb\\\\c\\r\n"
                                            "expect-active Connected false\n"
                                            "  quit\n"
                                            "wheel -1.5\n"
                                            "expect-value \"Speed Dropdown\" Very fast\n"
                                            "drop-link\n"
                                            "drop \"/tmp/my motions/wave.kelo\"\n"
                                            "close-window\n"

                                            "type Pick  blue\\n\n");
    ASSERT_TRUE(result) << result.error;
    ASSERT_EQ(result.commands.size(), 18u);
    const auto& c = result.commands;
    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_DOUBLE_EQ(c[0].seconds, 1.5);
    EXPECT_EQ(c[1].frames, 12);
    EXPECT_EQ(c[2].target, "View Button");
    EXPECT_EQ(c[3].point, engine::Vec2(10, 20.5f));
    EXPECT_EQ(c[4].kind, Kind::Move);
    EXPECT_EQ(c[4].point, engine::Vec2(-3, 4));
    EXPECT_EQ(c[5].kind, Kind::Release);
    EXPECT_EQ(c[6].target, "Orbit");
    EXPECT_EQ(c[6].point, engine::Vec2(120, -40));
    EXPECT_DOUBLE_EQ(c[6].seconds, 0.75);
    EXPECT_EQ(c[7].kind, Kind::Key);
    EXPECT_EQ(c[7].target, "Escape");
    EXPECT_EQ(c[8].target, "/tmp/shot.png");
    EXPECT_EQ(c[9].target, "Shoulder Gauge/Value");
    // The script itself holds backslash pairs, which C++ writes doubled. The parser turns
    // backslash n into a line break, backslash r into a carriage return and two backslashes into
    // one.
    EXPECT_EQ(c[9].text, "12 a\nb\\c\r");
    EXPECT_EQ(c[10].kind, Kind::ExpectActive);
    EXPECT_FALSE(c[10].active);
    EXPECT_EQ(c[11].kind, Kind::Quit);
    EXPECT_EQ(c[11].line, 14);
    EXPECT_EQ(c[12].kind, Kind::Wheel);
    // The wheel has one argument, stored as the point's y with x left at 0.
    EXPECT_EQ(c[12].point, engine::Vec2(0, -1.5f));
    EXPECT_EQ(c[13].kind, Kind::ExpectValue);
    EXPECT_EQ(c[13].target, "Speed Dropdown");
    // A value that comes last runs to the end of the line, so its spaces need no quotes.
    EXPECT_EQ(c[13].text, "Very fast");
    EXPECT_EQ(c[14].kind, Kind::DropLink);
    EXPECT_EQ(c[15].kind, Kind::Drop);
    EXPECT_EQ(c[15].target, "/tmp/my motions/wave.kelo");
    EXPECT_EQ(c[16].kind, Kind::CloseWindow);
    EXPECT_EQ(c[17].kind, Kind::Type);
    // Both spaces between the words survive: the text is taken as written, not split into words.
    EXPECT_EQ(c[17].text, "Pick  blue\n");
}

// The offset is two numbers or none. Left out, it is (0, 0), as in the first line. The count after
// # stays part of the name at this stage.
TEST(ScriptParser, DragToTakesTwoNamesTheTimeAndAnOptionalOffset)
{
    const auto result = ScriptParser::Parse("drag-to \"Scene Card#2\" \"Add Scene Button\" 0.5\n"
                                            "drag-to Card Timeline 1 0 -250.5\n");
    ASSERT_TRUE(result) << result.error;
    ASSERT_EQ(result.commands.size(), 2u);
    const auto& c = result.commands;
    EXPECT_EQ(c[0].kind, Kind::DragTo);
    EXPECT_EQ(c[0].target, "Scene Card#2");
    EXPECT_EQ(c[0].destination, "Add Scene Button");
    EXPECT_DOUBLE_EQ(c[0].seconds, 0.5);
    EXPECT_EQ(c[0].point, engine::Vec2(0, 0));
    EXPECT_EQ(c[1].destination, "Timeline");
    EXPECT_EQ(c[1].point, engine::Vec2(0, -250.5f));
}

TEST(ScriptParser, ATapMayHoldShiftOrCtrlInAnyCase)
{
    // The first flag is Ctrl and the second Shift, so {false, true} means Shift alone. Doubled and
    // trailing spaces must change nothing.
    const struct {
        const char* line;
        const char* target;
        engine::KeyModifiers modifiers;
    } cases[] = {
        {"tap Card", "Card", {false, false}},
        {"tap \"Scene Card#3\" Shift", "Scene Card#3", {false, true}},
        {"tap Card ctrl", "Card", {true, false}},
        {"tap Card  CTRL ", "Card", {true, false}},
        {"tap Card sHiFt", "Card", {false, true}},
    };
    for (const auto& c : cases) {
        const auto result = ScriptParser::Parse(c.line);
        ASSERT_TRUE(result) << c.line << ": " << result.error;
        EXPECT_EQ(result.commands.at(0).target, c.target) << c.line;
        EXPECT_EQ(result.commands.at(0).modifiers, c.modifiers) << c.line;
    }
}

TEST(ScriptParser, ScreenshotPathsWithSpacesAreQuoted)
{
    // The quotes group the words and are not kept in the path. Without them the same path is
    // refused, as a case in the next test shows.
    const auto result = ScriptParser::Parse("screenshot \"/tmp/shot one.png\"");
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.commands.at(0).target, "/tmp/shot one.png");
}

TEST(ScriptParser, RejectsABadLineWithItsNumberAndReason)
{
    // Some cases fix the choice between two reasons. 1e39 is a well-formed number but above the
    // largest float, about 3.4e38, so it is out of range and not malformed. A second Shift is
    // surplus text, while Alt in the first place is a wrong modifier.
    struct Case {
        const char* script;
        int line;
        const char* reason;
    } cases[] = {
        {"jump 3", 1, "unknown command jump"},
        {"wait", 1, "missing SECONDS"},
        {"quit\nwait -1", 2, "SECONDS must not be negative"},
        {"wait 1s", 1, "SECONDS is not a number: 1s"},
        {"frames 2.5", 1, "N must be a whole number"},
        {"frames -1", 1, "N must be a whole number"},
        {"press 10", 1, "missing Y"},
        {"press 1e39 0", 1, "X is out of range"},
        {"drag Pad 0 -1e60 1", 1, "DY is out of range"},
        {"move 1 2 3", 1, "unexpected text after the command: 3"},
        {"screenshot /tmp/shot one.png", 1, "unexpected text after the command: one.png"},
        {"release now", 1, "unexpected text after the command: now"},
        {"drop-link all", 1, "unexpected text after the command: all"},
        {"drop", 1, "missing PATH"},
        {"type", 1, "missing TEXT"},
        {"type ", 1, "missing TEXT"},
        {"drag Pad 10 10", 1, "missing SECONDS"},
        {"drag-to Pad", 1, "missing TARGET"},
        {"drag-to Pad Go", 1, "missing SECONDS"},
        {"drag-to Pad Go -1", 1, "SECONDS must not be negative"},
        {"drag-to Pad Go 1 5", 1, "missing DY"},
        {"drag-to Pad Go 1 5 x", 1, "DY is not a number: x"},
        {"drag-to Pad Go 1 5 6 7", 1, "unexpected text after the command: 7"},
        {"tap \"View Button", 1, "unterminated quote"},
        {"tap \"\"", 1, "empty NAME"},
        {"tap Card Alt", 1, "expected Shift or Ctrl after the NAME, not Alt"},
        {"tap Card Ctrl+Shift", 1, "expected Shift or Ctrl after the NAME, not Ctrl+Shift"},
        {"tap Card Shift Shift", 1, "unexpected text after the command: Shift"},
        {"key", 1, "missing key NAME"},
        {"wheel up", 1, "DY is not a number: up"},
        {"expect-value Repeat", 1, "missing VALUE"},
        {"expect-text Status", 1, "missing TEXT"},
        {"expect-text Status a\\tb", 1, "unknown escape \\t"},
        {"expect-text Status a\\", 1, "unknown escape \\"},
        {"expect-active Status yes", 1, "expected true or false, not yes"},
        {"# fine\n\nwait 1\nscreenshot", 4, "missing PATH"},
    };
    for (const Case& c : cases) {
        const auto result = ScriptParser::Parse(c.script);
        EXPECT_FALSE(result) << c.script;
        EXPECT_EQ(result.errorLine, c.line) << c.script;
        // The reason is searched for inside the message, so the message may say more around it.
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.script << " -> " << result.error;
        // Commands read before the bad line are dropped too: quit followed by wait -1 gives none,
        // so a caller cannot run half a script.
        EXPECT_TRUE(result.commands.empty()) << c.script;
    }
}

} // namespace
} // namespace kelo
