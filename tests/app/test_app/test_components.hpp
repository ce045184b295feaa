#pragma once

namespace vandor::testing {

// Registers the small components of the runner's test scenes (tests/scenes/basic): Counter,
// Greeter, TimeKeeper, Blinker, SceneLoader and Menu. Safe to call more than once.
void register_test_components();

}  // namespace vandor::testing
