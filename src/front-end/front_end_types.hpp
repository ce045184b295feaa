#pragma once

namespace vandor {

// Registers the components of the menu scenes, and the UI toolkit pieces they use.
void register_front_end_types();

}  // namespace vandor
