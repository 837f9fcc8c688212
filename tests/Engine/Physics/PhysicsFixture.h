#pragma once

#include "Engine/Physics/ArticulationBody.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody.h"
#include "tests/Support/EngineFixture.h"

#include <string>
#include <vector>

namespace testing_support {

// Counts the trigger notifications its object receives, by the other object's name.
class TriggerRecorder : public engine::Component {
public:
    void OnTriggerEnter(engine::GameObject& other) override { enters.push_back(other.Name()); }
    void OnTriggerExit(engine::GameObject& other) override { exits.push_back(other.Name()); }

    std::vector<std::string> enters;
    std::vector<std::string> exits;
};

// A headless world with physics, in metres, stepped at the fixed 0.01 s; frames of one step.
class PhysicsFixture : public EngineFixture {
protected:
    static constexpr double kStep = 0.01;

    void Steps(int count) { Step(count, kStep); }

    // A static slab whose top face lies at y = 0.
    engine::GameObject& Desk()
    {
        engine::GameObject& desk = world.CreateObject("Desk");
        desk.GetTransform().SetPosition({0, -0.025f, 0});
        desk.AddComponent<engine::BoxCollider>(engine::Vec3(0.8f, 0.05f, 0.6f));
        return desk;
    }

    engine::GameObject& Box(std::string name, engine::Vec3 position, float size = 0.02f, float mass = 0.01f)
    {
        engine::GameObject& box = world.CreateObject(std::move(name));
        box.GetTransform().SetPosition(position);
        box.AddComponent<engine::BoxCollider>(engine::Vec3(size));
        box.AddComponent<engine::Rigidbody>().SetMass(mass);
        return box;
    }

    // A fixed root with one arm 0.1 m long along +x, turning about z at the root's origin.
    engine::ArticulationBody& Arm(const engine::ArticulationDrive& drive, engine::Vec3 axis = {0, 0, 1})
    {
        engine::GameObject& root = world.CreateObject("Root");
        root.AddComponent<engine::ArticulationBody>();
        engine::GameObject& link = world.CreateObject("Link", &root);
        auto& collider = link.AddComponent<engine::BoxCollider>(engine::Vec3(0.1f, 0.01f, 0.01f));
        collider.SetCenter({0.05f, 0, 0});
        auto& body = link.AddComponent<engine::ArticulationBody>();
        body.SetJointAxis(axis);
        body.SetMass(0.05f);
        body.SetDrive(drive);
        return body;
    }

    engine::PhysicsWorld physics {world};
};

} // namespace testing_support
