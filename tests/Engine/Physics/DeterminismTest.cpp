#include "Engine/Core/FrameRunner.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "tests/Support/ArmAndBlocksScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// FNV-1a over the exact bits of every pose of the scene after `steps` fixed steps.
std::uint64_t PoseHash(int steps, float blockOffset = 0)
{
    engine::World world;
    engine::FrameRunner runner(world);
    engine::PhysicsWorld physics(world);
    testing_support::ArmAndBlocksScene scene(world, 20, blockOffset);
    for (int i = 0; i < steps; ++i) {
        scene.Command(i);
        runner.Step(0.01);
    }
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&](const auto& value) {
        unsigned char bytes[sizeof(value)];
        std::memcpy(bytes, &value, sizeof(value));
        for (unsigned char byte : bytes)
            hash = (hash ^ byte) * 1099511628211ull;
    };
    for (const auto* joint : scene.joints)
        mix(joint->JointPosition());
    for (const auto* block : scene.blocks) {
        mix(block->GetTransform().Position());
        mix(block->GetTransform().Rotation());
    }
    world.Shutdown();
    return hash;
}

TEST(PhysicsDeterminismTest, SameCommandsGiveTheSamePosesBitForBit)
{
    const std::uint64_t first = PoseHash(300);
    EXPECT_EQ(PoseHash(300), first);
    // The hash sees a tenth of a millimetre at the start.
    EXPECT_NE(PoseHash(300, 0.0001f), first);
}

} // namespace
