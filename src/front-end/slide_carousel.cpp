/*
 * Runs the strip on two scroll values: the bar's, which decides the centred slide, and k, the
 * target that the buttons move. on_enable sizes the slides, derives ScrollSteps and then steps
 * through NextButton, which needs that distance. Each update settles the values on slide centres,
 * styles the slides around the bar's position and, after a button press, glides the bar towards k.
 * The open-level index is reached through mode(), and both the buttons and show_looks write it.
 */
#include "front-end/slide_carousel.hpp"

#include <algorithm>

#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/object_position.hpp"
#include "platform/prefs.hpp"

namespace vandor {

namespace {

// The car-selection arrangement's fixed sizes.
constexpr float kCarWidth = 210.0f;
constexpr float kCarHeight = 300.0f;
constexpr float kCarScale = 1.3f;
constexpr float kCarDepth = 10.0f;

constexpr float kSnapFactor = 0.1f;
constexpr float kGlideFactor = 0.08f;
constexpr float kNeighbourScale = 0.95f;
constexpr float kFarScale = 0.8f;
constexpr float kCentreDepth = -10.0f;

// The clamp on t prevents overshoot. Called every frame with the same t it closes a fixed share of
// the remaining gap: with 0.1, from 0 towards 1, it gives 0.1 and then 0.19.
float lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

void scale_towards(GameObject& slide, float target, float t) {
    // Starts from the current scale so that z is kept; only x and y change.
    Vec3 s = slide.transform().local_scale();
    s.x = lerp(s.x, target, t);
    s.y = lerp(s.y, target, t);
    slide.transform().set_local_scale(s);
}

void set_depth(GameObject& slide, float z) {
    Vec3 p = slide.transform().local_position();
    p.z = z;
    slide.transform().set_local_position(p);
}

void set_tappable(GameObject& slide, bool tappable) {
    if (UiButton* button = slide.button()) button->interactable = tappable;
}

// The level button on a slide is what a tap reaches, so it follows its slide: only the centred
// one can be tapped, and only once unlocked (the level selection then removes its lock overlay,
// child 1).
void set_level_tappable(const ObjectRef& entry, bool centred) {
    GameObject* level = entry.get();
    UiButton* button = level ? level->button() : nullptr;
    if (!button) return;
    const GameObject* lock = level->child(1);
    // A level button without a child 1 counts as unlocked.
    button->interactable = centred && !(lock && lock->active_self());
}

void show_first_child(const ObjectRef& entry, bool shown) {
    if (GameObject* o = entry.get())
        if (GameObject* highlight = o->child(0)) highlight->set_active(shown);
}

}  // namespace

float SlideCarousel::scroll_steps(std::size_t count) {
    // Five slides give 0.25. The test for two also avoids dividing by zero for one slide and
    // unsigned wrap-around for none.
    return count >= 2 ? 1.0f / static_cast<float>(count - 1) : 0.0f;
}

bool SlideCarousel::centred(std::size_t i, std::size_t count, float v) {
    if (count < 2) return count == 1 && i == 0;
    const float s = scroll_steps(count);
    const float at = static_cast<float>(i);
    // With five slides, slide 1 covers 0.125 to 0.375. Its lower bound is excluded and equals the
    // upper bound of slide 0, so 0.125 belongs to slide 0 alone. Slide 0 starts at -0.125, which
    // lets it include 0.
    const float lower = s * 0.5f + s * (at - 1.0f);
    const float upper = std::clamp(s * 0.5f + s * at, 0.0f, 1.0f);
    return lower < v && v <= upper;
}

float SlideCarousel::bar_value() const {
    return HorizontalScrollBar->value();
}

void SlideCarousel::set_bar_value(float v) {
    HorizontalScrollBar->set_value(v);
}

void SlideCarousel::on_enable() {
    const std::size_t count = LevelThumbnails.size();
    if (game_object().name() == kCarSelectionName) {
        lay_out_car_selection();
    } else {
        IsLevelPanel = true;
        for (const ObjectRef& slide : LevelThumbnails)
            if (RectTransform* rect = slide ? slide->rect() : nullptr)
                rect->size = {Element_Width, Element_Height};
    }
    // Converted before subtracting, so an empty strip gives -1 and not a huge wrapped number.
    n = static_cast<float>(count) - 1.0f;
    ScrollSteps = scroll_steps(count);

    // Steps to the highest unlocked level. A stored count beyond the strip would only wrap the
    // index round again, so the steps stop at the last slide.
    const Prefs& prefs = engine().prefs();
    const auto unlocked = [&] {
        return std::min<std::int64_t>(prefs.get_int(mode().unlocked_key),
                                      static_cast<std::int64_t>(count));
    };
    // Three unlocked levels take two steps, and a stored 0 or 1 takes none.
    for (std::int64_t step = 0; step < unlocked() - 1; ++step) {
        NextButton();
        engine().log().line("level is" + std::to_string(prefs.get_int(mode().unlocked_key)));
    }
    engine().log().line(std::to_string(prefs.get_int(mode().unlocked_key)));
}

void SlideCarousel::lay_out_car_selection() {
    IsLevelPanel = false;
    engine().log().line("Is not Level");
    Element_Width = kCarWidth;
    Element_Height = kCarHeight;
    Element_Margin = 0.0f;
    Element_Scale = kCarScale;
    const float pitch = Element_Width / 2.0f + Element_Margin;
    for (std::size_t i = 0; i < LevelThumbnails.size(); ++i) {
        GameObject* slide = LevelThumbnails[i].get();
        if (!slide) continue;
        if (RectTransform* rect = slide->rect()) rect->size = {Element_Width, Element_Height};
        // With a pitch of 105 the centres fall at 315, 525, 735 and so on: one car width apart,
        // with a full width free before the first car.
        set_local_position_of(*slide, {pitch * static_cast<float>(2 * i + 3), 0.0f, kCarDepth});
    }
    // Two widths more than the cars need: five cars end at 1260 in a content 1470 wide, which
    // leaves one width after the last.
    if (RectTransform* content = ScrollContent.get())
        content->size = {(Element_Width + 2.0f * Element_Margin) *
                             static_cast<float>(LevelThumbnails.size() + 2),
                         Element_Height};
}

void SlideCarousel::NextButton() {
    std::int32_t& index = *mode().open_index;
    const auto& buttons = mode().level_buttons();
    index += 1;
    if (index >= static_cast<std::int32_t>(buttons.size())) {
        index = 0;
        engine().log().line("check" + std::to_string(index));
    }
    // The previously lit button is not remembered, so all highlights are cleared before the open
    // one is lit.
    for (const ObjectRef& b : buttons) show_first_child(b, false);
    engine().log().line(std::to_string(index));
    highlight_open_level();
    // At the last slide k stays at 1 although the index has wrapped to 0; show_looks later writes
    // the centred slide's index over it.
    k = std::clamp(k + ScrollSteps, 0.0f, 1.0f);
    ButtonClicked = true;
}

void SlideCarousel::PreviousButton() {
    std::int32_t& index = *mode().open_index;
    const auto& buttons = mode().level_buttons();
    index -= 1;
    if (index < 0) index = static_cast<std::int32_t>(buttons.size()) - 1;
    for (const ObjectRef& b : buttons) show_first_child(b, false);
    highlight_open_level();
    k = std::clamp(k - ScrollSteps, 0.0f, 1.0f);
    ButtonClicked = true;
}

void SlideCarousel::highlight_open_level() {
    const std::int32_t index = *mode().open_index;
    const auto& buttons = mode().level_buttons();
    // Also covers an empty level list, where PreviousButton leaves the index at -1 and NextButton
    // at 0.
    if (index >= 0 && index < static_cast<std::int32_t>(buttons.size()))
        show_first_child(buttons[index], true);
}

void SlideCarousel::ContentDrag() {
    ButtonClicked = false;
    // Taking over the bar's position keeps k from pointing at an older button target.
    k = std::clamp(bar_value(), 0.0f, 1.0f);
}

void SlideCarousel::update() {
    if (GameObject* bar = HorizontalScrollBar.game_object()) bar->set_active(Enable_Show_ScrollBar);
    const std::size_t count = LevelThumbnails.size();

    // Under a button's control the bar glides to k, a slide's centre: snapping it to the slide
    // it is leaving as well would hold it short of k for good.
    if (!DesktopPlatform && !ButtonClicked && engine().device().touch_count() == 0)
        for (std::size_t i = 0; i < count; ++i)
            if (centred(i, count, bar_value()))
                set_bar_value(lerp(bar_value(), ScrollSteps * static_cast<float>(i), kSnapFactor));

    // Draws k to the centre of the slide it lies on: with five slides, 0.30 becomes 0.295. The
    // move stays inside that slide's range, so no later pass of the loop picks up k again.
    for (std::size_t i = 0; i < count; ++i)
        if (centred(i, count, k)) k = lerp(k, ScrollSteps * static_cast<float>(i), kSnapFactor);

    // Uses the bar's value and not k, so during a glide the looks change as the bar passes the
    // midpoint between slides, not at the tap.
    for (std::size_t i = 0; i < count; ++i)
        if (centred(i, count, bar_value())) show_looks(i);

    // Runs after the looks, which therefore show the bar as it stood before this step. From 0
    // towards 0.25 the first step reaches 0.02.
    if (ButtonClicked) set_bar_value(lerp(bar_value(), k, kGlideFactor));
}

void SlideCarousel::show_looks(std::size_t centre) {
    const auto& levels = mode().level_buttons();
    for (std::size_t j = 0; j < LevelThumbnails.size(); ++j) {
        // Done before the null check, so a level button is updated even where its slide is
        // missing.
        if (j < levels.size()) set_level_tappable(levels[j], j == centre);
        GameObject* slide = LevelThumbnails[j].get();
        if (!slide) continue;
        // The indices are unsigned, so the smaller is subtracted from the larger.
        const std::size_t d = j > centre ? j - centre : centre - j;
        if (d >= 1) {
            // Direct neighbours tend to 0.95 and slides further out to 0.8, closing the share
            // Transition_Out of the gap each frame.
            scale_towards(*slide, d >= 2 ? kFarScale : kNeighbourScale, Transition_Out);
            set_depth(*slide, 0.0f);
            set_tappable(*slide, false);
            continue;
        }
        *mode().open_index = static_cast<std::int32_t>(centre);
        if (centre < levels.size())
            if (GameObject* level = levels[centre].get()) level->set_active(true);
        set_tappable(*slide, true);
        set_depth(*slide, kCentreDepth);
        scale_towards(*slide, Element_Scale, Transition_In);
        slide->set_as_last_sibling();
    }
}

void SlideCarousel::on_disable() {
    *mode().open_index = 0;
    // Logged after the reset, so the number printed is 0. The reset lets the next on_enable count
    // its steps from the first level.
    engine().log().line(std::string(mode().disable_prefix) + std::to_string(*mode().open_index));
}

}  // namespace vandor
