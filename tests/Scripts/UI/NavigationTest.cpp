/*
 * Checks the two ways out of a screen: OpenURL handing an address to the browser, and SceneLoader
 * replacing the current screen. The link tests install a launcher that records addresses in place
 * of a browser, then compare the result, the recorded calls and the log. The screen tests register
 * two small screens, load the first, and look objects up by name to see what a load removed or
 * kept.
 */
#include "Engine/Core/IUrlLauncher.h"
#include "Scripts/UI/OpenURL.h"
#include "Scripts/UI/SceneLoader.h"

#include "tests/Support/EngineFixture.h"

#include <string>
#include <vector>

namespace kelo {
namespace {

class RecordingLauncher : public engine::IUrlLauncher {
public:
    // The address is recorded even when the launch is set to fail, so a test can tell a refused
    // address from a failed start.
    bool Launch(const std::string& url) override
    {
        launched.push_back(url);
        return succeeds;
    }

    std::vector<std::string> launched;
    bool succeeds = true;
};

class OpenURLTest : public testing_support::EngineFixture {
protected:
    RecordingLauncher launcher;
    // Declared after the launcher, so it is destroyed first and the installation never outlives
    // the object it refers to.
    engine::Connection installed = world.Systems().launcher.Install(launcher);
    OpenURL& link = world.CreateObject("Help").AddComponent<OpenURL>();
};

TEST_F(OpenURLTest, HandsOnlyWebAddressesToTheBrowser)
{
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.org/help", true},
        {"HTTP://example.org", true},
        {"http://example.org/a?b=c#d", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"-https://example.org", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that the count below is 0 or 1 for this address alone.
        launcher.launched.clear();
        EXPECT_EQ(link.Open(c.url), c.opened) << c.url;
        EXPECT_EQ(launcher.launched.size(), c.opened ? 1u : 0u) << c.url;
        // The log keeps lines from earlier cases, so the whole message with the quoted address is
        // searched for, which ties it to this case.
        const std::string refusal
            = std::string("OpenURL: refused \"") + c.url + "\": only http and https addresses are opened";
        EXPECT_EQ(log.Contains(refusal), !c.opened) << c.url;
    }
}

TEST_F(OpenURLTest, ReportsABrowserThatDidNotStart)
{
    launcher.succeeds = false;
    EXPECT_FALSE(link.Open("https://example.org"));
    // The first attempt fails in the launcher; after this reset the second finds no launcher
    // installed. Open must return false both times.
    installed.Reset();
    EXPECT_FALSE(link.Open("https://example.org"));
    EXPECT_TRUE(log.Contains("OpenURL: no browser to open https://example.org"));
}

class SceneLoaderTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        world.Screens().Register("First", [](engine::World& target) {
            target.CreateObject("Only On First").AddComponent<SceneLoader>().sceneName = "Second";
        });
        world.Screens().Register("Second", [](engine::World& target) { target.CreateObject("Only On Second"); });
        world.LoadScreen("First");
        world.CreateObject("Kept").SetSurvivesLoads(true);
    }
};

TEST_F(SceneLoaderTest, ReplacesTheScreenKeepingOnlySurvivors)
{
    Step();
    // An assertion that stops the test here, since the checks below mean nothing if the load was
    // not accepted. They are made after a further frame.
    ASSERT_TRUE(world.Find("Only On First")->GetComponent<SceneLoader>()->LoadScene());
    Step();
    EXPECT_EQ(world.ActiveScreen(), "Second");
    EXPECT_EQ(world.Find("Only On First"), nullptr);
    EXPECT_NE(world.Find("Only On Second"), nullptr);
    EXPECT_NE(world.Find("Kept"), nullptr);
}

TEST_F(SceneLoaderTest, AnUnknownScreenIsReportedAndNothingChanges)
{
    // The fixture fails on unexpected error lines, so this one is announced before LoadScene logs
    // it.
    log.ExpectError("unknown screen \"Nowhere\"");
    auto& loader = *world.Find("Only On First")->GetComponent<SceneLoader>();
    loader.sceneName = "Nowhere";
    EXPECT_FALSE(loader.LoadScene());
    // A frame runs so that a load wrongly left pending would show up in the active screen.
    Step();
    EXPECT_EQ(world.ActiveScreen(), "First");
}

} // namespace
} // namespace kelo
