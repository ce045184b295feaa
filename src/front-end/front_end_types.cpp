#include "front-end/front_end_types.hpp"

#include "front-end/main_menu_script.hpp"

namespace vandor {

void register_front_end_types() {
    register_main_menu_script();
}

}  // namespace vandor
