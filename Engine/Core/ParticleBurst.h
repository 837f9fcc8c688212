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
class ParticleBurst : public Component {
public:
    struct Settings {
        int count = 24;
        // The cloud's width at its largest, particles included.
        float diameter = 10;
        // A particle's width while it flies out; it shrinks away over the second half.
        float particleSize = 2;
        float lifetime = 0.8f; // seconds of game time
        float rise = 0; // upward drift of the whole cloud, in diameters per second (smoke)
        Vec4 startColor {1, 0.85f, 0.3f, 1};
        Vec4 endColor {0.5f, 0.1f, 0.05f, 1};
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
    };

    void Pose(float progress);

    Settings _settings;
    std::vector<Particle> _particles;
    float _age = 0;
};

} // namespace engine
