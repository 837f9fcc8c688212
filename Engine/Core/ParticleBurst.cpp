/*
 * Creates the burst's spheres and optional flash once in Start, as child objects with a material
 * each, then poses them anew every frame. Update adds the frame's time to the age and either
 * destroys the whole object or passes on the share of the lifetime gone by. Pose works from that
 * share, the age and the values drawn in Start, not from the previous pose, so the length of a
 * frame does not bend the motion.
 */
#include "Engine/Core/ParticleBurst.h"

#include "Engine/Core/Material.h"
#include "Engine/Core/MeshBuilder.h"
#include "Engine/Core/MeshRenderer.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine {
namespace {

// The flash is over by this share of the burst's life.
constexpr float kFlashEnd = 0.2f;

float Between(std::minstd_rand& random, float low, float high)
{
    return low
        + (high - low) * static_cast<float>(random() - random.min()) / static_cast<float>(random.max() - random.min());
}

Vec3 RandomDirection(std::minstd_rand& random)
{
    // An even draw of y is also even over the sphere's surface, so directions do not crowd at the
    // poles. For y = 0.6 the circle at that height has radius 0.8.
    const float y = Between(random, -1, 1);
    const float angle = Between(random, 0, 6.2831853f);
    const float ring = std::sqrt(std::max(0.0f, 1 - y * y));
    return {ring * std::cos(angle), y, ring * std::sin(angle)};
}

std::shared_ptr<Material> ParticleMaterial()
{
    auto material = std::make_shared<Material>();
    material->specular = 0;
    return material;
}

} // namespace

void ParticleBurst::Start()
{
    // One mesh serves every burst. It is 1 wide, so a local scale set in Pose is directly a width.
    static const std::shared_ptr<const Mesh> sphere = MeshBuilder::Sphere(0.5f, 8, 6);
    // A seed of 0 counts as 1, so both give the same burst.
    std::minstd_rand random(_settings.seed == 0 ? 1 : _settings.seed);
    const auto add = [&](const char* name) -> std::pair<GameObject*, std::shared_ptr<Material>> {
        GameObject& object = GetWorld().CreateObject(name, &GetGameObject());
        auto material = ParticleMaterial();
        object.AddComponent<MeshRenderer>(sphere, material).castShadows = false;
        return {&object, material};
    };
    if (_settings.flashSize > 0) {
        std::tie(_flash, _flashMaterial) = add("Flash");
        _flashMaterial->unlit = true;
    }
    // An odd count ends in half a pair: with 5, the rounds start at 0, 2 and 4, and the size check
    // stops the last one after a single particle.
    for (int i = 0; i < _settings.count; i += 2) {
        // The first pair reaches the full width; the rest fall short by varied amounts.
        const bool widest = i == 0;
        const Vec3 direction = RandomDirection(random);
        const float reach = widest ? 1 : Between(random, 0.5f, 1);
        const float size = widest ? 1 : Between(random, 0.5f, 1);
        const Vec4 hot = glm::mix(_settings.hotColor, _settings.warmColor, Between(random, 0, 1));
        const float cooling = Between(random, 0.6f, 1.2f);
        for (const float side : {1.0f, -1.0f}) {
            if (static_cast<int>(_particles.size()) == _settings.count)
                break;
            auto [object, material] = add("Particle");
            _particles.push_back({object, material, direction * side, reach, size, hot, cooling});
        }
    }
    Pose(0);
}

void ParticleBurst::Update()
{
    _age += GetTime().DeltaTime();
    // The colours cool every frame, also where the particles have stopped moving.
    GetWorld().Frames().RequestFrame();
    // Comes before the division, so a lifetime of 0 ends here. It also keeps progress below 1,
    // past which the growth in Pose would turn negative.
    if (_age >= _settings.lifetime) {
        GetWorld().Destroy(GetGameObject());
        return;
    }
    Pose(_age / _settings.lifetime);
}

// Out to full distance at full size over the first half, then shrinking in place: the cloud
// is widest, `diameter` across, at the half. Hot colours glow, then cool to lit smoke.
void ParticleBurst::Pose(float progress)
{
    const float out = std::min(1.0f, progress * 2);
    // Fast at first, then slowing: a quarter through the burst, `out` is 0.5 and 0.75 of the way
    // is done.
    const float eased = 1 - (1 - out) * (1 - out);
    // Grows from 0.3 to full size at progress 0.25, holds until 0.5, then shrinks evenly towards
    // 0.
    const float growth = progress < 0.5f ? std::min(1.0f, 0.3f + 1.4f * progress * 2) : 2 - 2 * progress;
    const Vec3 drift(0, _settings.rise * _settings.diameter * _age, 0);
    for (Particle& particle : _particles) {
        const float fullSize = _settings.particleSize * particle.size;
        // Moves the centre so that the outer edge ends at the reach: with diameter 10 and a
        // particle 2 wide, the widest pair travels 4 and its edge lies at 5. A particle wider than
        // its reach stays in the middle.
        const float travel = std::max(0.0f, particle.reach * _settings.diameter - fullSize) / 2 * eased;
        Transform& transform = particle.object->GetTransform();
        transform.SetLocalPosition(particle.direction * travel + drift);
        transform.SetLocalScale(Vec3(fullSize * growth));
        // Reaches 0 at progress 0.5 for a cooling of 1, and at about 0.83 for 0.6.
        const float heat = 1 - std::clamp(progress * 2 * particle.cooling, 0.0f, 1.0f);
        particle.material->color = glm::mix(_settings.smokeColor, particle.hot, heat);
        // Squared, so the glow fades sooner than the colour: at half heat a quarter is left.
        particle.material->emission = Vec3(particle.hot) * (_settings.glow * heat * heat);
    }
    if (_flash)
        PoseFlash(progress, drift);
}

// A quick swell and fade of a near-white core.
void ParticleBurst::PoseFlash(float progress, Vec3 drift)
{
    if (progress >= kFlashEnd) {
        _flash->SetActive(false);
        return;
    }
    const float phase = progress / kFlashEnd;
    // Swells from 0.2 to full width at phase 0.3, then shrinks to 0.1.
    const float swell = phase < 0.3f ? 0.2f + phase / 0.3f * 0.8f : 1 - (phase - 0.3f) / 0.7f * 0.9f;
    _flash->GetTransform().SetLocalPosition(drift);
    _flash->GetTransform().SetLocalScale(Vec3(_settings.flashSize * swell));
    _flashMaterial->color = glm::mix(Vec4(1, 1, 0.9f, 1), _settings.hotColor, phase);
}

} // namespace engine
