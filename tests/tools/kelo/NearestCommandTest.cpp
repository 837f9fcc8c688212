/*
 * Pins down how a mistyped word is matched to a list of commands: Find returns the closest one or
 * nullopt when none is near enough, and Distance supplies the edit counts.
 */
#include "tools/kelo/NearestCommand.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using kelo::cli::NearestCommand;

TEST(NearestCommand, FindsTheCommandASlipAwayAndNothingForAnotherWord)
{
    const std::vector<std::string> commands {"packet", "decode", "fk", "ik", "motion", "scan", "send"};
    const struct {
        const char* word;
        std::optional<std::string> nearest;
    } cases[] = {
        {"pakcet", "packet"}, // neighbours swapped
        {"pcket", "packet"}, // a letter missing
        {"packets", "packet"}, // one too many
        {"decide", "decode"}, // one wrong
        {"sacn", "scan"},
        {"snd", "send"},
        {"fx", "fk"}, // a short word allows one edit
        {"fkx", "fk"},
        {"teleport", std::nullopt},
        {"pkt", std::nullopt}, // three edits from packet: too far for its length
        {"xy", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NearestCommand::Find(c.word, commands), c.nearest) << c.word;
}

TEST(NearestCommand, CountsSingleLetterEdits)
{
    // A swap of neighbours costs 1, so "sacn" is one edit from "scan". "ca" to "abc" stays 3
    // because swapped letters may not be edited again; otherwise swap, then insert, would make it
    // 2.
    const struct {
        const char* a;
        const char* b;
        int distance;
    } cases[] = {
        {"", "", 0},
        {"", "scan", 4},
        {"scan", "scan", 0},
        {"scan", "sacn", 1},
        {"kitten", "sitting", 3},
        {"ca", "abc", 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NearestCommand::Distance(c.a, c.b), c.distance) << c.a << " " << c.b;
        // Reversing the arguments turns insertions into deletions, so the count must not change.
        EXPECT_EQ(NearestCommand::Distance(c.b, c.a), c.distance) << c.b << " " << c.a;
    }
}

} // namespace
