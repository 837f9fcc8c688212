// Runs the built kelo binary and checks its stdout, stderr and exit code.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the built binary once per command line and compares both output streams and the exit code
// with what is expected. Kelo starts the process and gathers an Outcome; Check holds it against
// one Case, and most tests are tables of cases looped through Check. In these tables exit code 0
// is success, 1 a position out of reach, 2 refused arguments or input, and 3 a position printed
// after clamping.
struct Outcome {
    std::string out;
    std::string err;
    // Stays -1 when the process could not be started, which no case expects.
    int exitCode = -1;
};

Outcome Kelo(const std::string& arguments)
{
    // The process id keeps test processes running side by side from sharing the file. Calls within
    // one process follow each other and can reuse the name.
    const auto errFile = std::filesystem::temp_directory_path() / ("kelo-err-" + std::to_string(getpid()));
    const std::string command = std::string(KELO_TOOL) + " " + arguments + " 2>" + errFile.string();
    Outcome run;
    // popen hands over stdout alone; stderr goes to its own file so that the two can be checked
    // separately.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 256> buffer {};
    // fgets takes at most 255 characters at a time, so a longer line arrives in pieces that are
    // joined here.
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        run.out += buffer.data();
    // pclose waits for the process to end, so the stderr file must be read after it to be
    // complete.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errStream(errFile);
    std::stringstream err;
    err << errStream.rdbuf();
    run.err = err.str();
    std::filesystem::remove(errFile);
    return run;
}

struct Case {
    const char* arguments;
    const char* out; // exact stdout
    int exitCode;
    const char* errContains; // "" when stderr must be empty
};

// Uses EXPECT throughout, so one run reports each mismatch of a row, and the arguments printed
// with it tell which row failed.
void Check(const Case& c)
{
    const Outcome run = Kelo(c.arguments);
    EXPECT_EQ(run.out, c.out) << c.arguments;
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments;
    // Searching for "" succeeds in any text, so an empty expectation needs an exact comparison of
    // its own.
    if (*c.errContains == '\0')
        EXPECT_EQ(run.err, "") << c.arguments;
    else
        EXPECT_NE(run.err.find(c.errContains), std::string::npos) << c.arguments << "\nstderr: " << run.err;
}

// An angle travels as a big-endian word holding ten times the angle plus 700: -5 gives 650 =
// 0x028A, 200 gives 2700 = 0x0A8C. The fraction of a degree is dropped first, so 45.9 is sent as
// 45: 1150 = 0x047E.
TEST(KeloPacketTest, PrintsEachPacketAsOneHexLine)
{
    // Module and level keep their low byte: 258 becomes 02, -1 becomes FF and -257 also FF. A bare
    // "--" ends the options, so that a negative value after it is not taken for one. Calibration
    // sets the word of its axis to 1, the third word for axis 3.
    const Case cases[] = {
        {"packet pose 90 90 90 90 90 90", "42 01 06 40 06 40 06 40 06 40 06 40 06 40\n", 0, ""},
        {"packet pose 0 170 45.9 110 0 0", "42 01 02 BC 09 60 04 7E 07 08 02 BC 02 BC\n", 0, ""},
        {"packet pose --module 258 -- -5 0 0 0 0 200", "42 02 02 8A 02 BC 02 BC 02 BC 02 BC 0A 8C\n", 0, ""},
        {"packet pose --module -1 1 2 3 4 5 6", "42 FF 02 C6 02 D0 02 DA 02 E4 02 EE 02 F8\n", 0, ""},
        {"packet speed 3", "53 01 03 00 00 00 00 00 00 00 00 00 00 00\n", 0, ""},
        {"packet speed --module 2 5", "53 02 05 00 00 00 00 00 00 00 00 00 00 00\n", 0, ""},
        {"packet sound 2", "4D 01 02 00 00 00 00 00 00 00 00 00 00 00\n", 0, ""},
        {"packet factory-reset", "43 02 00 00 00 00 00 00 00 00 00 00 00 00\n", 0, ""},
        {"packet calibration 3", "43 04 00 00 00 00 00 01 00 00 00 00 00 00\n", 0, ""},
        {"packet calibration 6", "43 04 00 00 00 00 00 00 00 00 00 00 00 01\n", 0, ""},
        // Integers wider than a machine word still send their own low byte.
        {"packet sound --module 99999999999999999998 1", "4D FE 01 00 00 00 00 00 00 00 00 00 00 00\n", 0, ""},
        {"packet speed --module=-257 99999999999999999998", "53 FF FE 00 00 00 00 00 00 00 00 00 00 00\n", 0, ""},
        {"packet sound -- -1", "4D 01 FF 00 00 00 00 00 00 00 00 00 00 00\n", 0, ""},
    };
    for (const auto& c : cases)
        Check(c);
}

TEST(KeloPacketTest, BadArgumentsExitTwoWithAMessage)
{
    // Angles may have fractions but levels may not, so 1.5 is refused as a level. "nan" does parse
    // as a number, which is why it has a message of its own.
    const Case cases[] = {
        {"packet pose 90 90 90", "", 2, "angles"},
        {"packet pose 1 2 3 4 5 x", "", 2, "angles"},
        {"packet calibration 7", "", 2, "not in range 1 to 6"},
        {"packet calibration 0", "", 2, "axes are numbered 1 to 6 now, as in the app: 0 is no axis"},
        {"packet calibration", "", 2, "AXIS is required"},
        {"packet speed", "", 2, "LEVEL is required"},
        {"packet speed 1.5", "", 2, "LEVEL: not an integer: 1.5"},
        {"packet sound --module one 1", "", 2, "--module: not an integer: one"},
        {"packet pose 1 2 3 4 5 nan", "", 2, "angles: not a finite number: nan"},
        {"packet", "", 2, "subcommand is required"},
        {"packet teleport", "", 2, "teleport"},
        {"", "", 2, "subcommand is required"},
    };
    for (const auto& c : cases)
        Check(c);
}

TEST(KeloUsageTest, AMisspeltCommandGetsOneLineNamingTheNearest)
{
    // Two swapped letters or a missing one still count as near, also for the subcommands of motion
    // and packet. stderr is compared whole, so no usage text may follow the line.
    const struct {
        const char* arguments;
        const char* err; // all of stderr
    } cases[] = {
        {"pakcet pose", "kelo: pakcet is not a command; did you mean packet?\n"},
        {"motion lsit", "kelo: lsit is not a command; did you mean list?\n"},
        {"packet sped 3", "kelo: sped is not a command; did you mean speed?\n"},
    };
    for (const auto& c : cases) {
        const Outcome run = Kelo(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_EQ(run.out, "") << c.arguments;
        EXPECT_EQ(run.err, c.err) << c.arguments;
    }
    // Nothing near: no guess.
    const Outcome far = Kelo("teleport");
    EXPECT_EQ(far.exitCode, 2);
    // The wording for an unknown command is left open here; it must name the word typed and must
    // not suggest another.
    EXPECT_EQ(far.err.find("did you mean"), std::string::npos) << far.err;
    EXPECT_NE(far.err.find("teleport"), std::string::npos) << far.err;
}

TEST(KeloPacketTest, HelpExplainsTheCommands)
{
    const Outcome top = Kelo("--help");
    EXPECT_EQ(top.exitCode, 0);
    for (const char* command : {"packet", "decode", "fk", "ik"})
        EXPECT_NE(top.out.find(command), std::string::npos) << command;
    const Outcome pose = Kelo("packet pose --help");
    EXPECT_EQ(pose.exitCode, 0);
    EXPECT_NE(pose.out.find("--module"), std::string::npos);
}

TEST(KeloDecodeTest, DescribesEveryKindOfPacket)
{
    // The arguments are joined before decoding, so spacing, quoting and letter case do not matter.
    // Words turn back into degrees without their fraction: 0x02C1 is 705, half a degree, and
    // prints as 0. One calibration flag set reads as an axis; none or two are listed as flags.
    const Case cases[] = {
        {"decode 42 01 06 40 06 40 06 40 06 40 06 40 06 40", "pose module 1: 90 90 90 90 90 90\n", 0, ""},
        {"decode 4201028a02bc09600a0002bc02c1", "pose module 1: -5 0 170 186 0 0\n", 0, ""},
        {"decode '42 01 06 40' 0640064006400640 0640", "pose module 1: 90 90 90 90 90 90\n", 0, ""},
        {"decode 5302050000000000000000000000", "speed module 2: 5\n", 0, ""},
        {"decode 4D01020000000000000000000000", "sound module 1: 2\n", 0, ""},
        {"decode 4302000000000000000000000000", "factory-reset\n", 0, ""},
        {"decode 43 04 00 00 00 00 00 01 00 00 00 00 00 00", "calibration axis 3\n", 0, ""},
        {"decode 43 04 00 00 00 00 00 00 00 00 00 00 00 00", "calibration flags 0 0 0 0 0 0\n", 0, ""},
        {"decode 43 04 00 01 00 00 00 00 00 00 00 00 00 01", "calibration flags 1 0 0 0 0 1\n", 0, ""},
    };
    for (const auto& c : cases)
        Check(c);
}

TEST(KeloDecodeTest, ReadsOnePacketALineFromStandardInput)
{
    const auto input = std::filesystem::temp_directory_path() / ("kelo-in-" + std::to_string(getpid()));
    // The temporary stream closes the file at the end of this statement, before kelo reads it. The
    // input has a blank line, a CRLF ending, a packet that is too short and a last line without a
    // newline.
    std::ofstream(input) << "42 01 06 40 06 40 06 40 06 40 06 40 06 40\n\n5302050000000000000000000000\r\n4201\n"
                            "4D01020000000000000000000000";
    Check({("decode - <" + input.string()).c_str(),
        "pose module 1: 90 90 90 90 90 90\nspeed module 2: 5\nsound module 1: 2\n", 2,
        "kelo: line 4: a packet has 14 bytes, got 2"});
    // Opening the file again empties it. No input at all is a success with no output.
    std::ofstream(input) << "";
    Check({("decode - <" + input.string()).c_str(), "", 0, ""});
    std::filesystem::remove(input);
}

TEST(KeloDecodeTest, MalformedPacketsExitTwo)
{
    // The length is checked in both directions, 3 and 15 bytes. The packets starting with 58 and
    // 4303 have the right length, so it is their letter or sub-code that is refused.
    const Case cases[] = {
        {"decode 42 01 06", "", 2, "14 bytes, got 3"},
        {"decode 42 01 06 40 06 40 06 40 06 40 06 40 06 40 00", "", 2, "14 bytes, got 15"},
        {"decode 5801030000000000000000000000", "", 2, "unknown command letter 0x58"},
        {"decode 4303000000000000000000000000", "", 2, "unknown C sub-code 0x03"},
        {"decode 420", "", 2, "odd number of hex digits"},
        {"decode zz", "", 2, "not a hex digit"},
        {"decode", "", 2, "HEX is required"},
    };
    for (const auto& c : cases)
        Check(c);
}

TEST(KeloKinematicsTest, ForwardAndInverseKinematics)
{
    // The rows fit links of 70 and 75 on a shoulder 45 high. For 45 60 30 the second link points
    // 60 - 30 = 30 degrees up, so the radius is 70 cos 60 + 75 cos 30 = 99.952, which a base angle
    // of 45 splits into 70.677 twice, and the height is 45 + 60.622 + 37.5 = 143.122. Reach from
    // the shoulder thus runs from 5 to 145, which rules out 200 0 45 as well as 0 0 45.
    const Case cases[] = {
        {"fk 0 0 0", "145.000 0.000 45.000\n", 0, ""},
        {"fk 90 90 90", "0.000 75.000 115.000\n", 0, ""},
        {"fk 45 60 30", "70.677 70.677 143.122\n", 0, ""},
        {"fk -- -90 0 0", "0.000 -145.000 45.000\n", 0, ""},
        {"ik 0 75 115", "90.000 90.000 90.000\n", 0, ""},
        {"ik 100 0 100", "0.000 68.473 76.226\n", 0, ""},
        {"ik 60 60 80", "45.000 75.602 101.537\n", 0, ""},
        {"ik --controller kinematic 0 75 115", "90.000 90.000 90.000\n", 0, ""},
        // A clamped solution is printed, and where its tip really ends.
        {"ik -- 0 -75 115", "0.000 90.000 90.000\n", 3, "clamped: the tip ends at 75.000 0.000 115.000\n"},
        {"ik -- 0 -100 50", "0.000 51.298 92.729\n", 3, "clamped: the tip ends at 100.000 0.000 50.000\n"},
        {"ik 0 1 80", "90.000 170.000 152.328\n", 3, "clamped: the tip ends at 0.000 2.524 79.923\n"},
        // Only the kinematic table reaches 180 degrees.
        {"ik --controller physics -- -100 0 100", "170.000 68.473 76.226\n", 3,
            "clamped: the tip ends at -98.481 17.365 100.000"},
        {"ik --controller kinematic -- -100 0 100", "180.000 68.473 76.226\n", 0, ""},
        {"ik 200 0 45", "", 1, "out of reach"},
        {"ik 0 0 45", "", 1, "out of reach"},
        {"ik --controller kinematic 200 0 45", "", 1, "out of reach"},
    };
    for (const auto& c : cases)
        Check(c);
}

TEST(KeloKinematicsTest, BadArgumentsExitTwo)
{
    // 1e40 is above the largest float, about 3.4e38, so it is refused as not finite just like
    // "nan" and "inf".
    const Case cases[] = {
        {"fk 1 2", "", 2, "angles"},
        {"fk 1 2 three", "", 2, "angles"},
        {"ik 1 2 3 --controller robot", "", 2, "robot not in {physics,kinematic}"},
        {"ik 1 2", "", 2, "position"},
        // Not numbers to compute with: they would print "nan" or pass as out of reach.
        {"fk nan 0 0", "", 2, "angles: not a finite number: nan"},
        {"fk 1e40 0 0", "", 2, "angles: not a finite number: 1e40"},
        {"ik 1 inf 3", "", 2, "position: not a finite number: inf"},
    };
    for (const auto& c : cases)
        Check(c);
}

} // namespace
