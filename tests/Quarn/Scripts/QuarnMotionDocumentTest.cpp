#include "Quarn/Scripts/QuarnMotionDocument.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <limits>
#include <string>

namespace {

using kelo::QuarnMotionDocument;

std::string Nested(int levels)
{
    return R"({"_name":)" + std::string(static_cast<std::size_t>(levels - 1), '[')
        + std::string(static_cast<std::size_t>(levels - 1), ']') + "}";
}

std::string Scene(const std::string& playTime, const std::string& speed)
{
    return R"({"_name":"n","_robotType":1,"_eventTimelineList":[{"_eventType":0,"_sceneList":[{"PlayTime":)" + playTime
        + R"(,"ControlInfo":{"Pose":[1.5,2.0],"Speed":)" + speed
        + R"(,"Sound":0},"ImageFilename":"a.png"}],"_repeat":true}]})";
}

TEST(QuarnMotionDocument, ReadsWhatItWritesToTheSameText)
{
    const auto text = Scene("2.5", "3");
    const auto read = QuarnMotionDocument::Read(text);
    ASSERT_TRUE(read.motion) << read.message;
    EXPECT_EQ(QuarnMotionDocument::Write(*read.motion), Scene("2.5", "3"));
    // Float's largest value, written in its shortest form, is a little above it and reads as it.
    const auto largest = QuarnMotionDocument::Read(Scene("3.4028235e38", "3"));
    ASSERT_TRUE(largest.motion) << largest.message;
    EXPECT_EQ(largest.motion->EventTimelineList()[0]->SceneList()[0]->PlayTime, std::numeric_limits<float>::max());
    // Integers are accepted where numbers are expected.
    const auto integral = QuarnMotionDocument::Read(Scene("2", "3"));
    ASSERT_TRUE(integral.motion) << integral.message;
    EXPECT_EQ(integral.motion->EventTimelineList()[0]->SceneList()[0]->PlayTime, 2.0f);
}

TEST(QuarnMotionDocument, SaysWhyADocumentCannotBeRead)
{
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {R"({"_name":"n",)",
            "not JSON at line 1, column 14: syntax error while parsing object key - unexpected end of input"},
        {"{\n  \"_name\":\n  nope}",
            "not JSON at line 3, column 4: syntax error while parsing value - invalid literal"},
        {Scene("\"2\"", "3"), "/_eventTimelineList/0/_sceneList/0/PlayTime: expected a number, got string"},
        {Scene("2", "1.5"), "/_eventTimelineList/0/_sceneList/0/ControlInfo/Speed: expected an integer"},
        {Scene("2", "3000000000"), "ControlInfo/Speed: expected an integer in the range of int"},
        // Valid JSON, but past what a stored float holds: refused where it is used.
        {Scene("1e39", "3"),
            "/_eventTimelineList/0/_sceneList/0/PlayTime: the number 1e+39 is out of range (a float holds up to "
            "±3.4028235e+38)"},
        {Scene("-3.5e38", "3"), "/_sceneList/0/PlayTime: the number -3.5e+38 is out of range"},
        {Scene("1e400", "3"), "the number 1e400 at line 1, column 97 is out of range"},
        {R"({"_name":"n","_robotType":1})", "document: missing \"_eventTimelineList\""},
        {"\"text\"", "document: expected an object, got string"},
        {Nested(65), "valid JSON nested deeper than 64 levels"},
        {R"({"_name":)" + std::string(70, '[') + "}", "not JSON at line 1, column 80: syntax error"},
        {Nested(64), "/_name: expected a string, got array"},
        // Brackets inside strings, escaped quotes included, are not nesting.
        {R"({"_name":")" + std::string(100, '[') + R"("})", "document: missing \"_robotType\""},
        {R"({"_name":"\")" + std::string(100, '{') + R"("})", "document: missing \"_robotType\""},
        {R"({"_name":"\\","_robotType":)" + std::string(70, '[') + std::string(70, ']') + "}",
            "valid JSON nested deeper than 64 levels"},
        // The JSON library ends its text at a NUL byte; what follows must not be silently ignored.
        {Scene("2", "3") + std::string(1, '\0') + "{\"_name\":", "not JSON at line 1, column 191: a NUL byte"},
    };
    for (const auto& c : cases) {
        const auto read = QuarnMotionDocument::Read(c.text);
        EXPECT_FALSE(read.motion) << c.text.substr(0, 80);
        // Valid JSON is never called otherwise (the library ends its text at a NUL byte).
        if (c.text.find('\0') == std::string::npos && nlohmann::json::accept(c.text)) {
            EXPECT_EQ(read.message.find("not JSON"), std::string::npos) << read.message;
        }
        EXPECT_NE(read.message.find(c.reason), std::string::npos) << read.message;
        // Sentences, not the library's exception text.
        EXPECT_EQ(read.message.find("json.exception"), std::string::npos) << read.message;
    }
    // A file that is not a motion (a password list given by mistake) is not echoed back.
    const auto passwords = QuarnMotionDocument::Read("root:x:0:0:secret:/root:/bin/sh\nuser:y:1000");
    EXPECT_EQ(passwords.message, "not JSON at line 1, column 1: syntax error while parsing value - invalid literal");
    const auto cut = QuarnMotionDocument::Read("{\"_name\": tru secret");
    EXPECT_EQ(cut.message.find("secret"), std::string::npos) << cut.message;
    EXPECT_EQ(cut.message.find("tru"), std::string::npos) << cut.message;
}

// Numbers no float holds are valid JSON: under keys the reader ignores they do no harm.
TEST(QuarnMotionDocument, ReadsNumbersOutsideFloatUnderKeysItIgnores)
{
    auto text = Scene("2.5", "3");
    text.insert(text.find(R"("ImageFilename")"), R"("Note":123e65,)");
    text.insert(1, R"("_extra":[3.5e38,-1e300],)");
    const auto read = QuarnMotionDocument::Read(text);
    ASSERT_TRUE(read.motion) << read.message;
    EXPECT_EQ(QuarnMotionDocument::Write(*read.motion), Scene("2.5", "3"));
}

// A long array or a big object costs time in proportion to its length: a document of the
// size limit is read or refused within a second.
TEST(QuarnMotionDocument, LongArraysAndBigObjectsAreReadInTimeProportionalToTheirSize)
{
    const struct {
        const char* shape;
        const char* open;
        std::string (*unit)(int n);
        const char* close;
    } cases[] = {
        {"an array of empty objects", R"({"x":[)", [](int) { return std::string("{}"); }, "]}"},
        {"an object of many keys", R"({"x":{)", [](int n) { return "\"" + std::to_string(n) + "\":0"; }, "}}"},
    };
    for (const auto& c : cases) {
        std::string text = c.open;
        for (int n = 0; text.size() < (std::size_t {1} << 20); ++n)
            text += (n == 0 ? "" : ",") + c.unit(n);
        text += c.close;
        const auto start = std::chrono::steady_clock::now();
        const auto read = QuarnMotionDocument::Read(text);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_FALSE(read.motion) << c.shape;
        EXPECT_NE(read.message.find("missing \"_name\""), std::string::npos) << read.message;
        // About 0.1 s with sanitizers; a parse that rescans the array or searches the keys one
        // by one takes tens of seconds.
        EXPECT_LT(elapsed, std::chrono::seconds(3)) << c.shape;
    }
}

} // namespace
