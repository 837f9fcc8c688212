#include "Engine/Core/Animator.h"
#include "tests/Support/EngineFixture.h"

#include <glm/gtx/string_cast.hpp>

#include <stdexcept>

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::Animator;
using engine::Vec3;

namespace {

// A press: the scale dips to 0.8 at 0.1 s and is back at 0.2 s, while the object rises by
// 1 along y and comes back, and turns 20 degrees about z.
AnimationClip Press()
{
    return AnimationClip {"Press",
        {
            {AnimatedProperty::Scale, {{0, Vec3(1)}, {0.1f, Vec3(0.8f)}, {0.2f, Vec3(1)}}},
            {AnimatedProperty::Position, {{0, Vec3(0)}, {0.1f, Vec3(0, 1, 0)}, {0.2f, Vec3(0)}}},
            {AnimatedProperty::EulerAngles, {{0, Vec3(0)}, {0.2f, Vec3(0, 0, 20)}}},
        }};
}

// A shake that sways along x and loops.
AnimationClip Shake()
{
    return AnimationClip {
        "Shake", {{AnimatedProperty::Position, {{0, Vec3(0)}, {0.5f, Vec3(2, 0, 0)}, {1, Vec3(0)}}}}, true};
}

void ExpectNear(Vec3 actual, Vec3 expected)
{
    EXPECT_NEAR(glm::distance(actual, expected), 0, 1e-4f)
        << glm::to_string(actual) << " expected " << glm::to_string(expected);
}

class AnimatorTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        object.GetTransform().SetLocalPosition(kBase);
        object.GetTransform().SetLocalScale(Vec3(2));
        animator.playOnEnable = false;
        animator.AddClip(Press());
        animator.AddClip(Shake());
    }
    Vec3 Position() const { return object.GetTransform().LocalPosition(); }
    float ScaleX() const { return object.GetTransform().LocalScale().x; }
    float TurnZ() const { return object.GetTransform().LocalEulerAngles().z; }

    static constexpr Vec3 kBase {5, 0, 0};
    engine::GameObject& object = world.CreateObject("Button");
    Animator& animator = object.AddComponent<Animator>();
};

TEST_F(AnimatorTest, PlaysTracksRelativeToThePoseItStartedFromInGameTime)
{
    Step(); // started; nothing plays before Play
    ExpectNear(Position(), kBase);
    animator.Play();
    EXPECT_EQ(animator.CurrentClip()->name, "Press");
    struct Moment {
        double after; // seconds of game time since Play
        float y, scale, turn;
    };
    const Moment moments[] = {{0.05, 0.5f, 1.8f, 5}, {0.1, 1, 1.6f, 10}, {0.15, 0.5f, 1.8f, 15}, {0.2, 0, 2, 20}};
    double elapsed = 0;
    for (const Moment& m : moments) {
        Step(1, m.after - elapsed);
        elapsed = m.after;
        SCOPED_TRACE(m.after);
        ExpectNear(Position(), kBase + Vec3(0, m.y, 0));
        EXPECT_NEAR(ScaleX(), m.scale, 1e-4f);
        EXPECT_NEAR(TurnZ(), m.turn, 1e-3f);
    }
    EXPECT_FALSE(animator.IsPlaying()) << "ran to its end";
    Step(1, 0.1);
    EXPECT_NEAR(TurnZ(), 20, 1e-3f) << "holds the last keys";

    // Game time, not wall time: at half speed 0.1 s of frames is 0.05 s of the clip.
    world.GetTime().SetTimeScale(0.5f);
    object.GetTransform().SetLocalEulerAngles(Vec3(0));
    animator.Play();
    Step(1, 0.1);
    ExpectNear(Position(), kBase + Vec3(0, 0.5f, 0));
}

TEST_F(AnimatorTest, PlayRestartsFromTheStartWithoutPilingUpAndStopRestoresThePose)
{
    Step();
    animator.Play("Press");
    Step(1, 0.1);
    EXPECT_NEAR(ScaleX(), 1.6f, 1e-4f);
    animator.Play(); // pressed again mid-animation
    EXPECT_NEAR(animator.ClipTime(), 0, 1e-6f);
    EXPECT_NEAR(ScaleX(), 2, 1e-4f) << "starts again from the original pose, not the dipped one";
    Step(1, 0.1);
    EXPECT_NEAR(ScaleX(), 1.6f, 1e-4f);

    animator.Play("Shake");
    Step(5, 0.25); // loops: a quarter into its second round
    EXPECT_TRUE(animator.IsPlaying());
    ExpectNear(Position(), kBase + Vec3(1, 0, 0));
    animator.Stop();
    ExpectNear(Position(), kBase);
    EXPECT_NEAR(ScaleX(), 2, 1e-4f);
    EXPECT_THROW(animator.Play("Wobble"), std::invalid_argument);
    ExpectNear(Position(), kBase);
}

TEST_F(AnimatorTest, SwitchingOffPutsTheObjectBackAndSwitchingOnPlaysFromTheStart)
{
    animator.playOnEnable = true;
    animator.Play("Shake");
    Step(2, 0.25);
    ExpectNear(Position(), kBase + Vec3(2, 0, 0));
    animator.SetEnabled(false);
    ExpectNear(Position(), kBase);
    Step(1, 0.25);
    ExpectNear(Position(), kBase); // an animator switched off moves nothing

    animator.SetEnabled(true);
    EXPECT_TRUE(animator.IsPlaying());
    EXPECT_EQ(animator.CurrentClip()->name, "Shake");
    EXPECT_NEAR(animator.ClipTime(), 0, 1e-6f);
    Step(1, 0.25);
    ExpectNear(Position(), kBase + Vec3(1, 0, 0));
}

} // namespace
