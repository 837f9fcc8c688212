#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "tests/Support/EngineFixture.h"

using engine::Component;
using engine::GameObject;
using engine::Ref;

namespace {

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
    EXPECT_EQ(holder.seen, 42);
    Step();
    EXPECT_EQ(holder.seen, 0);
}

TEST_F(RefTest, NamesAnInterfaceOrABaseOfTheTarget)
{
    auto& greeter = world.CreateObject("g").AddComponent<Greeter>();
    Ref<IGreeter> asInterface(static_cast<IGreeter*>(&greeter));
    Ref<Component> asBase = Ref<Greeter>(greeter);
    EXPECT_EQ(asInterface->Greet(), 42);
    EXPECT_EQ(asBase.Get(), &greeter);
    EXPECT_FALSE(Ref<Holder>(nullptr));
    world.Destroy(greeter);
    world.FlushDestroyed();
    EXPECT_FALSE(asInterface);
    EXPECT_FALSE(asBase);
}
