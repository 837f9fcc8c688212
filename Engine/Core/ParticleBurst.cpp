#include "Engine/Core/ParticleBurst.h"

#include "Engine/Core/Material.h"
#include "Engine/Core/MeshBuilder.h"
#include "Engine/Core/MeshRenderer.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Evenly spread directions (a Fibonacci sphere), turned by the seed so bursts differ.
Vec3 Direction(int index, int count, std::uint32_t seed)
{
    const float golden = 2.39996323f;
    const float y = 1 - 2 * (static_cast<float>(index) + 0.5f) / static_cast<float>(count);
    const float ring = std::sqrt(std::max(0.0f, 1 - y * y));
    const float angle = golden * static_cast<float>(index) + static_cast<float>(seed % 360) * 0.0174533f;
    return {ring * std::cos(angle), y, ring * std::sin(angle)};
}

} // namespace

void ParticleBurst::Start()
{
    static const std::shared_ptr<const Mesh> sphere = MeshBuilder::Sphere(0.5f, 8, 6);
    for (int i = 0; i < _settings.count; ++i) {
        GameObject& object = GetWorld().CreateObject("Particle", &GetGameObject());
        auto material = std::make_shared<Material>();
        material->unlit = true;
        auto& renderer = object.AddComponent<MeshRenderer>(sphere, material);
        renderer.castShadows = false;
        _particles.push_back({&object, material, Direction(i, _settings.count, _settings.seed)});
    }
    Pose(0);
}

void ParticleBurst::Update()
{
    _age += GetTime().DeltaTime();
    if (_age >= _settings.lifetime) {
        GetWorld().Destroy(GetGameObject());
        return;
    }
    Pose(_age / _settings.lifetime);
}

// Out to full distance at full size over the first half, then shrinking in place: the cloud
// is widest, `diameter` across, at the half.
void ParticleBurst::Pose(float progress)
{
    const float out = std::min(1.0f, progress * 2);
    const float travel = (_settings.diameter - _settings.particleSize) / 2 * (1 - (1 - out) * (1 - out));
    const float size
        = _settings.particleSize * (progress < 0.5f ? std::min(1.0f, 0.3f + 1.4f * progress * 2) : 2 - 2 * progress);
    const Vec3 drift(0, _settings.rise * _settings.diameter * _age, 0);
    const Vec4 color = glm::mix(_settings.startColor, _settings.endColor, progress);
    for (Particle& particle : _particles) {
        Transform& transform = particle.object->GetTransform();
        transform.SetLocalPosition(particle.direction * travel + drift);
        transform.SetLocalScale(Vec3(size));
        particle.material->color = color;
    }
}

} // namespace engine
