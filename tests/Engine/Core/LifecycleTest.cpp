/*
 * Pins down when each lifecycle callback of a component runs, and in what order across components.
 * Each Probe writes its calls into the fixture's journal and can then run a hook, which lets a
 * test create, destroy or throw from inside a callback. Tests drive the world by Step, SetActive,
 * SetEnabled or FlushDestroyed, then compare the drained journal with the exact expected lines.
 * Together they cover creation, activation, deferred destruction, failure in a callback and
 * shutdown.
 */
#include "Engine/Core/Component.h"
#include "tests/Support/EngineFixture.h"

#include <functional>
#include <string>
#include <vector>

using engine::Component;
using engine::GameObject;

namespace {

// Records every lifecycle call into a shared journal, as "name:Call".
class Probe : public Component {
public:
    // The journal is held by reference, so probes that share one list record their relative order.
    Probe(std::vector<std::string>& journal, std::string name) : _journal(journal), _name(std::move(name)) {}

    std::function<void()> onAwake, onStart, onUpdate, onDestroy;

protected:
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", {}); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void FixedUpdate() override { Note("FixedUpdate", {}); }
    void OnDisable() override { Note("OnDisable", {}); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

private:
    void Note(const char* call, const std::function<void()>& then)
    {
        // The entry is written before the hook runs, so whatever the hook causes, even an
        // exception, comes after the call's own line.
        _journal.push_back(_name + ":" + call);
        if (then)
            then();
    }

    std::vector<std::string>& _journal;
    std::string _name;
};

class Lifecycle : public testing_support::EngineFixture {
protected:
    // One fixed step per second keeps FixedUpdate out of the journals unless a test asks.
    void SetUp() override { world.GetTime().SetFixedDeltaTime(1.0); }

    Probe& AddProbe(const std::string& name, GameObject* parent = nullptr)
    {
        // Awake and OnEnable may already have run when this returns. A hook set on the returned
        // probe is too late for onAwake, but in time for onStart and onUpdate.
        return world.CreateObject(name, parent).AddComponent<Probe>(journal, name);
    }
    // Drains the journal, so each expectation covers only the calls since the previous Take.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    std::vector<std::string> journal;
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(Lifecycle, FirstFrameStartsInCreationOrderThenUpdates)
{
    AddProbe("a");
    AddProbe("b");
    // Awake and OnEnable run while the component is being added, one component at a time; no frame
    // is needed.
    EXPECT_EQ(Take(), (Lines{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
    world.GetTime().SetFixedDeltaTime(1.0 / 60.0);
    Step();
    // Phases run across all components: both Starts come before the first FixedUpdate, and both of
    // those before the first Update.
    EXPECT_EQ(Take(), (Lines{"a:Start", "b:Start", "a:FixedUpdate", "b:FixedUpdate", "a:Update", "b:Update"}));
}

TEST_F(Lifecycle, ObjectCreatedMidFrameStartsBeforeItsFirstUpdateNextFrame)
{
    auto& spawner = AddProbe("spawner");
    spawner.onUpdate = [&] {
        // Without this check a further "late" would be spawned in every frame.
        if (world.Find("late") == nullptr)
            AddProbe("late");
    };
    Step();
    EXPECT_EQ(Take(), (Lines{"spawner:Awake", "spawner:OnEnable", "spawner:Start", "spawner:Update", "late:Awake",
                             "late:OnEnable"}));
    Step();
    // The newcomer's Start comes ahead of all updates of the second frame, even that of the older
    // spawner.
    EXPECT_EQ(Take(), (Lines{"late:Start", "spawner:Update", "late:Update"}));
}

TEST_F(Lifecycle, ComponentCreatedInStartIsStartedInTheSamePhase)
{
    auto& first = AddProbe("first");
    // The Start phase picks up components added while it runs, so second also gets its Update in
    // this very frame.
    first.onStart = [&] { AddProbe("second"); };
    Step();
    const Lines lines = Take();
    const Lines expectedPrefix{"first:Awake", "first:OnEnable", "first:Start", "second:Awake", "second:OnEnable",
                               "second:Start", "first:Update", "second:Update"};
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 8), expectedPrefix);
}

TEST_F(Lifecycle, PendingDestructionNeverStartsOrUpdatesAgain)
{
    // Awake is deferred to the end of Instantiate, so the hook is in place before it runs.
    world.Instantiate({"doomed", [&](GameObject& root) {
                           root.AddComponent<Probe>(journal, "doomed").onAwake = [&] { world.Destroy(root); };
                       }});
    AddProbe("other");
    Step();
    Step();
    // Destroyed within its own Awake, doomed gets no OnEnable and therefore no OnDisable either.
    // Only OnDestroy follows, at the end of the first frame, after other has updated.
    EXPECT_EQ(Take(), (Lines{"doomed:Awake", "other:Awake", "other:OnEnable", "other:Start", "other:Update",
                             "doomed:OnDestroy", "other:Update"}));
}

TEST_F(Lifecycle, DestroyDuringUpdateOfLaterAndEarlierComponentsIsSafe)
{
    auto& a = AddProbe("a");
    auto& b = AddProbe("b");
    auto& c = AddProbe("c");
    Step();
    Take();
    // b destroys a (already updated) and c (not yet updated): c must not update this frame.
    bool done = false;
    b.onUpdate = [&] {
        // Limits the destruction to one frame; b itself lives on and updates again in the next.
        if (std::exchange(done, true))
            return;
        // This takes a's whole object, whereas the next call removes only the component c and not
        // its object. Both wait for the end of the frame, so a stays valid while b's hook runs.
        world.Destroy(a.GetGameObject());
        world.Destroy(c);
    };
    Step();
    EXPECT_EQ(Take(), (Lines{"a:Update", "b:Update", "c:OnDisable", "c:OnDestroy", "a:OnDisable", "a:OnDestroy"}));
    Step();
    EXPECT_EQ(Take(), (Lines{"b:Update"}));
    EXPECT_EQ(world.FindComponents<Probe>().size(), 1u);
}

TEST_F(Lifecycle, InactiveObjectAwakesWhenFirstActivatedAndTogglesEnable)
{
    auto& parent = world.CreateObject("parent");
    parent.SetActive(false);
    AddProbe("child", &parent);
    // Under an inactive parent even Awake is held back, and the frame stepped next does not change
    // that.
    EXPECT_TRUE(Take().empty());
    Step();
    EXPECT_TRUE(Take().empty());
    // Activation calls Awake and OnEnable at once, without waiting for a frame.
    parent.SetActive(true);
    EXPECT_EQ(Take(), (Lines{"child:Awake", "child:OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(Take(), (Lines{"child:OnDisable"}));
    // The child was switched off again before any frame ran, so its Start is still outstanding and
    // must not run here.
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, DisabledComponentDoesNotStartUntilEnabled)
{
    auto& probe = AddProbe("p");
    probe.SetEnabled(false);
    // Drops the Awake, OnEnable and OnDisable lines that adding and disabling the probe have
    // produced.
    Take();
    Step();
    EXPECT_TRUE(Take().empty());
    probe.SetEnabled(true);
    Step();
    // Start was only postponed: enabling brings OnEnable at once and Start in the next frame,
    // while Awake is not repeated.
    EXPECT_EQ(Take(), (Lines{"p:OnEnable", "p:Start", "p:Update"}));
}

TEST_F(Lifecycle, InstantiateAwakensOnlyAfterTheBuilderHasWiredTheTree)
{
    engine::Template tree{"root", [&](GameObject& root) {
                              root.AddComponent<Probe>(journal, "root");
                              journal.push_back("built child");
                              world.CreateObject("child", &root).AddComponent<Probe>(journal, "child");
                              journal.push_back("wired");
                          }};
    GameObject& copy = world.Instantiate(tree);
    // No Awake falls between "built child" and "wired", so callbacks can rely on the complete
    // tree. Afterwards each component gets its Awake and OnEnable as a pair, root before child.
    EXPECT_EQ(Take(), (Lines{"built child", "wired", "root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable"}));
    EXPECT_EQ(copy.Name(), "root");
    EXPECT_NE(copy.Find("child"), nullptr);
}

TEST_F(Lifecycle, OnDestroyThatDestroysAnotherObjectIsFlushedInTheSameFrame)
{
    auto& first = AddProbe("first");
    auto& second = AddProbe("second");
    // Adds to the pending destructions while they are being flushed; the single flush below must
    // carry on until none are left.
    first.onDestroy = [&] { world.Destroy(second.GetGameObject()); };
    Step();
    Take();
    world.Destroy(first.GetGameObject());
    world.FlushDestroyed();
    EXPECT_EQ(Take(), (Lines{"first:OnDisable", "first:OnDestroy", "second:OnDisable", "second:OnDestroy"}));
    EXPECT_TRUE(world.RootObjects().empty());
}

TEST_F(Lifecycle, ExceptionInUpdateIsLoggedAndOtherComponentsGoOn)
{
    auto& failing = AddProbe("failing");
    AddProbe("next");
    failing.onUpdate = [] { throw std::runtime_error("boom"); };
    // The expected error is announced before the frame that raises it.
    log.ExpectError("Update of \"failing\" failed: boom");
    Step();
    // The last entry belongs to the component after the failing one, which proves the exception
    // did not end the update loop.
    EXPECT_EQ(Take().back(), "next:Update");
    EXPECT_TRUE(log.Contains("Update of \"failing\" failed: boom"));
}

TEST_F(Lifecycle, ShutdownTearsDownEverything)
{
    // Surviving screen loads does not protect an object from Shutdown.
    AddProbe("a").GetGameObject().SetSurvivesLoads(true);
    AddProbe("b");
    Take();
    world.Shutdown();
    EXPECT_EQ(Take(), (Lines{"a:OnDisable", "a:OnDestroy", "b:OnDisable", "b:OnDestroy"}));
}
