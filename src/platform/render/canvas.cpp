/*
 * Registers Canvas with the type registry under the field names given here; the static initialiser
 * runs once, so calling it again changes nothing.
 */
#include "platform/render/canvas.hpp"

#include "platform/reflection_builder.hpp"

namespace vandor {

void register_canvas() {
    static const bool once = [] {
        TypeRegistry::global()
            .component<Canvas>("Canvas")
            .field("sort_order", &Canvas::sort_order)
            .field("reference_resolution", &Canvas::reference_resolution)
            .field("expand", &Canvas::expand)
            .field("match_width_or_height", &Canvas::match_width_or_height);
        return true;
    }();
    (void)once;
}

}  // namespace vandor
