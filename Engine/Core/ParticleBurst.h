#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class GameObject;
struct Material;
class Mesh;

// A one-off burst of particles flying out from its object, which removes itself when the
// burst is over. Sizes are in the object's local units, so its local scale scales the burst.
// Each particle has its own reach, size and colour, glows while hot and cools to smoke; a
// short flash can light the centre at the start.
class ParticleBurst : public Component {
public:
    struct Settings {
        int count = 24; // made in pairs flying opposite ways, so the cloud stays centred
        // The cloud's width at its largest, particles included.
        float diameter = 10;
        // The largest particle's width while it flies out; it shrinks away over the second half.
        float particleSize = 2;
        float lifetime = 0.8f; // seconds of game time
        float rise = 0; // upward drift of the whole cloud, in diameters per second (smoke)
        // Each particle starts at a colour between these two and cools towards the smoke's.
        Vec4 hotColor {1, 0.85f, 0.3f, 1};
        Vec4 warmColor {0.9f, 0.3f, 0.05f, 1};
        Vec4 smokeColor {0.2f, 0.18f, 0.17f, 1};
        float glow = 1; // how strongly hot particles shine regardless of the light
        float flashSize = 0; // width of the bright flash at the start; 0 for none
        std::uint32_t seed = 1;
    };

    explicit ParticleBurst(Settings settings)
        : _settings(settings)
    {
    }

    const Settings& GetSettings() const { return _settings; }
    float Age() const { return _age; }

protected:
    void Start() override;
    void Update() override;

private:
    struct Particle {
        GameObject* object;
        std::shared_ptr<Material> material;
        Vec3 direction;
        float reach; // the particle's farthest edge from the centre, in diameters/2
        float size; // of particleSize
        Vec4 hot; // its starting colour
        float cooling; // how soon it turns to smoke, 1 = as soon as the burst's middle
    };

    void Pose(float progress);
    void PoseFlash(float progress, Vec3 drift);

    Settings _settings;
    std::vector<Particle> _particles;
    GameObject* _flash = nullptr;
    std::shared_ptr<Material> _flashMaterial;
    float _age = 0;
};

} // namespace engine
