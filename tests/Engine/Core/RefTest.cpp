/*
 * Checks that a Ref yields its object while that object exists and reads as absent from then on,
 * without ever dangling. The tests destroy objects and components, reuse their registry slots, run
 * two worlds side by side and end a world while handles to it remain. Destruction is deferred, so
 * a handle changes only at a flush, at the end of a frame or when its world ends.
 */
#include "Engine/Core/Ref.h"
#include "Engine/Core/Component.h"
#include "tests/Support/EngineFixture.h"

#include <memory>

using engine::Component;
using engine::GameObject;
using engine::Ref;

namespace {

// Not related to Component, so a Ref to it has to track the component that implements it.
struct IGreeter {
    virtual ~IGreeter() = default;
    virtual int Greet() const = 0;
};

class Greeter : public Component, public IGreeter {
public:
    int Greet() const override { return 42; }
};

class Holder : public Component {
public:
    Ref<Greeter> target;
    int seen = -1;

protected:
    // Seen stays -1 until the first Update, then holds 42 while the target exists and 0 once it is
    // gone; this tells "never ran" from "absent".
    void Update() override { seen = target ? target->Greet() : 0; }
};

using RefTest = testing_support::EngineFixture;

} // namespace

TEST_F(RefTest, ReadsAbsentOnceTargetIsDestroyedAtEndOfFrame)
{
    auto& greeter = world.CreateObject("g").AddComponent<Greeter>();
    Ref<Greeter> ref(greeter);
    Ref<GameObject> objectRef(greeter.GetGameObject());
    world.Destroy(greeter.GetGameObject());
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    world.FlushDestroyed();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_FALSE(objectRef);
    // Get reports an absent target as null, while Required and the arrow operator throw.
    EXPECT_THROW(ref.Required(), engine::MissingObjectError);
    EXPECT_THROW((void)ref->Greet(), engine::MissingObjectError);
}

TEST_F(RefTest, NeverResolvesToANewObjectInTheSameSlot)
{
    auto& first = world.CreateObject("first");
    Ref<GameObject> stale(first);
    world.Destroy(first);
    world.FlushDestroyed();
    // The freed registry slot is reused; the generation tells them apart.
    auto& second = world.CreateObject("second");
    // The test depends on this reuse: in a different slot the stale handle would be absent for a
    // simpler reason.
    EXPECT_EQ(second.Id().index, stale.Id().index);
    EXPECT_FALSE(stale);
    EXPECT_EQ(Ref<GameObject>(second).Get(), &second);
}

TEST_F(RefTest, ComponentHoldingRefSeesTargetGoAwayWithoutDangling)
{
    auto& holder = world.CreateObject("h").AddComponent<Holder>();
    auto& greeter = world.CreateObject("g").AddComponent<Greeter>();
    holder.target = greeter;
    Step();
    EXPECT_EQ(holder.seen, 42);
    world.Destroy(greeter);
    Step(); // destroyed at the end of this frame, after Update
    // The request came before this frame, yet Update still saw the target, as removal follows at
    // the frame's end. The next frame is the first to read 0.
    EXPECT_EQ(holder.seen, 42);
    Step();
    EXPECT_EQ(holder.seen, 0);
}

TEST_F(RefTest, NamesAnInterfaceOrABaseOfTheTarget)
{
    auto& greeter = world.CreateObject("g").AddComponent<Greeter>();
    // Built from a bare interface pointer, yet it must notice the component's destruction just as
    // a Ref to Greeter does.
    Ref<IGreeter> asInterface(static_cast<IGreeter*>(&greeter));
    Ref<Component> asBase = Ref<Greeter>(greeter);
    EXPECT_EQ(asInterface->Greet(), 42);
    EXPECT_EQ(asBase.Get(), &greeter);
    // A Ref made from null is simply absent and does not throw.
    EXPECT_FALSE(Ref<Holder>(nullptr));
    world.Destroy(greeter);
    world.FlushDestroyed();
    EXPECT_FALSE(asInterface);
    EXPECT_FALSE(asBase);
}

TEST_F(RefTest, TwoWorldsNeverSeeEachOthersObjects)
{
    engine::World other;
    auto& here = world.CreateObject("here").AddComponent<Greeter>();
    auto& there = other.CreateObject("there").AddComponent<Greeter>();
    // Both worlds are fresh: the two components sit in the same slot of their own registries.
    ASSERT_EQ(here.Id().index, there.Id().index);
    // Equal index and generation are the precondition of this test; only the world is left to tell
    // the two handles apart.
    ASSERT_EQ(here.Id().generation, there.Id().generation);

    const Ref<Greeter> toHere(here), toThere(there);
    EXPECT_EQ(toHere.Get(), &here);
    EXPECT_EQ(toThere.Get(), &there);
    EXPECT_FALSE(toHere == toThere);
    EXPECT_EQ(world.Objects().Resolve(here.Id()), &here);
    // An id resolves only in the registry that issued it. Without that rule this call would return
    // here, which has the same index and generation.
    EXPECT_EQ(world.Objects().Resolve(there.Id()), nullptr);
    EXPECT_EQ(other.Objects().Resolve(here.Id()), nullptr);

    other.Destroy(there);
    other.FlushDestroyed();
    EXPECT_FALSE(toThere);
    EXPECT_EQ(toHere.Get(), &here) << "a destruction in one world leaves the other's objects alone";
}

TEST_F(RefTest, ReadsAbsentOnceItsWorldEndsWhileAnotherLivesOn)
{
    // Two ways to end a world: Shutdown leaves the World object itself in place, whereas reset
    // also deletes it. Handles must read absent after either, so they cannot rely on the world
    // still being there.
    const struct {
        const char* name;
        void (*end)(std::unique_ptr<engine::World>&);
    } cases[] = {
        {"shut down", [](std::unique_ptr<engine::World>& doomed) { doomed->Shutdown(); }},
        {"destroyed", [](std::unique_ptr<engine::World>& doomed) { doomed.reset(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doomed = std::make_unique<engine::World>();
        auto& greeter = doomed->CreateObject("g").AddComponent<Greeter>();
        const Ref<Greeter> toDoomed(greeter);
        const Ref<GameObject> toDoomedObject(greeter.GetGameObject());
        // Lives in the fixture's world, to show that ending the other world does not touch it.
        auto& survivor = world.CreateObject("survivor").AddComponent<Greeter>();
        const Ref<Greeter> toSurvivor(survivor);

        c.end(doomed);
        EXPECT_FALSE(toDoomed);
        EXPECT_FALSE(toDoomedObject);
        EXPECT_EQ(toSurvivor.Get(), &survivor);

        // A new world hands out the same slots and generations again; the old handles stay absent.
        engine::World next;
        auto& newcomer = next.CreateObject("g").AddComponent<Greeter>();
        // Makes sure the new component really takes the old numbers, as the checks below would
        // prove nothing otherwise.
        ASSERT_EQ(newcomer.Id().index, toDoomed.Id().index);
        ASSERT_EQ(newcomer.Id().generation, toDoomed.Id().generation);
        EXPECT_FALSE(toDoomed);
        EXPECT_FALSE(toDoomedObject);
        EXPECT_EQ(next.Objects().Resolve(toDoomed.Id()), nullptr);
        // The fixture's world is shared by both cases, so the survivor is removed before the next
        // one starts.
        world.Destroy(survivor.GetGameObject());
        world.FlushDestroyed();
    }
}
