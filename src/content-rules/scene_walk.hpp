#pragma once

#include <vector>

#include "platform/game_object.hpp"
#include "platform/scene_check.hpp"

namespace vandor {

// Every object of the checked scene and of its template instances.
template <class Visit>
void for_each_checked_object(const CheckedScene& scene, Visit&& visit) {
    for (GameObject* root : scene.roots()) for_each_object(*root, visit);
    for (const CheckedScene::Template& t : scene.templates()) for_each_object(*t.root, visit);
}

// The first component of class T on the scene's own objects, or null.
template <class T>
T* find_in_scene(const CheckedScene& scene) {
    T* found = nullptr;
    for (GameObject* root : scene.roots())
        for_each_object(*root, [&](GameObject& o) {
            if (!found) found = o.get_component<T>();
        });
    return found;
}

}  // namespace vandor
