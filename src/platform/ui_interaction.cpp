#include "platform/ui_interaction.hpp"

#include <cmath>
#include <exception>

#include "platform/engine.hpp"
#include "platform/key_shortcut.hpp"
#include "platform/log.hpp"
#include "platform/reflection.hpp"
#include "platform/scroll_view.hpp"
#include "platform/ui_control_geometry.hpp"

namespace vandor {

namespace {

// How far, in canvas units, a press slides before it drags a strip rather than taps: more than
// a finger wobbles on a tap.
constexpr float kStripSlop = 12.0f;

// The control a pointer at `point` works: the topmost element under it, or the nearest ancestor
// of that element with a button, slider or scroll bar. What covers a control blocks it.
GameObject* control_at(const UiLayout& layout, Vec2 point) {
    const UiElement* hit = layout.hit(point);
    for (GameObject* o = hit ? hit->object : nullptr; o; o = o->parent())
        if (o->button() || o->slider() || o->scrollbar()) return o;
    return nullptr;
}

// The scroll view a press at `point` drags: the one holding the topmost element under it, or one
// whose viewport is under it above that element (a gap between two slides).
GameObject* strip_at(const UiLayout& layout, Vec2 point) {
    const auto dragged = [](const GameObject& o) -> GameObject* {
        const ScrollView* view = o.get_component_in_parent<ScrollView>();
        return view && view->is_active_and_enabled() ? &view->game_object() : nullptr;
    };
    const UiElement* hit = layout.hit(point);
    if (hit)
        if (GameObject* viewport = dragged(*hit->object)) return viewport;
    const auto& elements = layout.elements();
    const std::size_t above = hit ? static_cast<std::size_t>(layout.draw_index(*hit->object)) : 0;
    for (std::size_t i = elements.size(); i-- > above;) {
        const UiElement& e = elements[i];
        if (e.rect.contains(point) && e.object->get_component<ScrollView>())
            if (GameObject* viewport = dragged(*e.object)) return viewport;
    }
    return nullptr;
}

bool clickable(GameObject& o) {
    return o.active_in_hierarchy() && o.button() && o.button()->interactable;
}

// Runs a copy: a call may change the control's own calls.
void dispatch(Engine& engine, UiEvent event) {
    engine.run_ui_event(event);
}

void drag_to(Engine& engine, const UiLayout& layout, GameObject& o, Vec2 point, float grab) {
    const UiElement* element = layout.find(o);
    if (!element) return;
    if (UiSlider* slider = o.slider()) {
        if (slider->set_value(slider_value_at(*slider, element->rect, point)))
            dispatch(engine, slider->on_value_changed);
    } else if (UiScrollbar* bar = o.scrollbar()) {
        if (bar->set_value(scrollbar_value_at(*bar, element->rect, point, grab)))
            dispatch(engine, bar->on_value_changed);
    }
}

void close_interstitial(Engine& engine) {
    try {
        engine.adverts().close_interstitial();
    } catch (const std::exception& e) {
        engine.log().line(std::string("Exception in the advert close handler: ") + e.what());
    }
}

}  // namespace

bool UiInteraction::takes_press(Engine& engine, const UiLayout& layout, Vec2 point) const {
    return engine.adverts().interstitial_shown() || control_at(layout, point) ||
           strip_at(layout, point);
}

void UiInteraction::pointer_moved(Engine& engine, const UiLayout& layout, Vec2 point) {
    if (engine.adverts().interstitial_shown()) {
        hovered_ = nullptr;
        return;
    }
    hovered_ = control_at(layout, point);
    if (strip_) drag_strip(engine, layout, point);
    if (GameObject* held = pressed_.get(); held && !held->button())
        drag_to(engine, layout, *held, point, grab_);
}

void UiInteraction::drag_strip(Engine& engine, const UiLayout& layout, Vec2 point) {
    GameObject* viewport = strip_.get();
    const UiElement* element = viewport ? layout.find(*viewport) : nullptr;
    ScrollView* view = viewport ? viewport->get_component<ScrollView>() : nullptr;
    UiScrollbar* bar = view ? view->horizontal_scrollbar.get() : nullptr;
    if (!element || !bar || element->pixel_scale.x <= 0.0f) return;
    const float slid = (point.x - strip_press_.x) / element->pixel_scale.x;
    if (!strip_dragged_) {
        if (std::abs(slid) * element->pixel_scale.x <= kStripSlop * layout.overlay_frame().scale)
            return;
        strip_dragged_ = true;
        pressed_ = nullptr;  // a drag, not a tap on what it started on
    }
    if (bar->set_value(view->value_dragged(strip_start_, slid)))
        dispatch(engine, bar->on_value_changed);
}

void UiInteraction::pointer_pressed(Engine& engine, const UiLayout& layout, Vec2 point) {
    pressed_ = nullptr;
    strip_ = nullptr;
    strip_dragged_ = false;
    if (engine.adverts().interstitial_shown()) return;
    if (GameObject* viewport = strip_at(layout, point)) {
        const ScrollView* view = viewport->get_component<ScrollView>();
        if (const UiScrollbar* bar = view->horizontal_scrollbar.get()) {
            strip_ = viewport;
            strip_press_ = point;
            strip_start_ = bar->value();
        }
    }
    GameObject* control = control_at(layout, point);
    if (!control) return;
    if (control->button()) {
        if (clickable(*control)) pressed_ = control;
        return;
    }
    pressed_ = control;
    if (const UiElement* element = layout.find(*control); element && control->scrollbar())
        grab_ = scrollbar_grab_at(*control->scrollbar(), element->rect, point);
    drag_to(engine, layout, *control, point, grab_);
}

void UiInteraction::pointer_released(Engine& engine, const UiLayout& layout, Vec2 point) {
    if (engine.adverts().interstitial_shown()) {
        if (AdvertOverlay::interstitial_close_rect(layout.overlay_frame()).contains(point))
            close_interstitial(engine);
        pressed_ = nullptr;
        return;
    }
    GameObject* held = pressed_.get();
    pressed_ = nullptr;
    strip_ = nullptr;
    if (!held || !held->button()) return;
    // A tap: released over the button it started on, which can still be clicked.
    if (control_at(layout, point) == held && clickable(*held))
        dispatch(engine, held->button()->on_click);
}

void UiInteraction::key_pressed(Engine& engine, const UiLayout& layout, Key key) {
    if (engine.adverts().interstitial_shown()) {
        if (key == Key::Escape) close_interstitial(engine);
        return;
    }
    const ClassInfo* type = TypeRegistry::global().find<KeyShortcut>();
    if (!type) return;
    GameObject* best = nullptr;
    int best_index = -2;
    for (Component* c : engine.components_of(*type)) {
        GameObject& o = c->game_object();
        if (static_cast<KeyShortcut*>(c)->key != key || !c->is_active_and_enabled() ||
            !clickable(o))
            continue;
        // Topmost wins: the highest draw index; a button outside any canvas counts as lowest.
        const int index = layout.draw_index(o);
        if (index >= best_index) {
            best = &o;
            best_index = index;
        }
    }
    if (best) dispatch(engine, best->button()->on_click);
}

void UiInteraction::cancel() {
    pressed_ = nullptr;
    hovered_ = nullptr;
    strip_ = nullptr;
}

}  // namespace vandor
