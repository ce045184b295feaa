#include "mission/panel_delay.hpp"

#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/scene_problem.hpp"

namespace vandor {

namespace {

constexpr float kFullTolerance = 1e-4f;

}  // namespace

void panelDelay::on_enable() {
    check = false;
    if (UiImage* bar = Bar.get())
        bar->set_fill_amount(0.0f);
    else
        report_scene_problem(*this, "Bar", "not set; the panel stays until it is closed");
}

void panelDelay::update() {
    UiImage* bar = Bar.get();
    if (!bar) return;
    if (!check && bar->fill_amount() < 1.0f) {
        // A delay of 0 (or a negative one) would make the step infinite, or the bar run backwards.
        float next = 1.0f;
        if (TimeDelay > 0.0f)
            next =
                bar->fill_amount() + static_cast<float>(engine().clock().delta_time() / TimeDelay);
        // Float steps add up to a hair under full on the frame the delay ends: that is full.
        if (next >= 1.0f - kFullTolerance) next = 1.0f;
        bar->set_fill_amount(next);
    }
    if (bar->fill_amount() >= 1.0f) {
        game_object().set_active(false);
        check = true;
    }
}

void register_panel_delay() {
    TypeRegistry::global()
        .component<panelDelay>("panelDelay")
        .field("check", &panelDelay::check)
        .field("Bar", &panelDelay::Bar)
        .field("TimeDelay", &panelDelay::TimeDelay);
}

}  // namespace vandor
