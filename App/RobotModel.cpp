#include "App/RobotModel.h"

#include "App/Theme.h"
#include "Engine/Core/MeshBuilder.h"
#include "Engine/Core/MeshRenderer.h"
#include "Engine/Core/World.h"
#include "Quarn/Scripts/QuarnModelPoseController.h"

#include <memory>

namespace kelo {
namespace {

using engine::Vec3;

constexpr float kElbowHeight = 45;
constexpr float kUpperArm = 70;
constexpr float kForearm = 40;
constexpr float kFinger = 35;
constexpr float kFingerSpacing = 9;
// Fingers are built turned inward, so that they meet at 45 degrees and open to 45 degrees
// each at the home angle of 90.
constexpr float kFingerBuiltAngle = 45;
constexpr float kMorvPivotHeight = 34;
constexpr float kMorvLink = 48;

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

engine::GameObject& Node(engine::GameObject& parent, const char* name, Vec3 position, engine::Quat rotation = kUpright)
{
    engine::GameObject& node = parent.GetWorld().CreateObject(name, &parent);
    node.GetTransform().SetPosition(position);
    node.GetTransform().SetRotation(rotation);
    return node;
}

void Shape(engine::GameObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
    const engine::Material& material, Vec3 position, engine::Quat rotation = kUpright)
{
    engine::GameObject& shape = Node(parent, name, position, rotation);
    shape.AddComponent<engine::MeshRenderer>(std::move(mesh), std::make_shared<engine::Material>(material));
}

void BuildTeskBase(engine::GameObject& root)
{
    using engine::MeshBuilder;
    Shape(root, "Base Plate", MeshBuilder::Cylinder(34, 8), Theme::Joint(), {0, 4, 0});
    Shape(root, "Base Ring", MeshBuilder::Cylinder(30, 4), Theme::Accent(), {0, 10, 0});
}

engine::GameObject& BuildShoulder(engine::GameObject& root)
{
    using engine::MeshBuilder;
    engine::GameObject& shoulder = Node(root, "TeskA1", {0, 0, 0}, kTurntable);
    Shape(shoulder, "Turntable", MeshBuilder::Cylinder(26, 12), Theme::Body(), {0, 18, 0});
    for (float side : {-1.0f, 1.0f})
        Shape(shoulder, side < 0 ? "Yoke Right" : "Yoke Left", MeshBuilder::Box({22, 34, 5}), Theme::Accent(),
            {0, 36, side * 14});
    return shoulder;
}

engine::GameObject& BuildUpperArm(engine::GameObject& shoulder)
{
    using engine::MeshBuilder;
    engine::GameObject& elbow = Node(shoulder, "TeskA2", {0, kElbowHeight, 0}, kBend);
    Shape(elbow, "Elbow Hub", MeshBuilder::Cylinder(11, 22), Theme::Joint(), {0, kElbowHeight, 0}, kAlongZ);
    Shape(elbow, "Upper Arm", MeshBuilder::Capsule(9, kUpperArm + 18), Theme::Body(), {kUpperArm / 2, kElbowHeight, 0},
        kAlongX);
    Shape(elbow, "Upper Arm Stripe", MeshBuilder::Box({kUpperArm - 24, 4, 19}), Theme::Accent(),
        {kUpperArm / 2, kElbowHeight, 0});
    return elbow;
}

void BuildFinger(engine::GameObject& wrist, const char* name, float side, engine::Ref<engine::GameObject>& out)
{
    using engine::MeshBuilder;
    const float x = kUpperArm + kForearm;
    engine::GameObject& hinge = Node(wrist, name, {x, kElbowHeight, side * kFingerSpacing}, kFingerHinge);
    const float inward = side * kFingerBuiltAngle;
    const Vec3 direction = engine::AngleAxis(inward, {0, 1, 0}) * Vec3(1, 0, 0);
    const engine::Quat along = engine::AngleAxis(inward, {0, 1, 0});
    const Vec3 base(x, kElbowHeight, side * kFingerSpacing);
    Shape(hinge, "Finger", MeshBuilder::Box({kFinger, 9, 4}), Theme::Joint(), base + direction * (kFinger / 2), along);
    Shape(hinge, "Pad", MeshBuilder::Box({9, 10, 3}), Theme::Rubber(),
        base + direction * (kFinger - 5) - side * Vec3(0, 0, 2.5f), along);
    out = hinge;
}

engine::GameObject& BuildForearm(engine::GameObject& elbow, RobotModel::Parts& parts)
{
    using engine::MeshBuilder;
    engine::GameObject& wrist = Node(elbow, "TeskA3", {kUpperArm, kElbowHeight, 0}, kBend);
    Shape(wrist, "Wrist Hub", MeshBuilder::Cylinder(9, 20), Theme::Joint(), {kUpperArm, kElbowHeight, 0}, kAlongZ);
    Shape(wrist, "Forearm", MeshBuilder::Capsule(7, kForearm + 10), Theme::Body(),
        {kUpperArm + kForearm / 2 - 2, kElbowHeight, 0}, kAlongX);
    Shape(wrist, "Palm", MeshBuilder::Box({10, 16, 30}), Theme::Accent(), {kUpperArm + kForearm - 3, kElbowHeight, 0});
    BuildFinger(wrist, "TeskGripperLeft", 1, parts.TeskGripperLeft);
    BuildFinger(wrist, "TeskGripperRight", -1, parts.TeskGripperRight);
    parts.TeskEndEffector = Node(wrist, "TeskEndEffector", {kUpperArm + kForearm + kFinger, kElbowHeight, 0});
    parts.axisPoints[3] = Node(wrist, "Gripper Point", {kUpperArm + kForearm, kElbowHeight, 0});
    return wrist;
}

void BuildMorv(engine::GameObject& root, RobotModel::Parts& parts)
{
    using engine::MeshBuilder;
    const Vec3 base = RobotModel::kMorvBase;
    engine::GameObject& module = Node(root, "Morv", base);
    Shape(module, "Morv Plate", MeshBuilder::Cylinder(24, 6), Theme::Joint(), base + Vec3(0, 3, 0));
    engine::GameObject& pan = Node(module, "MorvA1", base, kTurntable);
    Shape(pan, "Morv Housing", MeshBuilder::Cylinder(17, 22), Theme::Body(), base + Vec3(0, 17, 0));
    const Vec3 pivot = base + Vec3(0, kMorvPivotHeight, 0);
    engine::GameObject& tilt = Node(pan, "MorvA2", pivot, kBend);
    Shape(tilt, "Morv Hub", MeshBuilder::Cylinder(8, 26), Theme::Joint(), pivot, kAlongZ);
    Shape(tilt, "Morv Link", MeshBuilder::Capsule(6, kMorvLink + 12), Theme::Body(), pivot + Vec3(kMorvLink / 2, 0, 0),
        kAlongX);
    const Vec3 head = pivot + Vec3(kMorvLink, 0, 0);
    engine::GameObject& headNode = Node(tilt, "Morv Head", head);
    Shape(headNode, "Head", MeshBuilder::Box({18, 16, 20}), Theme::Accent(), head);
    // The lens faces down at rest, so it looks along the turntable's heading once the head is up.
    engine::Material lens = Theme::Rubber();
    lens.emission = {0.25f, 0.55f, 0.95f};
    Shape(headNode, "Lens", MeshBuilder::Cylinder(5, 4), lens, head - Vec3(0, 9, 0));
    parts.MorvA1 = pan;
    parts.MorvA2 = tilt;
    parts.MorvHead = headNode;
}

} // namespace

RobotModel::Parts RobotModel::Build(engine::World& world, engine::GameObject* parent)
{
    Parts parts;
    engine::GameObject& root = world.CreateObject("Quarn Robot", parent);
    parts.root = root;
    BuildTeskBase(root);
    engine::GameObject& shoulder = BuildShoulder(root);
    engine::GameObject& elbow = BuildUpperArm(shoulder);
    engine::GameObject& wrist = BuildForearm(elbow, parts);
    parts.TeskA1 = shoulder;
    parts.TeskA2 = elbow;
    parts.TeskA3 = wrist;
    parts.axisPoints[0] = Node(shoulder, "Shoulder Point", {0, 20, 0});
    parts.axisPoints[1] = elbow;
    parts.axisPoints[2] = wrist;
    BuildMorv(root, parts);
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

} // namespace kelo
