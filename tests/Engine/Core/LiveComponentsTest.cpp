/*
 * Checks that the world's LiveComponents query returns the enabled components of a type, on active
 * objects, in creation order. Tags turns a query result into a list of names, so each test can
 * change the world and compare the whole list at once. The tests move components in and out of the
 * live set by enabling, activating, destroying and loading screens.
 */
#include "Engine/Core/Component.h"
#include "tests/Support/EngineFixture.h"

#include <string>
#include <vector>

using engine::Component;
using engine::GameObject;

namespace {

class Tagged : public Component {
public:
    explicit Tagged(std::string tag)
        : tag(std::move(tag))
    {
    }
    std::string tag;
};
// Derived from Tagged, so it must turn up in queries for either type.
class SpecialTagged : public Tagged {
public:
    using Tagged::Tagged;
};
class Other : public Component { };

// T must have a tag member, so this works for Tagged and types derived from it but not for Other.
template <typename T> std::vector<std::string> Tags(engine::World& world)
{
    std::vector<std::string> tags;
    for (T* component : world.LiveComponents<T>())
        tags.push_back(component->tag);
    return tags;
}

using Names = std::vector<std::string>;

class LiveComponents : public testing_support::EngineFixture { };

} // namespace

TEST_F(LiveComponents, FollowEnableActivateAndDestroyInCreationOrder)
{
    GameObject& parent = world.CreateObject("parent");
    auto& a = parent.AddComponent<Tagged>("a");
    auto& b = world.CreateObject("b", &parent).AddComponent<SpecialTagged>("b");
    auto& c = world.CreateObject("c").AddComponent<Tagged>("c");
    world.CreateObject("other").AddComponent<Other>();
    // The query for the base type mixes in the derived b at its creation place and leaves out
    // Other.
    EXPECT_EQ(Tags<Tagged>(world), (Names {"a", "b", "c"}));
    EXPECT_EQ(Tags<SpecialTagged>(world), (Names {"b"}));
    EXPECT_EQ(world.LiveComponents<Other>().size(), 1u);

    a.SetEnabled(false);
    EXPECT_EQ(Tags<Tagged>(world), (Names {"b", "c"}));
    // Back in its creation place, not at the end.
    a.SetEnabled(true);
    EXPECT_EQ(Tags<Tagged>(world), (Names {"a", "b", "c"}));

    // Takes out a, which sits on the parent itself, and also b on the child object.
    parent.SetActive(false);
    EXPECT_EQ(Tags<Tagged>(world), (Names {"c"}));
    EXPECT_TRUE(Tags<SpecialTagged>(world).empty());
    parent.SetActive(true);
    EXPECT_EQ(Tags<Tagged>(world), (Names {"a", "b", "c"}));

    // Waiting for destruction is no longer live; after the flush it is gone for good.
    world.Destroy(b.GetGameObject());
    EXPECT_EQ(Tags<Tagged>(world), (Names {"a", "c"}));
    world.FlushDestroyed();
    // Destroys the component alone, unlike b above, which went with its object.
    world.Destroy(c);
    world.FlushDestroyed();
    EXPECT_EQ(Tags<Tagged>(world), (Names {"a"}));
    EXPECT_TRUE(Tags<SpecialTagged>(world).empty());
}

TEST_F(LiveComponents, TypeFirstAskedForLateStillSeesEarlierComponents)
{
    world.CreateObject("x").AddComponent<Tagged>("x");
    GameObject& hidden = world.CreateObject("hidden");
    hidden.SetActive(false);
    // Added to an inactive object, so it exists but is not live until the object is activated.
    hidden.AddComponent<SpecialTagged>("y");
    EXPECT_EQ(Tags<SpecialTagged>(world), Names {});
    hidden.SetActive(true);
    EXPECT_EQ(Tags<SpecialTagged>(world), (Names {"y"}));
    // This is the first query for Tagged in this test, after both components were created; it
    // still has to find them in creation order.
    EXPECT_EQ(Tags<Tagged>(world), (Names {"x", "y"}));
}

TEST_F(LiveComponents, UnloadingAScreenLeavesOnlySurvivorsAndLaterOnesKeepOrder)
{
    world.Screens().Register("one", [](engine::World& w) {
        // Three components per screen give the order check something to get wrong.
        for (int i = 0; i < 3; ++i)
            w.CreateObject("o").AddComponent<Tagged>("one" + std::to_string(i));
    });
    world.Screens().Register("two", [](engine::World& w) { w.CreateObject("t").AddComponent<Tagged>("two"); });
    GameObject& keeper = world.CreateObject("keeper");
    keeper.AddComponent<Tagged>("keeper");
    // Without this mark the keeper would go with the first screen load.
    keeper.SetSurvivesLoads(true);
    ASSERT_TRUE(world.LoadScreen("one"));
    EXPECT_EQ(Tags<Tagged>(world), (Names {"keeper", "one0", "one1", "one2"}));
    ASSERT_TRUE(world.LoadScreen("two"));
    // The old screen's components leave the live set as soon as the load returns, before any frame
    // is stepped.
    EXPECT_EQ(Tags<Tagged>(world), (Names {"keeper", "two"}));
    Step();
    // After a whole frame the general search finds just the keeper and "two" as well.
    EXPECT_EQ(world.FindComponents<Tagged>().size(), 2u);
}
