#pragma once

// An engine with the game's classes registered, for the menu components' tests.

#include "../platform/engine_fixture.hpp"
#include "app/game_types.hpp"

namespace vandor::testing {

class FrontEndTest : public EngineTest {
  protected:
    FrontEndTest() { register_game_types(); }

    // An object that stays inactive while the test fills in its component's fields.
    template <class T>
    T& dormant(const std::string& name, GameObject* parent = nullptr) {
        GameObject& o = engine->create_object(name, parent);
        o.set_active(false);
        return o.add_component<T>();
    }
};

}  // namespace vandor::testing
