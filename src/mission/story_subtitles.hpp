#pragma once

#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/handles.hpp"

namespace vandor {

class Engine;
class ValueCheck;

// One spoken line of a story, placed on the story's clock.
struct Subtitle {
    std::string text;
    // Seconds of the story's clock at which the line appears, and how long it stays.
    float start = 0.0f;
    float duration = 2.0f;
};

// The subtitles of a cutscene's story. Its clock is the game time the story has played, so a
// slowed or frozen game slows or holds the lines with it; the line whose time it is shows on the
// band, the latest started one where two meet. It sits inside the story, so the band goes when
// the story ends or is skipped.
class StorySubtitles : public Component {
  public:
    std::vector<Subtitle> lines;
    // The text object the lines are drawn on, kept hidden between lines.
    ObjectRef band;

    void check_scene_values(const ValueCheck& check);

  protected:
    void start() override;
    void update() override;
    void on_disable() override;

  private:
    void show(const Subtitle* line);

    double story_time_ = 0.0;
};

// The subtitle on screen now, exactly as drawn; empty while none shows.
std::string shown_subtitle(const Engine& engine);

void register_story_subtitles();

}  // namespace vandor
