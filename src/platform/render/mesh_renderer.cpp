/*
 * Turns a mesh renderer's material name into a table entry and checks the values a scene gives it.
 * surface() remembers its last lookup in mutable members, and check_values, registered as the
 * type's value check, reports bad values and replaces them. The two agree on the fallback: an
 * unknown name is drawn plain whether or not the check has run.
 */
#include "platform/render/mesh_renderer.hpp"

#include "platform/reflection_builder.hpp"
#include "platform/value_check.hpp"

namespace vandor {

const Material& MeshRenderer::surface() const {
    // Comparing the names on each call notices a change to the public `material` field without
    // needing a setter. The cache starts as an empty name paired with the plain material, so an
    // untouched renderer never searches.
    if (material != looked_up_) {
        // Stored before the result is known, so an unknown name is also searched for only once.
        looked_up_ = material;
        const Material* found = find_material(material);
        found_ = found ? found : &plain_material();
    }
    return *found_;
}

void MeshRenderer::check_values(const ValueCheck& check) {
    if (!find_material(material)) {
        std::string known;
        for (const Material& m : materials())
            known += (known.empty() ? "" : ", ") + std::string(m.name);
        check.problem("material", "no material named \"" + material +
                                      "\" (drawn plain; the materials are " + known + ")");
        // Cleared only after the message has quoted it. An empty name finds plain, so checking
        // again reports nothing more.
        material.clear();
    }
    const auto in_range = [&](const char* field, float& value, float lo, float hi) {
        // Both ends are allowed. Testing for inside rather than outside also catches NaN, which
        // fails both comparisons and is then reported and replaced.
        if (value >= lo && value <= hi) return;
        check.problem(field, ValueCheck::shown(value) + " is outside " + ValueCheck::shown(lo) +
                                 ".." + ValueCheck::shown(hi) + " (1 is used)");
        // 1 lies within both ranges checked below, so a material_scale of 12, outside 0.1..10,
        // becomes 1 and passes the next check.
        value = 1.0f;
    };
    in_range("material_scale", material_scale, kMaterialScaleMin, kMaterialScaleMax);
    in_range("material_variation", material_variation, kMaterialVariationMin,
             kMaterialVariationMax);
}

void register_mesh_renderer() {
    static const bool once = [] {
        TypeRegistry::global().enumeration<MeshShape>("MeshShape",
                                                      {{"box", MeshShape::Box},
                                                       {"plane", MeshShape::Plane},
                                                       {"sphere", MeshShape::Sphere},
                                                       {"capsule", MeshShape::Capsule},
                                                       {"cylinder", MeshShape::Cylinder},
                                                       {"rounded_box", MeshShape::RoundedBox}});
        TypeRegistry::global()
            .component<MeshRenderer>("MeshRenderer")
            .field("mesh", &MeshRenderer::mesh)
            .field("color", &MeshRenderer::color)
            .field("material", &MeshRenderer::material)
            .field("material_scale", &MeshRenderer::material_scale)
            .field("material_variation", &MeshRenderer::material_variation)
            .field("emission", &MeshRenderer::emission, {0, 16})
            .field("emission_color", &MeshRenderer::emission_color)
            .field("glow_after_dark", &MeshRenderer::glow_after_dark)
            .field("rim_color", &MeshRenderer::rim_color)
            .value_check(&MeshRenderer::check_values);
        return true;
    }();
    (void)once;
}

}  // namespace vandor
