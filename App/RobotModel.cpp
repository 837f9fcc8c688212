#include "App/RobotModel.h"

#include "App/Theme.h"
#include "Engine/Core/MeshBuilder.h"
#include "Engine/Core/MeshRenderer.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/ArticulationBody.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Quarn/Scripts/QuarnModelPoseController.h"
#include "Tesk/Scripts/ArticulationJointController.h"
#include "Tesk/Scripts/GripperController.h"
#include "Tesk/Scripts/QuarnModelController.h"

#include <memory>

namespace kelo {
namespace {

using engine::Vec3;

constexpr float kElbowHeight = 45;
constexpr float kUpperArm = 70;
constexpr float kForearm = 40;
constexpr float kFinger = 35;
constexpr float kFingerSpacing = 9;
// The kinematic fingers are built turned inward, so that they meet at 45 degrees and open to
// 45 degrees each at the home angle of 90. The physics fingers close as the gripper angle
// rises (a finger turns 5/6 of it, at most 75 degrees): built opened 65 degrees outward, they
// stand 10 degrees inward, pad to pad, when fully closed.
constexpr float kKinematicFingerAngle = 45;
constexpr float kPhysicsFingerAngle = -65;
constexpr float kMorvPivotHeight = 34;
constexpr float kMorvLink = 48;

// Link masses of the physics robot, kilograms.
constexpr float kShoulderMass = 0.06f;
constexpr float kUpperArmMass = 0.04f;
constexpr float kForearmMass = 0.03f;
constexpr float kFingerMass = 0.005f;
constexpr float kMorvLinkMass = 0.03f;

// Frames of the joints at rest, from their axes in world directions.
engine::Quat Frame(Vec3 x, Vec3 y)
{
    return glm::quat_cast(glm::mat3(x, y, glm::cross(x, y)));
}
// Turning axes: about the vertical (local z up), about the bend axis (local x along -z).
const engine::Quat kTurntable = Frame({1, 0, 0}, {0, 0, -1});
const engine::Quat kBend = Frame({0, 0, -1}, {1, 0, 0});
// Fingers swing about their local y, pointing down, so the left one opens toward +z.
const engine::Quat kFingerHinge = Frame({0, 0, 1}, {0, -1, 0});
// Mesh axes: cylinders and capsules run along y; these lay them along x and z.
const engine::Quat kAlongX = engine::AngleAxis(-90, {0, 0, 1});
const engine::Quat kAlongZ = engine::AngleAxis(90, {1, 0, 0});
const engine::Quat kUpright {1, 0, 0, 0};

// Physics joint axes in each joint's own frame, signed so that a rising angle turns the arm
// from +x toward +z, raises the upper arm, lowers the forearm against it, and closes a finger.
constexpr Vec3 kShoulderAxis {0, 0, -1};
constexpr Vec3 kElbowAxis {-1, 0, 0};
constexpr Vec3 kWristAxis {1, 0, 0};
constexpr Vec3 kMorvPanAxis {0, 0, 1};
constexpr Vec3 kMorvTiltAxis {-1, 0, 0};

// One solid of the robot in millimetres: a box, a cylinder or a capsule (both along y).
struct Solid {
    enum class Kind { Box, Cylinder, Capsule } kind;
    Vec3 size {0, 0, 0};
    float radius = 0;
    float height = 0;

    static Solid Box(Vec3 size) { return {Kind::Box, size}; }
    static Solid Cylinder(float radius, float height) { return {Kind::Cylinder, {}, radius, height}; }
    static Solid Capsule(float radius, float height) { return {Kind::Capsule, {}, radius, height}; }
};

enum class Collides { Yes, No };

class Builder {
public:
    Builder(engine::World& world, const RobotModel::Options& options)
        : _world(world)
        , _options(options)
    {
    }

    bool Physics() const { return _options.physics; }

    // Positions and rotations are in the robot's frame, with the root still at the world's
    // origin: the screen places the root once the robot is built.
    engine::GameObject& Node(
        engine::GameObject& parent, const char* name, Vec3 position, engine::Quat rotation = kUpright) const
    {
        engine::GameObject& node = _world.CreateObject(name, &parent);
        node.GetTransform().SetPosition(_options.scale.Of(position));
        node.GetTransform().SetRotation(rotation);
        return node;
    }

    engine::GameObject& Shape(engine::GameObject& parent, const char* name, const Solid& solid,
        const engine::Material& material, Vec3 position, engine::Quat rotation = kUpright,
        Collides collides = Collides::Yes) const
    {
        engine::GameObject& shape = Node(parent, name, position, rotation);
        shape.AddComponent<engine::MeshRenderer>(Mesh(solid), std::make_shared<engine::Material>(material));
        if (Physics() && collides == Collides::Yes)
            AddCollider(shape, solid);
        return shape;
    }

    // Makes `node` a driven revolute link of the physics robot.
    void Articulate(engine::GameObject& node, Vec3 axis, float mass, const engine::ArticulationDrive& drive) const
    {
        if (!Physics())
            return;
        auto& body = node.AddComponent<engine::ArticulationBody>();
        body.SetJointAxis(axis);
        body.SetMass(mass);
        body.SetDrive(drive);
    }

private:
    std::shared_ptr<engine::Mesh> Mesh(const Solid& solid) const
    {
        const WorldScale s = _options.scale;
        switch (solid.kind) {
        case Solid::Kind::Box:
            return engine::MeshBuilder::Box(s.Of(solid.size));
        case Solid::Kind::Cylinder:
            return engine::MeshBuilder::Cylinder(s.Of(solid.radius), s.Of(solid.height));
        case Solid::Kind::Capsule:
            return engine::MeshBuilder::Capsule(s.Of(solid.radius), s.Of(solid.height));
        }
        return nullptr;
    }

    // Boxes for everything but the capsules: a small box rests exactly on a box, while static
    // cylinders let it through (the cylinders' boxes are their bounds).
    void AddCollider(engine::GameObject& shape, const Solid& solid) const
    {
        const WorldScale s = _options.scale;
        switch (solid.kind) {
        case Solid::Kind::Box:
            shape.AddComponent<engine::BoxCollider>(s.Of(solid.size));
            break;
        case Solid::Kind::Cylinder:
            shape.AddComponent<engine::BoxCollider>(s.Of(Vec3(2 * solid.radius, solid.height, 2 * solid.radius)));
            break;
        case Solid::Kind::Capsule:
            shape.AddComponent<engine::CapsuleCollider>(s.Of(solid.radius), s.Of(solid.height));
            break;
        }
    }

    engine::World& _world;
    RobotModel::Options _options;
};

void BuildTeskBase(const Builder& build, engine::GameObject& root)
{
    build.Shape(root, "Base Plate", Solid::Cylinder(RobotModel::kBaseRadius, 8), Theme::Joint(), {0, 4, 0});
    build.Shape(root, "Base Ring", Solid::Cylinder(30, 4), Theme::Accent(), {0, 10, 0});
}

engine::GameObject& BuildShoulder(const Builder& build, engine::GameObject& root)
{
    engine::GameObject& shoulder = build.Node(root, "TeskA1", {0, 0, 0}, kTurntable);
    build.Shape(shoulder, "Turntable", Solid::Cylinder(26, 12), Theme::Body(), {0, 18, 0});
    for (float side : {-1.0f, 1.0f})
        build.Shape(shoulder, side < 0 ? "Yoke Right" : "Yoke Left", Solid::Box({22, 34, 5}), Theme::Accent(),
            {0, 36, side * 14});
    build.Articulate(shoulder, kShoulderAxis, kShoulderMass, RobotModel::Drives::Arm());
    return shoulder;
}

engine::GameObject& BuildUpperArm(const Builder& build, engine::GameObject& shoulder)
{
    engine::GameObject& elbow = build.Node(shoulder, "TeskA2", {0, kElbowHeight, 0}, kBend);
    build.Shape(
        elbow, "Elbow Hub", Solid::Cylinder(11, 22), Theme::Joint(), {0, kElbowHeight, 0}, kAlongZ, Collides::No);
    build.Shape(elbow, "Upper Arm", Solid::Capsule(9, kUpperArm + 18), Theme::Body(), {kUpperArm / 2, kElbowHeight, 0},
        kAlongX);
    build.Shape(elbow, "Upper Arm Stripe", Solid::Box({kUpperArm - 24, 4, 19}), Theme::Accent(),
        {kUpperArm / 2, kElbowHeight, 0}, kUpright, Collides::No);
    build.Articulate(elbow, kElbowAxis, kUpperArmMass, RobotModel::Drives::Arm());
    return elbow;
}

void BuildFinger(const Builder& build, engine::GameObject& wrist, const char* name, float side,
    engine::Ref<engine::GameObject>& out, engine::Ref<engine::GameObject>& pad)
{
    const float x = kUpperArm + kForearm;
    engine::GameObject& hinge = build.Node(wrist, name, {x, kElbowHeight, side * kFingerSpacing}, kFingerHinge);
    const float inward = side * (build.Physics() ? kPhysicsFingerAngle : kKinematicFingerAngle);
    const Vec3 direction = engine::AngleAxis(inward, {0, 1, 0}) * Vec3(1, 0, 0);
    const engine::Quat along = engine::AngleAxis(inward, {0, 1, 0});
    const Vec3 base(x, kElbowHeight, side * kFingerSpacing);
    build.Shape(hinge, "Finger", Solid::Box({kFinger, 9, 4}), Theme::Joint(), base + direction * (kFinger / 2), along);
    pad = build.Shape(hinge, "Pad", Solid::Box({9, 10, 3}), Theme::Rubber(),
        base + direction * (kFinger - 5) - side * Vec3(0, 0, 2.5f), along);
    // Left closes toward -z, right toward +z: about the hinge's -y and +y.
    build.Articulate(hinge, {0, -side, 0}, kFingerMass, RobotModel::Drives::Finger());
    out = hinge;
}

engine::GameObject& BuildForearm(const Builder& build, engine::GameObject& elbow, RobotModel::Parts& parts)
{
    engine::GameObject& wrist = build.Node(elbow, "TeskA3", {kUpperArm, kElbowHeight, 0}, kBend);
    build.Shape(wrist, "Wrist Hub", Solid::Cylinder(9, 20), Theme::Joint(), {kUpperArm, kElbowHeight, 0}, kAlongZ,
        Collides::No);
    build.Shape(wrist, "Forearm", Solid::Capsule(7, kForearm + 10), Theme::Body(),
        {kUpperArm + kForearm / 2 - 2, kElbowHeight, 0}, kAlongX);
    build.Shape(wrist, "Palm", Solid::Box({10, 16, 30}), Theme::Accent(), {kUpperArm + kForearm - 3, kElbowHeight, 0});
    build.Articulate(wrist, kWristAxis, kForearmMass, RobotModel::Drives::Wrist());
    BuildFinger(build, wrist, "TeskGripperLeft", 1, parts.TeskGripperLeft, parts.fingerPads[1]);
    BuildFinger(build, wrist, "TeskGripperRight", -1, parts.TeskGripperRight, parts.fingerPads[0]);
    parts.TeskEndEffector = build.Node(wrist, "TeskEndEffector", {kUpperArm + kForearm + kFinger, kElbowHeight, 0});
    parts.axisPoints[3] = build.Node(wrist, "Gripper Point", {kUpperArm + kForearm, kElbowHeight, 0});
    return wrist;
}

void BuildMorv(const Builder& build, engine::GameObject& root, RobotModel::Parts& parts)
{
    const Vec3 base = RobotModel::kMorvBase;
    engine::GameObject& module = build.Node(root, "Morv", base);
    build.Shape(module, "Morv Plate", Solid::Cylinder(24, 6), Theme::Joint(), base + Vec3(0, 3, 0));
    engine::GameObject& pan = build.Node(module, "MorvA1", base, kTurntable);
    build.Shape(pan, "Morv Housing", Solid::Cylinder(17, 22), Theme::Body(), base + Vec3(0, 17, 0));
    build.Articulate(pan, kMorvPanAxis, kMorvLinkMass, RobotModel::Drives::Arm());
    const Vec3 pivot = base + Vec3(0, kMorvPivotHeight, 0);
    engine::GameObject& tilt = build.Node(pan, "MorvA2", pivot, kBend);
    build.Shape(tilt, "Morv Hub", Solid::Cylinder(8, 26), Theme::Joint(), pivot, kAlongZ, Collides::No);
    build.Shape(tilt, "Morv Link", Solid::Capsule(6, kMorvLink + 12), Theme::Body(), pivot + Vec3(kMorvLink / 2, 0, 0),
        kAlongX);
    build.Articulate(tilt, kMorvTiltAxis, kMorvLinkMass, RobotModel::Drives::Arm());
    const Vec3 head = pivot + Vec3(kMorvLink, 0, 0);
    engine::GameObject& headNode = build.Node(tilt, "Morv Head", head);
    build.Shape(headNode, "Head", Solid::Box({18, 16, 20}), Theme::Accent(), head);
    // The lens faces down at rest, so it looks along the turntable's heading once the head is up.
    engine::Material lens = Theme::Rubber();
    lens.emission = {0.25f, 0.55f, 0.95f};
    build.Shape(headNode, "Lens", Solid::Cylinder(5, 4), lens, head - Vec3(0, 9, 0), kUpright, Collides::No);
    parts.MorvA1 = pan;
    parts.MorvA2 = tilt;
    parts.MorvHead = headNode;
}

void AddJointComponents(RobotModel::Parts& parts)
{
    parts.shoulderJoint = parts.TeskA1->AddComponent<ArticulationJointController>();
    parts.elbowJoint = parts.TeskA2->AddComponent<ArticulationJointController>();
    parts.wristJoint = parts.TeskA3->AddComponent<ArticulationJointController>();
    auto& gripper = parts.TeskGripperRight->AddComponent<GripperController>();
    gripper.connectedGripper = parts.TeskGripperLeft->GetComponent<engine::ArticulationBody>();
    parts.gripper = gripper;
    parts.morvShoulderJoint = parts.MorvA1->AddComponent<ArticulationJointController>();
    parts.morvElbowJoint = parts.MorvA2->AddComponent<ArticulationJointController>();
}

} // namespace

engine::ArticulationDrive RobotModel::Drives::Arm()
{
    engine::ArticulationDrive drive;
    drive.lowerLimit = 0;
    drive.upperLimit = kArmUpperLimit;
    drive.stiffness = kStiffness;
    drive.damping = 1;
    drive.forceLimit = kArmForceLimit;
    return drive;
}

engine::ArticulationDrive RobotModel::Drives::Wrist()
{
    engine::ArticulationDrive drive = Arm();
    drive.forceLimit = kWristForceLimit;
    return drive;
}

engine::ArticulationDrive RobotModel::Drives::Finger()
{
    engine::ArticulationDrive drive = Arm();
    drive.upperLimit = kFingerUpperLimit;
    drive.forceLimit = kFingerForceLimit;
    return drive;
}

RobotModel::Parts RobotModel::Build(engine::World& world, engine::GameObject* parent)
{
    return Build(world, parent, Options {});
}

RobotModel::Parts RobotModel::Build(engine::World& world, engine::GameObject* parent, const Options& options)
{
    const Builder build(world, options);
    Parts parts;
    engine::GameObject& root = world.CreateObject("Quarn Robot", parent);
    parts.root = root;
    if (build.Physics())
        root.AddComponent<engine::ArticulationBody>();
    BuildTeskBase(build, root);
    engine::GameObject& shoulder = BuildShoulder(build, root);
    engine::GameObject& elbow = BuildUpperArm(build, shoulder);
    engine::GameObject& wrist = BuildForearm(build, elbow, parts);
    parts.TeskA1 = shoulder;
    parts.TeskA2 = elbow;
    parts.TeskA3 = wrist;
    parts.axisPoints[0] = build.Node(shoulder, "Shoulder Point", {0, 20, 0});
    parts.axisPoints[1] = elbow;
    parts.axisPoints[2] = wrist;
    BuildMorv(build, root, parts);
    if (build.Physics())
        AddJointComponents(parts);
    return parts;
}

void RobotModel::Wire(const Parts& parts, QuarnModelPoseController& poseController)
{
    poseController.TeskA1 = parts.TeskA1;
    poseController.TeskA2 = parts.TeskA2;
    poseController.TeskA3 = parts.TeskA3;
    poseController.TeskGripperRight = parts.TeskGripperRight;
    poseController.TeskGripperLeft = parts.TeskGripperLeft;
    poseController.TeskEndEffector = parts.TeskEndEffector;
    poseController.MorvA1 = parts.MorvA1;
    poseController.MorvA2 = parts.MorvA2;
}

void RobotModel::Wire(const Parts& parts, QuarnModelController& model)
{
    model.teskShoulder = parts.shoulderJoint;
    model.teskElbow = parts.elbowJoint;
    model.teskWrist = parts.wristJoint;
    model.teskGripper = parts.gripper;
    model.morvShoulder = parts.morvShoulderJoint;
    model.morvElbow = parts.morvElbowJoint;
}

} // namespace kelo
