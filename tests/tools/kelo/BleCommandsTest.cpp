// kelo scan and kelo send against the simulated robots, through the built binary.
#include "Quarn/Scripts/QuarnMotionFolder.h"
#include "tests/DataModel/Motions/MotionSamples.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

// Each test launches the built binary through a shell and then checks its exit code, what it
// printed and, where packets are sent, what the simulated robot logged. Run leaves stdout and
// stderr in files in the test's temporary directory and loads them into out and err, so these two
// hold the latest run. The simulator's log goes into the same directory, where Read fetches it for
// comparison with the packets sent. Figure picks single values out of the statistics that --stats
// prints. The terminal test calls std::system itself, because Run's redirection would take the
// terminal away.
class KeloBleTest : public ::testing::Test {
protected:
    // Runs kelo with `arguments` (and variables as "env NAME=VALUE "); returns its exit code
    // and keeps stdout and stderr.
    int Run(const std::string& arguments, const std::string& environment = "")
    {
        // The shell splits this string, so a caller must quote an argument that contains spaces,
        // and `environment` must end in a space to stay apart from the tool's path.
        const std::string command = environment + KELO_TOOL + " " + arguments + " >" + (dir / "out").string() + " 2>"
            + (dir / "err").string();
        const int status = std::system(command.c_str());
        // The shell truncates both files on each run, so nothing from an earlier run of the same
        // test is left in them.
        out = Read("out");
        err = Read("err");
        // std::system returns a wait status, not an exit code. -1 stands for a shell that did not
        // exit normally or could not be started, and matches no code a test expects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Read(const std::string& name) const
    {
        // A file that is missing or empty gives "", since nothing is copied into the stream.
        std::ifstream file(dir / name);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    static constexpr const char* kRobot = "C0:DE:5E:00:00:01";
    // Letter 0x42 (pose), module 1, then six big-endian words. 0x0640 is 1600, and (1600 - 700) /
    // 10 gives the 90 degrees the robot logs for each joint.
    static constexpr const char* kHomePose = "4201064006400640064006400640";
    testing_support::TempDir dir;
    std::string out;
    std::string err;
};

TEST_F(KeloBleTest, ScanListsTheRobotsStrongestFirstOneLineEach)
{
    ASSERT_EQ(Run("scan --ble sim --seconds 0.3"), 0) << err;
    std::istringstream lines(out);
    std::string address, name;
    int first = 0, second = 0;
    // Fields are split at white space: address, signal strength, name. The order of the columns is
    // part of what is tested.
    lines >> address >> first >> name;
    EXPECT_EQ(address, kRobot);
    EXPECT_EQ(name, "KELO:SIM-1");
    lines >> address >> second >> name;
    EXPECT_EQ(name, "KELO:SIM-2");
    // Signal strengths are negative, so the stronger robot has the greater number, the one nearer
    // zero.
    EXPECT_GT(first, second);
    EXPECT_LT(first, 0);
    EXPECT_EQ(err, "");
}

TEST_F(KeloBleTest, ScanShowsItsProgressOnATerminalAndClearsItBeforeTheList)
{
    // script(1) gives kelo a terminal and hands on what was written to it; piped, the test
    // above finds stderr empty.
    const std::string command = "script -qec '" + std::string(KELO_TOOL) + " scan --ble sim --seconds 1.5' /dev/null >"
        + (dir / "out").string();
    // With -e, script exits with kelo's own status, so this zero covers the scan too; -q keeps
    // script's own messages out of the captured text.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string shown = Read("out");
    // "\r\033[K" goes back to the start of the line and erases it, so each progress text replaces
    // the one before. The time left is rounded up: a scan of 1.5 s starts at "2 s left".
    EXPECT_NE(shown.find("\r\033[Kscanning, 2 s left: 0 robots found"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\r\033[Kscanning, 1 s left: 2 robots found"), std::string::npos) << shown;
    // The last progress text must be erased directly before the first address, or the list would
    // start behind leftover text.
    EXPECT_NE(shown.find("found\r\033[K" + std::string(kRobot) + " "), std::string::npos) << shown;
}

TEST_F(KeloBleTest, SendWritesEachPacketAfterTheLastWasAcknowledged)
{
    const std::string log = (dir / "sim.log").string();
    // The second packet is quoted for the shell, so its 14 spaced bytes arrive as one argument and
    // count as one packet.
    ASSERT_EQ(Run("send --ble sim --sim-log " + log + " " + kRobot + " " + kHomePose
                  + " '53 01 03 00 00 00 00 00 00 00 00 00 00 00'"),
        0)
        << err;
    EXPECT_EQ(out, "written 1/2\nwritten 2/2\n");
    std::istringstream lines(Read("sim.log"));
    std::string line;
    // The log is read from its top, so these two reads also check that the pose arrived before the
    // speed.
    std::getline(lines, line);
    EXPECT_NE(
        line.find(std::string(kRobot) + " 42 01 06 40 06 40 06 40 06 40 06 40 06 40 pose module 1: 90 90 90 90 90 90"),
        std::string::npos)
        << line;
    std::getline(lines, line);
    EXPECT_NE(line.find("53 01 03 00 00 00 00 00 00 00 00 00 00 00 speed module 1: 3"), std::string::npos) << line;
}

// The value after "LABEL: " on its line of `text`, or "" when no line has the label.
std::string Figure(const std::string& text, const std::string& label)
{
    // rfind with position 0 matches at the start of a line and nowhere else. For "Pending: none"
    // the label has 7 characters, and skipping 7 + 2 leaves "none".
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(label + ": ", 0) == 0)
            return line.substr(label.size() + 2);
    // "" differs from the "none" that kelo prints for an empty figure, so a line that is absent
    // fails the comparison.
    return "";
}

TEST_F(KeloBleTest, SendWithStatsPrintsTheLinksFiguresForItsOwnWrites)
{
    const std::string log = (dir / "sim.log").string();
    const std::string sound = "4D 01 02 00 00 00 00 00 00 00 00 00 00 00";
    ASSERT_EQ(Run("send --stats --ble sim --sim-log " + log + " " + kRobot + " " + kHomePose + " '" + sound + "' "
                  + kHomePose),
        0)
        << err;
    // The statistics follow on the same stream, so just the beginning of the output is compared.
    EXPECT_EQ(out.rfind("written 1/3\nwritten 2/3\nwritten 3/3\n", 0), 0u) << out;
    EXPECT_EQ(Figure(out, "Robot"), "KELO:SIM-1 (" + std::string(kRobot) + ")");
    // The robot was found by the scan that connected to it.
    EXPECT_NE(Figure(out, "Signal").find(" dBm as last scanned, just before it connected"), std::string::npos) << out;
    // The peak rate after "at most" depends on timing, so the comparison stops before it.
    EXPECT_EQ(Figure(out, "Sent").rfind("3 packets in the last minute, at most ", 0), 0u) << out;
    EXPECT_EQ(Figure(out, "In flight"), "none");
    EXPECT_EQ(Figure(out, "Pending"), "none");
    EXPECT_EQ(Figure(out, "Failed writes"), "0");
    EXPECT_EQ(Figure(out, "Reconnects"), "0");
    // Each write waits for the simulated link's 15 ms delay before its answer.
    double median = 0, worst = 0;
    ASSERT_EQ(std::sscanf(Figure(out, "Round trip").c_str(), "median %lf ms, worst %lf ms over the last 3 writes",
                  &median, &worst),
        2)
        << out;
    EXPECT_GE(median, 15);
    EXPECT_GE(worst, median);

    // The last packets read as the robot read them, in the order it received them.
    const std::string listed = out.substr(out.find("Last packets:\n") + 14);
    std::istringstream packets(listed), received(Read("sim.log"));
    int lines = 0;
    // The loop ends as soon as either side runs out of lines; the count checked after it shows
    // that three pairs were really compared.
    for (std::string packet, line; std::getline(packets, packet) && std::getline(received, line); ++lines) {
        ASSERT_EQ(packet.rfind("  ", 0), 0u) << packet;
        // Takes the text between the two-space indent and " (written in ", which leaves the
        // decoded packet, such as "sound module 1: 2".
        const std::string decoded = packet.substr(2, packet.find(" (written in ") - 2);
        EXPECT_NE(packet.find(" (written in "), std::string::npos) << packet;
        // The robot's log line has the address and raw bytes in front of the decoded text, so its
        // tail is what must match.
        EXPECT_EQ(line.substr(line.size() - decoded.size()), decoded) << line;
    }
    EXPECT_EQ(lines, 3) << listed;
}

TEST_F(KeloBleTest, SendWithStatsWhenTheRobotIsNotFoundCountsItsPacketsPending)
{
    // The statistics are still printed when the connection fails, while the exit code stays 1.
    EXPECT_EQ(Run(std::string("send --stats --ble sim --seconds 0.3 C0:DE:5E:00:00:09 ") + kHomePose
                  + " 4302000000000000000000000000"),
        1);
    EXPECT_NE(err.find("robot C0:DE:5E:00:00:09 not found"), std::string::npos) << err;
    EXPECT_EQ(Figure(out, "Robot"), "none connected");
    // Pending packets are named by kind: 42 is a pose, and 43 followed by 02 a factory reset.
    EXPECT_EQ(Figure(out, "Pending"), "pose, factory-reset") << out;
    EXPECT_EQ(Figure(out, "Sent"), "no packet in the last minute");
    EXPECT_EQ(Figure(out, "Round trip"), "no write answered yet");
    EXPECT_EQ(Figure(out, "Per second"), "none");
}

TEST_F(KeloBleTest, AddressesMatchInEitherCaseAndMalformedOnesAreRefusedAtOnce)
{
    const std::string log = (dir / "sim.log").string();
    ASSERT_EQ(Run("send --ble sim --sim-log " + log + " c0:de:5e:00:00:01 " + kHomePose), 0) << err;
    // The log shows the address in upper case although it was given in lower case.
    EXPECT_NE(Read("sim.log").find(std::string(kRobot) + " 42 01 06 40"), std::string::npos);
    // In turn: one byte pair too few, dashes in place of colons, a digit that is not hexadecimal,
    // and no address at all. Exit code 2 means refused arguments, as opposed to 1 for a robot that
    // was not found.
    for (const char* address : {"C0:DE:5E:00:00", "C0-DE-5E-00-00-01", "C0:DE:5E:00:00:0G", "robot"}) {
        EXPECT_EQ(Run(std::string("send --ble sim ") + address + " " + kHomePose), 2) << address;
        EXPECT_NE(err.find("not a Bluetooth address"), std::string::npos) << err;
        EXPECT_EQ(Run(std::string("motion play --ble sim --robot ") + address + " m"), 2) << address;
    }
}

TEST_F(KeloBleTest, TheBackendSaysWhatItRunsOnAndHowLongAScanMayBe)
{
    // No system bus at all: no BlueZ, hence no adapter.
    const std::string noBus = "env DBUS_SYSTEM_BUS_ADDRESS=unix:path=" + (dir / "none").string() + " ";
    // Without --ble a missing adapter is no error: kelo falls back to the simulated robots and
    // says so on stderr, which keeps stdout a plain list.
    EXPECT_EQ(Run("scan --seconds 0.3", noBus), 0) << err;
    EXPECT_EQ(err, "kelo: no Bluetooth adapter found, using simulated robots\n");
    EXPECT_NE(out.find("KELO:SIM-1"), std::string::npos);
    // Asking for bluez by name rules out that fallback, so the same missing adapter now fails the
    // command.
    EXPECT_EQ(Run("scan --ble bluez --seconds 30", noBus), 1);
    EXPECT_EQ(err, "kelo: --ble bluez: no Bluetooth adapter (BlueZ is not running or lists none)\n");
    EXPECT_EQ(out, "");
    // Zero and negative times, 1e9 seconds (a day has 86400) and a word are turned down with the
    // same message.
    for (const char* seconds : {"0", "-1", "1e9", "soon"}) {
        EXPECT_EQ(Run(std::string("scan --ble sim --seconds ") + seconds), 2) << seconds;
        EXPECT_NE(err.find("a number of seconds above 0 and at most a day"), std::string::npos) << err;
    }
}

TEST_F(KeloBleTest, SendFailsWhenTheRobotIsNotThereOrThePacketIsMalformed)
{
    EXPECT_EQ(Run(std::string("send --ble sim --seconds 0.3 C0:DE:5E:00:00:09 ") + kHomePose), 1);
    EXPECT_NE(err.find("robot C0:DE:5E:00:00:09 not found"), std::string::npos) << err;
    EXPECT_EQ(out, "");
    const struct {
        const char* hex;
        const char* says;
    } malformed[]
        = {{"42", "packets are 14 bytes each: got 1 byte\n"}, {"4201", "packets are 14 bytes each: got 2 bytes\n"}};
    for (const auto& c : malformed) {
        // The address is that of a robot that exists, so the exit code 2 comes from the packet's
        // length alone. Two hex digits make one byte, hence "1 byte" for "42".
        EXPECT_EQ(Run(std::string("send --ble sim ") + kRobot + " " + c.hex), 2) << c.hex;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
}

TEST_F(KeloBleTest, MotionPlayOnARobotSendsEachSceneAndPrintsTheDryRunLines)
{
    // Two scenes of 1.0 and 1.25 s, speed levels 1 and 2, played once in real time.
    ASSERT_TRUE(kelo::QuarnMotionFolder::Write(dir / "m", "m", *testing_support::MotionSamples::Motion(2)));
    const std::string log = (dir / "sim.log").string();
    ASSERT_EQ(
        Run("motion play --ble sim --sim-log " + log + " --robot " + kRobot + " --cycles 1 " + (dir / "m").string()), 0)
        << err;
    std::istringstream lines(out);
    std::vector<std::string> events;
    // A "scene" event is followed by its number and "finished" is not. `number` is new in each
    // round, so "finished" cannot inherit the last scene's number. The times are read but not
    // compared.
    for (std::string time, event; lines >> time >> event;) {
        std::string number;
        if (event == "scene")
            lines >> number;
        events.push_back(number.empty() ? event : event + " " + number);
    }
    EXPECT_EQ(events, (std::vector<std::string> {"scene 1", "scene 2", "finished"})) << out;
    const std::string received = Read("sim.log");
    // The second search starts where the first one matched, so it proves that level 2 was sent
    // after level 1. The pose search below starts there too.
    const auto first = received.find("speed module 1: 1");
    const auto second = received.find("speed module 1: 2", first);
    EXPECT_NE(first, std::string::npos) << received;
    EXPECT_NE(second, std::string::npos) << received;
    EXPECT_NE(received.find("pose module 1:", first), std::string::npos) << received;
}

} // namespace
