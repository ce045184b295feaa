#pragma once

namespace vandor {

// Registers the session controller and the result and pause dialogs for scenes and play scripts.
void register_session_types();

}  // namespace vandor
