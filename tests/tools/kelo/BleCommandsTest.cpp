// kelo scan and kelo send against the simulated robots, through the built binary.
#include "Quarn/Scripts/QuarnMotionFolder.h"
#include "tests/DataModel/Motions/MotionSamples.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

class KeloBleTest : public ::testing::Test {
protected:
    // Runs kelo with `arguments` (and variables as "env NAME=VALUE "); returns its exit code
    // and keeps stdout and stderr.
    int Run(const std::string& arguments, const std::string& environment = "")
    {
        const std::string command = environment + KELO_TOOL + " " + arguments + " >" + (dir / "out").string() + " 2>"
            + (dir / "err").string();
        const int status = std::system(command.c_str());
        out = Read("out");
        err = Read("err");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream file(dir / name);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    static constexpr const char* kRobot = "C0:DE:5E:00:00:01";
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
    lines >> address >> first >> name;
    EXPECT_EQ(address, kRobot);
    EXPECT_EQ(name, "KELO:SIM-1");
    lines >> address >> second >> name;
    EXPECT_EQ(name, "KELO:SIM-2");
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
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string shown = Read("out");
    EXPECT_NE(shown.find("\r\033[Kscanning, 2 s left: 0 robots found"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\r\033[Kscanning, 1 s left: 2 robots found"), std::string::npos) << shown;
    EXPECT_NE(shown.find("found\r\033[K" + std::string(kRobot) + " "), std::string::npos) << shown;
}

TEST_F(KeloBleTest, SendWritesEachPacketAfterTheLastWasAcknowledged)
{
    const std::string log = (dir / "sim.log").string();
    ASSERT_EQ(Run("send --ble sim --sim-log " + log + " " + kRobot + " " + kHomePose
                  + " '53 01 03 00 00 00 00 00 00 00 00 00 00 00'"),
        0)
        << err;
    EXPECT_EQ(out, "written 1/2\nwritten 2/2\n");
    std::istringstream lines(Read("sim.log"));
    std::string line;
    std::getline(lines, line);
    EXPECT_NE(
        line.find(std::string(kRobot) + " 42 01 06 40 06 40 06 40 06 40 06 40 06 40 pose module 1: 90 90 90 90 90 90"),
        std::string::npos)
        << line;
    std::getline(lines, line);
    EXPECT_NE(line.find("53 01 03 00 00 00 00 00 00 00 00 00 00 00 speed module 1: 3"), std::string::npos) << line;
}

TEST_F(KeloBleTest, AddressesMatchInEitherCaseAndMalformedOnesAreRefusedAtOnce)
{
    const std::string log = (dir / "sim.log").string();
    ASSERT_EQ(Run("send --ble sim --sim-log " + log + " c0:de:5e:00:00:01 " + kHomePose), 0) << err;
    EXPECT_NE(Read("sim.log").find(std::string(kRobot) + " 42 01 06 40"), std::string::npos);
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
    EXPECT_EQ(Run("scan --seconds 0.3", noBus), 0) << err;
    EXPECT_EQ(err, "kelo: no Bluetooth adapter found, using simulated robots\n");
    EXPECT_NE(out.find("KELO:SIM-1"), std::string::npos);
    EXPECT_EQ(Run("scan --ble bluez --seconds 30", noBus), 1);
    EXPECT_EQ(err, "kelo: --ble bluez: no Bluetooth adapter (BlueZ is not running or lists none)\n");
    EXPECT_EQ(out, "");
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
    for (std::string time, event; lines >> time >> event;) {
        std::string number;
        if (event == "scene")
            lines >> number;
        events.push_back(number.empty() ? event : event + " " + number);
    }
    EXPECT_EQ(events, (std::vector<std::string> {"scene 1", "scene 2", "finished"})) << out;
    const std::string received = Read("sim.log");
    const auto first = received.find("speed module 1: 1");
    const auto second = received.find("speed module 1: 2", first);
    EXPECT_NE(first, std::string::npos) << received;
    EXPECT_NE(second, std::string::npos) << received;
    EXPECT_NE(received.find("pose module 1:", first), std::string::npos) << received;
}

} // namespace
