/*
 * Lights the hit marker, lets it fade and hides it again. Showing a form sets the strength to 1
 * and paints at once; each frame's update then lowers the strength and paints again until it
 * reaches 0. Painting derives everything on screen from the form, the strength and the resting
 * scale, so whatever changes one of these has to paint afterwards.
 */
#include "fps-kit/hit_marker.hpp"

#include <algorithm>

#include "platform/audio.hpp"
#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/scene_problem.hpp"

namespace vandor {

namespace {

// A kill's mark starts this much larger than it settles, over the first tenth of its life.
constexpr float kPop = 1.3f;

void paint_tree(GameObject& object, const Color& color) {
    if (UiImage* image = object.image()) image->color = color;
    if (UiText* text = object.text()) text->color = color;
    for (GameObject* child : object.children()) paint_tree(*child, color);
}

}  // namespace

// The strongest result wins: a shotgun blast with 3 hits, 1 kill and no head shot gives Kill.
HitMarkForm hit_mark_form(const ShotReport& report) {
    if (report.head_shots > 0) return HitMarkForm::HeadShot;
    return report.kills > 0 ? HitMarkForm::Kill : HitMarkForm::Hit;
}

void HitMarker::awake() {
    // Taken before the first paint, which writes the scale as a multiple of it; at strength 0 that
    // paint hides the mark.
    rest_scale_ = transform().local_scale();
    paint();
}

void HitMarker::on_disable() {
    strength_ = 0.0f;
    paint();
}

// A new hit replaces a mark still fading, form included, and starts again at full strength.
void HitMarker::show(HitMarkForm form) {
    form_ = form;
    strength_ = 1.0f;
    paint();
    if (hit_sound) play_hit_sound();
}

void HitMarker::play_hit_sound() {
    GameObject& from = speaker.get() ? *speaker.get() : game_object();
    if (auto* source = from.get_component<AudioSource>())
        source->play_one_shot(hit_sound);
    else
        report_scene_problem(*this, "speaker", from.path() + " has no AudioSource to play on");
}

void HitMarker::update() {
    if (strength_ <= 0.0f) return;
    const float life = form_ == HitMarkForm::Hit ? seconds : kill_seconds;
    // A share of the form's life: a 0.05 s frame takes 0.2 off a hit that lasts 0.25 s. A life of
    // 0 ends the mark on its first update instead of dividing by zero.
    const auto step = static_cast<float>(engine().clock().unscaled_delta_time());
    strength_ = life > 0.0f ? std::max(0.0f, strength_ - step / life) : 0.0f;
    paint();
}

void HitMarker::paint() {
    const bool killed = form_ != HitMarkForm::Hit;
    Color shown = form_ == HitMarkForm::HeadShot ? head_shot_color
                  : killed                       ? kill_color
                                                 : hit_color;
    shown.a *= strength_;
    GameObject* head = head_shot_mark.get();
    if (head) head->set_active(form_ == HitMarkForm::HeadShot && strength_ > 0.0f);
    paint_tree(game_object(), shown);
    // Swollen for a kill, with a pop at the start that settles within the first tenth.
    const float pop = 1.0f + (kPop - 1.0f) * std::clamp((strength_ - 0.9f) * 10.0f, 0.0f, 1.0f);
    // With kill_scale 1.4 a kill starts at 1.82 times the resting size, is at 1.61 at strength
    // 0.95 and stays at 1.4 from 0.9 down.
    transform().set_local_scale(rest_scale_ * (killed ? kill_scale * pop : 1.0f));
}

void register_hit_marker() {
    TypeRegistry::global()
        .component<HitMarker>("HitMarker")
        .field("seconds", &HitMarker::seconds, {0, 5})
        .field("kill_seconds", &HitMarker::kill_seconds, {0, 5})
        .field("kill_scale", &HitMarker::kill_scale, {0.1, 5})
        .field("hit_color", &HitMarker::hit_color)
        .field("kill_color", &HitMarker::kill_color)
        .field("head_shot_color", &HitMarker::head_shot_color)
        .field("head_shot_mark", &HitMarker::head_shot_mark)
        .field("hit_sound", &HitMarker::hit_sound)
        .field("speaker", &HitMarker::speaker);
}

}  // namespace vandor
