#include "App/Screens/Parts/EffectTemplates.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/ParticleBurst.h"

namespace kelo {
namespace {

engine::Template Burst(const char* name, engine::ParticleBurst::Settings settings)
{
    return {name, [settings](engine::GameObject& root) { root.AddComponent<engine::ParticleBurst>(settings); }};
}

engine::ParticleBurst::Settings Fire(float diameter, int count, float lifetime)
{
    engine::ParticleBurst::Settings fire;
    fire.count = count;
    fire.diameter = diameter;
    fire.particleSize = diameter * 0.22f;
    fire.lifetime = lifetime;
    fire.startColor = {1, 0.9f, 0.45f, 1};
    fire.endColor = {0.35f, 0.08f, 0.04f, 1};
    return fire;
}

} // namespace

engine::Template EffectTemplates::BrickExplosion()
{
    return Burst("Explosion", Fire(kBrickExplosionSize, 24, 0.8f));
}

engine::Template EffectTemplates::BombExplosion()
{
    return Burst("Explosion", Fire(kBombExplosionSize, 40, 1.2f));
}

engine::Template EffectTemplates::Puff()
{
    engine::ParticleBurst::Settings puff;
    puff.count = 12;
    puff.diameter = kPuffSize;
    puff.particleSize = kPuffSize * 0.35f;
    puff.lifetime = 0.5f;
    puff.rise = 0.6f;
    puff.startColor = {0.92f, 0.92f, 0.9f, 1};
    puff.endColor = {0.6f, 0.6f, 0.62f, 1};
    puff.seed = 5;
    return Burst("Puff", puff);
}

} // namespace kelo
