/*
 * Packs burst settings into templates, so that instantiating one adds a ParticleBurst to the new
 * root object. Both explosions share the Fire recipe and differ only in size, particle count and
 * lifetime, while the puff fills in its own settings.
 */
#include "App/Screens/Parts/EffectTemplates.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/ParticleBurst.h"

namespace kelo {
namespace {

engine::Template Burst(const char* name, engine::ParticleBurst::Settings settings)
{
    // The lambda copies the settings, so the template stays usable after the caller's local
    // variable is gone.
    return {name, [settings](engine::GameObject& root) { root.AddComponent<engine::ParticleBurst>(settings); }};
}

engine::ParticleBurst::Settings Fire(float diameter, int count, float lifetime)
{
    engine::ParticleBurst::Settings fire;
    fire.count = count;
    fire.diameter = diameter;
    // Small enough that the cloud reads as many balls of fire, not one blob.
    fire.particleSize = diameter * 0.16f;
    fire.lifetime = lifetime;
    fire.hotColor = {1, 0.92f, 0.5f, 1};
    fire.warmColor = {0.95f, 0.3f, 0.04f, 1};
    fire.smokeColor = {0.3f, 0.28f, 0.27f, 1};
    fire.glow = 0.8f;
    fire.flashSize = diameter * 0.5f;
    fire.rise = 0.15f;
    return fire;
}

} // namespace

engine::Template EffectTemplates::BrickExplosion()
{
    // A size of 10 gives particles of 1.6 and a flash of 5, in local units before the instance's
    // scale applies.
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
    puff.hotColor = {0.95f, 0.95f, 0.92f, 1};
    puff.warmColor = {0.82f, 0.8f, 0.76f, 1};
    puff.smokeColor = {0.6f, 0.6f, 0.62f, 1};
    puff.glow = 0.3f;
    puff.seed = 5;
    return Burst("Puff", puff);
}

} // namespace kelo
