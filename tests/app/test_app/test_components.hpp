#pragma once

namespace vandor::testing {

// Registers the small components of the runner's test scenes (tests/scenes/basic): Counter,
// Greeter, TimeKeeper, Blinker, SceneLoader and Menu.
void register_test_components();

}  // namespace vandor::testing
