/*
 * Checks the object tree and the rotation maths beneath it. The Hierarchy tests build small trees
 * in the fixture's world and cover sibling order, searches by component and by name, the effect of
 * inactive objects, and what happens to a transform when its parent changes. The remaining tests
 * need no world: they pin down the Euler angle convention, the round trip through quaternions,
 * angle normalisation and look rotations.
 */
#include "Engine/Core/Component.h"
#include "tests/Support/EngineFixture.h"

#include <glm/gtc/epsilon.hpp>

using engine::GameObject;
using engine::Vec3;

namespace {

// Two empty types, so that a lookup by type has something to tell apart.
class Tag : public engine::Component {};
class OtherTag : public engine::Component {};

using Hierarchy = testing_support::EngineFixture;

std::vector<std::string> Names(const GameObject& parent)
{
    std::vector<std::string> names;
    for (auto* child : parent.Children())
        names.push_back(child->Name());
    return names;
}

::testing::AssertionResult Near(Vec3 a, Vec3 b)
{
    // Passes only if each axis is within 1e-4; the failure text prints both vectors.
    if (glm::all(glm::epsilonEqual(a, b, 1e-4f)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << "," << a.y << "," << a.z << ") vs (" << b.x << "," << b.y
                                         << "," << b.z << ")";
}

} // namespace

TEST_F(Hierarchy, SiblingIndexMovesAndClamps)
{
    auto& root = world.CreateObject("root");
    for (const char* name : {"a", "b", "c", "d"})
        world.CreateObject(name, &root);
    // Moving d from place 3 to 1 shifts b and c back by one and leaves a in front.
    root.Find("d")->SetSiblingIndex(1);
    EXPECT_EQ(Names(root), (std::vector<std::string>{"a", "d", "b", "c"}));
    root.Find("a")->SetAsLastSibling();
    EXPECT_EQ(Names(root), (std::vector<std::string>{"d", "b", "c", "a"}));
    // A negative index clamps to the first place, and 99 below clamps to the last.
    root.Find("c")->SetSiblingIndex(-5);
    EXPECT_EQ(Names(root), (std::vector<std::string>{"c", "d", "b", "a"}));
    root.Find("c")->SetSiblingIndex(99);
    EXPECT_EQ(Names(root), (std::vector<std::string>{"d", "b", "a", "c"}));
    EXPECT_EQ(root.Find("a")->SiblingIndex(), 2);
}

TEST_F(Hierarchy, FindsComponentsOnSelfChildrenAndParents)
{
    auto& root = world.CreateObject("root");
    auto& mid = world.CreateObject("mid", &root);
    auto& leaf = world.CreateObject("leaf", &mid);
    auto& hidden = world.CreateObject("hidden", &root);
    auto& rootTag = root.AddComponent<Tag>();
    auto& leafOther = leaf.AddComponent<OtherTag>();
    auto& hiddenOther = hidden.AddComponent<OtherTag>();
    // Hidden by its own flag, so the searches below skip it unless they pass true to include
    // inactive objects.
    hidden.SetActive(false);

    EXPECT_EQ(leaf.GetComponentInParent<Tag>(), &rootTag);
    EXPECT_EQ(root.GetComponentInChildren<OtherTag>(), &leafOther);
    EXPECT_EQ(root.GetComponentsInChildren<OtherTag>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<OtherTag>(true).size(), 2u);
    // The search covers the object it starts from, not just what lies beneath it.
    EXPECT_EQ(hidden.GetComponentInChildren<OtherTag>(true), &hiddenOther);
    // On an object, Find takes a path from its direct children, so "leaf" alone finds nothing. The
    // world's Find does reach a nested object by its bare name, but passes over inactive ones.
    EXPECT_EQ(root.Find("mid/leaf"), &leaf);
    EXPECT_EQ(root.Find("leaf"), nullptr);
    EXPECT_EQ(world.Find("hidden"), nullptr);
    EXPECT_EQ(world.Find("leaf"), &leaf);
    EXPECT_FALSE(leaf.ActiveInHierarchy() == false);
    // Deactivating a parent leaves the child's own flag set and changes only its effective state.
    mid.SetActive(false);
    EXPECT_TRUE(leaf.ActiveSelf());
    EXPECT_FALSE(leaf.ActiveInHierarchy());
}

TEST_F(Hierarchy, ReparentKeepsWorldPoseOrLocalOnRequest)
{
    auto& parent = world.CreateObject("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    auto& child = world.CreateObject("child");
    child.GetTransform().SetPosition({10, 0, 5});

    child.SetParent(&parent);
    EXPECT_TRUE(Near(child.GetTransform().Position(), {10, 0, 5}));
    // +90 about y turns local +x into world -z... so world (10,0,5) is local (-2.5, 0, 0).
    EXPECT_TRUE(Near(child.GetTransform().LocalPosition(), {-2.5f, 0, 0}));
    // To keep a world scale of 1 under a parent scaled by 2, the local scale has to become 0.5.
    EXPECT_TRUE(Near(child.GetTransform().LossyScale(), {1, 1, 1}));

    // Passing false keeps the local values instead of the world pose. With no parent left, the
    // local position (-2.5, 0, 0) becomes the world position, so the child jumps.
    child.SetParent(nullptr, false);
    EXPECT_TRUE(Near(child.GetTransform().Position(), {-2.5f, 0, 0}));
}

TEST_F(Hierarchy, ReparentUnderOwnDescendantIsRefused)
{
    auto& a = world.CreateObject("a");
    auto& b = world.CreateObject("b", &a);
    // Putting a under its own child would close a loop. The call changes neither parent and does
    // not throw.
    a.SetParent(&b);
    EXPECT_EQ(b.Parent(), &a);
    EXPECT_EQ(a.Parent(), nullptr);
}

struct EulerCase {
    Vec3 euler;
    Vec3 forward;
};

class EulerConvention : public ::testing::TestWithParam<EulerCase> {};

// Left-handed, y up: +90 yaw turns forward (+z) to +x; +90 pitch turns it to -y.
TEST_P(EulerConvention, RotatesForwardAndRoundTrips)
{
    const auto& param = GetParam();
    const engine::Quat q = engine::EulerToQuat(param.euler);
    EXPECT_TRUE(Near(q * Vec3(0, 0, 1), param.forward));
    const engine::Quat back = engine::EulerToQuat(engine::QuatToEuler(q));
    // q and -q are the same rotation, so the round trip may return either; the absolute dot
    // product is 1 for both.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f);
}

// For {30, 45, 60}, pitch gives y = -sin 30 = -0.5 and leaves cos 30 = 0.866 in the horizontal
// plane, which yaw 45 splits into 0.612 on x and on z. Roll turns about the forward axis and so
// does not show. A pitch of -90 is the degenerate case where yaw and roll share an axis.
INSTANTIATE_TEST_SUITE_P(Cases, EulerConvention,
                         ::testing::Values(EulerCase{{0, 90, 0}, {1, 0, 0}}, EulerCase{{90, 0, 0}, {0, -1, 0}},
                                           EulerCase{{0, 0, 90}, {0, 0, 1}}, EulerCase{{30, 45, 60}, {0.612372f, -0.5f, 0.612372f}},
                                           EulerCase{{-90, 10, 0}, {0, 1, 0}}, EulerCase{{0, -45, 0}, {-0.707107f, 0, 0.707107f}}));

TEST(Math, QuatToEulerNormalisesAnglesAndLookAtFacesTarget)
{
    const Vec3 euler = engine::QuatToEuler(engine::EulerToQuat({0, -90, 0}));
    // Angles come back in the range from 0 up to 360, so -90 reads as 270.
    EXPECT_NEAR(euler.y, 270.0f, 1e-3f);
    EXPECT_NEAR(engine::NormalizeAngle(-30), 330.0f, 1e-4f);
    EXPECT_NEAR(engine::NormalizeAngle(720), 0.0f, 1e-4f);
    const engine::Quat look = engine::LookRotation({1, 0, 0});
    EXPECT_TRUE(Near(look * Vec3(0, 0, 1), {1, 0, 0}));
    // With no up vector given, up stays +y.
    EXPECT_TRUE(Near(look * Vec3(0, 1, 0), {0, 1, 0}));
}
