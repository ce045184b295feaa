#pragma once

namespace vandor {

// Registers the components of the menu scenes.
void register_front_end_types();

}  // namespace vandor
