#include <iostream>

#include "app/commands.hpp"
#include "app/options.hpp"

int main(int argc, char** argv) {
    auto parsed = vandor::parse_options(argc, argv);
    if (auto* exit = std::get_if<vandor::OptionsExit>(&parsed)) {
        (exit->code == 0 ? std::cout : std::cerr) << exit->text;
        return exit->code;
    }
    return vandor::run_command(std::get<vandor::Options>(parsed));
}
