/*
 * Runs the real kelo-app and kelo programs as child processes and judges them by exit status,
 * printed text, screenshots, the simulated robot's log and the stored files. KeloAppTest sets the
 * environment, starts a program under a time limit and collects its output; the other fixtures
 * derive from it and vary the screen, data folder and script prelude. Scripts tap, type, wait and
 * state expectations. A failed expectation ends the app with status 1, so the status check after a
 * run covers the script's expectations too.
 */
#include "App/AppInfo.h"
#include "App/Screens/RegisterScreens.h"
#include "Engine/Core/DataFolderLock.h"
#include "Engine/Core/FrameRunner.h"
#include "Engine/Core/InstanceChannel.h"
#include "Engine/Core/Settings.h"
#include "Engine/Core/Texture2D.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Text.h"
#include "Quarn/Scripts/MotionLibrary.h"
#include "Quarn/Scripts/QuarnControlInfo.h"
#include "Quarn/Scripts/QuarnMotionFolder.h"
#include "Scripts/UI/MotionLibraryPanel.h"
#include "tests/DataModel/Motions/MotionSamples.h"
#include "tests/Engine/Platform/XvfbServer.h"
#include "tests/Support/Fifo.h"
#include "tests/Support/LogTimePrefix.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Seconds of game time per frame, handed to the app by most tests so that waits cover a fixed
// number of frames: one second is 20 frames.
constexpr double kFrameTime = 0.05;
// The window size given to the app. The rectangles examined in screenshots are worked out from it
// or lie within it, so a change here moves what those tests look at.
constexpr int kWidth = 800;
constexpr int kHeight = 500;

// The status is the exit code, or 128 plus the signal number if a signal ended the program. It
// stays -1 until Finish fills it in.
struct AppRun {
    int status = -1;
    std::string output;
};

// The real kelo-app on the test program's private X server, driven by a script.
class KeloAppTest : public ::testing::Test {
protected:
    // The variables are set in the test process itself, and the programs inherit them when Start
    // forks.
    void SetUp() override
    {
        ASSERT_TRUE(testing_support::XvfbServer::Shared().Running()) << "Xvfb did not start";
        // SDL would otherwise reach for (or launch) a session bus.
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        // SDL's dummy audio driver needs no sound device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    // Writes the script and runs it against the folder "data". Two calls in one test therefore
    // share that folder, and the later run sees what the earlier one stored. The simulated
    // Bluetooth and the fixed frame time keep the result independent of the machine's hardware and
    // speed.
    AppRun Run(const std::string& script)
    {
        const std::string scriptFile = dir / "script.txt";
        std::ofstream(scriptFile) << script;
        return Launch({"--script", scriptFile, "--data-dir", dir / "data", "--ble", "sim", "--msaa", "1", "--size",
            std::to_string(kWidth) + "x" + std::to_string(kHeight), "--frame-time", std::to_string(kFrameTime)});
    }

    // The app with these arguments, its stdout and stderr together. Stopped after five minutes,
    // so that a run that hangs fails instead of holding the suite.
    AppRun Launch(const std::vector<std::string>& arguments) { return RunProgram(KELO_APP, arguments); }
    // The kelo tool, the same way.
    AppRun Kelo(const std::vector<std::string>& arguments) { return RunProgram(KELO_TOOL, arguments); }

    // Starts the program and waits for it. The log file is emptied by the next call, but the text
    // has already been copied into the returned AppRun, so earlier results stay usable.
    AppRun RunProgram(const char* program, const std::vector<std::string>& arguments)
    {
        const std::string log = dir / "output.txt";
        return Finish(Start(program, arguments, log), log);
    }

    // The program running beside the test, its stdout and stderr into `log`.
    static pid_t Start(const char* program, const std::vector<std::string>& arguments, const std::string& log)
    {
        // execv does not search PATH, hence the full path. When the 300 seconds run out, timeout
        // stops the program and itself exits with 124, which no test here expects.
        std::vector<std::string> args {"/usr/bin/timeout", "300", program};
        args.insert(args.end(), arguments.begin(), arguments.end());
        const pid_t pid = fork();
        if (pid == 0) {
            // Truncated so that nothing of an earlier run remains. Both streams are then pointed
            // at this one open file, so they share a write position and neither overwrites the
            // other.
            const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
            // The pointers lead into the strings of args, which stay alive and unchanged until
            // execv replaces the process.
            std::vector<char*> argv;
            for (const std::string& arg : args)
                argv.push_back(const_cast<char*>(arg.c_str()));
            // execv finds the end of the list by this null pointer.
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached just when execv fails. _exit skips the exit handlers and stream buffers
            // inherited from the test program, which would otherwise run or be written a second
            // time. 127 is the shell's code for a command that could not be found.
            _exit(127);
        }
        // The parent goes on at once, with the program running beside it. The caller has to pass
        // this id to Finish, or the child is not reaped and its status is lost.
        return pid;
    }

    // Blocks until the program has ended and reads the log afterwards, so the text is complete.
    static AppRun Finish(pid_t pid, const std::string& log)
    {
        int status = 0;
        waitpid(pid, &status, 0);
        AppRun run;
        // A program stopped by SIGTERM, signal 15, becomes 143, as a shell would report it.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        run.output = Read(log);
        return run;
    }

    // Gives an empty string for a file that cannot be opened, so a log that was not written shows
    // up as a failed search and not as an exception.
    static std::string Read(const std::filesystem::path& path)
    {
        std::ostringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    }

    // Loads a screenshot from the test's folder. The check is an EXPECT because a gtest ASSERT
    // cannot be used in a function that returns a value.
    engine::Texture2D Picture(const char* name) const
    {
        engine::Texture2D picture(1, 1);
        const engine::IoResult loaded = picture.LoadImageFile(dir / name);
        EXPECT_TRUE(loaded) << loaded.message;
        return picture;
    }

    // gtest builds a new fixture object for each test, so scripts, data folders and screenshots
    // are not shared between tests.
    testing_support::TempDir dir;
};

// Distinct colours (4 bits a channel) in a rectangle of the picture, y from the bottom.
std::size_t Colours(const engine::Texture2D& picture, int x0, int y0, int x1, int y1)
{
    // A set keeps one entry per packed colour, so its size at the end is the count.
    std::set<int> seen;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const engine::Color32 c = picture.GetPixel(x, y);
            // Drops the low four bits of each channel, so slight shading noise does not count as
            // another colour, and packs the rest into 12 bits. Red 255, green 128, blue 0 becomes
            // 15, 8, 0, that is 0xF80.
            seen.insert((c.r >> 4) << 8 | (c.g >> 4) << 4 | c.b >> 4);
        }
    return seen.size();
}

// Pixels of a rectangle that differ clearly between two pictures.
int Changed(const engine::Texture2D& a, const engine::Texture2D& b, int x0, int y0, int x1, int y1)
{
    // Both pictures have to cover the rectangle, since the same coordinates are read from each.
    int changed = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const engine::Color32 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            // The comparison is made last and adds 0 or 1. A difference of 16 in each channel sums
            // to 48 and does not count; 17 in each gives 51 and does.
            changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 48;
        }
    return changed;
}

TEST_F(KeloAppTest, TheTitleScreenShowsTheRobot)
{
    // The script has no quit; coming to its end closes the app with status 0 as well.
    const AppRun run
        = Run("wait 1\nscreenshot " + (dir / "title.png").string() + "\nexpect-active \"View Button\" true\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const engine::Texture2D picture = Picture("title.png");
    ASSERT_EQ(picture.Width(), kWidth);
    ASSERT_EQ(picture.Height(), kHeight);
    EXPECT_GT(Colours(picture, 0, 0, kWidth, kHeight), 100u);
    // The robot stands in the middle of the view: shaded parts in many tones, not a flat sky.
    const int x0 = kWidth * 2 / 5, x1 = kWidth * 3 / 5, y0 = kHeight / 4, y1 = kHeight * 3 / 4;
    // At 800 by 500 the rectangle runs from x 320 to 480 and from y 125 to 375.
    EXPECT_GT(Colours(picture, x0, y0, x1, y1), 40u);
    // Rows count from the bottom, so this pixel lies just under the top edge in the middle of the
    // picture, where sky is expected.
    const engine::Color32 sky = picture.GetPixel(kWidth / 2, kHeight - 2);
    int unlikeSky = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const engine::Color32 c = picture.GetPixel(x, y);
            unlikeSky += std::abs(c.r - sky.r) + std::abs(c.g - sky.g) + std::abs(c.b - sky.b) > 60;
        }
    // The rectangle holds 160 x 250 = 40000 pixels, so more than 8000 of them must differ from the
    // sky sample. Together with the count of tones this tells a shaded figure from an empty or
    // evenly filled view.
    EXPECT_GT(unlikeSky, (x1 - x0) * (y1 - y0) / 5);
}

// A brick game nobody plays: the one brick's time runs out, it explodes, and the game-over
// screen says so. Long frames make the minute and a half of game time quick.
TEST_F(KeloAppTest, ABrickGameLeftAloneEndsOnTheGameOverScreen)
{
    // The two waits bracket the end of the game: after 85 seconds the playing interface still has
    // to be up, and 6 seconds later the game-over screen. The checks of the score and the hidden
    // buttons then describe a game that earned nothing.
    const std::string scriptFile = dir / "bricks.txt";
    std::ofstream(scriptFile) << "wait 1\n"
                                 "expect-active \"Intro Scene\" true\n"
                                 "expect-active \"User Interfaces\" false\n"
                                 "tap \"Start Button\"\n"
                                 "frames 1\n"
                                 "expect-active \"User Interfaces\" true\n"
                                 "expect-text \"Level Text\" Lv.1\n"
                                 "wait 85\n"
                                 "expect-active \"User Interfaces\" true\n"
                                 "wait 6\n"
                                 "expect-active \"Gameover Scene\" true\n"
                                 "expect-active GameOver true\n"
                                 "expect-active NewRecord false\n"
                                 "expect-text \"Final Score Text\" 0\n"
                                 "expect-active \"Reload Button\" false\n"
                                 "quit\n";
    // Launched directly because Run has no place for the screen, the seed or a frame time of its
    // own. At 0.3 s a frame, the wait of 85 s takes about 283 frames instead of 1700.
    const AppRun run = Launch(
        {"--screen", "BrickLoader", "--seed", "9", "--script", scriptFile, "--data-dir", dir / "data", "--ble", "sim",
            "--msaa", "1", "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight), "--frame-time", "0.3"});
    EXPECT_EQ(run.status, 0) << run.output;
}

// The shoulder gauge's text after each number of frames, computed by the title screen's own
// logic headless with the app's fixed frame time.
std::vector<std::string> ShoulderTexts(int frames)
{
    // Builds a world in this process and steps it without a window. The screens have to be
    // registered before one can be loaded by name.
    engine::World world;
    engine::FrameRunner runner(world);
    kelo::RegisterScreens(world);
    world.LoadScreen("Title");
    std::vector<std::string> texts;
    // Reads the text before it steps, so entry 0 is the state before the first frame and entry n
    // the state after n frames. The result therefore has frames + 1 entries.
    for (int frame = 0; frame <= frames; ++frame) {
        texts.push_back(world.Find("Shoulder Gauge")->Find("Value")->GetComponent<engine::Text>()->GetText());
        runner.Step(kFrameTime);
    }
    // Shut down while the runner and the world both still exist; the texts are plain copies and
    // outlive them.
    world.Shutdown();
    return texts;
}

// A frame at or after `from` whose text holds for two frames either side, so a one-frame
// difference in timing cannot change what is seen.
int SteadyFrame(const std::vector<std::string>& texts, int from)
{
    // The limits keep f - 2 and f + 2 inside the list. With the texts 90, 91, 91, 91, 91, 91 and a
    // start of 0 the answer is 3, the first entry with two equal neighbours on either side. Empty
    // texts are passed over.
    for (int f = std::max(from, 2); f + 2 < static_cast<int>(texts.size()); ++f)
        if (!texts[f].empty() && texts[f - 2] == texts[f] && texts[f + 2] == texts[f] && texts[f - 1] == texts[f]
            && texts[f + 1] == texts[f])
            return f;
    // Tells the callers that nothing holds still long enough from the given frame on; they assert
    // against it before they index with the result.
    return -1;
}

TEST_F(KeloAppTest, TheIntroMotionMovesTheGauges)
{
    // The headless run predicts what the gauge shows, and the real app is then checked against
    // that prediction instead of against fixed angles.
    const std::vector<std::string> texts = ShoulderTexts(200);
    const int first = SteadyFrame(texts, 10);
    ASSERT_GE(first, 0);
    int second = first;
    // The condition does the work: it moves on through steady frames until one shows another text
    // or none is left. The test for a negative result comes first, so texts is not indexed with
    // -1.
    while ((second = SteadyFrame(texts, second + 1)) >= 0 && texts[second] == texts[first]) { }
    ASSERT_GE(second, 0) << "the shoulder never moves on to another steady angle";
    // The second count is relative, because the script has already run the first frames. With
    // steady frames 12 and 40 it runs 12, checks, runs 28 more and checks again.
    const AppRun run
        = Run("frames " + std::to_string(first) + "\nexpect-text \"Shoulder Gauge/Value\" " + texts[first] + "\nframes "
            + std::to_string(second - first) + "\nexpect-text \"Shoulder Gauge/Value\" " + texts[second] + "\n");
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(KeloAppTest, TheViewButtonGlidesTheCamera)
{
    const std::string shot = "screenshot " + dir.Path().string() + "/";
    // Pictures a and b are half a second apart with no input between them, and so measure what
    // moves by itself. Picture c follows the tap, with time for the glide.
    const AppRun run = Run(
        "wait 2\n" + shot + "a.png\nwait 0.5\n" + shot + "b.png\ntap \"View Button\"\nwait 1.5\n" + shot + "c.png\n");
    ASSERT_EQ(run.status, 0) << run.output;
    // The world-axes indicator turns with the camera and with nothing else.
    const int x0 = 0, y0 = kHeight * 95 / 500, x1 = 130, y1 = kHeight * 215 / 500;
    // The rectangle is 130 by 120, or 15600 pixels. Fewer than 78 may change while the camera
    // rests, and more than 312 must change once it has turned.
    const int area = (x1 - x0) * (y1 - y0);
    EXPECT_LT(Changed(Picture("a.png"), Picture("b.png"), x0, y0, x1, y1), area / 200);
    EXPECT_GT(Changed(Picture("b.png"), Picture("c.png"), x0, y0, x1, y1), area / 50);
    // The whole view changes too.
    EXPECT_GT(Changed(Picture("b.png"), Picture("c.png"), 0, 0, kWidth, kHeight), kWidth * kHeight / 20);
}

TEST_F(KeloAppTest, AMenuButtonOpensItsScreenAndBackReturns)
{
    // Each tap is followed by one frame, in which the screen change has to take place before the
    // title is checked. The View button at the end confirms that the title screen itself is back,
    // and not just its caption.
    const AppRun run = Run("wait 0.5\n"
                           "tap \"Control Button\"\n"
                           "frames 1\n"
                           "expect-text Title Control\n"
                           "expect-active Back true\n"
                           "tap Back\n"
                           "frames 1\n"
                           "expect-text Title KELO Companion\n"
                           "expect-active \"View Button\" true\n"
                           "quit\n");
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(KeloAppTest, TheDevicePickerHoldsTheScreenBehindUntilEscapeClosesIt)
{
    // The Control button is tapped twice. While the picker is open the tap must leave the title as
    // it was; after Escape the same tap must open the screen, which proves that the first was held
    // back and did not simply miss. The address is given without its last digit, as expect-text is
    // content with a part of the text.
    const AppRun run = Run("wait 0.5\n"
                           "tap \"Connect Button\"\n"
                           "wait 0.5\n"
                           "expect-active \"Device List Panel\" true\n"
                           "expect-text \"Device Address\" C0:DE:5E:00:00:0\n"
                           "tap \"Control Button\"\n"
                           "frames 2\n"
                           "expect-text Title KELO Companion\n"
                           "key Escape\n"
                           "frames 1\n"
                           "expect-active \"Device List Panel\" false\n"
                           "tap \"Control Button\"\n"
                           "frames 1\n"
                           "expect-text Title Control\n"
                           "quit\n");
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(KeloAppTest, ANameTypedIntoTheMotionsPanelReplacesTheNameShownAndEditsAroundTheCaret)
{
    // Four Shift+Left presses select the four letters of "blue", which typing "red" then replaces.
    // Home and Delete take away the P, and the K typed there makes "Kick red". The row in the list
    // is checked after the rename button, so the edited text has to reach the motion and not just
    // the field.
    const AppRun run = Run("wait 0.5\ntap \"Control Button\"\nframes 2\ntap \"Motions Button\"\nframes 2\n"
                           "tap \"Motion Name Field\"\ntype Pick blue\n"
                           "expect-text \"Motion Name Field/Text\" Pick blue\n"
                           // "Pick blue" -> "Pick red" by selecting the last word from the end.
                           "key End\nkey Shift+Left\nkey Shift+Left\nkey Shift+Left\nkey Shift+Left\ntype red\n"
                           "key Home\nkey Delete\ntype K\n"
                           "tap \"Rename Motion Button\"\nframes 2\n"
                           "expect-text \"Motion Row/Name\" Kick red\n"
                           "quit\n");
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(KeloAppTest, AFailedScriptNamesItsLineAndExitsWithOne)
{
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"wait 0.1\nexpect-text Title Nope\nquit\n", "line 2: Title shows \"KELO Companion\", not \"Nope\""},
        {"frames 1\ntap Nowhere\n", "line 2: no active object named Nowhere"},
        {"frames 1\nfly away\n", "line 2: unknown command fly"},
    };
    for (const Case& c : cases) {
        const AppRun run = Run(c.script);
        EXPECT_EQ(run.status, 1) << c.script;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST_F(KeloAppTest, AScriptedKeyReachesThePlatformAsTheKeyboardsWould)
{
    // Ctrl+F1 shows the developer inspector in the top-left corner and hides it again; the
    // modifier's name may be written in any case.
    const std::string shot = (dir / "shot").string();
    // Takes one picture before the key, one after it and one after pressing it again, with two
    // frames for the inspector to appear or go.
    const AppRun run = Run("frames 2\nscreenshot " + shot + "0.png\nkey Ctrl+F1\nframes 2\nscreenshot " + shot
        + "1.png\nkey ctrl+F1\nframes 2\nscreenshot " + shot + "2.png\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const engine::Texture2D before = Picture("shot0.png"), shown = Picture("shot1.png"), hidden = Picture("shot2.png");
    const int x0 = 20, x1 = 200, y0 = kHeight - 200, y1 = kHeight - 20;
    // Rows count from the bottom, so y 300 to 480 is near the top. The square is 180 by 180, or
    // 32400 pixels: over 8100 must change when the inspector opens, and fewer than 648 may still
    // differ once it is hidden.
    EXPECT_GT(Changed(before, shown, x0, y0, x1, y1), (x1 - x0) * (y1 - y0) / 4);
    EXPECT_LT(Changed(before, hidden, x0, y0, x1, y1), (x1 - x0) * (y1 - y0) / 50);

    // A key name that is not known fails the script like any other bad command, with its line and
    // status 1.
    const AppRun unknown = Run("frames 1\nkey Hyperspace\n");
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.output.find("line 2: unknown key Hyperspace"), std::string::npos) << unknown.output;
}

TEST_F(KeloAppTest, TheTerminalGetsWarningsAndErrorsAndTheLogFileEveryLine)
{
    // No system bus: the automatic choice falls back to the simulated robots at once.
    setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/kelo-test-bus", 1);
    // One script and one data folder serve both runs below, so the log file ends up holding the
    // lines of both.
    const std::string script = dir / "script.txt";
    std::ofstream(script) << "frames 3\nquit\n";
    // "auto" replaces the usual "sim" here, because the message about falling back to simulated
    // robots comes from the automatic choice. The bus address set above must still be in the
    // environment while these runs start.
    const auto run = [&](bool verbose) {
        std::vector<std::string> arguments {"--script", script, "--data-dir", dir / "data", "--ble", "auto", "--msaa",
            "1", "--size", "400x300", "--frame-time", std::to_string(kFrameTime)};
        if (verbose)
            arguments.push_back("--verbose");
        return Launch(arguments);
    };
    const AppRun quiet = run(false);
    ASSERT_EQ(quiet.status, 0) << quiet.output;
    const std::string fallBack = "No Bluetooth adapter: simulated robots in use\n";
    EXPECT_NE(quiet.output.find(fallBack), std::string::npos) << quiet.output;
    const AppRun verbose = run(true);
    unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    ASSERT_EQ(verbose.status, 0) << verbose.output;
    const std::string debugLines[] = {"BLE INITIALIZE", "BLEUIController OnDestroy", "kelo-app: first frame shown"};
    // The debug lines must be absent from the quiet terminal and present in the verbose one, which
    // shows that the option alone decides what is printed.
    for (const std::string& line : debugLines) {
        EXPECT_EQ(quiet.output.find(line), std::string::npos) << quiet.output;
        EXPECT_NE(verbose.output.find(line), std::string::npos) << verbose.output;
    }

    // Both runs, every line after its time.
    std::istringstream logged(Read(dir / "data" / kelo::AppInfo::kLogFileName));
    std::string withoutTimes;
    for (std::string line; std::getline(logged, line);) {
        // Asserted before the prefix is cut off: substr throws when the line is shorter than the
        // start position it is given.
        ASSERT_TRUE(testing_support::HasLogTimePrefix(line)) << line;
        withoutTimes += line.substr(testing_support::kLogTimePrefix.size()) + "\n";
    }
    // The first and the last match differ when the text occurs at least twice, once for each run.
    // A single match gives the same position from both searches, and no match gives npos from
    // both, so either case fails.
    EXPECT_NE(withoutTimes.find(fallBack), withoutTimes.rfind(fallBack)) << withoutTimes;
    for (const std::string& line : debugLines)
        EXPECT_NE(withoutTimes.find(line), withoutTimes.rfind(line)) << line << " is not in both runs";

    // The programs run while this table is being filled. Their output is compared whole, so a
    // stray warning beside the version would fail as well.
    const struct {
        AppRun run;
        std::string printed;
    } versions[] = {
        {Launch({"--version"}), std::string(kelo::AppInfo::kName) + " " + kelo::AppInfo::kVersion + "\n"},
        {Kelo({"--version"}), std::string("kelo ") + kelo::AppInfo::kVersion + "\n"},
    };
    for (const auto& version : versions) {
        EXPECT_EQ(version.run.status, 0);
        EXPECT_EQ(version.run.output, version.printed);
    }
}

TEST_F(KeloAppTest, HelpSaysWhereTheFilesOfThisMachineGo)
{
    // The two folders lie side by side, so the settings path is not under the home folder and has
    // to be printed in full, while the other two paths are shortened with a tilde.
    const std::string home = (dir / "home").string();
    const std::string config = (dir / "elsewhere").string();
    // Copied into a string before HOME is changed, since the pointer from getenv may not survive
    // the setenv that follows.
    const std::string kept = getenv("HOME") ? getenv("HOME") : "";
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    // Started between setting and restoring the variables, because the child takes its environment
    // at the fork. With XDG_DATA_HOME unset, the data paths have to fall back to .local/share
    // under the home folder.
    const AppRun help = Launch({"--help"});
    setenv("HOME", kept.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("  Motions: ~/.local/share/kelo-companion/save/quarn\n"
                               "  Settings: "
                  + config
                  + "/kelo-companion/settings.json\n"
                    "  Log: ~/.local/share/kelo-companion/kelo.log\n"),
        std::string::npos)
        << help.output;
    // Telling is not making.
    EXPECT_FALSE(std::filesystem::exists(home));
}

TEST_F(KeloAppTest, CommandLineMistakesExitTwoBeforeAnythingStarts)
{
    // Status 2 marks a mistake on the command line, apart from the 1 of a failed script. Each
    // message has to name the option or the form it expected, so the user can tell what to
    // correct.
    const struct {
        std::vector<std::string> arguments;
        const char* says;
    } cases[] = {
        {{"--data-dir", ""}, "--data-dir: an empty path names no folder"},
        {{"--bogus"}, "--bogus"},
        {{"--size", "wide"}, "expected WIDTHxHEIGHT"},
        {{"--ble", "carrier-pigeon"}, "--ble"},
    };
    for (const auto& c : cases) {
        const AppRun run = Launch(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments[0];
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "data"));
    EXPECT_EQ(Launch({"--help"}).status, 0);
}

TEST_F(KeloAppTest, AScriptThatIsNotARegularFileIsRefusedWithoutWaitingOnIt)
{
    const auto fifo = dir / "script.fifo";
    testing_support::Fifo::Make(fifo);
    // Opening a FIFO for reading blocks until somebody opens it for writing, and nobody does here.
    // An app that simply opened it would hang until the time limit and end with 124, so status 1
    // shows that the kind of file was looked at first.
    const AppRun run = Launch({"--script", fifo, "--data-dir", dir / "data", "--ble", "sim"});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("cannot read the script: cannot read " + fifo.string() + ": not a regular file"),
        std::string::npos)
        << run.output;
}

TEST_F(KeloAppTest, ASecondStartOnTheDataFolderHandsItsFileToTheOpenAppAndKeloIsRefused)
{
    const auto data = dir / "data";
    const std::string scriptFile = dir / "script.txt";
    // The wait keeps the first app open while the second start and the refused import take their
    // turns.
    std::ofstream(scriptFile) << "wait 4\nquit\n";
    const std::string firstLog = dir / "first.txt";
    // Verbose, so its terminal shows what it was handed.
    const pid_t first = Start(KELO_APP,
        {"--script", scriptFile, "--data-dir", data, "--ble", "sim", "--msaa", "1", "--size", "400x300", "--verbose"},
        firstLog);
    // Asks every 20 ms, for up to 60 seconds, whether the first app is listening. Starting the
    // second one earlier would be a race over which of them gets the folder.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!engine::InstanceChannel::IsListening(data) && std::chrono::steady_clock::now() < until)
        usleep(20'000);
    ASSERT_TRUE(engine::InstanceChannel::IsListening(data)) << "the first app never opened";

    // Reached through another spelling of the same folder, from another working folder.
    std::filesystem::create_directories(dir / "elsewhere");
    const std::string secondLog = dir / "second.txt";
    // The shell changes folder for the child alone, so the test's own working folder stays put.
    // With exec the app takes the shell's place and its status comes back directly. From
    // "elsewhere", ../data/. is the folder the first app holds.
    const auto second = Finish(Start("/bin/sh",
                                   {"-c",
                                       "cd '" + (dir / "elsewhere").string() + "' && exec " + KELO_APP
                                           + " --data-dir ../data/. --ble sim walk.kelo"},
                                   secondLog),
        secondLog);
    // Handing over counts as success, so the second start exits with 0 and prints a single line.
    EXPECT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(second.output, "KELO Companion is already open on this data folder\n");

    const auto source = dir / "walk";
    // A minimal motion with timeline 0, written as a folder for the import below. The import is
    // tried once while the app is open and once after it has closed, so the refusal can be put
    // down to the open app and not to the motion.
    kelo::MotionInfo walk("Walk", 1);
    walk.CreateTimeline(0);
    ASSERT_TRUE(kelo::QuarnMotionFolder::Write(source, "walk", walk));
    const auto imported = Kelo({"motion", "import", "--data-dir", data, "--name", "Walk", source});
    EXPECT_EQ(imported.status, 1);
    EXPECT_NE(imported.output.find("KELO Companion is already open on this data folder"), std::string::npos)
        << imported.output;

    // The first app's log is read here, after it has ended, so what it printed about the later
    // start is complete.
    const auto ran = Finish(first, firstLog);
    EXPECT_EQ(ran.status, 0) << ran.output;
    EXPECT_NE(ran.output.find("kelo-app: a later start on this data folder handed over its arguments: --data-dir "
                              "../data/. --ble sim walk.kelo\n"),
        std::string::npos)
        << ran.output;
    // The name was given as plain walk.kelo. It must be resolved against the working folder of the
    // later start, which is not that of the app receiving it. The file does not exist; the path in
    // the message is what counts.
    EXPECT_NE(ran.output.find("kelo-app: a later start asked to open " + (dir / "elsewhere/walk.kelo").string()),
        std::string::npos)
        << ran.output;
    EXPECT_NE(ran.output.find("kelo-app: the window was raised for a later start"), std::string::npos) << ran.output;

    // Closed, the folder is free for kelo again.
    const auto after = Kelo({"motion", "import", "--data-dir", data, "--name", "Walk", source});
    // The arguments are the same as in the refused import, so nothing but the closed app can
    // explain the success.
    EXPECT_EQ(after.status, 0) << after.output;
}

TEST_F(KeloAppTest, AMotionFileHandedToTheOpenAppIsImportedAndOpenedFromANoticeOrAtOnceOnControl)
{
    const auto source = dir / "source";
    auto wave = testing_support::MotionSamples::Motion(2);
    // A name of its own lets the script tell this motion from the app's default one.
    wave->SetName("Wave");
    ASSERT_TRUE(kelo::QuarnMotionFolder::Write(source / "save/quarn/my_motion", "my_motion", *wave));
    const auto file = dir / "wave.kelo";
    // Turns the stored motion into the single file that the later starts pass along.
    ASSERT_EQ(Kelo({"motion", "export", "--file", file, "--data-dir", source}).status, 0);
    const auto data = dir / "data";
    // The open app on `screen` runs `script` while a later start hands it the file.
    const auto handOver = [&](const std::string& screen, const std::string& script) {
        // Each call starts an app on the same data folder, waits until it listens, hands it the
        // file through a second start and returns the first app's result. The opening wait of 5
        // gives the file time to arrive before the checks in `script` begin.
        const std::string scriptFile = dir / "open.txt";
        std::ofstream(scriptFile) << "frames 2\nwait 5\n" << script << "quit\n";
        const std::string firstLog = dir / "first.txt";
        const pid_t first = Start(KELO_APP,
            {"--screen", screen, "--script", scriptFile, "--data-dir", data, "--ble", "sim", "--msaa", "1", "--size",
                std::to_string(kWidth) + "x" + std::to_string(kHeight)},
            firstLog);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!engine::InstanceChannel::IsListening(data) && std::chrono::steady_clock::now() < until)
            usleep(20'000);
        // An EXPECT, because the lambda returns a value; the first app is still waited for below
        // and does not stay behind.
        EXPECT_TRUE(engine::InstanceChannel::IsListening(data)) << "the first app never opened";
        const std::string secondLog = dir / "second.txt";
        const auto second
            = Finish(Start(KELO_APP, {"--data-dir", data, "--ble", "sim", file.string()}, secondLog), secondLog);
        EXPECT_EQ(second.status, 0) << second.output;
        return Finish(first, firstLog);
    };

    // On the title screen the import must not change the screen by itself. The script reads the
    // notice and taps its button, and then the Control screen must show the motion with its second
    // scene card.
    AppRun run = handOver("Title",
        "expect-text \"Hand Over Message\" Imported \"Wave\" from wave.kelo\n"
        "tap \"Hand Over Open Button\"\nframes 3\n"
        "expect-text \"Motion Name Text\" Wave\nexpect-active \"Scene Card#2\" true\n");
    ASSERT_EQ(run.status, 0) << run.output;

    // On the Control screen it is opened at once, as a second copy beside the first.
    run = handOver("Control", "expect-text \"Motion Name Text\" Wave 2\n");
    ASSERT_EQ(run.status, 0) << run.output;
    // The file was handed over twice and imported both times, the second time under the name "Wave
    // 2", so two motions are stored.
    EXPECT_EQ(kelo::MotionLibrary(data).List().size(), 2u);
}

TEST_F(KeloAppTest, AStartWhileAKeloCommandWritesWaitsForItThenGivesUp)
{
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    // The test takes the lock itself, in place of a running kelo command, and asks for it without
    // waiting. It is held in `command` until the end of the test, so the app cannot get it however
    // long it tries.
    auto command = engine::DataFolderLock::Take(data, std::chrono::milliseconds(0));
    ASSERT_TRUE(command.lock) << command.message;
    const auto started = std::chrono::steady_clock::now();
    // One frame would be enough if the app got the folder, so the time measured below is spent
    // waiting for the lock.
    const AppRun run = Launch({"--data-dir", data, "--ble", "sim", "--frames", "1"});
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(run.status, 1);
    // Compared whole: the app must print this message and nothing else.
    EXPECT_EQ(run.output,
        "kelo-app: a kelo command is writing the data folder " + data.string()
            + " (waited 5 s); start again when it has finished\n");
}

} // namespace

namespace {

// The Control screen in the real app, connected to a simulated robot that logs what it gets.
class ControlScreenAppTest : public KeloAppTest {
protected:
    // A fresh data folder each run, or the app would reconnect to the robot of the last one.
    AppRun RunControl(const std::string& script)
    {
        // Counted up before the launch, so DataFolder names this run's folder during the run and
        // afterwards. Packets and the kelo commands that follow rely on that.
        ++_runs;
        const std::string scriptFile = dir / "control.txt";
        // Every script starts by connecting to the first simulated robot and checking that the
        // link is up. A connection that fails therefore ends the run with status 1 before the
        // test's own commands.
        std::ofstream(scriptFile) << "wait 1\n"
                                     "tap \"Connect Button\"\n"
                                     "wait 1\n"
                                     "tap \"Device Row\"\n"
                                     "wait 1.5\n"
                                     "expect-active \"Disconnect Button\" true\n"
                                  << script << "quit\n";
        // Unlike the data folder, the robot's log has one name for all runs. A test that launches
        // the app more than once and reads this log removes it in between.
        return Launch({"--screen", "Control", "--script", scriptFile, "--data-dir", DataFolder(), "--ble", "sim",
            "--sim-log", dir / "sim.log", "--msaa", "1", "--size",
            std::to_string(kWidth) + "x" + std::to_string(kHeight), "--frame-time", std::to_string(kFrameTime)});
    }

    // The time is game time in seconds, so distances between packets do not depend on how fast the
    // machine runs the frames.
    struct Packet {
        double time;
        std::string decoded;
    };
    // What the simulated robot decoded, one entry a packet, in order, with its time.
    std::vector<Packet> Packets() const
    {
        std::vector<Packet> packets;
        std::ifstream log(dir / "sim.log");
        for (std::string line; std::getline(log, line);) {
            // game time, wall time, address, 14 bytes of hex, then the decoded packet.
            std::istringstream words(line);
            Packet packet {0, ""};
            words >> packet.time;
            std::string word;
            // The time has been read already. What remains before the decoded part is the wall
            // time, the address and 14 bytes, 1 + 1 + 14 = 16 words, matching skip from 1 to 16.
            for (int skip = 1; skip < 17 && words >> word; ++skip) { }
            std::getline(words, packet.decoded);
            // getline keeps the space that follows the last hex byte, so one character is taken
            // off the front.
            if (!packet.decoded.empty())
                packet.decoded.erase(0, 1);
            packets.push_back(packet);
        }
        return packets;
    }
    // The packets without their times, for tests that compare content and order.
    std::vector<std::string> Received() const
    {
        std::vector<std::string> decoded;
        for (const Packet& packet : Packets())
            decoded.push_back(packet.decoded);
        return decoded;
    }

    // The six angles of a pose packet; empty for another packet.
    static std::vector<int> PoseOf(const std::string& packet)
    {
        std::vector<int> pose;
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test. The prefix has 15 characters, which is where the angles begin.
        if (packet.rfind("pose module 1: ", 0) != 0)
            return pose;
        std::istringstream angles(packet.substr(15));
        // Reads until no number follows. "pose module 1: 0 90 90 90 90 90" gives six entries, the
        // first being 0.
        for (int angle; angles >> angle;)
            pose.push_back(angle);
        return pose;
    }

    // The poses received, each as its six angles.
    std::vector<std::vector<int>> Poses() const
    {
        std::vector<std::vector<int>> poses;
        for (const std::string& packet : Received())
            if (auto pose = PoseOf(packet); !pose.empty())
                poses.push_back(pose);
        return poses;
    }

    // The folder of the latest run: "data1" after the first RunControl, "data2" after the second.
    std::filesystem::path DataFolder() const { return dir / ("data" + std::to_string(_runs)); }

private:
    int _runs = 0;
};

TEST_F(ControlScreenAppTest, EachLayoutDrivesTheRobot)
{
    // How each angle of the last pose the robot got compares with home: 0 the same, 1 above,
    // -1 below, 2 either way but moved.
    struct Case {
        const char* name;
        const char* script;
        // One entry for each axis, in the order of the pose packet.
        std::vector<int> change;
    };
    // The tip rows use 2 for the second and third axes: moving the tip has to turn both, but the
    // directions are left open. The other axes have to stay at home, so a drag that reached the
    // wrong control would show.
    const Case cases[] = {
        // Far enough left to reach the shoulder's lower limit, whatever frames the drag takes.
        {"angle sliders", "drag \"Axis 1\" -640 0 1\nwait 0.3\nexpect-text \"Status Text\" (1) : 0\u02DA\n",
            {-1, 0, 0, 0, 0, 0}},
        {"tip sliders", "tap \"Coordinate Control Button\"\nframes 1\ndrag \"Tesk Z\" 200 0 1\nwait 0.3\n",
            {0, 2, 2, 0, 0, 0}},
        {"angle joysticks",
            "tap \"Joystick Control Button\"\nframes 1\ndrag \"Axis 2 Stick\" 40 0 1\nwait 0.3\n"
            "expect-active \"Angle Joystick Layer\" true\n",
            {0, 1, 0, 0, 0, 0}},
        {"tip joysticks",
            "tap \"Joystick Control Button\"\nframes 1\ntap \"Coordinate Control Button\"\nframes 1\n"
            "drag \"Z Stick\" 0 -40 1\nwait 0.3\nexpect-active \"Coordinate Joystick Layer\" true\n",
            {0, 2, 2, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the poses of the previous layout would still be in the log, and front and
        // back would not belong to the same run.
        std::filesystem::remove(dir / "sim.log");
        const AppRun run = RunControl(c.script);
        ASSERT_EQ(run.status, 0) << run.output;
        const auto poses = Poses();
        ASSERT_FALSE(poses.empty());
        EXPECT_EQ(poses.front(), std::vector<int>(6, 90)) << "the screen starts by sending the home pose";
        const std::vector<int>& last = poses.back();
        ASSERT_EQ(last.size(), 6u);
        for (std::size_t axis = 0; axis < 6; ++axis) {
            // Reduces the angle to a direction as seen from the home angle of 90: 0 gives -1, 90
            // gives 0 and 92 gives 1.
            const int moved = last[axis] > 90 ? 1 : last[axis] < 90 ? -1 : 0;
            if (c.change[axis] == 2) {
                EXPECT_NE(moved, 0) << "axis " << axis;
            } else {
                EXPECT_EQ(moved, c.change[axis]) << "axis " << axis << " at " << last[axis];
            }
        }
    }
}

TEST_F(ControlScreenAppTest, TheRecordingKeysWithTheirModifiersEditTheStrip)
{
    // A recorded scene lasts 3 seconds, so the total time tells how many there are: two make 6.0,
    // undo leaves 3.0, redo restores 6.0 and the copy makes 9.0. Space starts the playback and
    // Space again ends it, seen by the panel that is up while the motion plays.
    const AppRun run = RunControl("key Insert\nframes 2\nkey Insert\nframes 2\n"
                                  "expect-text \"Total Time Text\" Total Time : 6.0\n"
                                  "key Ctrl+Z\nframes 2\nexpect-text \"Total Time Text\" Total Time : 3.0\n"
                                  "key Ctrl+Shift+Z\nframes 2\nexpect-text \"Total Time Text\" Total Time : 6.0\n"
                                  "key Ctrl+Right\nframes 2\nkey Ctrl+D\nframes 2\n"
                                  "expect-text \"Total Time Text\" Total Time : 9.0\n"
                                  "key Space\nframes 2\nexpect-active \"Protector Panel\" true\n"
                                  "key Space\nframes 2\nexpect-active \"Protector Panel\" false\n");
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(ControlScreenAppTest, ACardDraggedWithoutATapIsSelectedOnTheWayAndCtrlDCopiesItInPlace)
{
    // The status text tells which scene the robot was last sent to. It reads 0 after the shoulder
    // was driven down and 90 once the home card has been dragged, so the drag itself must have
    // selected that card. The warning appears because home now follows the lowered shoulder, and
    // that turn of 90 degrees takes longer than the scene's 3 seconds.
    const AppRun run = RunControl(
        // Home, then the shoulder at its lower limit; the robot stays there.
        "tap \"Add Scene Button\"\nframes 2\n"
        "drag \"Axis 1\" -640 0 1\nwait 0.3\n"
        "tap \"Add Scene Button\"\nframes 2\n"
        "expect-text \"Status Text\" (1) : 0\u02DA\n"
        // The home card, never tapped, is dragged right of the second card's middle.
        "drag-to \"Scene Card#1\" \"Scene Card#2\" 0.5 20 0\nframes 2\nwait 0.3\n"
        "expect-text \"Status Text\" (1) : 90\u02DA\n"
        "expect-active \"Scene Card#2/Scene Update Button\" true\n"
        "expect-active \"Scene Card#2/Face/Move Warning\" true\n"
        // Its copy comes right after it, selected; a home scene after home needs no warning.
        "key Ctrl+D\nframes 2\n"
        "expect-text \"Total Time Text\" Total Time : 9.0\n"
        "expect-active \"Scene Card#3/Scene Update Button\" true\n"
        "expect-active \"Scene Card#3/Face/Move Warning\" false\n");
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(ControlScreenAppTest, KeysAndTheHomePanelReachTheRobotAsTheirPackets)
{
    // A key tapped within a frame jogs for that frame: 18.6 degrees a second at speed 2 for
    // 0.05 s, twice. Packets carry whole degrees, cut toward zero.
    const AppRun run = RunControl("key Right\nframes 1\nkey Right\nframes 2\nexpect-text \"Status Text\" (1) : 92\n"
                                  "key 3\nframes 1\nkey Left\nframes 1\nkey Left\nframes 2\n"
                                  "expect-text \"Status Text\" (3) : 88\n"
                                  "tap \"Home Button\"\nframes 1\n"
                                  "tap \"Axis 2 Plus\"\nframes 1\ntap \"Axis 2 Plus\"\nframes 1\n"
                                  "tap \"Axis 5 Minus\"\nwait 0.3\nexpect-text \"Axis 2 Angle\" 92\n"
                                  "tap \"Calibrate 4\"\nwait 0.3\n"
                                  "tap \"Factory Reset Button\"\nframes 1\ntap \"Cancel Button\"\nwait 0.3\n"
                                  "tap \"Factory Reset Button\"\nframes 1\ntap \"Confirm Button\"\nwait 0.3\n"
                                  "key Escape\nframes 1\nexpect-active \"Control Layer\" true\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> packets = Received();
    // The index of the first equal packet, or the number of packets if there is none.
    const auto position = [&](const std::string& packet) {
        return std::find(packets.begin(), packets.end(), packet) - packets.begin();
    };
    const auto found = [&](const std::string& packet) { return position(packet) < std::ssize(packets); };
    // Two taps turn the axis by 2 x 0.93 = 1.86 degrees, to 91.86. The screen rounds that to 92,
    // while the packet cuts it to 91.
    EXPECT_TRUE(found("pose module 1: 91 90 90 90 90 90")) << "keyboard jog";
    // Down twice from 90 gives 88.14, which reads 88 whether it is rounded or cut. The first axis
    // keeps its jogged angle in the same packet.
    EXPECT_TRUE(found("pose module 1: 91 90 88 90 90 90")) << "the third axis picked and lowered";
    // Plus raises axis 2 by one degree for each tap, to 92, and one minus lowers axis 5 to 89. The
    // angles jogged by key must survive the change to the home panel.
    EXPECT_TRUE(found("pose module 1: 91 92 88 90 89 90")) << "home panel plus and minus";
    EXPECT_TRUE(found("calibration axis 4"));
    // The reset button is tapped twice, once cancelled and once confirmed, so a second packet
    // would mean that cancelling did not hold it back.
    EXPECT_EQ(std::count(packets.begin(), packets.end(), "factory-reset"), 1) << "only the confirmed reset";
    // A calibration packet that was not found would have the number of packets as its position and
    // fail here too.
    EXPECT_LT(position("calibration axis 4"), position("factory-reset"));
}

TEST_F(ControlScreenAppTest, ARobotThatReconnectsIsSentTheSoundSpeedAndPoseShown)
{
    // The packets do not carry the item names: Item 2 of the sound list is expected as 1, and Item
    // 3 of the speed list as 4. The link is then cut, and after 3 seconds the app must have
    // restored it without a tap.
    const AppRun run = RunControl("tap \"Sound Dropdown\"\nframes 1\ntap \"Item 2\"\nframes 1\n"
                                  "tap \"Speed Dropdown\"\nframes 1\ntap \"Item 3\"\nframes 1\n"
                                  "key Right\nwait 0.5\n"
                                  "drop-link\nframes 1\nexpect-active \"Disconnect Button\" false\n"
                                  "wait 3\nexpect-active \"Disconnect Button\" true\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> packets = Received();
    // Three packets from the choices and three after the reconnect. The assertion also keeps end()
    // - 3 below inside the list.
    ASSERT_GE(packets.size(), 6u);
    // The jogged pose, however far the key's frames took it.
    const std::vector<int> jogged = PoseOf(packets.back());
    ASSERT_EQ(jogged.size(), 6u) << packets.back();
    EXPECT_GT(jogged[0], 90);
    // The order matters as well: sound, then speed, then pose.
    const std::vector<std::string> caughtUp {"sound module 1: 1", "speed module 1: 4", packets.back()};
    EXPECT_EQ(std::vector<std::string>(packets.end() - 3, packets.end()), caughtUp);
    // Once as they were chosen, once more after the reconnect: nothing else was pending then.
    for (const std::string& packet : caughtUp)
        EXPECT_EQ(std::count(packets.begin(), packets.end(), packet), 2) << packet;
}

TEST_F(ControlScreenAppTest, TheLinkPanelShowsWhatTheRobotReceived)
{
    // The speed and pose shown go to the robot at each connection; Home's plus raises axis 2.
    const std::vector<std::string> sent {"speed module 1: 2", "pose module 1: 90 90 90 90 90 90", "speed module 1: 2",
        "pose module 1: 90 90 90 90 90 90", "pose module 1: 90 91 90 90 90 90"};
    // The expected figures come from `sent`: speed and pose at each of two connections plus one
    // jog make 5 packets and 5 writes. The dropped link has to show as one reconnect and no failed
    // write.
    std::string script = "drop-link\nframes 1\nexpect-active \"Disconnect Button\" false\n"
                         "wait 3\nexpect-active \"Disconnect Button\" true\n"
                         "tap \"Home Button\"\nframes 1\ntap \"Axis 2 Plus\"\nwait 0.5\n"
                         "tap \"Link Indicator\"\nframes 2\nexpect-active \"Link Panel\" true\n"
                         "expect-text \"Robot Value\" KELO:SIM-1 (C0:DE:5E:00:00:01)\n"
                         "expect-text \"Signal Value\" dBm as last scanned\n"
                         "expect-text \"Sent Value\" "
        + std::to_string(sent.size())
        + " packets in the last minute\n"
          "expect-text \"In flight Value\" none\n"
          "expect-text \"Pending Value\" none\n"
          "expect-text \"Round trip Value\" over the last "
        + std::to_string(sent.size())
        + " writes\n"
          "expect-text \"Failed writes Value\" 0\n"
          "expect-text \"Reconnects Value\" 1\n";
    // Their order, newest first, is the headless tests' to check: the time in each line varies.
    for (const std::string& packet : sent)
        script += "expect-text \"Recent Packets\" " + packet + " (written in \n";
    // One Escape closes the link panel alone, not the home panel under it too.
    script += "key Escape\nframes 1\nexpect-active \"Link Panel\" false\nexpect-active \"Home Panel\" true\n";
    // The run stays far below a minute of game time, so the panel's last minute has to cover the
    // packets of both connections.
    const AppRun run = RunControl(script);
    ASSERT_EQ(run.status, 0) << run.output;
    // Equality of the whole list means that no packet was sent beyond those the panel counted.
    EXPECT_EQ(Received(), sent);
}

// The pose changes the robot received, each with its time: a pose sent again is no change.
struct PoseChange {
    // When the pose first arrived, in game seconds; the intervals between scenes are measured from
    // it.
    double time;
    std::vector<int> pose;
};

TEST_F(ControlScreenAppTest, AMotionRecordedAndEditedByDraggingPlaysInOrderAndIsThereAfterARestart)
{
    const std::vector<int> home(6, 90);
    // The drags of 640 pixels are meant to overshoot, so the axes stop at their limits of 0 and
    // 170 and the poses are known exactly.
    const std::vector<int> shoulderDown {0, 90, 90, 90, 90, 90};
    const std::vector<int> elbowUp {0, 170, 90, 90, 90, 90};
    // Scenes last 3 seconds each, so the totals follow the edits: 9.0 for three, 12.0 with the
    // copy, 9.0 after the delete and 12.0 after the undo. The wait of 13 seconds leaves one second
    // beyond the length of the motion before the playback must have ended.
    const AppRun run = RunControl(
        // Three scenes: home, the shoulder at its lower limit, then the elbow at its upper one.
        "tap \"Add Scene Button\"\nframes 2\n"
        "drag \"Axis 1\" -640 0 1\nwait 0.3\n"
        "tap \"Add Scene Button\"\nframes 2\n"
        "drag \"Axis 2\" 640 0 1\nwait 0.3\n"
        "tap \"Add Scene Button\"\nframes 2\n"
        "expect-text \"Total Time Text\" 9.0\n"
        // At speed level 2 a turn of 90 degrees needs 4.8 s: more than a scene's 3 s.
        "expect-active \"Scene Card#1/Face/Move Warning\" false\n"
        "expect-active \"Scene Card#2/Face/Move Warning\" true\n"
        // The third goes to the front, dropped left of the first card's middle.
        "tap \"Scene Card#3\"\nframes 1\n"
        "drag-to \"Scene Card#3\" \"Scene Card#1\" 0.5 -20 0\nframes 2\n"
        // The second (home) is copied by a drop on the add-scene button.
        "tap \"Scene Card#2\"\nframes 1\n"
        "expect-text \"Scene Card#2/Face/Move Need Text\" Move needs 4.8 s\n"
        "drag-to \"Scene Card#2\" \"Add Scene Button\" 0.5\nframes 2\n"
        "expect-text \"Total Time Text\" 12.0\n"
        // The third is dragged up out of the strip, and the delete undone.
        "tap \"Scene Card#3\"\nframes 1\n"
        "drag-to \"Scene Card#3\" \"Scene Card#3\" 0.5 0 -250\nframes 2\n"
        "expect-text \"Total Time Text\" 9.0\n"
        "tap \"Undo Button\"\nframes 2\n"
        "expect-text \"Total Time Text\" 12.0\n"
        "tap \"Play Button\"\nframes 1\n"
        "expect-active \"Protector Panel\" true\n"
        "wait 13\n"
        "expect-active \"Protector Panel\" false\n");
    ASSERT_EQ(run.status, 0) << run.output;
    // Recorded as home, shoulder, elbow. Moving the third card to the front gives elbow, home,
    // shoulder, and the copy of home dropped on the add button goes to the end. Deleting the
    // shoulder scene and undoing it must restore it to its old place.
    const std::vector<std::vector<int>> order {elbowUp, home, shoulderDown, home};

    // Played once: the four scenes' poses, 3 s apart, and nothing after them.
    std::vector<PoseChange> changes;
    // Skips packets that are no poses and poses equal to the one before, so repeated sending does
    // not count. Neighbouring scenes in the expected order differ, so none of them is merged into
    // the next.
    for (const Packet& packet : Packets())
        if (auto pose = PoseOf(packet.decoded); !pose.empty() && (changes.empty() || changes.back().pose != pose))
            changes.push_back({packet.time, pose});
    ASSERT_GE(changes.size(), order.size());
    // Playing is the last thing the script does, so the last four changes belong to it. A further
    // pose sent afterwards would shift this window and break the comparison.
    const std::vector<PoseChange> played(changes.end() - 4, changes.end());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(played[i].pose, order[i]) << "scene " << i;
        if (i > 0) {
            // The tolerance of 0.2 s is four frames of the run.
            EXPECT_NEAR(played[i].time - played[i - 1].time, 3.0, 0.2) << "scene " << i;
        }
    }

    // Stored: the same scenes, each with a picture of its own on disk.
    const AppRun info = Kelo({"motion", "info", "--json", "--data-dir", DataFolder()});
    ASSERT_EQ(info.status, 0) << info.output;
    // The output holds stdout and stderr together, so the parse also demands that kelo prints
    // nothing beside the JSON.
    const auto stored = nlohmann::json::parse(info.output);
    const auto& scenes = stored.at("timelines").at(0).at("scenes");
    ASSERT_EQ(scenes.size(), order.size()) << info.output;
    std::set<std::string> pictures;
    for (std::size_t i = 0; i < order.size(); ++i) {
        std::vector<int> pose;
        // The file holds fractional angles while the expected poses are whole degrees, so the
        // angle is rounded to the nearest one before comparing.
        for (const auto& angle : scenes[i].at("pose"))
            pose.push_back(static_cast<int>(std::lround(angle.get<double>())));
        EXPECT_EQ(pose, order[i]) << "stored scene " << i;
        EXPECT_EQ(scenes[i].at("playTime"), 3.0);
        EXPECT_EQ(scenes[i].at("pictureState"), "present") << "stored scene " << i;
        pictures.insert(scenes[i].at("picture").get<std::string>());
    }
    // The set holds one entry per distinct name. Had the copied scene kept the name of its source,
    // there would be three names for four scenes.
    EXPECT_EQ(pictures.size(), order.size()) << "the copy has a picture of its own";
    EXPECT_FALSE(stored.at("timelines").at(0).at("repeat").get<bool>());

    // Opened again on the same data folder: the same four cards, and selecting the first moves
    // the robot (reconnected on its own) to the first scene.
    std::filesystem::remove(dir / "sim.log");
    // No Connect tap appears here, because the app has to find the robot again by itself during
    // the first wait. The robot's log was removed above, so the poses read afterwards come from
    // this run.
    std::ofstream(dir / "again.txt") << "wait 3\n"
                                        "expect-text \"Total Time Text\" 12.0\n"
                                        "expect-active \"Scene Card#4\" true\n"
                                        "expect-text \"Scene Card#4/Face/Duration Text\" 3.0\n"
                                        "tap \"Scene Card#1\"\n"
                                        "wait 1\n"
                                        "quit\n";
    // RunControl would move on to a fresh data folder and tap Connect, so the app is launched
    // directly on the folder of the run before.
    const AppRun again = Launch({"--screen", "Control", "--script", dir / "again.txt", "--data-dir", DataFolder(),
        "--ble", "sim", "--sim-log", dir / "sim.log", "--msaa", "1", "--size",
        std::to_string(kWidth) + "x" + std::to_string(kHeight), "--frame-time", std::to_string(kFrameTime)});
    ASSERT_EQ(again.status, 0) << again.output;
    const auto poses = Poses();
    ASSERT_FALSE(poses.empty());
    EXPECT_EQ(poses.back(), elbowUp);
}

} // namespace

namespace {

TEST_F(ControlScreenAppTest, RecordingByDrivingAddsAScenePerDriveTimedByTheDriveOrTheMoveItNeeds)
{
    // At the screen's speed level 2 the robot turns 4 x 4.65 = 18.6 degrees a second.
    constexpr double kRate = 18.6;
    // Each drive is followed by a pause of 0.6 s, after which its scene must have been added. The
    // last drive comes after the toggle is switched off, so the stored motion has to end with
    // three scenes.
    const AppRun run = RunControl("tap \"Record Drive Toggle\"\nframes 1\n"
                                  "expect-value \"Record Drive Toggle\" on\n"
                                  // The first scene: half a second of driving, played for a second.
                                  "drag \"Axis 1\" -100 0 0.5\nwait 0.6\n"
                                  // A quick, long turn of the elbow: played for as long as it needs.
                                  "drag \"Axis 2\" 300 0 0.5\nwait 0.6\n"
                                  // A slow, short one: played for as long as it was driven.
                                  "drag \"Axis 3\" 60 0 2\nwait 0.6\n"
                                  "expect-active \"Scene Card#3\" true\n"
                                  // Off: a drive adds nothing.
                                  "tap \"Record Drive Toggle\"\nframes 1\n"
                                  "drag \"Axis 1\" 100 0 0.5\nwait 0.6\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const AppRun info = Kelo({"motion", "info", "--json", "--data-dir", DataFolder()});
    ASSERT_EQ(info.status, 0) << info.output;
    const auto scenes = nlohmann::json::parse(info.output).at("timelines").at(0).at("scenes");
    ASSERT_EQ(scenes.size(), 3u) << info.output;
    // Reads the stored pose, not the packets, so the angle keeps its fraction and the times can be
    // worked out from it closely.
    const auto angle
        = [&](std::size_t scene, std::size_t axis) { return scenes[scene].at("pose")[axis].get<double>(); };
    const auto playTime = [&](std::size_t scene) { return scenes[scene].at("playTime").get<double>(); };
    EXPECT_LT(angle(0, 0), 85) << "the first drive turned the shoulder";
    // The drive took half a second, yet the scene lasts one: a short drive is not played faster
    // than that.
    EXPECT_NEAR(playTime(0), 1.0, 1e-3);
    const double elbowTurn = angle(1, 1) - angle(0, 1);
    // Makes sure the case is the one intended. More than 1.5 s means a turn of more than 27.9
    // degrees, well beyond what the drive of half a second would allow at this rate.
    ASSERT_GT(elbowTurn / kRate, 1.5) << "the elbow's turn needs longer than its drive";
    EXPECT_NEAR(playTime(1), elbowTurn / kRate, 0.01);
    const double wristTurn = angle(2, 2) - angle(1, 2);
    ASSERT_GT(wristTurn, 1);
    // The opposite case: this turn needs less than 1.5 s, so the two seconds of driving must
    // decide the length. Without this check the time below could come from the needed move
    // instead.
    ASSERT_LT(wristTurn / kRate, 1.5);
    // From its first step to its last, within a few of the run's 0.05 s frames.
    EXPECT_NEAR(playTime(2), 2.0, 0.15);
    for (std::size_t i = 0; i < scenes.size(); ++i)
        EXPECT_EQ(scenes[i].at("pictureState"), "present") << "scene " << i;
}

TEST_F(ControlScreenAppTest, TheMotionToolsMirrorAndRetimeTheStoredMotionAndTheRobotPlaysItMirrored)
{
    // Mirroring takes an angle a to 180 - a. Home stays at 90, while the shoulder's 0 becomes 180
    // and is held at the limit of 170 that the status text names. The factor 0.5 then halves the
    // two scenes from 6.0 to 3.0 seconds.
    const AppRun run
        = RunControl("tap \"Add Scene Button\"\nframes 2\n"
                     "drag \"Axis 1\" -640 0 1\nwait 0.3\n"
                     "tap \"Add Scene Button\"\nframes 2\n"
                     "key Escape\nframes 1\n"
                     "tap \"Motion Tools Button\"\nframes 1\n"
                     "tap \"Mirror Button\"\nframes 1\n"
                     "expect-text \"Motion Tools Status\" Mirrored every scene; scene 2 kept within 10 to 170.\n"
                     "tap \"Retime Field\"\nframes 1\ntype 0.5\nkey Return\nframes 1\n"
                     "expect-text \"Total Time Text\" 3.0\n"
                     "tap \"Play Button\"\nframes 1\nwait 4\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const AppRun info = Kelo({"motion", "info", "--json", "--data-dir", DataFolder()});
    ASSERT_EQ(info.status, 0) << info.output;
    const auto scenes = nlohmann::json::parse(info.output).at("timelines").at(0).at("scenes");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_NEAR(scenes[0].at("pose")[0].get<double>(), 90, 0.5);
    // 170 and not 180: the limit has to be applied to what is stored, not just to what the robot
    // is sent.
    EXPECT_NEAR(scenes[1].at("pose")[0].get<double>(), 170, 0.5);
    // Half of the 3 seconds a scene is recorded with.
    EXPECT_NEAR(scenes[1].at("playTime").get<double>(), 1.5, 1e-3);
    // The robot got the mirrored pose when the motion played.
    bool mirrored = false;
    // Any match will do, since the robot also gets poses while the scenes are recorded and edited.
    for (const Packet& packet : Packets())
        mirrored = mirrored || PoseOf(packet.decoded) == std::vector<int> {170, 90, 90, 90, 90, 90};
    EXPECT_TRUE(mirrored);
}

TEST_F(ControlScreenAppTest, ScenesPickedWithShiftAndCtrlMoveAsOneAndArePastedWithTheirPictures)
{
    // Three scenes make 9.0 seconds and the two pasted ones 15.0. Ctrl adds a single card to the
    // selection, so card 2 between the two stays out; Shift takes the range from the anchor. The
    // delete and the undo at the end must remove and return both pasted scenes in one step each.
    const AppRun run = RunControl(
        // Home, the shoulder at its lower limit, then at its upper one.
        "tap \"Add Scene Button\"\nframes 2\n"
        "drag \"Axis 1\" -640 0 1\nwait 0.3\n"
        "tap \"Add Scene Button\"\nframes 2\n"
        "drag \"Axis 1\" 1280 0 1\nwait 0.3\n"
        "tap \"Add Scene Button\"\nframes 2\n"
        // The first and the third, a scattered group, gathered left of the second card's middle.
        "tap \"Scene Card#1\"\nframes 1\n"
        "tap \"Scene Card#3\" Ctrl\nframes 1\n"
        "expect-active \"Scene Card#3/Group Frame\" true\n"
        "expect-active \"Scene Card#2/Group Frame\" false\n"
        "drag-to \"Scene Card#3\" \"Scene Card#2\" 0.5 -20 0\nframes 2\n"
        // Copied through the desktop's clipboard and pasted after the card tapped, now the last.
        "key Ctrl+C\nframes 1\nexpect-text \"Strip Status Text\" Copied 2 scenes.\n"
        "tap \"Scene Card#3\"\nframes 1\n"
        "key Ctrl+V\nframes 2\nexpect-text \"Strip Status Text\" Pasted 2 scenes.\n"
        "expect-text \"Total Time Text\" 15.0\n"
        // The pasted pair as a range from the anchor, deleted, and brought back by one undo.
        "tap \"Scene Card#4\"\nframes 1\ntap \"Scene Card#5\" Shift\nframes 1\n"
        "expect-active \"Scene Card#4/Group Frame\" true\n"
        "key Delete\nframes 2\nexpect-text \"Total Time Text\" 9.0\n"
        "key Ctrl+Z\nframes 2\nexpect-text \"Total Time Text\" 15.0\n"
        "wait 0.5\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const AppRun info = Kelo({"motion", "info", "--json", "--data-dir", DataFolder()});
    ASSERT_EQ(info.status, 0) << info.output;
    const auto scenes = nlohmann::json::parse(info.output).at("timelines").at(0).at("scenes");
    ASSERT_EQ(scenes.size(), 5u);
    // Recorded as 90, 0, 170. Gathering the first and third scene in front of the second gives 90,
    // 170, 0, and the copied pair is pasted after the last card.
    const double turntable[] = {90, 170, 0, 90, 170};
    std::set<std::string> names;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        EXPECT_NEAR(scenes[i].at("pose")[0].get<double>(), turntable[i], 0.5) << "scene " << i;
        EXPECT_EQ(scenes[i].at("pictureState"), "present") << "scene " << i;
        names.insert(scenes[i].at("picture").get<std::string>());
    }
    EXPECT_EQ(names.size(), 5u) << "each pasted scene has a picture file of its own";
    // A pasted picture is the picture copied.
    const auto images = kelo::QuarnMotionFolder::ImagesFolder(DataFolder() / "save/quarn/my_motion");
    // Pairs of original and pasted scene: the pasted ones stand at index 3 and 4, in the order of
    // the scenes copied from 0 and 1.
    for (const auto& [original, pasted] : {std::pair {0, 3}, std::pair {1, 4}}) {
        engine::Texture2D a(1, 1);
        engine::Texture2D b(1, 1);
        // Loading replaces the 1 by 1 placeholder. It is asserted because two failed loads could
        // leave two equal placeholders and pass the comparison.
        ASSERT_TRUE(a.LoadImageFile(images / scenes[original].at("picture").get<std::string>()).ok);
        ASSERT_TRUE(b.LoadImageFile(images / scenes[pasted].at("picture").get<std::string>()).ok);
        EXPECT_TRUE(a == b) << "scene " << pasted;
    }
}

TEST_F(KeloAppTest, ASecondMotionIsRecordedSwitchedToAndFromAndBothAreThereAfterARestart)
{
    // The Control screen on one data folder, run after run.
    const auto runControl = [&](const std::string& script) {
        // The data folder stays the same from call to call, which is what lets the second run
        // below stand for a restart. The robot is not connected, as this test looks at stored
        // motions alone.
        std::ofstream(dir / "motions.txt") << script;
        return Launch({"--screen", "Control", "--script", dir / "motions.txt", "--data-dir", dir / "data", "--ble",
            "sim", "--msaa", "1", "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight), "--frame-time",
            std::to_string(kFrameTime)});
    };
    // A new motion with two scenes of different poses, then back to the first and again to it.
    AppRun run = runControl("wait 1\n"
                            "tap \"Motions Button\"\nframes 1\ntap \"New Motion Button\"\nframes 1\n"
                            "expect-text \"Motion Name Text\" Oh! My motion! 2\n"
                            "tap \"Motions Close Button\"\nframes 1\n"
                            "tap \"Add Scene Button\"\nwait 0.3\n"
                            "drag \"Axis 1\" -200 0 0.5\nwait 0.5\n"
                            "tap \"Add Scene Button\"\nwait 0.3\n"
                            "expect-text \"Total Time Text\" 6.0\n"
                            "tap \"Motions Button\"\nframes 1\ntap \"Motion Row#1\"\nframes 1\n"
                            "tap \"Open Motion Button\"\nframes 1\n"
                            "expect-text \"Total Time Text\" 0.0\n"
                            "tap \"Motion Row#2\"\nframes 1\ntap \"Open Motion Button\"\nframes 1\n"
                            "expect-text \"Total Time Text\" 6.0\n"
                            "quit\n");
    ASSERT_EQ(run.status, 0) << run.output;

    // Opened after the app has ended, so the library reads what was really written to disk.
    const kelo::MotionLibrary library(dir / "data");
    const auto motions = library.List();
    ASSERT_EQ(motions.size(), 2u);
    // The first motion is the one the app made at its start; it has no scenes, since both were
    // added while the second was open. Switching between the two must not have moved them.
    EXPECT_EQ(motions[0].folder, "my_motion");
    EXPECT_EQ(motions[0].name, "Oh! My motion!");
    EXPECT_EQ(motions[0].scenes, 0);
    EXPECT_EQ(motions[1].name, "Oh! My motion! 2");
    EXPECT_EQ(motions[1].scenes, 2);
    const auto second = library.FolderOf(motions[1].folder);
    // Read wants the document and the folder of its pictures, and both are derived from the
    // motion's folder name.
    const auto read = kelo::QuarnMotionFolder::Read(kelo::QuarnMotionFolder::DocumentPath(second, motions[1].folder),
        kelo::QuarnMotionFolder::ImagesFolder(second));
    // Asserted because the motion is dereferenced next.
    ASSERT_EQ(read.status, kelo::QuarnMotionFolder::Status::Loaded) << read.message;
    const auto timeline = read.motion->FindTimeline(0);
    const auto pose
        = [&](int scene) { return kelo::QuarnControlInfo::From(timeline->GetSceneInfo(scene)->ControlInfo)->Pose; };
    // The drag went left, which lowers the shoulder, so the two scenes cannot be copies of one
    // pose.
    EXPECT_LT(pose(1)[0], pose(0)[0]) << "the second scene has the shoulder turned";
    for (int scene = 0; scene < 2; ++scene)
        EXPECT_TRUE(timeline->GetSceneInfo(scene)->Texture()) << "scene " << scene << " has its picture";

    // The app opens the motion opened last, and lists both.
    run = runControl("wait 1\n"
                     "expect-text \"Total Time Text\" 6.0\n"
                     "expect-active \"Scene Card#2\" true\n"
                     "tap \"Motions Button\"\nframes 1\n"
                     "expect-text \"Motion Row#1/Name\" Oh! My motion!\n"
                     "expect-text \"Motion Row#1/Details\" 0 scenes\n"
                     "expect-text \"Motion Row#2/Name\" Oh! My motion! 2\n"
                     "expect-text \"Motion Row#2/Details\" 2 scenes \u00b7 6.0 s \u00b7 open\n"
                     "quit\n");
    ASSERT_EQ(run.status, 0) << run.output;
}

TEST_F(KeloAppTest, AOneFileMotionGivenAtStartOrDroppedOnTheWindowIsImportedAndOpened)
{
    const auto source = dir / "source";
    // The path below `source` is the layout of a data folder, so kelo can export from it as if the
    // app had stored the motion there.
    ASSERT_TRUE(kelo::QuarnMotionFolder::Write(
        source / "save/quarn/my_motion", "my_motion", *testing_support::MotionSamples::Motion(2)));
    const auto file = dir / "wave.kelo";
    AppRun exported = Kelo({"motion", "export", "--file", file, "--data-dir", source});
    ASSERT_EQ(exported.status, 0) << exported.output;

    // A Back button shows that the app left the title screen by itself and opened the motion on
    // Control; the script taps nothing.
    std::ofstream(dir / "open.txt")
        << "frames 2\nexpect-active Back true\nexpect-text \"Motion Name Text\" Oh! My motion!\n"
           "expect-active \"Scene Card#2\" true\nquit\n";
    // The file comes last and without an option in front of it, as a desktop passes a document to
    // the program that opens it.
    AppRun run
        = Launch({"--script", dir / "open.txt", "--data-dir", dir / "data", "--ble", "sim", "--msaa", "1", "--size",
            std::to_string(kWidth) + "x" + std::to_string(kHeight), "--frame-time", std::to_string(kFrameTime), file});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string logged = Read(dir / "data" / "kelo.log");
    EXPECT_NE(logged.find("imported " + file.string()), std::string::npos) << logged;

    // Dropped onto the window, the same file is imported again beside it, and opened from the panel.
    std::ofstream(dir / "drop.txt") << "frames 2\ndrop \"" << file.string() << "\"\n"
                                    << "expect-text \"Motion Status Text\" Imported \"Oh! My motion! 2\"\n"
                                       "tap \"Open Motion Button\"\nframes 1\n"
                                       "expect-text \"Motion Name Text\" Oh! My motion! 2\nquit\n";
    // Uses the data folder of the run before, where the first import is still stored. The second
    // copy must therefore get a name of its own, ending in 2.
    run = Launch({"--screen", "Control", "--script", dir / "drop.txt", "--data-dir", dir / "data", "--ble", "sim",
        "--msaa", "1", "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight), "--frame-time",
        std::to_string(kFrameTime)});
    ASSERT_EQ(run.status, 0) << run.output;

    // A file that is not a motion is logged, and the app starts as usual.
    std::ofstream(dir / "title.txt") << "frames 2\nexpect-text Title KELO Companion\nquit\n";
    // Starts with the four bytes that open a zip file and has nothing valid after them, so a look
    // at the beginning alone would not tell it from an archive.
    std::ofstream(dir / "junk.kelo") << "PK\x03\x04junk";
    run = Launch({"--script", dir / "title.txt", "--data-dir", dir / "data", "--ble", "sim", "--msaa", "1",
        "--frame-time", std::to_string(kFrameTime), dir / "junk.kelo"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(
        run.output.find("not imported: " + (dir / "junk.kelo").string() + ": not a motion file"), std::string::npos)
        << run.output;
    // The two imports are still there and the rejected file has added no motion.
    EXPECT_EQ(kelo::MotionLibrary(dir / "data").List().size(), 2u);
}

} // namespace

namespace {

// The time attack in the real app, opened straight away, with the picker closed first.
class TimeAttackAppTest : public KeloAppTest {
protected:
    // The screen opens with the device picker in front, so each script first checks it and taps it
    // away; otherwise it would hold the taps meant for the game. The frame time is a parameter
    // because a long game is run with coarse frames.
    AppRun RunTimeAttack(const std::string& script, double frameTime)
    {
        const std::string scriptFile = dir / "time-attack.txt";
        std::ofstream(scriptFile) << "frames 2\nexpect-active \"Device List Panel\" true\ntap Close\nframes 1\n"
                                  << script << "quit\n";
        return Launch({"--screen", "TimeAttack", "--script", scriptFile, "--data-dir", dir / "data", "--ble", "sim",
            "--msaa", "1", "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight), "--frame-time",
            std::to_string(frameTime)});
    }
};

TEST_F(TimeAttackAppTest, ARunOfFortySecondsLeftAloneEndsInTheExplosion)
{
    // Coarse frames, so forty seconds of game take a few of real time.
    const AppRun run = RunTimeAttack("tap \"Increase Button\"\nframes 1\nexpect-text \"Time Setter Text\" 40\"\n"
                                     "tap \"Start Button\"\nframes 1\nexpect-active Bomb true\n"
                                     "wait 39\nexpect-active \"User Interfaces\" true\n"
                                     "expect-active \"Time Over Scene\" false\n"
                                     "wait 1.5\nexpect-active \"Time Over Scene\" true\n"
                                     "expect-active Explosion true\nexpect-active \"User Interfaces\" false\n"
                                     "tap \"Intro Button\"\nframes 1\nexpect-text \"Time Setter Text\" 40\"\n",
        0.2);
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(TimeAttackAppTest, DoneShowsTheTimeLeftAsTheRecord)
{
    // The count runs down from 30, so after 2.5 seconds it reads 27 and a fraction. The texts end
    // at the decimal point, which leaves the fraction open. Starting again must show 29 after one
    // frame, not go on from the record.
    const AppRun run = RunTimeAttack("tap \"Start Button\"\nwait 2.5\nexpect-text \"Counter Text\" 27.\n"
                                     "tap \"Done Button\"\nframes 1\nexpect-active \"Your Record Scene\" true\n"
                                     "expect-text \"Record Text\" 27.\n"
                                     "tap \"Start Button\"\nframes 1\nexpect-text \"Counter Text\" 29.\n",
        kFrameTime);
    EXPECT_EQ(run.status, 0) << run.output;
}

// The Control screen over a data folder where nothing can be saved, with a script and more
// arguments.
class UnsavedEditsAppTest : public KeloAppTest {
protected:
    AppRun RunControl(
        const std::filesystem::path& data, const std::string& script, const std::vector<std::string>& more = {})
    {
        // One script name for all calls: a new run overwrites the file after the previous one has
        // ended.
        std::ofstream(dir / "control.txt") << script;
        std::vector<std::string> arguments {"--screen", "Control", "--script", dir / "control.txt", "--data-dir", data,
            "--ble", "sim", "--msaa", "1", "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight),
            "--frame-time", std::to_string(kFrameTime)};
        // Added at the end, so a test can pass options such as --frames without repeating the
        // common ones.
        arguments.insert(arguments.end(), more.begin(), more.end());
        return Launch(arguments);
    }
    // A folder where the motion's document belongs: the app leaves it alone and saves nothing.
    std::filesystem::path UnopenableMotion()
    {
        // A new number for each call, so the cases of one test do not share a data folder.
        const auto data = dir / ("data" + std::to_string(++_folders));
        // The last part of the path carries the document's name but is created as a folder. This
        // is what the banner's "not a regular file" refers to.
        std::filesystem::create_directories(data / "save/quarn/my_motion/my_motion.quarn");
        return data;
    }

private:
    int _folders = 0;
};

TEST_F(UnsavedEditsAppTest, AQuitNobodyCanAnswerLogsTheLostEditsAndExitsWithFourUnlessTheScriptFailed)
{
    // Adds one scene and checks that the banner counts it as one waiting edit. It is the common
    // opening of the cases below that lose something.
    const std::string edit = "wait 1\ntap \"Add Scene Button\"\nwait 0.3\n"
                             "expect-text \"Unsaved Edits Banner/Message\" Not saved: the stored motion is left "
                             "untouched (not a regular file). 1 edit is waiting.\n";
    // Status 4 stands for edits that were lost. The last row shows that a failed script comes
    // first with its 1, though the loss must still be logged. In the --frames row, 40 frames of
    // 0.05 s make 2 seconds, so the run ends during the long wait, after the edit.
    const struct {
        const char* kind;
        std::string script;
        std::vector<std::string> more;
        int status;
        bool lost;
    } cases[] = {
        {"no edit", "wait 1\nexpect-active \"Unsaved Edits Banner\" true\nquit\n", {}, 0, false},
        {"a script's quit", edit + "quit\n", {}, 4, true},
        {"the end of --frames", edit + "wait 100\n", {"--frames", "40"}, 4, true},
        {"a failed script", edit + "expect-text \"Total Time Text\" 99\n", {}, 1, true},
    };
    for (const auto& c : cases) {
        const AppRun run = RunControl(UnopenableMotion(), c.script, c.more);
        EXPECT_EQ(run.status, c.status) << c.kind << "\n" << run.output;
        // Compares two truth values, so the first row also checks that no loss is reported when
        // nothing was edited.
        EXPECT_EQ(run.output.find("lost 1 edit of \"Oh! My motion!\" that could not be saved: saving is off: ")
                != std::string::npos,
            c.lost)
            << c.kind << "\n"
            << run.output;
    }
}

TEST_F(UnsavedEditsAppTest, SigtermWithAnEditThatCannotBeSavedExitsWithFour)
{
    // The last wait is far longer than the test, so nothing but the signal can end the app. An
    // inner timeout sends SIGTERM after 10 seconds, and --preserve-status makes it return the
    // app's exit code instead of its own 124.
    std::ofstream(dir / "long.txt") << "wait 1\ntap \"Add Scene Button\"\nwait 0.3\n"
                                       "expect-active \"Unsaved Edits Banner\" true\nwait 100000\n";
    // Long enough for the edit on a loaded machine; the status is the app's own.
    const AppRun run = RunProgram("/usr/bin/timeout",
        {"--preserve-status", "-s", "TERM", "10", KELO_APP, "--screen", "Control", "--script", dir / "long.txt",
            "--data-dir", UnopenableMotion(), "--ble", "sim", "--msaa", "1", "--size",
            std::to_string(kWidth) + "x" + std::to_string(kHeight), "--frame-time", std::to_string(kFrameTime)});
    EXPECT_EQ(run.status, 4) << run.output;
    EXPECT_NE(run.output.find("lost 1 edit of \"Oh! My motion!\""), std::string::npos) << run.output;
}

// A disk of its own, filled up: needs the right to mount one (root), as the test machines have.
class FullDisk {
public:
    // Mounts a tmpfs of 2 MB over the folder and fills it. If the mount is refused, the object is
    // still valid, Mounted says false and nothing is written.
    explicit FullDisk(const std::filesystem::path& where)
        : _where(where)
    {
        std::filesystem::create_directories(where);
        _mounted = ::mount("tmpfs", where.c_str(), "tmpfs", 0, "size=2m") == 0;
        if (!_mounted)
            return;
        // Room for the settings and the log, not for a picture.
        const auto free = std::filesystem::space(where).available;
        // Leaves 12 x 1024 = 12288 bytes free. It has to come after the mount, or the filler would
        // go to the real disk. The stream is a temporary, so the data is flushed when the
        // statement ends.
        std::ofstream(where / "filler") << std::string(free - 12 * 1024, 'x');
    }
    // A lazy unmount also works while something still has a file open there. The object lives
    // inside the test body and so goes before the fixture's temporary folder, which can then be
    // removed.
    ~FullDisk()
    {
        if (_mounted)
            ::umount2(_where.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return _mounted; }

private:
    std::filesystem::path _where;
    // Stays false when mount fails, so the destructor does not unmount something this object did
    // not mount.
    bool _mounted = false;
};

TEST_F(UnsavedEditsAppTest, OnAFullDiskTheBannerSaysSoAndClosingTheWindowAsksFirst)
{
    // The test is skipped, not failed, where the mount is refused, since that says nothing about
    // the app.
    const FullDisk disk(dir / "disk");
    if (!disk.Mounted())
        GTEST_SKIP() << "no right to mount a disk here";
    const auto data = dir / "disk" / "data";
    // Asks three times. Cancelling after closing the window and after Back must both leave the
    // scenes in place, and confirming then closes the app. The doubled backslash puts the two
    // characters \n into the script, where they stand for the line break in the message.
    const AppRun run = RunControl(data,
        "wait 1\n"
        "tap \"Add Scene Button\"\nwait 0.3\ntap \"Add Scene Button\"\nwait 0.3\n"
        "expect-text \"Unsaved Edits Banner/Message\" Not saved: the disk is full. 2 edits are waiting.\n"
        "close-window\nframes 1\n"
        "expect-text \"Confirm Message\" 2 edits are not saved: the disk is full.\\nLeave and lose them?\n"
        "tap \"Cancel Button\"\nframes 1\n"
        "expect-active \"Confirm Dialog\" false\n"
        "expect-active \"Scene Card#2\" true\n"
        "tap Back\nframes 1\nexpect-active \"Confirm Dialog\" true\ntap \"Cancel Button\"\nframes 1\n"
        "close-window\nframes 1\ntap \"Confirm Button\"\nframes 1\n"
        "# Reached only if the window stayed open, and failing then.\n"
        "expect-text Title the window closed\n");
    // Losing edits by the user's own choice ends with 0, in contrast to the 4 of a quit that
    // nobody could answer.
    EXPECT_EQ(run.status, 0) << "the user was asked\n" << run.output;
    EXPECT_NE(
        run.output.find("lost 2 edits of \"Oh! My motion!\" that could not be saved: cannot write "), std::string::npos)
        << run.output;
    // The system's text for ENOSPC, which shows that the write failed for the reason the banner
    // gives.
    EXPECT_NE(run.output.find("No space left on device"), std::string::npos) << run.output;
}

} // namespace

namespace {

// The Control screen of the real app on the test's data folder, driven by `script`.
class MotionFilesAppTest : public KeloAppTest {
protected:
    // Runs on the same data folder each time, which lets a test prepare files before the app
    // starts and look at them between runs.
    AppRun RunControl(const std::string& script)
    {
        std::ofstream(dir / "motions.txt") << script;
        return Launch({"--screen", "Control", "--script", dir / "motions.txt", "--data-dir", dir / "data", "--ble",
            "sim", "--msaa", "1", "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight), "--frame-time",
            std::to_string(kFrameTime)});
    }
    std::filesystem::path Motions() const { return dir / "data/save/quarn"; }
    // Creates the folders above the file first, since opening a stream does not.
    void Put(const std::filesystem::path& path, const std::string& text) const
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // Returns an empty string if the file cannot be read, so a comparison with the expected
    // content fails instead of throwing.
    std::string Text(const std::filesystem::path& path) const
    {
        std::ostringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    }
    // A document of `name` whose only timeline has the index `timeline`, with `scenes` scenes.
    static std::string Document(const std::string& name, int timeline, int scenes)
    {
        // A comma goes before each scene but the first, so the list is valid JSON for any count,
        // including an empty one for 0. The scenes last 2 seconds, unlike the 3 of a recorded one,
        // and name a picture that is not put on disk.
        std::string list;
        for (int i = 0; i < scenes; ++i)
            list += std::string(i ? "," : "") + R"({"PlayTime":2.0,"ControlInfo":{"Pose":[90,90,90,90,90,90],)"
                + R"("Speed":3,"Sound":0},"ImageFilename":"none.png"})";
        return R"({"_name":")" + name + R"(","_robotType":1,"_eventTimelineList":[{"_eventType":)"
            + std::to_string(timeline) + R"(,"_sceneList":[)" + list + R"(],"_repeat":false}]})";
    }
    // The name and scene count of timeline 0 of a stored motion.
    std::pair<std::string, int> Stored(const std::string& folder) const
    {
        // Reads through the app's own reader, so a document that would not load again in the app
        // fails here as well.
        const auto read = kelo::QuarnMotionFolder::Read(
            Motions() / folder / (folder + ".quarn"), kelo::QuarnMotionFolder::ImagesFolder(Motions() / folder));
        EXPECT_EQ(read.status, kelo::QuarnMotionFolder::Status::Loaded) << folder << ": " << read.message;
        // Gives an empty name and 0 scenes, which matches no expectation in these tests, and
        // avoids dereferencing a motion that did not load.
        if (!read.motion || !read.motion->FindTimeline(0))
            return {};
        return {read.motion->Name(), read.motion->FindTimeline(0)->SceneCount()};
    }
    // The entries of the motions folder whose names start with `prefix`.
    std::vector<std::filesystem::path> Starting(const std::string& prefix) const
    {
        // Finds entries by the start of their name, because the set-aside copy has an ending that
        // the test does not know beforehand.
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(Motions()))
            if (entry.path().filename().string().starts_with(prefix))
                found.push_back(entry.path());
        return found;
    }
};

TEST_F(MotionFilesAppTest, AMotionTheEditorCannotShowIsNotOpenedAndTheNextEditStaysInTheOpenMotion)
{
    // The app opens my_motion at its start. The second document has a timeline with the index 1
    // but none with 0, which is the one the editor shows.
    Put(Motions() / "my_motion/my_motion.quarn", Document("Mine", 0, 1));
    const std::string other = Document("Other", 1, 1);
    Put(Motions() / "other/other.quarn", other);
    // The total of 5.0 is the stored scene of 2 seconds plus the new one of 3. It shows that the
    // edit went to the motion that stayed open after the refused one was tapped.
    const AppRun run = RunControl("wait 1\n"
                                  "tap \"Motions Button\"\nframes 1\ntap \"Motion Row#2\"\nframes 1\n"
                                  "expect-text \"Motion Row#2/Details\" cannot be opened: it has no timeline 0\n"
                                  "tap \"Open Motion Button\"\nframes 1\n"
                                  "tap \"Motions Close Button\"\nframes 1\n"
                                  "expect-text \"Motion Name Text\" Mine\n"
                                  "tap \"Add Scene Button\"\nwait 0.3\n"
                                  "expect-text \"Total Time Text\" 5.0\n"
                                  "quit\n");
    ASSERT_EQ(run.status, 0) << run.output;
    // Compared character by character with what was put there, so even an unchanged motion that
    // was rewritten in another format would fail.
    EXPECT_EQ(Text(Motions() / "other/other.quarn"), other);
    EXPECT_EQ(Stored("my_motion"), (std::pair<std::string, int> {"Mine", 2}));
}

TEST_F(MotionFilesAppTest, AStoredMotionTheAppCannotUseIsSetAsideWithANoticeAndTheNewOneSaves)
{
    // The first case is a valid document without the timeline the editor needs; the second is a
    // plain file where the motion's folder belongs. An empty `kept` means that the set-aside entry
    // is itself the file to compare.
    const struct {
        const char* kind;
        std::function<void()> make;
        std::string notice;
        std::string kept; // what the set-aside entry holds (the document, or the file itself)
        std::string listed; // its name in the Motions panel's list
    } cases[] = {
        {"no timeline 0", [&] { Put(Motions() / "my_motion/my_motion.quarn", Document("Oh! My motion!", 1, 2)); },
            "Oh! My motion! could not be read and was set aside; nothing was deleted", "my_motion.quarn",
            "Oh! My motion!"},
        {"a file for a folder", [&] { Put(Motions() / "my_motion", "a file"); },
            "The motion folder \"my_motion\" was not a folder and was set aside; nothing was deleted", "", "my_motion"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Clears what the previous case stored, including its set-aside copy, which would
        // otherwise be found again below.
        std::filesystem::remove_all(dir / "data");
        c.make();
        // Read before the app starts, because the entry is expected to have moved by the time it
        // ends.
        const auto before = Text(c.kept.empty() ? Motions() / "my_motion" : Motions() / "my_motion" / c.kept);
        const AppRun run = RunControl("wait 1\n"
                                      "expect-active \"Set Aside Notice\" true\n"
                                      "expect-text \"Set Aside Notice/Message\" "
            + c.notice
            + "\n"
              "expect-text \"Set Aside Notice/Message\" Motions \u203a Trash lists it\n"
              "tap \"Set Aside Notice\"\nframes 1\n"
              "expect-active \"Set Aside Notice\" false\n"
              "tap \"Add Scene Button\"\nwait 0.3\n"
              "quit\n");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("unreadable motion moved to "), std::string::npos) << run.output;
        const auto aside = Starting("my_motion.unreadable-");
        // Exactly one copy: none would mean that the content was lost, and the assertion also
        // protects the access to front().
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(Text(c.kept.empty() ? aside.front() : aside.front() / c.kept), before);
        // A fresh motion has taken the old folder name, holding just the scene added after the
        // notice was dismissed.
        EXPECT_EQ(Stored("my_motion"), (std::pair<std::string, int> {"Oh! My motion!", 1}));

        // The next run lists the copy beside the trash and exports it, as it is, to the folder
        // typed last.
        const auto rescued = dir / "rescued";
        std::filesystem::remove_all(rescued);
        // Written at once, as every change of the store is.
        engine::Settings settings(dir / "data/config" / engine::Settings::kSharedFileName);
        // Stands in for typing the folder into the panel: the next run reads the key from the
        // shared settings file and exports there.
        settings.SetString(kelo::MotionLibraryPanel::kExchangeFolderKey, rescued.string());
        // The notice must not come back, because my_motion can be read now. The old copy is
        // reached through the trash view instead.
        const AppRun listed = RunControl("wait 1\n"
                                         "expect-active \"Set Aside Notice\" false\n"
                                         "tap \"Motions Button\"\nframes 1\ntap \"Trash Button\"\nframes 1\n"
                                         "expect-text \"Set Aside Row/Name\" "
            + c.listed
            + "\n"
              "expect-text \"Set Aside Row/Details\" could not be read\n"
              "tap \"Export Set Aside Button\"\nframes 1\n"
              "expect-text \"Motion Status Text\" Exported the set-aside my_motion.unreadable-\n"
              "quit\n");
        ASSERT_EQ(listed.status, 0) << listed.output;
        const auto entry = aside.front().filename();
        // A set-aside file arrives in the export folder under its own entry name, while the
        // document of a set-aside folder lies directly inside it. Either way the content has to
        // equal what was there before the first run.
        EXPECT_EQ(Text(c.kept.empty() ? rescued / entry : rescued / c.kept), before);
    }
}

TEST_F(MotionFilesAppTest, TheOpenMotionIsNotDeletedWhileItsWritesFail)
{
    Put(Motions() / "my_motion/my_motion.quarn", Document("Mine", 0, 1));
    Put(Motions() / "waving/waving.quarn", Document("Waving", 0, 3));
    const auto images = Motions() / "my_motion/images";
    // Made beforehand, because the flag below needs an existing folder and the app must not get to
    // create one it can write to.
    std::filesystem::create_directories(images);
    // Even root cannot add a picture to an immutable folder.
    if (std::system(("chattr +i '" + images.string() + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no immutable folders on this file system";
    // The new scene brings a picture that cannot be stored, so the save before the delete fails.
    // The delete is confirmed by the user and still has to be refused, with the motion left open.
    const AppRun run = RunControl("wait 1\n"
                                  "tap \"Add Scene Button\"\nwait 0.3\n"
                                  "tap \"Motions Button\"\nframes 1\n"
                                  "tap \"Delete Motion Button\"\nframes 1\ntap \"Confirm Button\"\nframes 1\n"
                                  "expect-text \"Motion Status Text\" Not deleted: the open motion could not be saved, "
                                  "and the trash would keep it without its latest edits: \n"
                                  "expect-text \"Motion Name Text\" Mine\n"
                                  "quit\n");
    // Cleared before the first assertion: a failed ASSERT leaves the test at once, and an
    // immutable folder could not be removed with the temporary one.
    std::system(("chattr -i '" + images.string() + "'").c_str());
    // The script's quit could not keep the new scene either.
    ASSERT_EQ(run.status, 4) << run.output;
    // The trash folder may exist, but it has to be empty.
    EXPECT_FALSE(
        std::filesystem::exists(dir / "data/save/trash") && !std::filesystem::is_empty(dir / "data/save/trash"))
        << "nothing went to the trash";
    // Still the one scene put there at the start: the unsaved edit did not reach the document, and
    // the document is intact.
    EXPECT_EQ(Stored("my_motion"), (std::pair<std::string, int> {"Mine", 1}));
    // The other motion, which was not open, has to come through the failed delete unchanged.
    EXPECT_EQ(Stored("waving"), (std::pair<std::string, int> {"Waving", 3}));
}

} // namespace
