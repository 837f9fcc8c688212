/*
 * Checks the text form of a hand-over message in both directions. What Format writes must parse
 * back to an equal message whatever characters the arguments hold. Parse must refuse a text that
 * is cut or damaged, yet pass over a key it does not know.
 */
#include "Engine/Core/HandOverMessage.h"

#include <gtest/gtest.h>

namespace {

using engine::HandOverMessage;

TEST(HandOverMessage, ReadsBackWhatItWroteWhateverTheArgumentsHold)
{
    const HandOverMessage message {"/home/u/data", "/home/u/work dir",
        {"--data-dir", "a\nb", "back\\slash\\n", "", "end", "x y"}, {"/home/u/work dir/m.kelo"}};
    const std::string text = message.Format();
    // The searched text is five characters long, so a first hit at size - 5 proves that neither
    // the argument "end" nor the one with a line break made an earlier end line.
    EXPECT_EQ(text.find("\nend\n"), text.size() - 5) << "one end line, the last: " << text;
    EXPECT_TRUE(HandOverMessage::IsComplete(text));
    EXPECT_EQ(HandOverMessage::Parse(text), message);
}

TEST(HandOverMessage, RefusesWhatIsNotOneWholeMessage)
{
    const std::string whole = HandOverMessage {"/d", "/w", {"x"}, {}}.Format();
    struct Case {
        const char* name;
        std::string text;
    };
    // Cutting four characters takes off exactly "end" and its line break, so the first case still
    // consists of whole lines and lacks just the last one.
    const Case cases[] = {
        {"cut before its end", whole.substr(0, whole.size() - 4)},
        {"another first line", "kelo-hand-over 2\n" + whole.substr(whole.find('\n') + 1)},
        {"no data folder", "kelo-hand-over 1\nargument x\nend\n"},
        {"a line without a value", "kelo-hand-over 1\ndata-folder /d\nargument\nend\n"},
        {"a broken escape", "kelo-hand-over 1\ndata-folder /d\\t\nend\n"},
        {"an escape cut off", "kelo-hand-over 1\ndata-folder /d\\\nend\n"},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(HandOverMessage::Parse(c.text)) << c.name;
    EXPECT_FALSE(HandOverMessage::IsComplete(cases[0].text));
}

TEST(HandOverMessage, SkipsKeysALaterVersionAdds)
{
    const auto parsed = HandOverMessage::Parse("kelo-hand-over 1\ndata-folder /d\ncolour blue\nfile /f\nend\n");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->dataFolder, "/d");
    EXPECT_EQ(parsed->files, std::vector<std::filesystem::path> {"/f"});
}

} // namespace
