/*
 * Builds the Debian package once with the project's packaging script, unpacks it into a temporary
 * folder and checks the result with the system's own tools. Commands go through the shell, and the
 * tests judge them by exit status and captured output. The suite setup fills the shared folder and
 * package path that the tests read, so it has to succeed first. Nothing is installed on the
 * machine: programs, icons and data files are used from the unpacked root.
 */
#include "tests/Engine/Platform/XvfbServer.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct Shell {
    // Stays -1 when the pipe cannot be opened or the shell does not exit normally, so a check for
    // 0 fails in those cases too.
    int status = -1;
    std::string output;
};

// A command line through the shell, its stdout and stderr together.
Shell RunShell(const std::string& command)
{
    Shell result;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return result;
    // fgets takes at most 4095 characters at a time, leaving one for the terminator; a longer line
    // comes in pieces that the appending joins again.
    std::array<char, 4096> chunk {};
    while (std::fgets(chunk.data(), chunk.size(), pipe) != nullptr)
        result.output += chunk.data();
    // pclose waits for the command and returns a wait status, not the exit code. The code can be
    // read from it only after a normal exit, hence the WIFEXITED test.
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Single quotes keep the shell from splitting a path at spaces or expanding it. The path itself
// must not contain a single quote.
std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// The package of this build, made once for all tests and unpacked into a temporary root.
class PackageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // On the heap because it has to outlive the single tests: the suite's teardown deletes it
        // after the last one.
        folder = new testing_support::TempDir;
        const Shell made = RunShell(std::string(KELO_SOURCE_DIR) + "/scripts/package --build-dir " KELO_BUILD_DIR " "
            + Quoted(*folder / "out"));
        ASSERT_EQ(made.status, 0) << made.output;
        // The package is found by its extension, so the test need not know the file name the
        // script chooses.
        for (const auto& entry : std::filesystem::directory_iterator(*folder / "out"))
            if (entry.path().extension() == ".deb")
                package = entry.path();
        ASSERT_FALSE(package.empty()) << made.output;
        // Extracts the files only; unlike an installation it runs no maintainer scripts and needs
        // no root rights.
        const Shell unpacked = RunShell("dpkg-deb -x " + Quoted(package) + " " + Quoted(*folder / "root"));
        ASSERT_EQ(unpacked.status, 0) << unpacked.output;
    }
    static void TearDownTestSuite() { delete folder; }

    // A failed assertion in the suite setup merely returns from it, so this check keeps a test
    // from running its tools on an empty path.
    void SetUp() override { ASSERT_FALSE(package.empty()) << "the package was not built"; }

    static std::filesystem::path Root() { return *folder / "root"; }

    static inline testing_support::TempDir* folder = nullptr;
    static inline std::filesystem::path package;
};

TEST_F(PackageTest, TheDesktopFilesPassTheirValidators)
{
    const Shell desktop = RunShell("desktop-file-validate " + Quoted(Root() / "usr/share/applications/app.kelo.Companion.desktop"));
    EXPECT_EQ(desktop.status, 0) << desktop.output;
    // The validator can exit with 0 and still print hints, so the output has to be empty as well.
    EXPECT_EQ(desktop.output, "") << "hints and warnings count as failures";
    const Shell metainfo
        = RunShell("appstreamcli validate --no-net " + Quoted(Root() / "usr/share/metainfo/app.kelo.Companion.metainfo.xml"));
    EXPECT_EQ(metainfo.status, 0) << metainfo.output;
    // Only lines marked as warnings are ruled out here; purely informational ones may appear.
    EXPECT_EQ(metainfo.output.find("W:"), std::string::npos) << metainfo.output;
}

TEST_F(PackageTest, LintianFindsNoErrorAndNoWarning)
{
    // Accepted: only lintian's informational tags (unneeded .comment sections, no bindnow,
    // spelling guesses inside the binaries), which --fail-on leaves out.
    const Shell lint = RunShell("lintian --fail-on error,warning " + Quoted(package));
    EXPECT_EQ(lint.status, 0) << lint.output;
}

TEST_F(PackageTest, DependsOnTheLinkedLibrariesAndOnWhatLoadsAtRunTime)
{
    const Shell depends = RunShell("dpkg-deb -f " + Quoted(package) + " Depends");
    ASSERT_EQ(depends.status, 0) << depends.output;
    // The punctuation bounds the match: "libgl1," cannot be satisfied by "libgl1-mesa-dri,", and
    // the space after "libsdl2-2.0-0" asks for a version condition to follow. "libbullet" is left
    // open so that any library version suffix fits.
    for (const char* name : {"libgl1,", "libegl1,", "libgl1-mesa-dri,", "fonts-dejavu-core", "libsdl2-2.0-0 ", "libbullet"})
        EXPECT_NE(depends.output.find(name), std::string::npos) << name << " missing from: " << depends.output;
}

TEST_F(PackageTest, EveryIconSizeAndBothManualPagesAreInstalled)
{
    for (const char* size : {"16x16", "22x22", "24x24", "32x32", "48x48", "64x64", "128x128", "256x256", "512x512"})
        EXPECT_TRUE(std::filesystem::is_regular_file(Root() / "usr/share/icons/hicolor" / size / "apps/app.kelo.Companion.png"))
            << size;
    EXPECT_TRUE(std::filesystem::is_regular_file(Root() / "usr/share/icons/hicolor/scalable/apps/app.kelo.Companion.svg"));
    for (const char* page : {"kelo-app.1.gz", "kelo.1.gz"}) {
        const Shell shown = RunShell("man --warnings -l " + Quoted(Root() / "usr/share/man/man1" / page) + " 2>&1 >/dev/null");
        EXPECT_EQ(shown.status, 0) << page << ": " << shown.output;
        EXPECT_EQ(shown.output, "") << page << " has formatting warnings";
    }
}

TEST_F(PackageTest, BashCompletesKeloCommandsFromItsOwnHelp)
{
    const std::string completion = Quoted(Root() / "usr/share/bash-completion/completions/kelo");
    const std::string kelo = Quoted(Root() / "usr/bin/kelo");
    // Sets by hand what bash sets on a Tab press: three words, with the cursor on index 2, "va".
    // The completion function leaves its matches in COMPREPLY, and the only one expected is
    // "validate".
    const Shell completed = RunShell("bash -c 'source " + completion + "; COMP_WORDS=(" + kelo
        + " motion va); COMP_CWORD=2; _kelo; echo \"${COMPREPLY[*]}\"'");
    EXPECT_EQ(completed.output, "validate\n");
}

TEST_F(PackageTest, AKeloFileIsAMotionTheAppOpens)
{
    // The desktop's own database, built from what the package installs, knows the file type.
    const auto mime = Root() / "usr/share/mime";
    const Shell updated = RunShell("update-mime-database " + Quoted(mime));
    ASSERT_EQ(updated.status, 0) << updated.output;
    // A line of globs2 starts with a weight, so the text is searched for inside the line; -F keeps
    // the dots and the star literal.
    const Shell globs = RunShell("grep -F 'application/x-kelo-motion:*.kelo' " + Quoted(mime / "globs2"));
    EXPECT_EQ(globs.status, 0) << globs.output;
    // Whole lines must match. grep prints them in the order of the file, not of the patterns,
    // which is why Exec is expected before MimeType.
    const Shell desktop = RunShell("grep -Fx -e 'MimeType=application/x-kelo-motion;' -e 'Exec=kelo-app %f' "
        + Quoted(Root() / "usr/share/applications/app.kelo.Companion.desktop"));
    EXPECT_EQ(desktop.output, "Exec=kelo-app %f\nMimeType=application/x-kelo-motion;\n");
}

TEST_F(PackageTest, TheInstalledAppStartsFromTheTemporaryRoot)
{
    ASSERT_TRUE(testing_support::XvfbServer::Shared().Running()) << "Xvfb did not start";
    // With no session bus and a dummy audio driver, the app can start on a machine that has
    // neither a desktop session nor a sound device.
    const std::string environment = "DBUS_SESSION_BUS_ADDRESS=disabled: SDL_AUDIODRIVER=dummy ";
    // The app is asked for five frames; if it hangs instead, timeout ends it and returns 124,
    // which fails the status check.
    const Shell app = RunShell(environment + "timeout 120 " + Quoted(Root() / "usr/bin/kelo-app") + " --frames 5 --ble sim --data-dir "
        + Quoted(*folder / "data"));
    EXPECT_EQ(app.status, 0) << app.output;
    const std::string kelo = Quoted(Root() / "usr/bin/kelo");
    // The output of the inner command becomes one argument of decode, so a speed of 3 is encoded
    // and must be read back as 3.
    const Shell tool = RunShell(kelo + " decode \"$(" + kelo + " packet speed 3)\"");
    EXPECT_EQ(tool.status, 0) << tool.output;
    EXPECT_EQ(tool.output, "speed module 1: 3\n");
}

} // namespace
