/*
 * Plays timed lines on one text object and lets other code read back what is drawn. Each update
 * advances the clock, picks the line that is due and hands it to `show`, which writes the text and
 * switches the band on or off. The scene check drops unusable entries from `lines`, and
 * `shown_subtitle` reads the band itself, not the clock.
 */
#include "mission/story_subtitles.hpp"

#include <cstddef>

#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/scene_problem.hpp"
#include "platform/ui.hpp"
#include "platform/value_check.hpp"

namespace vandor {

namespace {

bool blank(const std::string& text) {
    return text.find_first_not_of(" \t\n") == std::string::npos;
}

}  // namespace

void StorySubtitles::start() {
    // An unset band is the check's to report; one without a text shows up only in play.
    if (GameObject* shown_on = band.get(); shown_on && !shown_on->text())
        report_scene_problem(*this, "band",
                             "the object has no text; the story plays without its lines");
}

void StorySubtitles::update() {
    story_time_ += engine().clock().delta_time();
    const Subtitle* due = nullptr;
    for (const Subtitle& line : lines) {
        // The end is exclusive: a line at 2 s lasting 3 s runs up to 5 s, and one starting at 5 s
        // follows without overlap. If another starts at 4 s, both run at 4.5 s and the later start
        // wins; on equal starts `>=` picks the entry further down the list. The list therefore
        // needs no sorting.
        const bool running = story_time_ >= line.start && story_time_ < line.start + line.duration;
        if (running && (!due || line.start >= due->start)) due = &line;
    }
    show(due);
}

// Takes down a line still in progress, which no later update would do while the component is off.
void StorySubtitles::on_disable() {
    show(nullptr);
}

void StorySubtitles::show(const Subtitle* line) {
    GameObject* shown_on = band.get();
    if (!shown_on || !shown_on->text()) return;
    if (line) shown_on->text()->text = line->text;
    // Hiding leaves the old text in place, so the band's active state, not its text, tells whether
    // a line shows.
    shown_on->set_active(line != nullptr);
}

void StorySubtitles::check_scene_values(const ValueCheck& check) {
    if (!lines.empty() && !check.given("band"))
        check.problem("band", "missing: the story's lines have nowhere to show");
    // A line that cannot be shown is left out, so the rest of the story still has its lines.
    std::vector<Subtitle> kept;
    // `i` counts in the list as it was given, so a report names the scene's own entry even after
    // earlier ones were dropped. The three tests are independent: a line with two faults gets two
    // reports.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Subtitle& line = lines[i];
        const std::string at = "lines[" + std::to_string(i) + "].";
        bool good = true;
        if (blank(line.text)) {
            check.problem(at + "text", "is empty; a subtitle needs words, so the line is left out");
            good = false;
        }
        if (line.start < 0.0f) {
            check.problem(at + "start",
                          "is " + ValueCheck::shown(line.start) +
                              "; the story's clock starts at 0, so the line is left out");
            good = false;
        }
        if (line.duration <= 0.0f) {
            check.problem(at + "duration",
                          "is " + ValueCheck::shown(line.duration) +
                              "; a line must stay on screen for some time, so it is left out");
            good = false;
        }
        if (good) kept.push_back(line);
    }
    lines = std::move(kept);
}

std::string shown_subtitle(const Engine& engine) {
    const ClassInfo* type = TypeRegistry::global().find<StorySubtitles>();
    if (!type) return {};
    for (Component* c : engine.components_of(*type)) {
        GameObject* shown_on = static_cast<StorySubtitles&>(*c).band.get();
        if (shown_on && shown_on->active_in_hierarchy() && shown_on->text())
            return shown_on->text()->text;
    }
    return {};
}

void register_story_subtitles() {
    TypeRegistry& types = TypeRegistry::global();
    types.record<Subtitle>("Subtitle")
        .field("text", &Subtitle::text)
        .field("start", &Subtitle::start)
        .field("duration", &Subtitle::duration);
    types.component<StorySubtitles>("StorySubtitles")
        .field("lines", &StorySubtitles::lines)
        .field("band", &StorySubtitles::band)
        .value_check(&StorySubtitles::check_scene_values);
}

}  // namespace vandor
