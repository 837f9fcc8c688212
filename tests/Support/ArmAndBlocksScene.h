/*
 * Builds a repeatable physics load and moves it. The constructor lays out the desk, then two
 * chains through AddChain, then the blocks, while collecting pointers to the driven joints and the
 * blocks. Command then sets each joint's target from the step number alone, so equal step numbers
 * give equal commands. The world owns the objects, and the scene must not be used after they are
 * gone.
 */
#pragma once

#include "Engine/Core/World.h"
#include "Engine/Physics/ArticulationBody.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Rigidbody.h"

#include <cmath>
#include <vector>

namespace testing_support {

// A desk, an arm of four driven revolute links (turntable, shoulder, elbow, wrist; about 0.25 m
// tall), a second module of two driven links beside it, and `blocks` 2 cm blocks dropped
// around them: the load of a physics screen, in metres.
struct ArmAndBlocksScene {
    // Filled in chain order, the four arm joints and then the two of the module; Command takes
    // each joint's phase from this index.
    std::vector<engine::ArticulationBody*> joints;
    std::vector<engine::GameObject*> blocks;

    struct Link {
        const char* name;
        engine::Vec3 offset; // from the previous link
        engine::Vec3 axis;
        engine::Vec3 size;
    };

    ArmAndBlocksScene(engine::World& world, int blockCount, float blockOffset = 0)
    {
        engine::GameObject& desk = world.CreateObject("Desk");
        // Half the desk's thickness of 0.05 below zero, which puts its top face at y = 0.
        desk.GetTransform().SetPosition({0, -0.025f, 0});
        desk.AddComponent<engine::BoxCollider>(engine::Vec3(0.8f, 0.05f, 0.6f));

        engine::GameObject& base = world.CreateObject("Arm");
        base.AddComponent<engine::ArticulationBody>();
        base.AddComponent<engine::BoxCollider>(engine::Vec3(0.08f, 0.02f, 0.08f)).SetCenter({0, 0.01f, 0});
        // Each offset equals the height of the part below, so the links stack without gaps: 0.02
        // for the base, then 0.03, 0.09 and 0.08. With the hand's 0.04 the arm reaches 0.26 m.
        const Link links[] = {
            {"Turntable", {0, 0.02f, 0}, {0, 1, 0}, {0.06f, 0.03f, 0.06f}},
            {"Upper arm", {0, 0.03f, 0}, {0, 0, 1}, {0.02f, 0.09f, 0.02f}},
            {"Forearm", {0, 0.09f, 0}, {0, 0, 1}, {0.02f, 0.08f, 0.02f}},
            {"Hand", {0, 0.08f, 0}, {0, 0, 1}, {0.03f, 0.04f, 0.03f}},
        };
        AddChain(world, base, links);

        engine::GameObject& module = world.CreateObject("Module");
        module.GetTransform().SetPosition({0.2f, 0, 0});
        module.AddComponent<engine::ArticulationBody>();
        module.AddComponent<engine::BoxCollider>(engine::Vec3(0.05f, 0.02f, 0.05f)).SetCenter({0, 0.01f, 0});
        const Link moduleLinks[] = {
            {"Module shoulder", {0, 0.03f, 0}, {0, 0, 1}, {0.02f, 0.06f, 0.02f}},
            {"Module elbow", {0, 0.06f, 0}, {0, 0, 1}, {0.02f, 0.05f, 0.02f}},
        };
        AddChain(world, module, moduleLinks);

        for (int i = 0; i < blockCount; ++i) {
            // The blocks form a widening spiral, 0.7 radians and 4 mm further out each time: block
            // 10 sits at 7 radians and a radius of 0.1 m. Heights cycle through five levels from
            // 0.02 to 0.06 m, so even the lowest block starts 1 cm clear of the desk. blockOffset
            // shifts them along x only.
            const float angle = 0.7f * static_cast<float>(i);
            const float radius = 0.06f + 0.004f * static_cast<float>(i);
            engine::GameObject& block = world.CreateObject("Block");
            block.GetTransform().SetPosition({radius * std::cos(angle) + blockOffset,
                0.02f + 0.01f * static_cast<float>(i % 5), radius * std::sin(angle)});
            block.GetTransform().SetEulerAngles({0, 17.0f * static_cast<float>(i), 0});
            block.AddComponent<engine::BoxCollider>(engine::Vec3(0.02f));
            block.AddComponent<engine::Rigidbody>().SetMass(0.01f);
            blocks.push_back(&block);
        }
    }

    // The base must already carry its ArticulationBody, as it is the root of the chain. N is
    // deduced from the array, so chains of different lengths share this code.
    template <std::size_t N> void AddChain(engine::World& world, engine::GameObject& base, const Link (&links)[N])
    {
        engine::GameObject* parent = &base;
        for (const Link& link : links) {
            engine::GameObject& object = world.CreateObject(link.name, parent);
            object.GetTransform().SetLocalPosition(link.offset);
            // Raising the box by half its height leaves the link's origin, where the joint turns,
            // at its lower end.
            object.AddComponent<engine::BoxCollider>(link.size).SetCenter({0, link.size.y / 2, 0});
            auto& body = object.AddComponent<engine::ArticulationBody>();
            body.SetJointAxis(link.axis);
            body.SetMass(0.05f);
            engine::ArticulationDrive drive;
            drive.lowerLimit = -90;
            drive.upperLimit = 90;
            drive.stiffness = 20;
            drive.forceLimit = 2;
            body.SetDrive(drive);
            joints.push_back(&body);
            // The next link hangs from this one, which makes its offset relative to it.
            parent = &object;
        }
    }

    // Swings the arm through the blocks: every joint follows its own slow sine.
    void Command(int step) const
    {
        const float t = 0.01f * static_cast<float>(step);
        for (std::size_t j = 0; j < joints.size(); ++j) {
            const float phase = static_cast<float>(j) * 0.9f;
            // The velocity is the derivative of the target, 60 times 1.5 giving 90, so both
            // describe one motion if a step lasts 0.01 s. Targets stay within 60 degrees, inside
            // the drive limits of 90. At step 0, joint 0 gets target 0 and velocity 90, while
            // joint 1 with phase 0.9 gets about 47.
            joints[j]->SetDriveTarget(60 * std::sin(1.5f * t + phase));
            joints[j]->SetDriveTargetVelocity(90 * std::cos(1.5f * t + phase));
        }
    }
};

} // namespace testing_support
