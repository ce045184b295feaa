/*
 * Keeps the object tree consistent while objects are activated, moved, reordered and searched. An
 * object sits either in its parent's child list or in the engine's root list, and the sibling
 * methods pick between the two by parent_. Changes that can affect activity compare
 * active_in_hierarchy() before and after, and tell the engine only when the result differs.
 */
#include "platform/game_object.hpp"

#include <algorithm>
#include <charconv>

#include "platform/component.hpp"
#include "platform/engine.hpp"

namespace vandor {

GameObject::GameObject(Engine& engine, ObjectId id, std::string name)
    : engine_(engine), id_(id), name_(std::move(name)) {}

// Defined here, where Component is a complete type, because destroying the owned components needs
// its full definition.
GameObject::~GameObject() = default;

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

bool GameObject::active_in_hierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_self_) return false;
    // Ancestors are tested for their own switch only; born_ counts just for this object.
    return born_;
}

void GameObject::set_active(bool active) {
    if (active_self_ == active) return;
    // Under an inactive parent both results are false, so only the object's own flag changes and
    // no callback runs.
    const bool was = active_in_hierarchy();
    active_self_ = active;
    const bool now = active_in_hierarchy();
    if (was != now) engine_.on_activity_changed(*this, now);
}

GameObject* GameObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

// An empty path returns the object itself, and empty steps are skipped, so "/a//b" finds the same
// object as "a/b".
GameObject* GameObject::find_child(std::string_view path) const {
    const GameObject* here = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (step.empty()) continue;
        const GameObject* next = nullptr;
        if (step.front() == '#') {
            std::size_t index = 0;
            const auto [end, ec] =
                std::from_chars(step.data() + 1, step.data() + step.size(), index);
            // The whole step after '#' must be a number: "#" and "#1x" find nothing. Positions
            // also count children waiting for destruction, which the search by name skips.
            if (ec == std::errc() && end == step.data() + step.size()) next = here->child(index);
        } else {
            for (const GameObject* c : here->children_)
                if (c->name_ == step && !c->destroy_pending_) {
                    next = c;
                    break;
                }
        }
        if (!next) return nullptr;
        here = next;
    }
    return const_cast<GameObject*>(here);
}

void GameObject::set_parent(GameObject* parent, bool keep_world_pose) {
    // Refusing itself and its own descendants keeps the tree free of cycles, which the upward
    // loops need in order to end.
    if (parent == parent_ || parent == this || (parent && parent->is_descendant_of(*this))) return;
    // Read before the move, since the world pose depends on the old parent.
    const Vec3 world_position = transform_.position();
    const Quat world_rotation = transform_.rotation();
    const bool was = active_in_hierarchy();
    engine_.unlink(*this);
    parent_ = parent;
    (parent ? parent->children_ : engine_.roots_).push_back(this);
    transform_.parent_changed();
    engine_.physics().parent_changed(*this);
    if (keep_world_pose) {
        transform_.set_position(world_position);
        transform_.set_rotation(world_rotation);
    }
    const bool now = active_in_hierarchy();
    // Comes last, so callbacks see the new parent and the final pose.
    if (was != now) engine_.on_activity_changed(*this, now);
}

std::size_t GameObject::sibling_index() const {
    const auto& list = parent_ ? parent_->children_ : engine_.roots_;
    return static_cast<std::size_t>(std::find(list.begin(), list.end(), this) - list.begin());
}

void GameObject::set_sibling_index(std::size_t index) {
    auto& list = parent_ ? parent_->children_ : engine_.roots_;
    list.erase(std::find(list.begin(), list.end(), this));
    // The index counts positions after the removal. In a list of four, index 9 is cut to 3, which
    // is the end.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), this);
}

void GameObject::set_as_last_sibling() {
    // The largest size_t, which the clamp turns into the end of the list.
    set_sibling_index(static_cast<std::size_t>(-1));
}

bool GameObject::is_descendant_of(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    // The owner is set and the component stored first, so code run by the registration can already
    // find both.
    engine_.register_component(*this, c);
    return c;
}

bool GameObject::is_removed(const Component& c) {
    return c.removed_;
}

}  // namespace vandor
