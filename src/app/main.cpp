/*
 * Passes the command line to run_main and returns its exit code.
 */
#include "app/commands.hpp"

int main(int argc, char** argv) {
    return vandor::run_main(argc, argv);
}
