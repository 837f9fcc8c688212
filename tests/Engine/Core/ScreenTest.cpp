/*
 * Tests how the world swaps one screen's objects for another's. SetUp registers two builders: One
 * makes a survivor and an ordinary panel, Two a single object. The tests load them between frames,
 * from inside an Update and under an unknown name, then look at which objects are alive and which
 * screen is active.
 */
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "tests/Support/EngineFixture.h"

using engine::Component;
using engine::GameObject;
using engine::Ref;

namespace {

class Marker : public Component {
public:
    int starts = 0;
    int destroys = 0;
    Ref<Component> buddy;

protected:
    void Start() override { ++starts; }
};

class ScreenTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        world.Screens().Register("One", [](engine::World& w) {
            auto& link = w.CreateObject("Link").AddComponent<Marker>();
            link.GetGameObject().SetSurvivesLoads(true);
            auto& panel = w.CreateObject("Panel").AddComponent<Marker>();
            panel.buddy = link; // wired after creation, before any Awake
        });
        world.Screens().Register("Two", [](engine::World& w) { w.CreateObject("Other").AddComponent<Marker>(); });
    }
};

class Loader : public Component {
public:
    std::string target;

protected:
    // Asks for the load while the world is still updating components, the case in which the swap
    // has to wait for the frame's end.
    void Update() override { GetWorld().LoadScreen(target); }
};

} // namespace

TEST_F(ScreenTest, LoadReplacesObjectsButKeepsSurvivors)
{
    ASSERT_TRUE(world.LoadScreen("One"));
    Step();
    // A Ref turns false once its object is destroyed, so it can be checked after the load, where a
    // plain pointer would dangle.
    Ref<GameObject> link(world.Find("Link"));
    Ref<GameObject> panel(world.Find("Panel"));
    ASSERT_TRUE(link && panel);
    EXPECT_EQ(world.ActiveScreen(), "One");

    ASSERT_TRUE(world.LoadScreen("Two"));
    // No Step has run since the call: outside a frame the swap takes effect at once.
    EXPECT_TRUE(link);
    EXPECT_FALSE(panel);
    EXPECT_NE(world.Find("Other"), nullptr);
    EXPECT_EQ(world.ActiveScreen(), "Two");
    Step();
    EXPECT_EQ(world.Find("Other")->GetComponent<Marker>()->starts, 1);
    EXPECT_EQ(link->GetComponent<Marker>()->starts, 1) << "a survivor does not start again";
}

TEST_F(ScreenTest, LoadRequestedInsideAFrameHappensAtItsEnd)
{
    world.LoadScreen("One");
    auto& loader = world.CreateObject("Loader").AddComponent<Loader>();
    loader.target = "Two";
    Ref<GameObject> panel(world.Find("Panel"));
    Step();
    EXPECT_FALSE(panel);
    EXPECT_EQ(world.ActiveScreen(), "Two");
    // The loader is no survivor, so the load it asked for removes it too.
    EXPECT_EQ(world.Find("Loader"), nullptr);
}

TEST_F(ScreenTest, UnknownScreenIsRefusedAndLogged)
{
    world.LoadScreen("One");
    log.ExpectError("unknown screen \"Nope\"");
    EXPECT_FALSE(world.LoadScreen("Nope"));
    EXPECT_EQ(world.ActiveScreen(), "One");
    EXPECT_NE(world.Find("Panel"), nullptr);
}
