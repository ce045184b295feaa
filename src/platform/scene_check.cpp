/*
 * Finds template instances by name and turns what a content rule finds into messages that say
 * where. Each message is appended to the list given to the constructor, which is how a const
 * method can add to it.
 */
#include "platform/scene_check.hpp"

#include "platform/game_object.hpp"
#include "platform/load_context.hpp"

namespace vandor {

GameObject* CheckedScene::template_root(std::string_view name) const {
    for (const Template& t : templates_)
        if (t.name == name) return t.root;
    return nullptr;
}

const std::string& CheckedScene::file_of(const GameObject& object) const {
    // The nearest entry wins, starting with the object itself, so a child of an added object names
    // the added file unless it has an entry of its own.
    for (const GameObject* o = &object; o; o = o->parent())
        if (const auto it = added_objects_.find(o); it != added_objects_.end()) return it->second;
    return file_;
}

void CheckedScene::problem(const GameObject& object, std::string_view component,
                           std::string_view field, std::string_view text) const {
    const GameObject* root = &object;
    while (root->parent()) root = root->parent();
    LoadContext where;
    where.file = file_of(object);
    // Only an instance's topmost object is listed, hence the climb to the root first; a scene
    // object matches none and leaves the template name unset.
    for (const Template& t : templates_)
        if (t.root == root) where.template_name = t.name;
    where.object_path = object.path();
    where.component = std::string(component);
    where.add_field_steps(field);
    problems_.push_back(where.location() + ": " + std::string(text));
}

}  // namespace vandor
