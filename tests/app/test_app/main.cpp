// The game's command line with the runner's test components registered, for play scripts that
// exercise the runner itself on tests/scenes/basic.

#include "app/commands.hpp"
#include "test_components.hpp"

int main(int argc, char** argv) {
    vandor::testing::register_test_components();
    return vandor::run_main(argc, argv);
}
