/*
 * Clicks the button twice, the second time in the middle of the press animation, and follows the
 * object's scale. The second click has to restart the clip from full size, not carry on from the
 * shrunken one.
 */
#include "Scenes/BrickLoader/Scripts/BrickLoaderReloadButton.h"

#include "Engine/Core/Animator.h"
#include "tests/Support/EngineFixture.h"

namespace kelo {
namespace {

class BrickLoaderReloadButtonTest : public testing_support::EngineFixture { };

TEST_F(BrickLoaderReloadButtonTest, EachClickPlaysThePressFromTheButtonsInitialScale)
{
    engine::GameObject& object = world.CreateObject("Reload Button");
    auto& animator = object.AddComponent<engine::Animator>();
    // Leaves the click as the one thing that can start the clip.
    animator.playOnEnable = false;
    engine::AnimationClip press {"Press",
        {{engine::AnimatedProperty::Scale,
            {{0, engine::Vec3(1)}, {0.2f, engine::Vec3(0.8f)}, {0.4f, engine::Vec3(1)}}}}};
    animator.AddClip(press);
    auto& button = object.AddComponent<BrickLoaderReloadButton>();
    Step();
    EXPECT_FALSE(animator.IsPlaying());

    button.OnClick();
    Step(12); // 0.2 s: fully pressed
    EXPECT_NEAR(object.GetTransform().LocalScale().x, 0.8f, 0.02f);
    button.OnClick();
    Step();
    EXPECT_TRUE(animator.IsPlaying());
    EXPECT_LT(animator.ClipTime(), 0.05f);
    EXPECT_GT(object.GetTransform().LocalScale().x, 0.95f);
    // 30 frames are 0.5 s, longer than the 0.4 s clip, so the scale ends at its last key.
    Step(30);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 1);
}

} // namespace
} // namespace kelo
