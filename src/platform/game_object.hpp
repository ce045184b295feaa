#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/handles.hpp"
#include "platform/transform.hpp"
#include "platform/ui.hpp"

namespace vandor {

class Component;
class Engine;

// A scene object: name, tag, activity, parent and children, a transform, optional UI data and
// components. Objects are created and destroyed only through the Engine.
class GameObject {
  public:
    GameObject(Engine& engine, ObjectId id, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    ObjectId id() const { return id_; }
    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    std::string path() const;  // names from the root, '/'-separated

    // Activation is immediate: waking, enabling and disabling of the subtree happen inside
    // this call.
    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const;
    void set_active(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* child(std::size_t index) const;
    // Finds a descendant by a relative path of names or child positions ("#1"), '/'-separated.
    GameObject* find_child(std::string_view path) const;
    // Moves the object under `parent` (nullptr: a scene root), keeping its world pose when asked.
    void set_parent(GameObject* parent, bool keep_world_pose = true);
    std::size_t sibling_index() const;
    void set_sibling_index(std::size_t index);
    void set_as_last_sibling();
    bool is_descendant_of(const GameObject& ancestor) const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Optional UI data; `ui_*()` is null when the object has none, `add_ui_*()` creates it.
    RectTransform* rect() { return opt(rect_); }
    UiText* text() { return opt(text_); }
    UiImage* image() { return opt(image_); }
    UiSlider* slider() { return opt(slider_); }
    UiScrollbar* scrollbar() { return opt(scrollbar_); }
    UiButton* button() { return opt(button_); }
    RectTransform& add_rect() { return rect_.emplace(); }
    UiText& add_text() { return text_.emplace(); }
    UiImage& add_image() { return image_.emplace(); }
    UiSlider& add_slider() { return slider_.emplace(); }
    UiScrollbar& add_scrollbar() { return scrollbar_.emplace(); }
    UiButton& add_button() { return button_.emplace(); }

    // Components: added ones wake at once when the object is active. Removal takes effect at
    // the end of the frame.
    template <class T, class... Args>
    T& add_component(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& c = *owned;
        attach(std::move(owned));
        return c;
    }
    Component& attach(std::unique_ptr<Component> component);
    template <class T>
    T* get_component() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !is_removed(*c)) return t;
        return nullptr;
    }
    template <class T>
    T* get_component_in_children() const;
    // The first component of type T on this object or the nearest of its ancestors.
    template <class T>
    T* get_component_in_parent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Objects marked so keep living when the scene changes (roots only).
    bool survives_loads() const { return survives_loads_; }
    void set_survives_loads(bool survive) { survives_loads_ = survive; }
    bool destroyed() const { return destroy_pending_; }

  private:
    friend class Engine;
    friend class SceneBuilder;
    template <class U>
    static U* opt(std::optional<U>& o) {
        return o ? &*o : nullptr;
    }
    static bool is_removed(const Component& c);

    Engine& engine_;
    ObjectId id_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_self_ = true;
    // False while a loader builds the object: no lifecycle callbacks until it is born.
    bool born_ = true;
    bool destroy_pending_ = false;
    bool survives_loads_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Transform transform_{*this};
    std::optional<RectTransform> rect_;
    std::optional<UiText> text_;
    std::optional<UiImage> image_;
    std::optional<UiSlider> slider_;
    std::optional<UiScrollbar> scrollbar_;
    std::optional<UiButton> button_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::get_component_in_children() const {
    if (T* t = get_component<T>()) return t;
    for (GameObject* child : children_)
        if (T* t = child->get_component_in_children<T>()) return t;
    return nullptr;
}

template <class T>
T* GameObject::get_component_in_parent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->get_component<T>()) return t;
    return nullptr;
}

// Calls `visit` on `root` and every object below it, parents before children.
template <class Visit>
void for_each_object(GameObject& root, Visit&& visit) {
    visit(root);
    for (GameObject* child : root.children()) for_each_object(*child, visit);
}

}  // namespace vandor
