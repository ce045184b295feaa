#include "platform/render/mesh_renderer.hpp"

#include "platform/reflection_builder.hpp"

namespace vandor {

void register_mesh_renderer() {
    static const bool once = [] {
        TypeRegistry::global().enumeration<MeshShape>("MeshShape",
                                                      {{"box", MeshShape::Box},
                                                       {"plane", MeshShape::Plane},
                                                       {"sphere", MeshShape::Sphere},
                                                       {"capsule", MeshShape::Capsule},
                                                       {"cylinder", MeshShape::Cylinder}});
        TypeRegistry::global()
            .component<MeshRenderer>("MeshRenderer")
            .field("mesh", &MeshRenderer::mesh)
            .field("color", &MeshRenderer::color);
        return true;
    }();
    (void)once;
}

}  // namespace vandor
