#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Material.h"
#include "Engine/Core/Mesh.h"

#include <memory>

namespace engine {

// Draws a mesh with a material at its object's transform.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh_, std::shared_ptr<Material> material_)
        : mesh(std::move(mesh_))
        , material(std::move(material_))
    {
    }

    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<Material> material;
    bool castShadows = true;
    bool receiveShadows = true;
};

} // namespace engine
