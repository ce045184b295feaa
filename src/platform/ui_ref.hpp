/*
 * Gives typed access to one UI part of a scene object through a reference to the object itself.
 * The part is looked up again on each access, so a holder keeps no part pointer that could go
 * stale. Two static functions, specialised per part type, supply the lookup and the name used in
 * error messages.
 */
#pragma once

#include <string>

#include "platform/game_object.hpp"

namespace vandor {

// Reference to one UI part (text, image, slider, scroll bar, button) of a scene object. The scene
// names the object; the loader checks that it carries the part.
template <class Part>
class UiRef {
  public:
    UiRef() = default;
    explicit UiRef(GameObject* object) : object_(object) {}

    // Null covers both an object that cannot be reached and one that lacks the part; game_object()
    // tells the two apart.
    Part* get() const {
        GameObject* o = object_.get();
        return o ? part(*o) : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    Part* operator->() const { return &deref(); }
    Part& operator*() const { return deref(); }
    GameObject* game_object() const { return object_.get(); }
    const ObjectRef& object() const { return object_; }

    // Declared here without a general body, so a new Part type needs its own specialisation of
    // both functions or the program fails to link.
    static Part* part(GameObject& o);
    static const char* part_name();

  private:
    // The arrow and star operators throw here instead of yielding null, so code that can do
    // without the part should test the reference first.
    Part& deref() const {
        if (Part* p = get()) return *p;
        throw EngineError(std::string(part_name()) +
                          (object_.assigned() ? " reference refers to an object that is gone"
                                              : " reference is not set"));
    }
    ObjectRef object_;
};

// Full specialisations are ordinary functions, so they need inline to be defined in a header that
// several source files include.
template <>
inline UiText* UiRef<UiText>::part(GameObject& o) {
    return o.text();
}
template <>
inline UiImage* UiRef<UiImage>::part(GameObject& o) {
    return o.image();
}
template <>
inline UiSlider* UiRef<UiSlider>::part(GameObject& o) {
    return o.slider();
}
template <>
inline UiScrollbar* UiRef<UiScrollbar>::part(GameObject& o) {
    return o.scrollbar();
}
template <>
inline UiButton* UiRef<UiButton>::part(GameObject& o) {
    return o.button();
}
template <>
inline RectTransform* UiRef<RectTransform>::part(GameObject& o) {
    return o.rect();
}
template <>
inline const char* UiRef<UiText>::part_name() {
    return "text";
}
template <>
inline const char* UiRef<UiImage>::part_name() {
    return "image";
}
template <>
inline const char* UiRef<UiSlider>::part_name() {
    return "slider";
}
template <>
inline const char* UiRef<UiScrollbar>::part_name() {
    return "scroll bar";
}
template <>
inline const char* UiRef<UiButton>::part_name() {
    return "button";
}
template <>
inline const char* UiRef<RectTransform>::part_name() {
    return "rect";
}

using TextRef = UiRef<UiText>;
using ImageRef = UiRef<UiImage>;
using SliderRef = UiRef<UiSlider>;
using ScrollbarRef = UiRef<UiScrollbar>;
using ButtonRef = UiRef<UiButton>;
using RectRef = UiRef<RectTransform>;

}  // namespace vandor
