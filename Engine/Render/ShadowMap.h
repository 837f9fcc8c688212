#pragma once

namespace engine {

// The depth picture of the scene seen from the light, compared against while shading.
class ShadowMap {
public:
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    int Size() const { return _size; }
    // Binds and clears the map for the depth pass.
    void BeginDepthPass() const;
    // Binds the map as the shadow sampler on texture unit `unit`.
    void BindForSampling(int unit) const;

private:
    int _size;
    unsigned _fbo = 0;
    unsigned _depthTexture = 0;
};

} // namespace engine
