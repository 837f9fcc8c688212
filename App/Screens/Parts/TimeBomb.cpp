/*
 * Describes the bomb as a recipe that builds it when the template's function runs on a root
 * object: the root gets the body, collider and sound, the fuse is its child, and the spark is a
 * child of the fuse. Scale and ground point are captured by value, so the recipe can run long
 * after the call that made it. Lengths stay in millimetres here and go through the scale on their
 * way to the engine.
 */
#include "App/Screens/Parts/TimeBomb.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/SoundSynth.h"
#include "Engine/Core/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/MeshBuilder.h"
#include "Engine/Core/MeshRenderer.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/SphereCollider.h"

#include <memory>

namespace kelo {
namespace {

constexpr float kFuseRadius = 2;
constexpr float kFuseLength = 14;
constexpr float kSparkRadius = 3.5f;
constexpr float kTickVolume = 0.6f;

// Each call makes a material of its own, so changing one part's look leaves the others alone.
// Without an emission the surface does not glow; the spark is the one part that passes it.
std::shared_ptr<engine::Material> Surface(engine::Vec4 color, float specular, engine::Vec3 emission = {0, 0, 0})
{
    engine::Material material;
    material.color = color;
    material.specular = specular;
    material.emission = emission;
    return std::make_shared<engine::Material>(material);
}

// The spark swells and shrinks twice a second, in step with the ticks.
engine::AnimationClip SparkPulse()
{
    engine::AnimationTrack scale;
    scale.property = engine::AnimatedProperty::Scale;
    // The first and last keys are equal, so the repeat has no jump. At the peak the 3.5 mm spark
    // reaches 3.5 * 1.7 = 5.95 mm.
    scale.keys = {{0, engine::Vec3(1)}, {0.25f, engine::Vec3(1.7f)}, {0.5f, engine::Vec3(1)}};
    return {"Spark Pulse", {scale}, true};
}

} // namespace

engine::Template TimeBomb::Template(WorldScale scale, engine::Vec3 ground)
{
    return {kName, [scale, ground](engine::GameObject& root) {
                root.GetTransform().SetPosition(scale.Of(ground + engine::Vec3(0, kRadius, 0)));
                root.AddComponent<engine::MeshRenderer>(
                    engine::MeshBuilder::Sphere(scale.Of(kRadius)), Surface({0.13f, 0.14f, 0.17f, 1}, 0.6f));
                // Solid, so the arm pushes against it rather than through it.
                root.AddComponent<engine::SphereCollider>(scale.Of(kRadius));

                engine::World& world = root.GetWorld();
                engine::GameObject& fuse = world.CreateObject("Fuse", &root);
                // The fuse's centre sits at 16 + 7 - 3 = 20 mm above the ball's centre, so its
                // lower end is sunk 3 mm into the ball and the tilt opens no gap.
                fuse.GetTransform().SetLocalPosition(scale.Of(engine::Vec3(0, kRadius + kFuseLength / 2 - 3, 0)));
                fuse.GetTransform().SetLocalEulerAngles({0, 0, 14});
                fuse.AddComponent<engine::MeshRenderer>(
                    engine::MeshBuilder::Cylinder(scale.Of(kFuseRadius), scale.Of(kFuseLength), 12),
                    Surface({0.78f, 0.68f, 0.50f, 1}, 0.1f));

                engine::GameObject& spark = world.CreateObject("Spark", &fuse);
                spark.GetTransform().SetLocalPosition(scale.Of(engine::Vec3(0, kFuseLength / 2, 0)));
                auto& glow = spark.AddComponent<engine::MeshRenderer>(
                    engine::MeshBuilder::Sphere(scale.Of(kSparkRadius), 12, 8),
                    Surface({1, 0.55f, 0.1f, 1}, 0, {1, 0.45f, 0.05f}));
                glow.castShadows = false;
                spark.AddComponent<engine::Animator>().AddClip(SparkPulse());

                auto& ticking = root.AddComponent<engine::AudioSource>();
                ticking.SetClip(std::make_shared<engine::AudioClip>(engine::SoundSynth::BombTicking()));
                ticking.SetLoop(true);
                ticking.SetVolume(kTickVolume);
                ticking.playOnEnable = true;
            }};
}

} // namespace kelo
